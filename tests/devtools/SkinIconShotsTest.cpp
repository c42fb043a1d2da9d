// The outline icon drawn from an icon: its silhouette filled flat, a rim around it, clear
// elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/SkinIconShots.h"
#include "platform/math/Color.h"

namespace {

// An 8 x 8 icon: 'X' opaque, 'h' half covered (alpha 127, left out of the silhouette), '.'
// clear.
std::vector<uint8_t> Icon(const std::vector<std::string>& rows) {
    std::vector<uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char c : row) {
            const uint8_t alpha = c == 'X' ? 255 : c == 'h' ? 127 : 0;
            rgba.insert(rgba.end(), {200, 40, 40, alpha});
        }
    }
    return rgba;
}

// 'F' fill, 'E' rim, '.' clear.
std::vector<std::string> Read(const std::vector<uint8_t>& rgba, int size) {
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            row += p[3] == 0 ? '.' : p[0] == 0 ? 'F' : p[0] == 255 ? 'E' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(SkinIconOutline, TheSilhouetteIsFilledAndRingedAndTheRestStaysClear) {
    const engine::Color fill(0, 0, 0.5f, 1), edge(1, 1, 1, 1);
    const std::vector<uint8_t> icon = Icon({
        "........",
        "........",
        "...XX...",
        "...XXh..",
        "........",
        "........",
        "........",
        "X.......",
    });
    const struct {
        int width;
        std::vector<std::string> expected;
    } cases[] = {
        {1,
         {"........", "...EE...", "..EFFE..", "..EFFE..", "...EE...", "........", "E.......",
          "FE......"}},
        // A round brush: two pixels straight out, the diagonal corner only within reach.
        {2,
         {"...EE...", "..EEEE..", ".EEFFEE.", ".EEFFEE.", "..EEEE..", "E..EE...", "EE......",
          "FEE....."}},
        {0,
         {"........", "........", "...FF...", "...FF...", "........", "........", "........",
          "F......."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        EXPECT_EQ(Read(SkinIconShots::OutlinePicture(icon, 8, fill, edge, c.width), 8), c.expected);
    }
}

TEST(SkinIconOutline, APictureOfTheWrongSizeGivesAClearOutline) {
    const std::vector<uint8_t> tooSmall(10, 255);
    const std::vector<uint8_t> out = SkinIconShots::OutlinePicture(
        tooSmall, 8, engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1), 2);
    ASSERT_EQ(out.size(), 8u * 8u * 4u);
    for (uint8_t v : out) EXPECT_EQ(v, 0);
}

}  // namespace
