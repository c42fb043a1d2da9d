// KelReasourcesManager: loading a template by resource path, a missing one, and the
// asynchronous load that returns nothing until the load has been done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "managers/KelReasourcesManager.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "support/TempDir.h"

namespace {

// Writes two small templates into a temporary directory, points the resource root at it and loads
// them through KelReasourcesManager by path without extension. One test covers the direct load,
// its repeat and a missing path, the other the two-step asynchronous load. The root is shared
// state outside the fixture, so the fixture puts the earlier one back after a test.
class KelReasourcesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "Prop");
        std::ofstream(dir / "Prop/IceToEnemy.json") << R"({"name": "IceToEnemy"})";
        std::ofstream(dir / "Prop/Later.json") << R"({"name": "Later"})";
        engine::Resources::SetRoot(dir.Path());
    }
    void TearDown() override { engine::Resources::SetRoot(savedRoot); }

    testsupport::TempDir dir;
    // Initialised while the fixture is constructed, before SetUp moves the root, so TearDown gets
    // the earlier value.
    std::filesystem::path savedRoot = engine::Resources::Root();
};

TEST_F(KelReasourcesManagerTest, LoadsByPathAndLogsAMissingAsset) {
    auto ice = KelReasourcesManager::Load<engine::Template>("Prop/IceToEnemy");
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->root().name(), "IceToEnemy");
    EXPECT_EQ(KelReasourcesManager::Load<engine::Template>("Prop/IceToEnemy"), ice) << "cached";

    engine::LogCapture capture;
    EXPECT_FALSE(KelReasourcesManager::Load<engine::Template>("Prop/Nothing"));
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Count("Prop/Nothing"), 1) << "the message names the missing asset";
}

TEST_F(KelReasourcesManagerTest, LoadAsyncGivesTheAssetOnceItHasLoaded) {
    // This call starts the load and returns empty; ProcessAsyncLoads does the work, and asking
    // again with the same path fetches the result.
    EXPECT_FALSE(KelReasourcesManager::LoadAsync<engine::Template>("Prop/Later"));
    engine::Resources::ProcessAsyncLoads();
    auto later = KelReasourcesManager::LoadAsync<engine::Template>("Prop/Later");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->root().name(), "Later");
}

}  // namespace
