// JsonKel: records to JSON text and back, the file beside the data directory, seeding a missing
// file from the built-in list, errors on text of the wrong shape, and writes that fail without
// touching the old file.
#include "persistence/JsonKel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/RecordJson.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/services/DataDirectory.h"
#include "skins/NetSkinName.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The numeric values matter because records store an enumeration as its number: Rare is expected
// as 2 and Plain as 0 in the exact text below.
enum class TestSkinKind : int { Plain = 0, Shiny = 1, Rare = 2 };

// One field for each kind of value the tests store: integer, flag, enumeration and string. The
// initialisers are part of the expectations, since a member absent from the JSON keeps them.
struct TestSkin {
    int ID = 0;
    bool isGet = false;
    TestSkinKind kind = TestSkinKind::Plain;
    std::string label;

    // Compares all the fields, so a field added later takes part in each whole-list comparison
    // without further work.
    bool operator==(const TestSkin&) const = default;
    // The order of the Field calls is the order of the members in the written text. Reordering or
    // adding one changes the string that the first test compares exactly.
    static void Describe(engine::RecordBuilder<TestSkin>& r) {
        r.Field("ID", &TestSkin::ID)
            .Field("isGet", &TestSkin::isGet)
            .Field("kind", &TestSkin::kind)
            .Field("label", &TestSkin::label);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TestSkin. The cast is needed because a scoped enumeration has no stream output of its own.
void PrintTo(const TestSkin& s, std::ostream* os) {
    *os << "{" << s.ID << ", " << s.isGet << ", " << static_cast<int>(s.kind) << ", " << s.label
        << "}";
}

// A record JSON cannot hold: writing it must fail.
struct PlacedSkin {
    engine::Vector3 where;
    static void Describe(engine::RecordBuilder<PlacedSkin>& r) {
        r.Field("where", &PlacedSkin::where);
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, just like an empty file, so a test that cares about the difference checks existence
// separately.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file,
// so a read on the next line sees the whole text. An existing file is truncated first.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The first record differs from the defaults in each field and has a label outside ASCII. The
// second differs only in its ID, which shows that default values are written out too.
const std::vector<TestSkin> kTwoSkins = {{3, true, TestSkinKind::Rare, "蜘蛛"},
                                         {4, false, TestSkinKind::Plain, ""}};

TEST(JsonKelText, WritesEveryFieldByNameWithEnumerationsAsNumbers) {
    const std::string text = JsonKel::ToJson(kTwoSkins);
    EXPECT_EQ(text, R"([{"ID":3,"isGet":true,"kind":2,"label":"蜘蛛"},)"
                    R"({"ID":4,"isGet":false,"kind":0,"label":""}])");
    EXPECT_EQ(JsonKel::FromJson<TestSkin>(text), kTwoSkins);
    EXPECT_EQ(JsonKel::ToJson(std::vector<TestSkin>{}), "[]");
}

TEST(JsonKelText, ReadsMembersInAnyOrderAndKeepsDefaultsForMissingOnes) {
    // The text opens with the three bytes of a UTF-8 byte order mark, which the reader must skip.
    // A hex escape takes in as many hex digits as follow, so it ends here only because "[" is not
    // one. The unknown member "extra" is passed over along with its nested list.
    const auto got = JsonKel::FromJson<TestSkin>(
        "\xEF\xBB\xBF[ {\"label\": \"x\", \"kind\": 1, \"extra\": [1, 2], \"ID\": 7}, {} ]");
    // The first record had no isGet and keeps false; the second was an empty object and equals a
    // default TestSkin.
    const std::vector<TestSkin> expected = {{7, false, TestSkinKind::Shiny, "x"}, {}};
    EXPECT_EQ(got, expected);
}

TEST(JsonKelText, RejectsTextOfTheWrongShapeNamingWhere) {
    // Each message starts with the name given to FromJson, then the path to the bad value with
    // indexes from 0, so /1/isGet is in the second record. 4294967296 is 2 to the power 32, which
    // no 32-bit integer can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"", "skins: not JSON"},
        {"[{\"ID\": 1}", "skins: not JSON"},
        {"{\"ID\": 1}", "skins: /: expected an array"},
        {"[1]", "skins: /0: expected an object"},
        {"[{}, {\"isGet\": 1}]", "skins: /1/isGet: expected true or false"},
        {"[{\"ID\": 1.5}]", "skins: /0/ID: expected a whole number"},
        {"[{\"ID\": \"1\"}]", "skins: /0/ID: expected a whole number"},
        {"[{\"ID\": 4294967296}]", "skins: /0/ID: number out of the 32-bit range"},
        {"[{\"kind\": \"Rare\"}]", "skins: /0/kind: expected a whole number"},
        {"[{\"label\": null}]", "skins: /0/label: expected a string"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // Getting past this call means the bad text was accepted, so the next line reports a
            // failure. Only the start of the message is compared below, which leaves room for
            // further detail after it.
            JsonKel::FromJson<TestSkin>(text, "skins");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const JsonKelError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(message))
                << text << "\n  got: " << e.what();
        }
    }
}

// A skin record whose web skin is a value NetSkinName has no member for is refused on its own:
// logged with where it is, left out, and the records around it load as written.
struct OwnedNetSkin {
    int ID = 0;
    bool isGet = false;
    NetSkinName skin = NetSkinName::Normal_normal;

    bool operator==(const OwnedNetSkin&) const = default;
    static void Describe(engine::RecordBuilder<OwnedNetSkin>& r) {
        // The JSON name differs from the C++ member: skin is stored under "NetSkinName", and that
        // is the name the error paths show.
        r.Field("ID", &OwnedNetSkin::ID)
            .Field("isGet", &OwnedNetSkin::isGet)
            .Field("NetSkinName", &OwnedNetSkin::skin);
    }
};

void PrintTo(const OwnedNetSkin& s, std::ostream* os) {
    *os << "{" << s.ID << ", " << s.isGet << ", " << static_cast<int>(s.skin) << "}";
}

TEST(JsonKelText, RefusesOnlyTheRecordsWhoseEnumerationValueNamesNoMember) {
    engine::LogCapture log;
    // Values 8 and 9 sit on either side of the upper limit. 4294967296 would become 0, a valid
    // member, if it were cut to 32 bits, so the check has to look at the full number. Here it
    // costs one record, whereas an oversized plain integer fails the whole read.
    const auto got = JsonKel::FromJson<OwnedNetSkin>(R"([
        {"ID": 1, "isGet": true, "NetSkinName": 1},
        {"ID": 2, "isGet": true, "NetSkinName": 77},
        {"ID": 3, "NetSkinName": 8},
        {"ID": 4, "isGet": true, "NetSkinName": -1},
        {"ID": 5},
        {"ID": 6, "NetSkinName": 9},
        {"ID": 7, "NetSkinName": 4294967296},
        {"ID": 8, "NetSkinName": 0}
    ])",
                                                     "skins");
    // Records 2, 4, 6 and 7 are gone and the rest keep their order. Record 5 names no skin at all,
    // which is not an error: it keeps the default.
    const std::vector<OwnedNetSkin> kept = {{1, true, NetSkinName::Normal_Fire},
                                            {3, false, NetSkinName::Normal_Star},
                                            {5, false, NetSkinName::Normal_normal},
                                            {8, false, NetSkinName::Normal_normal}};
    EXPECT_EQ(got, kept);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4);
    // The index in each path is the position in the source text, not in the kept list: the record
    // with ID 6 is reported at /5, although two records before it were already left out.
    for (const char* where : {"skins: /1/NetSkinName: NetSkinName has no member with value 77",
                              "skins: /3/NetSkinName: NetSkinName has no member with value -1",
                              "skins: /5/NetSkinName: NetSkinName has no member with value 9",
                              "skins: /6/NetSkinName: NetSkinName has no member with value "
                              "4294967296"}) {
        EXPECT_EQ(log.Count(where), 1) << where;
    }

    // A list inside a record refuses its own element; a record outside any list cannot be
    // left out, so the read fails.
    try {
        // Both reads share one try block. If the nested read threw, its message would start with
        // "nested" and fail the check in the handler, so it cannot pass for the expected error.
        std::vector<std::vector<OwnedNetSkin>> nested;
        engine::RecordJson::Read(engine::FieldTypeOf<std::vector<std::vector<OwnedNetSkin>>>(),
                                 &nested, R"([[{"ID": 1}, {"ID": 2, "NetSkinName": 77}], []])",
                                 "nested");
        // The refused record leaves only the inner list that held it, and the empty second list
        // still counts, so the outer size is 2.
        ASSERT_EQ(nested.size(), 2u);
        EXPECT_EQ(nested[0], (std::vector<OwnedNetSkin>{{1, false, NetSkinName::Normal_normal}}));
        OwnedNetSkin single;
        engine::RecordJson::Read(engine::FieldTypeOf<OwnedNetSkin>(), &single,
                                 R"({"ID": 3, "NetSkinName": 77})", "single");
        ADD_FAILURE() << "a lone record with no member's value was read";
    } catch (const engine::RecordJsonError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "single: /NetSkinName: NetSkinName has no member with value 77"))
            << e.what();
    }
}

