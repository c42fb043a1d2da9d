// The web skin shop on the real game scene: the video unlock of the previewed skin passed over
// (worn at once, and the next web shot wears it), no unlock for any other, wearing and preview
// on the shared strand, the worn skin back on the strand when the shop closes, and the level a
// skin still to come is promised at.
#include "skins/NetShopPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/JsonKel.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/text/Text.h"
#include "player/SilkBehaviour.h"
#include "skins/NetShopShow3D.h"
#include "skins/NetSkinItem.h"
#include "skins/NetSkinItemManager.h"
#include "skins/ShopGridFixture.h"
#include "skins/SkinDataManager.h"

namespace flowtest {
namespace {

class NetShopTest : public GameFlowTest {
protected:
    // The keys are written before the scene is created, so that it starts with this level and in
    // gold mode. Two frames then let its objects start.
    void Start(int level = 2) {
        SaveKeys::isGold.Write(true);
        SaveKeys::Level.Write(level);
        InstantiateScene("Scenes/Game");
        Frames(2);
    }
    void Open() {
        NetShopPanel::ShowPanel();
        Frames(30);
    }
    NetShopPanel& shop() { return *NetShopPanel::Panel(); }
    NetSkinItemManager& grid() { return *shop().netSkinItemManager.Get(); }
    static SkinDataManager& skins() { return *SkinDataManager::KelInstance(); }
    NetSkinItem* Slot(NetSkinName name) { return shoptest::ShownSlot(grid(), name); }
    // Goes through the slot's own button, so the outcome depends on the record: an owned skin is
    // worn at once, one not owned is only previewed.
    void TapSlot(NetSkinName name) {
        shoptest::PressSlot(grid(), name);
        Frames(1);
    }
    /// The key of the material on the shared strand ("Fire").
    std::string StrandLook() {
        auto* strand = shop().ShopShowNet3D->GetComponentInChildren<NetShopShow3D>(true);
        auto* mesh = strand->silk->GetComponentInChildren<engine::MeshRenderer>(true);
        const std::string name = mesh->sharedMaterial()->name;
        // "Materials/Net/Fire" gives "Fire". A name without a slash comes back whole, because npos
        // plus one wraps round to 0.
        return name.substr(name.find_last_of('/') + 1);
    }
};

TEST_F(NetShopTest, TheVideoUnlocksThePreviewedPassedOverSkinAndTheNextShotWearsIt) {
    Start();
    // Marked before the shop opens, so the grid already knows Ice as passed over when it is first
    // filled. Being passed over alone does not bring up the video button; it takes a preview as
    // well.
    skins().SetOneNetSkinToGetHalf(NetSkinName::Normal_Ice);
    Open();
    EXPECT_TRUE(shop().ShopShowNet3D->activeSelf());
    auto* picture =
        shop().transform().Find("ShowSpider")->gameObject().GetComponent<engine::RawImage>();
    EXPECT_TRUE(picture->texture()) << "the strand's picture is shown in the shop";
    EXPECT_FALSE(grid().videoBugButton->gameObject().activeSelf());
    TapSlot(NetSkinName::Normal_Ice);
    EXPECT_EQ(StrandLook(), "Ice") << "previewed on the strand";
    engine::Button* unlock = grid().videoBugButton.Get();
    ASSERT_TRUE(unlock->gameObject().activeSelf());
    Frames(20);
    unlock->Press();
    Frames(1);
    const auto ice = skins().FindNetSkin(NetSkinName::Normal_Ice);
    EXPECT_TRUE(ice->isGet && ice->isUsing);
    EXPECT_EQ(SaveManager::KelInstance()->netSkinName, NetSkinName::Normal_Ice);
    bool saved = false;
    // Reads the list back from storage, since the record in memory could be right without having
    // been saved. The flag stays false if Ice is absent or either of its marks is missing.
    for (const NetSkin& s : JsonKel::ReaderJson<NetSkin>("NetSkin")) {
        if (s.netSkinName == NetSkinName::Normal_Ice) saved = s.isGet && s.isUsing;
    }
    EXPECT_TRUE(saved) << "the web file holds it";
    EXPECT_TRUE(Slot(NetSkinName::Normal_Ice)->isWorn());
    // Ice is owned now, so there is nothing left to unlock and the button goes away.
    EXPECT_FALSE(unlock->gameObject().activeSelf());

    shop().ESCBtn()->Press();
    Frames(1);
    // Closing puts the worn skin on the strand, and after the unlock that is Ice itself, so the
    // look must not fall back to the earlier one.
    EXPECT_EQ(StrandLook(), "Ice");
    // Takes a web shot from the pool as play would, to show that the unlock reaches the shots and
    // not just the shop's preview.
    engine::SceneObject* shot =
        ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::Silk, {0, 1, 0}, -1, {});
    ASSERT_NE(shot, nullptr);
    SilkBehaviour* silk = shot->GetComponent<SilkBehaviour>();
    ASSERT_TRUE(silk->nowIniNetSkin);
    EXPECT_EQ(silk->nowIniNetSkin->name(), "Ice");
}

TEST_F(NetShopTest, OnlyAPreviewedSkinThatWasPassedOverIsUnlocked) {
    Start();
    skins().SetOneNetSkinToGetHalf(NetSkinName::Normal_Ice);
    Open();
    // Never offered: no video button, and a video watched anyway grants nothing.
    TapSlot(NetSkinName::Normal_Fire);
    EXPECT_FALSE(grid().videoBugButton->gameObject().activeSelf());
    // Called directly because the button is hidden. The grant must check for itself that the
    // previewed skin was passed over, and not rely on the button's visibility.
    grid().VideoBugButtonEvent();
    Frames(1);
    EXPECT_FALSE(skins().FindNetSkin(NetSkinName::Normal_Fire)->isGet);
    // Nothing previewed: the same.
    grid().Init(false);
    // Init drops the preview. Ice still carries its passed over mark, so the missing preview is
    // the only thing that can hold the grant back.
    grid().VideoBugButtonEvent();
    Frames(1);
    EXPECT_FALSE(skins().FindNetSkin(NetSkinName::Normal_Ice)->isGet);
    EXPECT_EQ(SaveManager::KelInstance()->netSkinName, NetSkinName::Normal_normal);
}

TEST_F(NetShopTest, WearingAndClosingAfterAPreviewLeaveTheWornSkinOnTheStrand) {
    Start();
    skins().GetNetSkin(NetSkinName::Normal_Poison);
    skins().UseNetSkin(NetSkinName::Normal_normal);
    // The worn skin is held both in the records and in SaveManager, so both are set back to
    // normal. Poison is then owned but not worn, which is the state the first tap needs.
    SaveManager::KelInstance()->netSkinName = NetSkinName::Normal_normal;
    Open();
    EXPECT_EQ(StrandLook(), "normal");
    TapSlot(NetSkinName::Normal_Poison);
    EXPECT_EQ(SaveManager::KelInstance()->netSkinName, NetSkinName::Normal_Poison);
    EXPECT_TRUE(skins().FindNetSkin(NetSkinName::Normal_Poison)->isUsing);
    // Wearing one skin must also clear the mark on the one worn before, or two records would claim
    // to be in use.
    EXPECT_FALSE(skins().FindNetSkin(NetSkinName::Normal_normal)->isUsing);
    EXPECT_EQ(StrandLook(), "Poison");

    // Star is not owned, so this tap changes the strand and the slot's preview mark but leaves
    // Poison as the worn skin. That difference is what closing has to undo.
    TapSlot(NetSkinName::Normal_Star);
    EXPECT_EQ(StrandLook(), "Star") << "previewed";
    EXPECT_TRUE(Slot(NetSkinName::Normal_Star)->isPreviewed());
    shop().ESCBtn()->Press();
    Frames(1);
    EXPECT_FALSE(shop().isShowIng);
    EXPECT_EQ(StrandLook(), "Poison") << "the worn skin is back";
    EXPECT_FALSE(skins().FindNetSkin(NetSkinName::Normal_Star)->isGet);
}

TEST_F(NetShopTest, ASkinStillToComeTellsTheLevelItComesAt) {
    struct Case {
        int level;
        const char* hint;
    };
    // The next level ending in 3 above this one, then ten levels per skin ahead (one: itself).
    for (const Case c : {Case{5, "关卡12"}, Case{1, "关卡2"}, Case{13, "关卡22"}}) {
        SCOPED_TRACE(c.level);
        // Each case needs a new game, because Start stores the level before it creates the scene.
        Restart();
        Start(c.level);
        Open();
        NetSkinItem* fire = Slot(NetSkinName::Normal_Fire);
        ASSERT_NE(fire, nullptr);
        fire->ShowGetLevel();
        EXPECT_TRUE(fire->hintLevel->activeSelf());
        EXPECT_EQ(fire->hintLevel->GetComponentInChildren<engine::Text>(true)->text(), c.hint);
    }
}

}  // namespace
}  // namespace flowtest
