// DeviceInfo::CurrentDevice: the screen-ratio ranges, with each bound itself reading as Normal.
#include <gtest/gtest.h>

#include "managers/DeviceInfo.h"
#include "platform/foundation/Screen.h"

namespace {

using Type = DeviceInfo::DeviceType;

TEST(DeviceInfo, ClassifiesTheScreenRatioWithTheBoundsAsNormal) {
    // The ratio is height / width. 1800 / 1000 = 1.8 sits on a bound and reads as Normal, while
    // 1.801 is already AndroidNarrow; likewise 2.1 and 2.2 are Normal, with 2.199 between them an
    // iPhoneX. A landscape screen gives 0.5625, which is Normal too.
    const struct {
        int width, height;
        Type expected;
    } cases[] = {
        {1000, 1000, Type::Normal},        {1000, 1300, Type::Normal},
        {1536, 2048, Type::iPad},          {1000, 1400, Type::Normal},
        {1000, 1500, Type::Normal},        {1000, 1700, Type::Normal},
        {1080, 1920, Type::Normal},        {1000, 1800, Type::Normal},
        {1000, 1801, Type::AndroidNarrow}, {1000, 2199, Type::iPhoneX},
        {1080, 2160, Type::AndroidNarrow}, {1000, 2100, Type::Normal},
        {1080, 2340, Type::iPhoneX},       {1000, 2200, Type::Normal},
        {1000, 2201, Type::SuperNarrow},   {1080, 2400, Type::SuperNarrow},
        {1920, 1080, Type::Normal},
    };
    // The screen size is shared by the whole process, so it is put back at the end. EXPECT rather
    // than ASSERT in the loop makes sure a failing row does not skip that.
    const int savedWidth = engine::Screen::width();
    const int savedHeight = engine::Screen::height();
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(DeviceInfo::CurrentDevice(), c.expected) << c.width << " x " << c.height;
    }
    engine::Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
