// Screen size storage; see Screen.h.
#include "platform/foundation/Screen.h"

#include <string>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

int gWidth = 540;
int gHeight = 960;

}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A zero size would make every aspect ratio and screen conversion divide by zero.
        Log::Error("Screen", "ignored a screen size of " + std::to_string(width) + " x " +
                                 std::to_string(height) + ": both sides must be positive");
        return;
    }
    gWidth = width;
    gHeight = height;
}

}  // namespace engine
