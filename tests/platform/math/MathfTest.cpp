// Mathf::SmoothingFactor: a goal chased by lerping with it every frame is approached along the
// same curve whatever the frame rate, and a paused frame does not move.
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(MathfSmoothingFactor, ASecondOfFramesCoversTheSameShareAtEveryFrameRate) {
    constexpr float kRate = 13.39f;
    for (const int fps : {10, 30, 60, 120, 240}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        float x = 0.0f;
        for (int i = 0; i < fps; ++i) {
            x = Mathf::Lerp(x, 1.0f, Mathf::SmoothingFactor(kRate, 1.0f / static_cast<float>(fps)));
        }
        EXPECT_NEAR(1.0f - x, std::exp(-kRate), 1e-5f);
    }
    EXPECT_EQ(Mathf::SmoothingFactor(kRate, 0.0f), 0.0f) << "time scale 0 holds still";
}

}  // namespace
}  // namespace engine
