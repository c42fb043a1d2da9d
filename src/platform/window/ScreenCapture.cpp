// glReadPixels into a buffer, rows flipped from GL's bottom-up order, optionally PNG-encoded.
#include "platform/window/ScreenCapture.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <string>

#include "platform/foundation/Log.h"

#include "platform/render/StbImage.h"

namespace engine {
namespace {
constexpr const char* kTag = "ScreenCapture";

// Built on the first call, so a request made while other statics are still being constructed finds
// a working list. There is no lock: requesting and taking must not overlap on different threads.
std::vector<std::filesystem::path>& Requests() {
    static std::vector<std::filesystem::path> requests;
    return requests;
}
}  // namespace

void ScreenCapture::RequestScreenshot(std::filesystem::path path) {
    Requests().push_back(std::move(path));
}

int ScreenCapture::TakeRequestedScreenshots(int width, int height) {
    std::vector<std::filesystem::path> requests;
    // Empties the shared list before any file is written, so a path whose capture fails is
    // dropped, not retried next frame.
    requests.swap(Requests());
    int written = 0;
    for (const std::filesystem::path& path : requests) {
        if (SavePng(path, width, height)) ++written;
    }
    return written;
}

std::vector<uint8_t> ScreenCapture::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(kTag,
                   "invalid capture size " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    // Widened before multiplying so large sizes don't overflow int: 1920x1080 gives 7680 bytes a
    // row, 8294400 in all.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));

    // Drop errors left by earlier calls so the check below is about this read only (bounded:
    // a lost context can keep reporting errors).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Rows are packed without padding, as rowBytes assumes; the setting stays in the context
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // glReadPixels returns no status; unchecked, a failed read would pass the zero-filled buffer
    // off as a picture.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error(kTag, "glReadPixels failed with GL error " + std::to_string(error) +
                             " (is a GL context current?)");
        return {};
    }

    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, rows 0, 1, 2 come from rows 2, 1, 0.
        std::memcpy(topDown.data() + static_cast<size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

bool ScreenCapture::SavePng(const std::filesystem::path& path, int width, int height) {
    const std::vector<uint8_t> pixels = ReadPixels(width, height);
    // Empty only on failure, which ReadPixels has already logged.
    if (pixels.empty()) return false;
    // Returns 0 on failure; the last argument is the row stride in bytes.
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error(kTag, "cannot write " + path.string());
        return false;
    }
    Log::Info(kTag, "wrote " + path.string() + " (" + std::to_string(width) + "x" +
                        std::to_string(height) + ")");
    return true;
}

}  // namespace engine
