// RenderCaptureDemo: Space saves a full-screen screenshot beside the content folder, in
// SilkStrike_Screenshot/<width>x<height>/ (store listings and bug reports).
//
// Depends on: Input, Screen, ScreenCapture (the picture is taken once the frame is drawn),
// Resources (the content root).
#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/Component.h"

class RenderCaptureDemo : public engine::Component {
public:
    static constexpr const char* kProductName = "SilkStrike";

    void Update() override;

    /// Requests the screenshot now; returns the file it will be written to.
    std::filesystem::path Capture();
    /// The folder for the current screen size.
    static std::filesystem::path Folder();
};
