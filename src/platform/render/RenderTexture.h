// RenderTexture: an off-screen target (colour texture + depth buffer) a camera can draw into.
//
// Its colour is a Texture that lives on the GPU only: a material may sample it at once; to get
// the pixels on the CPU (a 256 × 256 icon saved as PNG), make the target active and read them:
//
//   camera->targetTexture = target; camera->Render();
//   RenderTexture::SetActive(target);
//   Texture picture(256, 256); picture.ReadPixels(0, 0, 256, 256);
//   RenderTexture::SetActive(nullptr);
//   std::vector<uint8_t> png = picture.EncodeToPNG();
//
// GL objects are made at first use and again after the GL context changes.
//
// Depends on: Texture, GL ES 3 (in the .cpp).
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Texture;

class RenderTexture {
public:
    /// Sizes below 1 become 1. `depth` adds a depth buffer (needed for 3D).
    RenderTexture(int width, int height, bool depth = true);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The colour buffer as a texture (shared; GPU-only until read with ReadPixels).
    const std::shared_ptr<Texture>& colorTexture() const { return color_; }

    /// Binds it as the framebuffer to draw into and read from, creating it first. False (logged
    /// once) when GL cannot make it. Needs a current GL context.
    bool Bind();

    /// The target ReadPixels reads and that stays bound after the pipeline draws; null: the
    /// window.
    static const std::shared_ptr<RenderTexture>& active();
    /// Makes `target` active and binds it (null binds the window's framebuffer).
    static void SetActive(std::shared_ptr<RenderTexture> target);
    /// Binds the active target again (the pipeline calls it after drawing elsewhere).
    static void BindActive();

private:
    void Release();

    int width_;
    int height_;
    bool depth_;
    std::shared_ptr<Texture> color_;
    unsigned framebuffer_ = 0;
    unsigned depthBuffer_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
};

}  // namespace engine
