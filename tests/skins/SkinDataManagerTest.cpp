// SkinDataManager: the first run's files, the one rebuild after a file that cannot be read, the
// merge of saved state into a changed catalogue, the next-skin questions the reward screens ask,
// and the shipped catalogue itself.
#include "skins/SkinDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/JsonKel.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using N = SpiderSkinName;
using W = NetSkinName;

// Runs the skin catalogue manager on real files in a temporary directory. A small built-in
// catalogue is written where Resources looks for it, and each Load() creates a manager that reads
// it together with the saved files. The tests change skins, damage a file or swap the catalogue,
// then load again to see what lasted. Records come from two builders that use the enum value as ID
// and mark only the default skin as worn. The last test does without the fixture and reads the
// shipped catalogue, so it needs the usual content root, which TearDown puts back.
SpiderSkin Spider(N name, SkinType type, GetMethod method, bool owned = false,
                  bool passed = false) {
    SpiderSkin s;
    s.ID = static_cast<int>(name);
    s.spiderSkinName = name;
    s.type = type;
    s.getMethod = method;
    s.isGet = owned;
    s.isUsing = name == N::Normal_normal;
    s.getHalf = passed;
    return s;
}

// Worn follows from the name and is not passed in, so a catalogue that lists Normal_normal once
// has exactly one worn web skin.
NetSkin Net(W name, GetMethod method, bool owned = false) {
    NetSkin s;
    s.ID = static_cast<int>(name);
    s.netSkinName = name;
    s.getMethod = method;
    s.isGet = owned;
    s.isUsing = name == W::Normal_normal;
    return s;
}

// A small built-in catalogue: the default skin, two normal skins sold at random, three special
// skins earned by passing levels and one by the sign-in calendar.
const std::vector<SpiderSkin> kSpiderCatalogue = {
    Spider(N::Normal_normal, SkinType::Normal, GetMethod::PassLevel, true),
    Spider(N::Normal_RabbitEars, SkinType::Normal, GetMethod::Random),
    Spider(N::Normal_Cap, SkinType::Normal, GetMethod::Random),
    Spider(N::Special_Poison, SkinType::Special, GetMethod::PassLevel),
    Spider(N::Special_Fire, SkinType::Special, GetMethod::PassLevel),
    Spider(N::Special_Ice, SkinType::Special, GetMethod::PassLevel),
    Spider(N::Special_Saiyan, SkinType::Special, GetMethod::SignIn),
};
// Star stands last and is earned by signing in, so questions about pass-level skins must skip it,
// while the count of skins ahead still reaches it.
const std::vector<NetSkin> kNetCatalogue = {
    Net(W::Normal_normal, GetMethod::PassLevel, true),
    Net(W::Normal_Fire, GetMethod::PassLevel),
    Net(W::Normal_Ice, GetMethod::PassLevel),
    Net(W::Normal_Star, GetMethod::SignIn),
};

