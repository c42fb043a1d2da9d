// ResourcePath: which resource paths stay inside the content folder, and the reason given for
// each one that would not.
#include "platform/content/ResourcePath.h"

#include <gtest/gtest.h>

#include <string>

using engine::ResourcePath;

TEST(ResourcePath, AcceptsRelativePathsAndAtlasEntries) {
    const std::string good[] = {
        "Scenes/Game",
        "Enemy/6_Spacecraft/Grunt",
        "Single",
        "UI/Atlas/Main#Coin",
        "UI/Atlas/Main#../odd/entry name",  // after '#' is an entry name, not a folder
        "Folder..With.Dots/file..name",     // dots inside a name do not climb
        "./Scenes/Game",
        "Levels/a:b",  // a colon past the first segment's start is no drive
    };
    for (const std::string& path : good) {
        std::string why;
        EXPECT_TRUE(ResourcePath::Check(path, &why)) << path << ": " << why;
    }
}

TEST(ResourcePath, RefusesPathsThatLeaveTheContentFolder) {
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {"#Coin", "it is empty"},
        {"/etc/passwd", "it is absolute; resource paths are relative"},
        {"//server/share", "it is absolute; resource paths are relative"},
        {"..", "'..' climbs out of the content folder"},
        {"../secret", "'..' climbs out of the content folder"},
        {"Scenes/../../secret", "'..' climbs out of the content folder"},
        {"Scenes/..", "'..' climbs out of the content folder"},
        {"UI/../../x#Coin", "'..' climbs out of the content folder"},
        {"Scenes\\Game", "it holds '\\'; resource paths use '/'"},
        {"..\\secret", "it holds '\\'; resource paths use '/'"},
        {"C:/Windows/win", "it starts with a drive letter; resource paths are relative"},
        {"c:secret", "it starts with a drive letter; resource paths are relative"},
        {"Scenes//Game", "it has an empty segment"},
        {"Scenes/Game/", "it has an empty segment"},
        {std::string("Scenes/Game\0/../../x", 20), "it holds a NUL character"},
        {std::string("UI/Main#Co\0in", 13), "it holds a NUL character"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ResourcePath::Check(c.path, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}
