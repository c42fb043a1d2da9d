// The game scene's transition as drawn on a tall phone: halfway the circle already hides the
// corners while the middle still shows the game; closed, the screen is dark but for the spider
// hanging in the middle on its thread; afterwards the game shows again. (Set SILK_LOADING_SHOTS
// to a folder to keep the pictures.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "managers/GameFlowFixture.h"
#include "managers/LevelManager.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameWindow.h"
#include "ui/TransitionPanel.h"

namespace flowtest {
namespace {

class TransitionPanelShotTest : public testsupport::WithGameWindow<GameFlowTest, 432, 960> {
protected:
    struct Rgb {
        int r, g, b;
        int Sum() const { return r + g + b; }
    };
    std::vector<uint8_t> Shot(const char* name) {
        std::vector<uint8_t> pixels = DrawFrame();
        if (const char* folder = std::getenv("SILK_LOADING_SHOTS")) {
            engine::ScreenCapture::SavePng(std::filesystem::path(folder) / name, kWidth, kHeight);
        }
        return pixels;
    }
    static Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool Dark(Rgb c) { return c.Sum() < 120; }
};

TEST_F(TransitionPanelShotTest, TheCircleHidesTheWholeScreenAroundTheSpiderAndOpensAgain) {
    InstantiateScene("Scenes/Game");
    Frames(30);
    const std::vector<uint8_t> before = Shot("transition0.png");
    ASSERT_FALSE(Dark(At(before, kWidth / 2, kHeight / 2 + 120))) << "the game shows";

    int calls = 0;
    TransitionPanel::ShowPanel()->OnPanelShow(
        CallBack<>(*TransitionPanel::Panel(), [&] { ++calls; }));
    Frames(18);
    const std::vector<uint8_t> half = Shot("transition1.png");
    for (auto [x, y] :
         {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
        EXPECT_TRUE(Dark(At(half, x, y))) << "corner " << x << "," << y;
    }
    EXPECT_FALSE(Dark(At(half, kWidth / 2 + 100, kHeight / 2 + 60))) << "the hole still open";

    Frames(12);
    ASSERT_EQ(calls, 1);
    const std::vector<uint8_t> closed = Shot("transition2.png");
    EXPECT_TRUE(Dark(At(closed, kWidth / 2 + 150, kHeight / 2 + 200)));
    int spider = 0;  // the red body hanging about the middle
    for (int y = kHeight / 2 - 80; y < kHeight / 2 + 80; ++y) {
        for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x) {
            const Rgb c = At(closed, x, y);
            spider += c.r > 150 && c.g < 90;
        }
    }
    EXPECT_GT(spider, 300) << "the spider is down in the middle";

    Frames(40);
    const std::vector<uint8_t> after = Shot("transition3.png");
    EXPECT_FALSE(Dark(At(after, kWidth / 2, kHeight / 2 + 120))) << "open again";
    EXPECT_FALSE(TransitionPanel::Panel()->gameObject().activeSelf());
}

}  // namespace
}  // namespace flowtest
