// JSON parsing for every loader: a nesting limit checked before any value is built, syntax
// errors as one bounded line naming the source, bounded excerpts of any value; and every
// loader refusing a hostile file (100 000 levels of brackets) with one message naming it.
#include "platform/content/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/LayerMask.h"
#include "platform/content/RecordJson.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/PublisherSdk.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Generates deeply nested and malformed JSON and checks that JsonReader, and then each loader
// built on it, turns it down with one short message. The first tests call Parse and Excerpt
// directly, with inputs on both sides of the depth limit. The fixture further down points
// Resources at a temporary folder, where a bad file is written for one loader at a time and the
// captured log is checked. The folder, the layer names and the physics settings are shared state,
// so they are put back after each test.
std::string Nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    // Nested(2, "[", "1", "]") gives "[[1]]": the depth counts the opening pieces, not the value
    // inside them.
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

constexpr int kHostile = 100000;
// Taken from JsonReader, so the cases at the limit and one past it move along when the limit
// changes.
constexpr int kLimit = JsonReader::kMaxDepth;

TEST(JsonReader, NestingIsCountedOutsideStringsAndCommentsAndRefusedPastTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        bool comments;
        bool accepted;
    };
    const Case cases[] = {
        {"at the limit", Nested(kLimit, "[", "1", "]"), false, true},
        {"one past it", Nested(kLimit + 1, "[", "1", "]"), false, false},
        {"objects past it", Nested(kLimit + 1, "{\"a\":", "1", "}"), false, false},
        {"hostile arrays", Nested(kHostile, "[", "", "]"), false, false},
        {"hostile objects", Nested(kHostile, "{\"k\":", "null", "}"), false, false},
        {"unclosed", std::string(kHostile, '['), false, false},
        {"brackets in a string", "[\"" + std::string(kHostile, '[') + "\"]", false, true},
        {"after an escaped quote", "[\"\\\"" + std::string(kHostile, '{') + "\"]", false, true},
        {"in a line comment", "// " + std::string(kHostile, '[') + "\n[1]", true, true},
        {"in a block comment", "/* " + std::string(kHostile, '{') + " */ {}", true, true},
    };
    for (const Case& c : cases) {
        // Starts as 5 so that the null check below proves Parse cleared it, rather than finding it
        // null from the start.
        nlohmann::json out = 5;
        std::string error;
        const bool ok = JsonReader::Parse(c.text, "Deep.json", out, &error, c.comments);
        EXPECT_EQ(ok, c.accepted) << c.name << ": " << error;
        if (c.accepted) continue;
        EXPECT_TRUE(out.is_null()) << c.name;
        EXPECT_TRUE(error.starts_with("Deep.json: ")) << c.name << ": " << error;
        // The inputs run to hundreds of kilobytes, so a bound this low shows the message does not
        // quote them whole.
        EXPECT_LT(error.size(), 250u) << c.name;
    }

    std::string error;
    nlohmann::json out;
    JsonReader::Parse("[\n" + Nested(kHostile, "[", "", "]"), "Deep.json", out, &error);
    EXPECT_EQ(error,
              "Deep.json: nested deeper than " + std::to_string(kLimit) + " levels (line 2)");
}

TEST(JsonReader, SyntaxErrorsAreOneBoundedLine) {
    const std::string cases[] = {
        "{ not json",
        "",
        "[1, 2",
        "\"" + std::string(1 << 20, 'x'),        // a megabyte of unterminated string
        "[\"\xff\xfe" + std::string(5000, 'y'),  // not UTF-8
    };
    for (const std::string& text : cases) {
        nlohmann::json out = 1;
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(text, "Broken.json", out, &error)) << text.substr(0, 20);
        EXPECT_TRUE(out.is_null());
        EXPECT_TRUE(error.starts_with("Broken.json: not JSON (")) << error;
        EXPECT_LT(error.size(), 250u) << error.substr(0, 300);
        // A line break inside the message would split one log entry over several lines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Comments are refused unless asked for.
    nlohmann::json out;
    EXPECT_FALSE(JsonReader::Parse("// note\n[1]", "c.json", out));
    // The null error pointer is passed only to reach the comments flag after it; the parse must
    // work without anywhere to put a message.
    EXPECT_TRUE(JsonReader::Parse("// note\n[1]", "c.json", out, nullptr, true));
    EXPECT_EQ(out, nlohmann::json::array({1}));
}

