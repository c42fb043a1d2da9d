// SetPropertyUtilityExt; see SetPropertyUtilityExt.h.
#include "helpers/SetPropertyUtilityExt.h"

// Compares channel by channel without a tolerance, so the smallest difference in one of them,
// alpha included, stores the whole colour.
bool SetPropertyUtilityExt::SetColor(engine::Color& currentValue, const engine::Color& newValue) {
    if (currentValue.r == newValue.r && currentValue.g == newValue.g &&
        currentValue.b == newValue.b && currentValue.a == newValue.a) {
        return false;
    }
    currentValue = newValue;
    return true;
}
