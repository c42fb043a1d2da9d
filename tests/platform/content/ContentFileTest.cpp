// ContentFile: whole-file reads, what counts as a file, and listing from an index or a walk.
#include "platform/content/ContentFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using engine::ContentFile;

namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(ContentFile, ReadsEveryByteOfAFile) {
    testsupport::TempDir dir;
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    bytes += std::string(200000, '\xff');  // past one read chunk
    bytes += "\r\nend";
    Write(dir / "Pictures/Picture.png", bytes);
    Write(dir / "Empty.txt", "");

    const auto read = ContentFile::Read(dir / "Pictures/Picture.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_EQ(ContentFile::ReadText(dir / "Pictures/Picture.png"), bytes);
    EXPECT_EQ(ContentFile::ReadText(dir / "Empty.txt"), "");
    EXPECT_TRUE(ContentFile::Exists(dir / "Empty.txt"));
}

TEST(ContentFile, MissingFilesAndFoldersAreNotFiles) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Folder.json");
    const std::filesystem::path notFiles[] = {dir / "Absent.json", dir / "Folder.json",
                                              dir / "Absent/Deeper.json"};
    for (const std::filesystem::path& file : notFiles) {
        std::string error;
        EXPECT_FALSE(ContentFile::Exists(file)) << file;
        EXPECT_FALSE(ContentFile::Read(file, &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

TEST(ContentFile, ListsFromTheIndexWhenAFolderHasOne) {
    testsupport::TempDir dir;
    Write(dir / "Scenes/Game.json", "{}");
    Write(dir / "Sounds/Hit.wav", "RIFF");
    Write(dir / "Readme", "");
    EXPECT_EQ(ContentFile::List(dir.Path()),
              (std::vector<std::string>{"Readme", "Scenes/Game.json", "Sounds/Hit.wav"}));

    // A package folder cannot be walked: its index alone says what is there (Windows line ends
    // and blank lines allowed, the index itself never listed).
    Write(dir / ContentFile::kIndexFile,
          "Sounds/Hit.wav\r\nScenes/Game.json\n\ncontent.index\nPacked/Only.json\n");
    EXPECT_EQ(ContentFile::List(dir.Path()),
              (std::vector<std::string>{"Packed/Only.json", "Scenes/Game.json", "Sounds/Hit.wav"}));

    EXPECT_TRUE(ContentFile::List(dir / "Absent").empty());
}
