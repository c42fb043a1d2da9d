// Content is read only through ContentFile: on a phone it lives inside the package, where file
// streams, stdio and path-taking decoders do not reach. This scans the code for every other way
// of opening a file; the files allowed one say why below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Ways to open, decode or walk files by path.
const char* const kFileOpeners[] = {
    "fstream",  // ifstream, ofstream, fstream
    "fopen",          "freopen",         "::open(",      "directory_iterator",
    "SDL_RWFromFile", "SDL_RWFromFP",    "SDL_LoadWAV(", "Mix_LoadWAV(",
    "Mix_LoadMUS(",   "stbi_load(",      "stbi_loadf(",  "stbi_load_16(",
    "stbi_info(",     "stbi_write_png(", "sqlite3_open", "AtomicFile::Read",
};

// Files that open files another way, each with the reason. None of them reads content.
const std::map<std::string, std::string> kAllowed = {
    {"src/platform/content/ContentFile.cpp", "the content file API itself"},
    {"src/platform/services/AtomicFile.cpp", "whole-file saves in the data directory"},
    {"src/platform/services/KeyValueStore.cpp", "the save store in the data directory"},
    {"src/platform/services/ServiceSettings.cpp",
     "the service stand-ins' settings files in the data directory"},
    {"src/platform/services/EventLog.h", "the services' event logs in the data directory"},
    {"src/platform/services/EventLog.cpp", "the services' event logs in the data directory"},
    {"src/persistence/JsonKel.cpp", "skin save files beside the data directory"},
    {"src/platform/input/InputScript.cpp", "the input script named on the command line"},
    {"src/platform/window/ScreenCapture.cpp", "screenshots it writes"},
};

struct Use {
    std::string file;
    int line;
    std::string text;
};

// Uses of kFileOpeners in code under `source`/src, comments left out.
std::vector<Use> FileOpenersIn(const std::filesystem::path& source) {
    std::vector<Use> uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = std::filesystem::relative(entry.path(), source).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = line.substr(0, line.find("//"));
            for (const char* opener : kFileOpeners) {
                if (code.find(opener) != std::string::npos) uses.push_back({file, number, line});
            }
        }
    }
    return uses;
}

TEST(ContentReads, OnlyTheContentFileApiAndTheAllowedFilesOpenFiles) {
    const std::vector<Use> uses = FileOpenersIn(SILK_SOURCE_DIR);
    for (const Use& use : uses) {
        EXPECT_TRUE(kAllowed.count(use.file))
            << use.file << ":" << use.line << ": " << use.text
            << "\n  opens a file outside engine::ContentFile. Read content through ContentFile "
               "(it reaches inside a phone package); if this is no content read, add the file "
               "to kAllowed with the reason.";
    }
    // The scan must see the readers it allows, or it looks at the wrong tree.
    bool sawContentFile = false;
    for (const Use& use : uses)
        sawContentFile |= use.file == "src/platform/content/ContentFile.cpp";
    EXPECT_TRUE(sawContentFile);
}

}  // namespace
