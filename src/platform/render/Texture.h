// Texture: an RGBA8 picture kept on the CPU and uploaded to GL when first bound.
//
// Loading a PNG needs no GL context (content checks and tools load assets headless without one);
// the GL texture is made, or refreshed after Apply(), at the next Bind(). On the CPU, pixels are
// stored top row first, as files, viewers and ScreenCapture::ReadPixels store them; the upload
// flips the rows, so on the GPU texture coordinate v = 0 is the BOTTOM row, like a render target
// that GL drew bottom-up. Sprites and meshes use (0, 0) = bottom-left.
//
// Textures are content: `Resources::Load<Texture>("UI/Sprites/Coin")` reads UI/Sprites/Coin.png.
// A texture field of a component is authored as that resource path.
//
// Depends on: stb_image (decode), stb_image_write (EncodeToPNG), GL ES 3 (in the .cpp), Log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    /// A width × height texture filled with `fill`. Sizes below 1 become 1.
    Texture(int width, int height, Color fill = Color(1, 1, 1, 1));
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Decodes a PNG (or any format stb_image reads) to RGBA. Null, logged under "Texture", when
    /// the file is missing or not a picture.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    /// Decodes encoded bytes (a PNG in memory). Null, logged, on failure.
    static std::shared_ptr<Texture> Decode(const uint8_t* bytes, size_t size,
                                           const std::string& nameForLog);
    /// A shared 1 × 1 white texture: what an untextured material or image samples.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    /// RGBA bytes, top row first (width * height * 4). Changes reach GL after Apply().
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;    ///< (0, 0) is the top-left pixel; clamped.
    void SetPixel(int x, int y, Color c);  ///< Ignored outside the texture.
    /// Replaces the picture (RGBA, top row first) with a new size; Apply() still needed.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    /// Marks the CPU pixels as changed: the next Bind() uploads them.
    void Apply() { dirty_ = true; }

    /// Copies width × height pixels at (x, y) from the bottom-left of the framebuffer bound for
    /// reading (RenderTexture::active(), else the window) into this texture, which takes that
    /// size. Apply() is implied. Logged and unchanged on failure. Needs GL.
    void ReadPixels(int x, int y, int width, int height);

    /// The picture as PNG bytes (empty, logged, on failure).
    std::vector<uint8_t> EncodeToPNG() const;

    /// Binds the texture to a texture unit, creating or refreshing the GL texture first.
    /// Needs a current GL context. Not const-correct on purpose: assets are shared as
    /// `shared_ptr<const Texture>`, and uploading does not change what the texture is.
    void Bind(int unit) const;
    /// The GL texture name (0 until first bound).
    unsigned glName() const { return glName_; }

    /// Tells the texture that GL already holds its pixels (render targets that draw into it):
    /// Bind() will not upload the CPU copy over them.
    void MarkGpuCurrent() const { dirty_ = false; }
    /// Creates the GL texture now if it does not exist (render targets attach it). Needs GL.
    unsigned EnsureGlTexture() const;
    /// Makes this a GPU-only picture of the given size (a render target's colour): no CPU copy
    /// is kept or uploaded; ReadPixels brings one back.
    void MarkGpuOnly(int width, int height);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    void ForgetStaleGlName() const;

    mutable unsigned glName_ = 0;
    mutable uint32_t generation_ = 0;  // GlContextGeneration() the name belongs to
    bool gpuOnly_ = false;
    mutable bool dirty_ = true;
    mutable bool samplerDirty_ = true;
};

}  // namespace engine
