// Resources search roots: assets the root lacks are found in the added folders, the root wins
// when both have one, and listing covers every folder once. Stand-ins for broken assets.
#include "platform/content/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/content/TextAsset.h"
#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Exercises how the static Resources class turns a path and a type into a loaded asset, by writing
// small files into temporary folders and pointing the root at them. Write makes the files, and
// TextOf reduces a text load to a string so that a missing asset can be compared like any other
// result. The root is shared by the whole process, so each test saves the old one before SetRoot
// and puts it back at the end. LogCapture objects are created just before the loads whose messages
// are counted.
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
    // The comparison depends on order, so the list must come back sorted, without extensions, and
    // with Data/Shared once although both folders hold it.
    EXPECT_EQ(Resources::List(".txt"),
              (std::vector<std::string>{"Data/Extra", "Data/Only", "Data/Shared"}));

    Resources::RemoveSearchRoot(generated.Path());
    LogCapture log;
    EXPECT_EQ(TextOf("Data/Extra"), "<none>");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    Resources::SetRoot(savedRoot);
}

// Textures, meshes, materials and sounds that are missing or do not decode load as their type's
// stand-in, logged once by path and cached; other types still load as null.
TEST(ResourcesTest, BrokenOrMissingDrawableAndAudibleAssetsLoadAsStandIns) {
    testsupport::TempDir root;
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(root.Path());
    // Loads return shared_ptr<const void> so that four unrelated asset types fit in one table; the
    // pointer still identifies the object, which is all the cache check compares.
    struct Case {
        const char* path;
        const char* file;  // garbage written here; null: no file at all
        std::function<std::shared_ptr<const void>(const std::string&)> load;
    };
    auto texture = [](const std::string& p) { return Resources::Load<Texture>(p); };
    auto mesh = [](const std::string& p) { return Resources::Load<Mesh>(p); };
    auto material = [](const std::string& p) { return Resources::Load<Material>(p); };
    auto sound = [](const std::string& p) { return Resources::Load<AudioClip>(p); };
    const Case cases[] = {
        {"Broken/Picture", "Broken/Picture.png", texture}, {"Broken/NoPicture", nullptr, texture},
        {"Broken/Model", "Broken/Model.obj", mesh},        {"Broken/NoModel", nullptr, mesh},
        {"Broken/Look", "Broken/Look.mat", material},      {"Broken/NoLook", nullptr, material},
        {"Broken/Sound", "Broken/Sound.wav", sound},       {"Broken/NoSound", nullptr, sound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The text is wrong for each of the four formats. Even its OBJ-like first line is a face
        // using vertices 1 to 3, and no vertex is declared.
        if (c.file) Write(root / c.file, "f 1 2 3\nnot what it claims to be");
        LogCapture log;
        std::shared_ptr<const void> stand = c.load(c.path);
        EXPECT_TRUE(stand);
        EXPECT_EQ(c.load(c.path), stand) << "cached";
        // Counted after two loads and over all levels, so the second load must add no message of
        // its own.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(c.path), 1);
        // The two failures are worded differently: this phrase appears when there is no file, and
        // must be absent when a file exists but does not decode.
        EXPECT_EQ(log.Contains("using the fallback"), c.file == nullptr);
    }
    {
        std::shared_ptr<const Texture> checker = Resources::Load<Texture>("Broken/Picture");
        EXPECT_EQ(checker->GetPixel(0, 0), Color(1, 0, 1, 1));
        // Magenta at (0,0) and (2,2) with black at (2,0) shows the colour alternating along a row
        // and returning on the diagonal.
        EXPECT_EQ(checker->GetPixel(2, 0), Color(0, 0, 0, 1));
        EXPECT_EQ(checker->GetPixel(2, 2), Color(1, 0, 1, 1));
        EXPECT_EQ(checker->filterMode(), FilterMode::Point);
        std::shared_ptr<const Mesh> cube = Resources::Load<Mesh>("Broken/Model");
        EXPECT_TRUE(cube->IsValid());
        EXPECT_FLOAT_EQ(cube->bounds().size().y, 0.5f);
        EXPECT_EQ(Resources::Load<Material>("Broken/Look")->color(), Color(1, 0, 1, 1));
        EXPECT_LT(Resources::Load<AudioClip>("Broken/Sound")->length(), 0.1f);
    }
    LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>("Broken/NoText"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    Resources::SetRoot(savedRoot);
}

// Content beside (not inside) the root, reachable by a path that climbs out or is absolute.
class ResourcesPathTest : public testing::Test {
protected:
    // outside.txt really exists beside the root, so a null result for "../outside" means the path
    // was refused, not that the file was missing. The old root has to be read before SetRoot
    // replaces it.
    void SetUp() override {
        Write(dir_ / "assets/Inside.txt", "inside");
        Write(dir_ / "outside.txt", "outside");
        savedRoot_ = Resources::Root();
        Resources::SetRoot(dir_ / "assets");
    }
    // TearDown runs before the fixture's members are destroyed, so the shared root stops pointing
    // into dir_ before dir_ goes away.
    void TearDown() override { Resources::SetRoot(savedRoot_); }

    testsupport::TempDir dir_;
    std::filesystem::path savedRoot_;
};

TEST_F(ResourcesPathTest, PathsThatLeaveTheRootAreRefusedWithOneLineNamingThem) {
    const std::string outside = (dir_ / "outside").string();
    // The last path needs its explicit length of 17 (6 for "Inside", 1 for the NUL, 10 for
    // "../outside"). Without it the string would end at the NUL and become the valid path
    // "Inside".
    const std::string paths[] = {outside, "../outside", "..\\outside", "Inside/../../outside",
                                 std::string("Inside\0../outside", 17)};
    for (const std::string& path : paths) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(Resources::FileFor(typeid(TextAsset), path).empty()) << path;
        // Two loads and one FileFor call have happened by now, and together they may log a single
        // error. The assertion also guards the front() call below.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << path << ": logged once, not per lookup";
        const std::string& message = log.Entries().front().message;
        EXPECT_NE(message.find("refused the resource path"), std::string::npos) << message;
        // In the NUL case "outside" comes after the NUL, so the message must not be cut short
        // there.
        EXPECT_NE(message.find("outside"), std::string::npos) << message;
    }
    EXPECT_EQ(TextOf("Inside"), "inside");
}