// Binary mode keeps the bytes as they are, so two readings can be compared as strings. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is written out before the next reader opens the file.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The data directory is <temp>/files, so the skin files are <temp>/filesSpiderSkin.json and
// <temp>/filesNetSkin.json; the built-in catalogue comes from a content root of the test's own.
class SkinDataManagerTest : public ::testing::Test {
protected:
    // Redirects the global state before any manager exists. The directory override is set before
    // Prefs is closed, so the next use of Prefs opens it with the new directory in place, and the
    // old content root is remembered before it is replaced.
    void SetUp() override {
        fs::create_directories(data_);
        fs::create_directories(assets_);
        engine::DataDirectory::SetOverride(data_);
        engine::Prefs::Close();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(assets_);
        engine::Resources::ClearCache();
        SetBuiltIn(kSpiderCatalogue, kNetCatalogue);
        engine::Scene::SetCurrent(&scene_);
    }
    // Clears the scene first, while the directories its managers work with are still set, and
    // closes Prefs before the override is lifted.
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }

    // Also called in the middle of a test, where it plays the part of a game update. Clearing the
    // cache makes the new text count, since Resources could otherwise hand out what it read
    // before.
    void SetBuiltIn(const std::vector<SpiderSkin>& spiders, const std::vector<NetSkin>& nets) {
        WriteAll(assets_ / "SpiderSkin.txt", JsonKel::ToJson(spiders));
        WriteAll(assets_ / "NetSkin.txt", JsonKel::ToJson(nets));
        engine::Resources::ClearCache();
    }

    // A manager as the game scene makes it: loading when created.
    SkinDataManager& Load() {
        // A second Load in one test stands for a restart: a new manager reads the files again. The
        // earlier holder stays in the scene, so the names are numbered to keep them apart.
        engine::SceneObject* holder = scene_.CreateObject("Managers" + std::to_string(made_++));
        return *holder->AddComponent<SkinDataManager>();
    }

    // Parses the file without asking the manager, so it shows what was written and not what is
    // held in memory.
    std::vector<SpiderSkin> SavedSpiders() const {
        return JsonKel::FromJson<SpiderSkin>(ReadAll(spiderFile_), "heroine file");
    }
    std::vector<NetSkin> SavedNets() const {
        return JsonKel::FromJson<NetSkin>(ReadAll(netFile_), "web file");
    }

    // Must stay the first member: the paths below are built from it, and members are destroyed in
    // reverse order, so the directory outlasts the scene.
    testsupport::TempDir dir_;
    fs::path data_ = dir_ / "files";
    fs::path assets_ = dir_ / "assets";
    fs::path spiderFile_ = dir_ / "filesSpiderSkin.json";
    fs::path netFile_ = dir_ / "filesNetSkin.json";
    fs::path previousRoot_;
    engine::Scene scene_;
    int made_ = 0;
};

// Keeps the list's order, because the tests compare the order as well as the content.
std::vector<N> Names(const std::vector<SkinDataManager::SpiderSkinPtr>& list) {
    std::vector<N> out;
    for (const auto& s : list) out.push_back(s->spiderSkinName);
    return out;
}

TEST_F(SkinDataManagerTest, TheFirstRunMakesBothFilesFromTheBuiltInCatalogue) {
    SkinDataManager& skins = Load();
    EXPECT_TRUE(SaveKeys::FirstReadJson.Read());
    ASSERT_TRUE(fs::exists(spiderFile_));
    ASSERT_TRUE(fs::exists(netFile_));
    EXPECT_EQ(SavedSpiders().size(), kSpiderCatalogue.size());
    EXPECT_EQ(SavedNets().size(), kNetCatalogue.size());
    EXPECT_EQ(skins.GetUsingSpiderSkin(), N::Normal_normal);
    EXPECT_EQ(skins.GetUsingNetSKin(), W::Normal_normal);
    // Both lists keep the catalogue's order. The next-skin questions count along it, so another
    // order would offer other skins.
    EXPECT_EQ(Names(skins.spiderNormalSkinList),
              (std::vector<N>{N::Normal_normal, N::Normal_RabbitEars, N::Normal_Cap}));
    EXPECT_EQ(
        Names(skins.spiderSpecialSkinList),
        (std::vector<N>{N::Special_Poison, N::Special_Fire, N::Special_Ice, N::Special_Saiyan}));
    EXPECT_TRUE(skins.spiderSkinListInResources.empty());
    EXPECT_TRUE(skins.netSkinListInResources.empty());
    // The lists share their records: a change made through one is what the others hold.
    skins.spiderSpecialSkinList[0]->isGet = true;
    EXPECT_TRUE(skins.FindSpiderSkin(N::Special_Poison)->isGet);
}