// The data directory is <temp>/files, so the list "TestSkins" lives in <temp>/filesTestSkins.json.
// The built-in list comes from a content root of the test's own.
class JsonKelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Both directories must exist before anything is written, because opening a file for
        // output does not create its parent directories.
        fs::create_directories(data_);
        fs::create_directories(assets_);
        engine::DataDirectory::SetOverride(data_);
        // The old root has to be read before the next line replaces it; TearDown puts it back.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(assets_);
        WriteAll(assets_ / "TestSkins.json", JsonKel::ToJson(kTwoSkins));
    }
    // The content root and the data directory are set through static calls and outlive the
    // fixture, so they are reset here for whichever test runs next. The fixture's members, the
    // temporary directory among them, are destroyed only after this.
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot_);
        engine::DataDirectory::ClearOverride();
    }

    // Must stay the first member: members are initialised in declaration order, and the paths
    // below are built from it.
    testsupport::TempDir dir_;
    fs::path data_ = dir_ / "files";
    fs::path assets_ = dir_ / "assets";
    fs::path file_ = dir_ / "filesTestSkins.json";
    fs::path previousRoot_;
};

TEST_F(JsonKelFiles, TheFileLiesBesideTheDataDirectoryWithItsNameInFront) {
    EXPECT_EQ(JsonKel::FilePath("TestSkins"), file_);
    engine::DataDirectory::SetOverride(data_.string() + "/");
    EXPECT_EQ(JsonKel::FilePath("TestSkins"), file_) << "a trailing separator is not kept";
}

