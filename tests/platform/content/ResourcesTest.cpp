// Resources search roots: assets the root lacks are found in the added folders, the root wins
// when both have one, and listing covers every folder once.
#include "platform/content/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string TextOf(const char* path) {
    auto asset = Resources::Load<TextAsset>(path);
    return asset ? asset->text() : "<none>";
}

}  // namespace

TEST(ResourcesTest, SearchRootsFillInWhatTheRootLacks) {
    testsupport::TempDir root, generated;
    Write(root / "Data/Shared.txt", "authored");
    Write(root / "Data/Only.txt", "root");
    Write(generated / "Data/Shared.txt", "generated");
    Write(generated / "Data/Extra.txt", "extra");

    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(root.Path());
    Resources::AddSearchRoot(generated.Path());
    Resources::AddSearchRoot(generated.Path());  // once is enough
    const std::vector<std::filesystem::path> roots = Resources::SearchRoots();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), generated.Path()), 1);
    EXPECT_EQ(roots.front(), root.Path());

    EXPECT_EQ(TextOf("Data/Shared"), "authored");
    EXPECT_EQ(TextOf("Data/Only"), "root");
    EXPECT_EQ(TextOf("Data/Extra"), "extra");
    EXPECT_EQ(Resources::List(".txt"),
              (std::vector<std::string>{"Data/Extra", "Data/Only", "Data/Shared"}));

    Resources::RemoveSearchRoot(generated.Path());
    LogCapture log;
    EXPECT_EQ(TextOf("Data/Extra"), "<none>");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    Resources::SetRoot(savedRoot);
}

// Content beside (not inside) the root, reachable by a path that climbs out or is absolute.
class ResourcesPathTest : public testing::Test {
protected:
    void SetUp() override {
        Write(dir_ / "assets/Inside.txt", "inside");
        Write(dir_ / "outside.txt", "outside");
        savedRoot_ = Resources::Root();
        Resources::SetRoot(dir_ / "assets");
    }
    void TearDown() override { Resources::SetRoot(savedRoot_); }

    testsupport::TempDir dir_;
    std::filesystem::path savedRoot_;
};

TEST_F(ResourcesPathTest, PathsThatLeaveTheRootAreRefusedWithOneLineNamingThem) {
    const std::string outside = (dir_ / "outside").string();
    const std::string paths[] = {outside, "../outside", "..\\outside", "Inside/../../outside",
                                 std::string("Inside\0../outside", 17)};
    for (const std::string& path : paths) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(Resources::FileFor(typeid(TextAsset), path).empty()) << path;
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << path << ": logged once, not per lookup";
        const std::string& message = log.Entries().front().message;
        EXPECT_NE(message.find("refused the resource path"), std::string::npos) << message;
        EXPECT_NE(message.find("outside"), std::string::npos) << message;
    }
    EXPECT_EQ(TextOf("Inside"), "inside");
}