TEST_F(SkinDataManagerTest, OwnershipAndTheWornSkinSurviveARestart) {
    {
        SkinDataManager& skins = Load();
        // Obtaining a skin also wears it: Fire and the Ice web are the worn ones after the restart
        // without any call to a Use method.
        skins.GetSpiderSkin(N::Special_Fire);
        skins.GetNetSkin(W::Normal_Ice);
        skins.SetOneSpiderSkinToGetHalf(N::Special_Poison);
    }
    EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName, N::Special_Fire);
    SkinDataManager& again = Load();
    EXPECT_EQ(again.GetUsingSpiderSkin(), N::Special_Fire);
    EXPECT_EQ(again.GetUsingNetSKin(), W::Normal_Ice);
    EXPECT_TRUE(again.FindSpiderSkin(N::Special_Fire)->isGet);
    // Wearing a skin takes the mark off the one worn before, and that change has to reach the file
    // too.
    EXPECT_FALSE(again.FindSpiderSkin(N::Normal_normal)->isUsing);
    EXPECT_TRUE(again.FindSpiderSkin(N::Special_Poison)->getHalf);
    EXPECT_TRUE(again.FindNetSkin(W::Normal_Ice)->isGet);
}

TEST_F(SkinDataManagerTest, AHeroineFileThatCannotBeReadIsMadeAgainOnceFromTheCatalogue) {
    // Fire is owned and worn before the damage, so the rebuild has something visible to lose.
    Load().GetSpiderSkin(N::Special_Fire);
    // Cut off in the middle of a record: the file exists and has text, but it is not valid JSON.
    WriteAll(spiderFile_, "[{\"ID\": 1,");
    engine::LogCapture log;
    SkinDataManager& skins = Load();
    // A single failed read is counted: the file made again from the catalogue must load on the
    // next try.
    EXPECT_EQ(skins.errorNumber, 1);
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(SaveKeys::FirstReadJson.Read());
    EXPECT_EQ(skins.GetUsingSpiderSkin(), N::Normal_normal);
    EXPECT_FALSE(skins.FindSpiderSkin(N::Special_Fire)->isGet);
    EXPECT_EQ(skins.spiderSkinList.size(), kSpiderCatalogue.size());
    // The rebuilt list has to be on disk as well as in memory, so that the next start finds a
    // whole file.
    EXPECT_EQ(SavedSpiders().size(), kSpiderCatalogue.size());
    EXPECT_EQ(skins.netSkinList.size(), kNetCatalogue.size());
}

TEST_F(SkinDataManagerTest, AWebFileThatCannotBeReadCostsOnlyTheWebSkins) {
    {
        // One skin of each kind is obtained, to tell what is kept, the heroine's Fire, from what
        // is lost, the Fire web.
        SkinDataManager& skins = Load();
        skins.GetSpiderSkin(N::Special_Fire);
        skins.GetNetSkin(W::Normal_Fire);
    }
    WriteAll(netFile_, "not json");
    SkinDataManager& skins = Load();
    EXPECT_EQ(skins.errorNumber, 1);
    EXPECT_EQ(skins.GetUsingSpiderSkin(), N::Special_Fire);
    EXPECT_EQ(skins.GetUsingNetSKin(), W::Normal_normal);
    EXPECT_EQ(skins.netSkinList.size(), kNetCatalogue.size());
    // The next change writes the whole web catalogue back.
    skins.GetNetSkin(W::Normal_Ice);
    EXPECT_EQ(SavedNets().size(), kNetCatalogue.size());
}

