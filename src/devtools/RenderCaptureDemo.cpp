// Space-key screenshots; see RenderCaptureDemo.h.
#include "devtools/RenderCaptureDemo.h"

#include <random>

#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/window/ScreenCapture.h"

SILK_COMPONENT(RenderCaptureDemo);

namespace {
std::string SizeText() {
    return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

// A random version-4 GUID in its usual text form, so shots never overwrite each other. Its bits
// come from the device, not from KelRandom: a replayed seed must not give the same names (the
// old shots would be overwritten), and taking a shot must not shift the game's draws.
std::string NewGuid() {
    static std::random_device device;
    static std::mt19937_64 bits(device());
    const uint64_t hi = bits();
    const uint64_t lo = bits();
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx",
                  static_cast<unsigned>(hi >> 32), static_cast<unsigned>((hi >> 16) & 0xffff),
                  static_cast<unsigned>(hi & 0x0fff),
                  static_cast<unsigned>(((lo >> 48) & 0x3fff) | 0x8000),
                  static_cast<unsigned long long>(lo & 0xffffffffffffULL));
    return text;
}
}  // namespace

std::filesystem::path RenderCaptureDemo::Folder() {
    // Beside the content folder, as the desktop builds keep it.
    const std::filesystem::path content = engine::Resources::Root();
    return content.parent_path() / (std::string(kProductName) + "_Screenshot") / SizeText();
}

std::filesystem::path RenderCaptureDemo::Capture() {
    const std::filesystem::path folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) engine::Log::Error("Screenshot", folder.string() + ": " + error.message());
    const std::string fileName = SizeText() + "_" + NewGuid() + ".png";
    engine::ScreenCapture::RequestScreenshot(folder / fileName);
    engine::Log::Info("Screenshot", "***Screenshot" + fileName + "***");
    return folder / fileName;
}

void RenderCaptureDemo::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Capture();
}
