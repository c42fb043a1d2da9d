// Test helper: where a picture test keeps what it drew, for a person to look at. A test writes
// a picture only when its switch (an environment variable) names a folder, so test runs leave
// no files behind and two builds testing at once never write the same file:
//
//   if (auto file = testsupport::PictureFile("SILK_PHYSICS_PICTURE", "physics.png")) {
//       EXPECT_TRUE(ScreenCapture::SavePng(*file, kWidth, kHeight));
//   }
//
// Header-only; depends on the standard library alone.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace testsupport {

/// `<folder>/<fileName>` when the variable `switchName` names a folder (made if missing);
/// nothing when it is unset or empty.
inline std::optional<std::filesystem::path> PictureFile(const char* switchName,
                                                        std::string_view fileName) {
    const char* folder = std::getenv(switchName);
    if (!folder || !*folder) return std::nullopt;
    std::error_code ignored;  // a folder that cannot be made shows as a failed save
    std::filesystem::create_directories(folder, ignored);
    return std::filesystem::path(folder) / fileName;
}

}  // namespace testsupport
