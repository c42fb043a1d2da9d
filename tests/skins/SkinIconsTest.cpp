// The skin icons the build renders: in the game scene, SaveManager hands out an icon and an
// outline icon for every heroine and web skin, named as the lookups compare them, and no two
// icons are the same picture (outlines may be: every web has the same shape).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "managers/GameFlowFixture.h"
#include "persistence/SaveManager.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Sprite.h"
#include "skins/NetSkinName.h"
#include "skins/SpiderSkinName.h"

namespace flowtest {
namespace {

class SkinIconsTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(1);
    }
    struct Icon {
        std::string member;
        std::shared_ptr<const engine::Sprite> icon, outline;
    };
    std::vector<Icon> Icons() {
        SaveManager* save = SaveManager::KelInstance();
        std::vector<Icon> icons;
        for (SpiderSkinName skin : kAllSpiderSkins) {
            const std::string name = engine::EnumName(skin);
            icons.push_back(
                {name, save->GetSpiderSkinSprite(name), save->GetSpiderSkinOutLineSprite(name)});
        }
        for (int i = 0; i <= static_cast<int>(NetSkinName::Normal_Star); ++i) {
            const std::string name = engine::EnumName(static_cast<NetSkinName>(i));
            icons.push_back(
                {"Net " + name, save->GetNetSkinSprite(name), save->GetNetSkinOutLineSprite(name)});
        }
        return icons;
    }
};

TEST_F(SkinIconsTest, EverySkinHasItsOwnIconAndOutlineIcon) {
    const std::vector<Icon> icons = Icons();
    ASSERT_EQ(icons.size(), 27u);
    for (const Icon& i : icons) {
        SCOPED_TRACE(i.member);
        const std::string name = i.member.rfind("Net ", 0) == 0 ? i.member.substr(4) : i.member;
        ASSERT_NE(i.icon, nullptr);
        ASSERT_NE(i.outline, nullptr);
        // A lookup that missed would hand out the first icon of the list instead.
        EXPECT_EQ(i.icon->name, name);
        EXPECT_EQ(i.outline->name, name + "OutLine");
        ASSERT_NE(i.icon->texture(), nullptr);
        EXPECT_EQ(i.icon->texture()->width(), 256);
        EXPECT_EQ(i.outline->texture()->width(), 256);
    }
}

TEST_F(SkinIconsTest, NoTwoIconsAreTheSamePicture) {
    const std::vector<Icon> icons = Icons();
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const Icon& i : icons) {
        ASSERT_NE(i.icon, nullptr) << i.member;
        ASSERT_NE(i.outline, nullptr) << i.member;
        const std::vector<uint8_t>& pixels = i.icon->texture()->pixels();
        // Something is drawn, and the corners keep the clear background.
        size_t opaque = 0;
        for (size_t p = 3; p < pixels.size(); p += 4) opaque += pixels[p] >= 128;
        EXPECT_GT(opaque, pixels.size() / 4 / 50) << i.member << " is nearly empty";
        EXPECT_EQ(pixels[3], 0) << i.member;
        const auto [at, fresh] = seen.emplace(pixels, i.member);
        EXPECT_TRUE(fresh) << i.member << " is the same picture as " << at->second;
    }
}

}  // namespace
}  // namespace flowtest