TEST(JsonReader, ExcerptsStayShortWhateverTheValue) {
    // Built in code, past any parse limit: the excerpt must not walk (or dump) all of it.
    nlohmann::json deep = 1;
    for (int i = 0; i < kHostile; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        // Wraps the nest from the inside out. Moving keeps each step cheap, where copying would
        // duplicate everything built so far, 100 000 times over.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i) wide.push_back(i);
    // A list holding one pair whose first item is a string becomes an object in nlohmann::json,
    // here with a single member.
    nlohmann::json object = {{std::string(500, 'k'), std::string(500, 'v')}};

    struct Case {
        const char* name;
        // A reference, because copying the deep value into the table would walk all its levels;
        // the values are declared first and outlive the table.
        const nlohmann::json& value;
        std::string excerpt;
    };
    const nlohmann::json small = {1, "a", nullptr, true};
    const nlohmann::json accented = std::string(60, 'x') + "\xc3\xa9";
    const Case cases[] = {
        {"small", small, R"([1,"a",null,true])"},
        {"deep", deep, std::string(37, '[') + "..."},
        {"wide", wide, "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1..."},
        {"long key", object, "{\"" + std::string(35, 'k') + "..."},
    };
    // The cut excerpts are 37 characters plus three dots, 40 in all. For the wide array that is
    // "[" (1), "0," to "9," (20), "10," to "14," (15) and a lone "1".
    for (const Case& c : cases) {
        EXPECT_EQ(JsonReader::Excerpt(c.value), c.excerpt) << c.name;
    }
    // The limit includes the dots: a quote, six x's and "..." make 10.
    EXPECT_EQ(JsonReader::Excerpt(accented, 10), "\"xxxxxx...");
    EXPECT_EQ(JsonReader::Excerpt(small, 200), R"([1,"a",null,true])");
}

// --- every loader -------------------------------------------------------------------------

struct HostileRecord {
    int ID = 0;
    std::vector<int> values;
    // Names the members for the record reader, which is handed this type as the element of a
    // vector further down.
    static void Describe(RecordBuilder<HostileRecord>& r) {
        r.Field("ID", &HostileRecord::ID).Field("values", &HostileRecord::values);
    }
};

// Gives each test an empty content root of its own. The two real pictures are there so that the
// sprite and atlas loaders find their image and only the JSON beside it can be at fault.
class HostileJsonTest : public testing::Test {
protected:
    void SetUp() override {
        Physics::ReloadSettings();  // its first use loads them too; done here, not in the case
        savedRoot_ = Resources::Root();
        Resources::SetRoot(root_.Path());
        Texture picture(4, 4);
        const std::vector<uint8_t> png = picture.EncodeToPNG();
        for (const char* name : {"UI/Deep.png", "UI/DeepAtlas.png"}) {
            std::filesystem::create_directories((root_ / name).parent_path());
            std::ofstream(root_ / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
    void TearDown() override {
        // The root has to be restored before the reloads; the other way round, layers and physics
        // would be read again from the temporary folder with its bad files.
        Resources::SetRoot(savedRoot_);
        LayerMask::Reload();
        Physics::ReloadSettings();
    }
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file, std::ios::binary) << text;
    }

    testsupport::TempDir root_{"silk-hostile-json"};
    std::filesystem::path savedRoot_;
};

TEST_F(HostileJsonTest, EveryLoaderRefusesItWithOneMessageNamingTheFile) {
    const std::string hostile = Nested(kHostile, "[", "", "]");
    // Starts as an ordinary object with a "sprites" member, so the excess depth sits inside a
    // member rather than at the top level.
    const std::string hostileObject =
        "{\"sprites\": " + Nested(kHostile, "{\"a\":", "1", "}") + "}";
    struct Case {
        const char* file;
        std::string text;
        std::function<void()> load;
    };
    // What counts as refusing differs: templates, clips, controllers and atlases come back null,
    // whereas materials and sprites still yield a usable object and layers keep "Default" at 0.
    // The single error must appear in every case.
    const Case cases[] = {
        {"Deep/Template.json", hostile, [] { EXPECT_FALSE(Template::Load("Deep/Template")); }},
        {"Deep/Material.mat", hostile,
         [] { EXPECT_TRUE(Resources::Load<Material>("Deep/Material")); }},  // the stand-in
        {"Deep/Clip.anim", hostile,
         [] { EXPECT_FALSE(Resources::Load<AnimationClip>("Deep/Clip")); }},
        {"Deep/States.controller", hostileObject,
         [] { EXPECT_FALSE(Resources::Load<AnimatorController>("Deep/States")); }},
        {"UI/DeepAtlas.atlas", hostileObject,
         [] { EXPECT_FALSE(Resources::Load<SpriteAtlas>("UI/DeepAtlas")); }},
        {"UI/Deep.sprite", hostile,
         [] { EXPECT_TRUE(Resources::Load<Sprite>("UI/Deep")); }},  // settings ignored
        {"Settings/Layers.json", hostile,
         [] {
             LayerMask::Reload();
             EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
         }},
        {"Settings/Physics.json", hostile, [] { Physics::ReloadSettings(); }},
        {"publisher_sdk.json", hostile,
         [this] {
             EXPECT_FALSE(PublisherSdk::LoadSettings(root_ / "publisher_sdk.json").failStart);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        // Opened just before the load, so the errors counted come from this case and not from
        // earlier ones.
        LogCapture log;
        c.load();
        std::string all;
        for (const LogEntry& e : log.Entries()) all += e.message + "\n";
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << all;
        const std::string message = log.Entries().back().message;
        // Only the file's own name is looked for, leaving each loader free to write the folder
        // part its own way.
        EXPECT_NE(message.find(std::filesystem::path(c.file).filename().string()),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("nested deeper than"), std::string::npos) << message;
    }

    std::vector<HostileRecord> records;
    // RecordJson::Read reports through an exception instead of the log, so it cannot be a row in
    // the table above.
    try {
        RecordJson::Read(FieldTypeOf<std::vector<HostileRecord>>(), &records, hostile,
                         "Records.json");
        ADD_FAILURE() << "a hostile record file must not read";
    } catch (const RecordJsonError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Records.json: nested deeper than"))
            << e.what();
    }
}

// Inside the limit, deep values in the wrong place are reported with a short excerpt, and the
// objects around them still load.
TEST_F(HostileJsonTest, ATemplateWithADeepFieldValueReportsItShortly) {
    // The root object, the children array and the child object add three levels, for a total of
    // kLimit - 7. The file therefore parses, and the mistake is left for the field reader to find.
    const std::string value = Nested(kLimit - 10, "[", "", "]");
    Write("Deep/Field.json", R"({"name": "Root", "children": [
        {"name": "Bad", "position": )" +
                                 value + R"(},
        {"name": "Good", "tag": "Player"}]})");
    LogCapture log;
    std::shared_ptr<const Template> t = Template::Load("Deep/Field");
    ASSERT_TRUE(t);
    // Of the two children only "Good" remains: the one with the unreadable position is dropped
    // without taking its sibling or the root with it.
    ASSERT_EQ(t->root().transform().childCount(), 1);
    EXPECT_TRUE(t->root().transform().Find("Good"));
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    for (const LogEntry& e : log.Entries()) EXPECT_LT(e.message.size(), 200u) << e.message;
}

}  // namespace
}  // namespace engine