TEST_F(JsonKelFiles, AMissingFileIsMadeFromTheBuiltInListAndAFileInsideTheDirectoryIsNotSeen) {
    const std::vector<TestSkin> inside = {{99, true, TestSkinKind::Shiny, "inside"}};
    // A decoy with contents of its own: if the reader looked inside the data directory, it would
    // return ID 99 instead of the built-in records.
    WriteAll(data_ / "TestSkins.json", JsonKel::ToJson(inside));

    EXPECT_EQ(JsonKel::ReaderJson<TestSkin>("TestSkins"), kTwoSkins);
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_EQ(ReadAll(file_), JsonKel::ToJson(kTwoSkins));

    // From now on the file is the truth, not the built-in list.
    std::vector<TestSkin> owned = kTwoSkins;
    owned[1].isGet = true;
    ASSERT_TRUE(JsonKel::WriterJson(owned, "TestSkins"));
    EXPECT_EQ(JsonKel::ReaderJson<TestSkin>("TestSkins"), owned);
    EXPECT_EQ(JsonKel::FromJson<TestSkin>(ReadAll(data_ / "TestSkins.json")), inside)
        << "the file inside the directory is left alone";
}

TEST_F(JsonKelFiles, AMissingBuiltInListLogsReadFailedAndLeavesNoFile) {
    engine::LogCapture log;
    // Without a built-in list there is nothing to seed from. This call answers with nullopt and a
    // log line, while ReaderJson below raises for the same name.
    EXPECT_EQ(JsonKel::OnlyReaderJson<TestSkin>("NoSuchSkins"), std::nullopt);
    EXPECT_EQ(log.Count("读取失败"), 1);
    // Looks for an entry whose whole message is this text, with no prefix or detail added.
    const bool exactLine = std::any_of(log.Entries().begin(), log.Entries().end(),
                                       [](const auto& e) { return e.message == "读取失败"; });
    EXPECT_TRUE(exactLine);

    EXPECT_THROW(JsonKel::ReaderJson<TestSkin>("NoSuchSkins"), JsonKelError);
    EXPECT_FALSE(fs::exists(dir_ / "filesNoSuchSkins.json"));
}