TEST_F(SkinDataManagerTest, AChangedCatalogueKeepsSavedStateTakesNewSkinsAndDropsGoneOnes) {
    {
        SkinDataManager& skins = Load();
        skins.GetSpiderSkin(N::Special_Fire);
        // Obtained last and therefore worn. It is also the skin the new catalogue drops, which is
        // what leaves no record marked as worn.
        skins.GetSpiderSkin(N::Special_Ice);
    }
    // The new catalogue drops Ice, brings BatMan in between and prices Fire differently.
    std::vector<SpiderSkin> changed = kSpiderCatalogue;
    // Index 5 is Ice. With it gone, inserting BatMan at 4 pushes Fire from 4 to 5, so changed[5]
    // below is Fire.
    changed.erase(changed.begin() + 5);
    changed.insert(changed.begin() + 4,
                   Spider(N::Special_BatMan, SkinType::Special, GetMethod::PassLevel));
    changed[5].needCoin = 999;
    SetBuiltIn(changed, kNetCatalogue);

    SkinDataManager& skins = Load();
    // The merged list follows the new catalogue's order: BatMan, absent from the saved file,
    // stands where the catalogue puts it and not at the end.
    EXPECT_EQ(
        Names(skins.spiderSkinList),
        (std::vector<N>{N::Normal_normal, N::Normal_RabbitEars, N::Normal_Cap, N::Special_Poison,
                        N::Special_BatMan, N::Special_Fire, N::Special_Saiyan}));
    EXPECT_FALSE(skins.FindSpiderSkin(N::Special_BatMan)->isGet);
    // A saved record replaces the built-in one whole: owned, worn, and at its saved price.
    EXPECT_TRUE(skins.FindSpiderSkin(N::Special_Fire)->isGet);
    // 0 is the price from the first catalogue, kept in the saved record; 999 would mean that the
    // built-in record had won.
    EXPECT_EQ(skins.FindSpiderSkin(N::Special_Fire)->needCoin, 0);
    EXPECT_EQ(skins.FindSpiderSkin(N::Special_Ice), nullptr);
    // The worn skin was dropped from the catalogue: none is worn, so the default answers.
    EXPECT_EQ(skins.GetUsingSpiderSkin(), N::Normal_normal);
}

TEST_F(SkinDataManagerTest, TheNextSkinToOfferSkipsOwnedAndPassedOverSkins) {
    SkinDataManager& skins = Load();
    // num counts from 1, in catalogue order, over the skins earned by that method that are neither
    // owned nor passed over.
    struct Case {
        const char* what;
        int num;
        GetMethod method;
        N expected;
    };
    auto ask = [&](const Case& c) {
        EXPECT_EQ(skins.GetOneNoHaveSpiderSkinName(c.num, c.method), c.expected) << c.what;
    };
    // Normal_normal doubles as the answer for "none": it is owned from the start, so it cannot be
    // a real offer. Poison, Fire and Ice are the open pass-level skins, so number 3 is Ice and
    // number 4 gives the default.
    for (const Case& c : {Case{"first pass-level skin", 1, GetMethod::PassLevel, N::Special_Poison},
                          Case{"third pass-level skin", 3, GetMethod::PassLevel, N::Special_Ice},
                          Case{"no fourth one", 4, GetMethod::PassLevel, N::Normal_normal},
                          Case{"second random skin", 2, GetMethod::Random, N::Normal_Cap},
                          Case{"sign-in skin", 1, GetMethod::SignIn, N::Special_Saiyan}}) {
        ask(c);
    }
    skins.GetSpiderSkin(N::Special_Poison);
    skins.SetOneSpiderSkinToGetHalf(N::Special_Fire);
    // Ice was number 3 above. With Poison owned and Fire passed over it has become number 1.
    ask({"owned and passed over are skipped", 1, GetMethod::PassLevel, N::Special_Ice});
    EXPECT_FALSE(skins.IsAllSpecialSpiderSKinHave());
    skins.GetSpiderSkin(N::Special_Ice);
    ask({"every pass-level skin owned or passed over", 1, GetMethod::PassLevel, N::Normal_normal});
    // Only the sign-in skin is left unowned: nothing is left to earn by passing levels.
    EXPECT_TRUE(skins.IsAllSpecialSpiderSKinHave());
    EXPECT_FALSE(skins.IsAllNormalSpiderSKinHave());
    skins.GetSpiderSkin(N::Normal_RabbitEars);
    skins.GetSpiderSkin(N::Normal_Cap);
    EXPECT_TRUE(skins.IsAllNormalSpiderSKinHave());

    EXPECT_EQ(skins.GetOneNoHaveNetSKinName(1, GetMethod::PassLevel), W::Normal_Fire);
    skins.GetNetSkin(W::Normal_Fire);
    skins.SetOneNetSkinToGetHalf(W::Normal_Ice);
    // Fire is owned and Ice passed over, which leaves Star, and Star is not earned by passing
    // levels.
    EXPECT_EQ(skins.GetOneNoHaveNetSKinName(1, GetMethod::PassLevel), W::Normal_normal);
}

