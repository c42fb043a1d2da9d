// GameScreenShape<S>: the real game scene's overlay on a screen of S's shape (S gives kWidth and
// kHeight), for the tests that check a screen lies within every phone and tablet shape. One
// headless window of that size per suite; the shape is set before the test's own set-up makes
// the scene (the screen class is taken when the game manager starts) and put back after.
//
//   using Shapes = testing::Types<testsupport::ScreenShape<540, 960>, ...>;
//   TYPED_TEST_SUITE(MyScreenShapeTest, Shapes, testsupport::ScreenShapeNames);
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "managers/GameFlowFixture.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameWindow.h"
#include "support/PictureFile.h"
#include "ui/UIPanel.h"

namespace testsupport {

template <int W, int H>
struct ScreenShape {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

/// Names the typed tests after the shape: "540x960".
class ScreenShapeNames {
public:
    template <class S>
    static std::string GetName(int) {
        return std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight);
    }
};

template <class S>
class GameScreenShape : public WithGameWindow<flowtest::GameFlowTest, S::kWidth, S::kHeight> {
protected:
    using Base = WithGameWindow<flowtest::GameFlowTest, S::kWidth, S::kHeight>;
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        engine::Screen::SetSize(S::kWidth, S::kHeight);
    }
    void TearDown() override {
        Base::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    /// The game scene, one frame in.
    void StartGameScene() {
        this->InstantiateScene("Scenes/Game");
        this->Frames(1);
    }
    void Run(float seconds) { this->Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    /// Checks every visible graphic below `panel` against the screen (corners within half a
    /// pixel, texts whole); returns their names.
    std::set<std::string> CheckOnScreen(UIPanel& panel) {
        constexpr float kSlack = 0.5f;
        std::set<std::string> checked;
        for (engine::Graphic* g : panel.gameObject().GetComponentsInChildren<engine::Graphic>()) {
            if (!g->enabled() || !g->gameObject().activeInHierarchy() ||
                g->color().a * g->tintColor().a <= 0) {
                continue;
            }
            const engine::RectTransform* rect = g->rectTransform();
            if (!rect) continue;
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            for (const engine::Vector3& c : corners) {
                EXPECT_TRUE(c.x >= -kSlack && c.x <= S::kWidth + kSlack && c.y >= -kSlack &&
                            c.y <= S::kHeight + kSlack)
                    << g->gameObject().name() << ": corner (" << c.x << ", " << c.y << ") is off";
            }
            if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
                EXPECT_TRUE(text->layout().fits) << "\"" << text->text() << "\" does not fit";
            }
            checked.insert(g->gameObject().name());
        }
        return checked;
    }

    /// Keeps the frame drawn last as `<name>_<W>x<H>.png` in the folder the switch names.
    void Save(const char* switchName, const std::string& name) {
        const std::string file =
            name + "_" + std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight) + ".png";
        if (auto path = PictureFile(switchName, file)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(*path, S::kWidth, S::kHeight));
        }
    }
};

}  // namespace testsupport