TEST_F(JsonKelFiles, ABrokenFileRaisesAndIsNotReplaced) {
    // The text breaks off in the middle of "true", as a write cut short would leave it.
    WriteAll(file_, "[{\"ID\": 3, \"isGet\": tr");
    EXPECT_THROW(JsonKel::ReaderJson<TestSkin>("TestSkins"), JsonKelError);
    EXPECT_EQ(ReadAll(file_), "[{\"ID\": 3, \"isGet\": tr") << "the caller decides to rebuild";

    // The path now exists but holds no readable text, so it must not be taken for a missing file
    // and seeded.
    fs::remove(file_);
    fs::create_directory(file_);
    EXPECT_THROW(JsonKel::ReaderJson<TestSkin>("TestSkins"), JsonKelError)
        << "a directory in the file's place";
}

TEST_F(JsonKelFiles, AFailedWriteReportsFalseAndLeavesTheOldFileWhole) {
    const std::string old = JsonKel::ToJson(kTwoSkins);
    // Each record takes 55 characters, so with commas and brackets the list comes to 1,120,001
    // bytes, far beyond the limit set below.
    std::vector<TestSkin> big(20000, {1, true, TestSkinKind::Rare, "a longer label"});

    {
        // The old file is written before the limit exists. The limit is the old size plus 16
        // bytes, so the new text can't fit, and the inner block ends the limit's life before the
        // later writes.
        WriteAll(file_, old);
        testsupport::FileSizeLimit diskFull(old.size() + 16);
        EXPECT_FALSE(JsonKel::WriterJson(big, "TestSkins")) << "disk full";
    }
    EXPECT_EQ(ReadAll(file_), old) << "disk full";

    WriteAll(dir_ / "filesPlaced.json", old);
    // The list holds one default record, so there is a field to convert and the conversion is what
    // fails.
    EXPECT_FALSE(JsonKel::WriterJson(std::vector<PlacedSkin>{{}}, "Placed"))
        << "a field JSON cannot hold";
    EXPECT_EQ(ReadAll(dir_ / "filesPlaced.json"), old);

    fs::create_directory(dir_ / "filesFolder.json");
    EXPECT_FALSE(JsonKel::WriterJson(kTwoSkins, "Folder")) << "a directory in the file's place";
    EXPECT_TRUE(fs::is_directory(dir_ / "filesFolder.json"));
    // The failed write must not leave a partial file inside the directory either.
    EXPECT_TRUE(fs::is_empty(dir_ / "filesFolder.json"));
}

}  // namespace