TEST_F(SkinDataManagerTest, HowManySkinsLieAheadCountsOnlyAvailableOnes) {
    SkinDataManager& skins = Load();
    // The answer is one more than the number of available special skins in front of the named one:
    // Poison and Fire stand before Ice, so 2 + 1 = 3. Nothing stands before Poison, so it gives 1.
    EXPECT_EQ(skins.GainHowManySpiderSkinsNotHave(N::Special_Ice), 3);
    EXPECT_EQ(skins.GainHowManySpiderSkinsNotHave(N::Special_Poison), 1);
    // A name not among the special skins counts the whole list.
    EXPECT_EQ(skins.GainHowManySpiderSkinsNotHave(N::Normal_Cap), 5);
    skins.GetSpiderSkin(N::Special_Poison);
    skins.SetOneSpiderSkinToGetHalf(N::Special_Fire);
    // Neither the owned Poison nor the passed-over Fire counts any longer, so 0 + 1 = 1.
    EXPECT_EQ(skins.GainHowManySpiderSkinsNotHave(N::Special_Ice), 1);
    // Fire and Ice stand before Star, so 2 + 1 = 3. The owned default is not counted, and the way
    // of earning plays no part.
    EXPECT_EQ(skins.GainHowManyNetSkinsNotHave(W::Normal_Star), 3);
}

TEST_F(SkinDataManagerTest, ANameNotInTheCatalogueChangesNothingButTheWornMark) {
    SkinDataManager& skins = Load();
    // The raw text is compared, so a change to any record in the file would show.
    const std::string before = ReadAll(spiderFile_);
    skins.GetSpiderSkin(N::Special_Superman);
    skins.SetOneSpiderSkinToGetHalf(N::Special_Superman);
    EXPECT_EQ(ReadAll(spiderFile_), before);
    EXPECT_EQ(skins.GetUsingSpiderSkin(), N::Normal_normal);
    skins.UseNetSkin(W::Normal_Water1);
    // This answer is the fallback for a list without a worn record; the check after it shows that
    // the default really lost its mark.
    EXPECT_EQ(skins.GetUsingNetSKin(), W::Normal_normal);
    EXPECT_FALSE(skins.FindNetSkin(W::Normal_normal)->isUsing);
}

// The catalogue the game ships: every skin once, drawn as its name says, the default owned and
// worn, and each way of earning with skins to earn.
TEST(ShippedSkinCatalogue, HoldsEverySkinOnceWithTheDefaultOwnedAndWorn) {
    // Without the fixture, Resources has its usual root, so these are the shipped lists. Both
    // results are asserted before they are dereferenced.
    const auto spiders = JsonKel::OnlyReaderJson<SpiderSkin>("SpiderSkin");
    const auto nets = JsonKel::OnlyReaderJson<NetSkin>("NetSkin");
    ASSERT_TRUE(spiders && nets);
    std::set<N> seen;
    int worn = 0;
    for (const SpiderSkin& s : *spiders) {
        // insert reports false for a name already in the set, so a duplicate fails here. The size
        // check after the loop then proves that no skin is left out.
        EXPECT_TRUE(seen.insert(s.spiderSkinName).second) << static_cast<int>(s.spiderSkinName);
        EXPECT_EQ(s.type == SkinType::Special, IsSpecialLook(s.spiderSkinName))
            << SkinKeyOf(s.spiderSkinName);
        EXPECT_EQ(s.isGet, s.spiderSkinName == N::Normal_normal);
        worn += s.isUsing ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), std::size(kAllSpiderSkins));
    EXPECT_EQ(worn, 1);
    // The number is written out because the web skins are not compared with a table, so it has to
    // change when one is added.
    EXPECT_EQ(nets->size(), 9u);
    for (GetMethod m : {GetMethod::PassLevel, GetMethod::Random, GetMethod::SignIn}) {
        int available = 0;
        // Adds 1 for each skin that is both still available and earned in this way, so the owned
        // default does not count.
        for (const SpiderSkin& s : *spiders) available += s.IsAvailable() && s.getMethod == m;
        EXPECT_GE(available, m == GetMethod::SignIn ? 2 : 3) << static_cast<int>(m);
    }
}

}  // namespace
