// ShowFps: the red frame-rate readout of gold mode, a tester's tool. Each frame while gold mode
// is on, the Text on its object shows 1 / (smoothed frame time) as a whole number, in `style`
// (font size 60, red), at (30, 10) from the top-left corner in a 500 x 400 box; otherwise it
// draws nothing.
//
// Depends on: GoldManager, engine Time, Text, RectTransform.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
}  // namespace engine

class ShowFps : public engine::Component {
public:
    /// The readout's text style.
    struct Style {
        int fontSize = 60;
        engine::Color color = engine::Color(1, 0, 0, 1);
        static void Describe(engine::RecordBuilder<Style>& r);
    };
    Style style;

    static void Describe(engine::TypeBuilder<ShowFps>& t);

    void Awake() override;
    void Update() override;

    /// The whole frames per second a smoothed frame time gives (0 for none).
    static int FramesPerSecond(float smoothSeconds);
};
