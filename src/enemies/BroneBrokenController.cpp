// BroneBrokenController: registered under its own name; the behaviour is IsWeightlessness's.
#include "enemies/BroneBrokenController.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(BroneBrokenController);

void BroneBrokenController::Describe(engine::TypeBuilder<BroneBrokenController>& t) {
    t.Base<IsWeightlessness>();
}
