// VideoButtonHop: the hop that draws the eye to an end screen's video button. The button
// squashes to (0.9, 1.05) while it rises 20 units (0.3 s, OutQuad), springs back (scale 0.2 s
// OutBack, fall 0.2 s Linear), hops once more (the second landing's scale takes 0.3 s), rests
// 2 s and starts over, for as long as the button is interactable. Every hop starts from the
// button's rest place.
//
// The hop is one sequence with the tween id "VideoNextBtnTween", so screens end it by that id;
// Stop() ends it at its last pose and keeps it from starting again.
//
// Depends on: Button, RectTransform, the tween library.
#pragma once

#include <string_view>

#include "platform/math/Vector2.h"

namespace engine {
class Button;
}  // namespace engine

class VideoButtonHop {
public:
    static constexpr std::string_view kTweenId = "VideoNextBtnTween";

    /// Starts the hop of `button` (ending an earlier one of any screen) around `rest`, its
    /// anchored rest position. Nothing happens while the button is not interactable.
    static void Start(engine::Button& button, engine::Vector2 rest);
    /// Completes the hop, so the button lands where a hop leaves it, and starts none again.
    static void Stop();
};
