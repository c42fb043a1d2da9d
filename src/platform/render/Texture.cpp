// CPU pictures with lazy GL upload, PNG decode/encode, and the ".png" asset loader.
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/render/GL.h"
#include "platform/render/RenderStats.h"

#include "platform/render/StbImage.h"

namespace engine {
namespace {
// Keeps RGBA pictures in CPU memory, uploads them to GL when they are bound, and tracks which GL
// context cached names belong to. Loading, SetPixels() and ReadPixels() fill pixels_; Bind()
// creates the GL name, uploads when dirty_ is set and applies filter and wrap when samplerDirty_
// is set. CPU rows run top to bottom and GL rows bottom to top, so uploads and read-backs flip
// them. A texture compares GlContextGeneration() with its own number to tell whether its name
// still counts; CheckGlContext() and ForgetGlContext() can raise it even when the context pointer
// is unchanged.
constexpr const char* kTag = "Texture";

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping first
// keeps the cast in range.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// What a texture that fails to load shows instead: a magenta and black checker, sharp at any
// size, that no authored picture looks like.
std::shared_ptr<Texture> FallbackTexture(const std::string& resourcePath) {
    constexpr int kSize = 8, kCell = 2;
    auto texture = std::make_shared<Texture>(kSize, kSize, Color(0, 0, 0, 1));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Cells are 2 pixels wide: (0,0) sums to 0 and is magenta, (2,0) sums to 1 and stays
            // black, (2,2) sums to 2 and is magenta again.
            if ((x / kCell + y / kCell) % 2 == 0) texture->SetPixel(x, y, Color(1, 0, 1, 1));
        }
    }
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Repeat);
    texture->name = resourcePath;
    return texture;
}

// The lambda runs during static initialization for its side effects; the bool just gives it
// something to initialize.
const bool kRegistered = [] {
    Resources::RegisterLoader<Texture>(
        {".png", ".jpg"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<Texture> texture = Texture::LoadFile(file);
            if (texture) texture->name = resourcePath;
            return texture;
        });
    Resources::RegisterFallback<Texture>("texture", FallbackTexture);
    return true;
}();
}  // namespace

// Asked through SDL: headless contexts come from EGL, but a desktop window may get its GL ES
// context through GLX, where EGL knows of no current context.
bool HasCurrentGlContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

namespace {
SDL_GLContext gLastContext = nullptr;
uint32_t gGeneration = 1;
// A sampler object made first thing in each context (the pipeline's own samplers come after
// it), so in a context recreated at the same address the old marker's name is not a sampler.
GLuint gMarker = 0;
}  // namespace

// A change to no context and back counts as well, so returning to an earlier context also gives a
// new number. A change is noticed at the call, not when it happens.
uint32_t GlContextGeneration() {
    const SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (current != gLastContext) {
        gLastContext = current;
        ++gGeneration;
        gMarker = 0;
    }
    return gGeneration;
}

void CheckGlContext() {
    GlContextGeneration();
    if (!HasCurrentGlContext()) return;
    // A generated sampler name is a sampler object at once, without being bound, so this check
    // holds while the context lives.
    if (gMarker != 0 && glIsSampler(gMarker)) return;
    if (gMarker != 0) ++gGeneration;  // same address, new context: every cached name is stale
    glGenSamplers(1, &gMarker);
}

// Stores the current context before raising the count, so the GlContextGeneration() inside
// CheckGlContext() sees no further change; clearing the marker lets a new one be created.
void ForgetGlContext() {
    gLastContext = SDL_GL_GetCurrentContext();
    ++gGeneration;
    gMarker = 0;
    CheckGlContext();
}

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // Widening before the multiplication keeps large sizes from overflowing int; width and height
    // are at least 1, so there is at least one pixel.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
}

Texture::~Texture() {
    // A texture outliving its context (process exit, a closed test window) must not call into
    // GL, nor delete a name that now belongs to another context's texture.
    if (glName_ != 0 && HasCurrentGlContext() && generation_ == GlContextGeneration()) {
        glDeleteTextures(1, &glName_);
    }
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = ContentFile::Read(file, &error);
    if (!bytes) {
        Log::Error(kTag, file.string() + ": cannot read picture (" + error + ")");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb for RGBA whatever the file holds, so data has w * h * 4 bytes, the size
    // of pixels_, and channels is not needed.
    stbi_uc* data =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(kTag, file.string() + ": cannot read picture (" +
                             (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::memcpy(texture->pixels_.data(), data, texture->pixels_.size());
    stbi_image_free(data);
    texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(const uint8_t* bytes, size_t size,
                                         const std::string& nameForLog) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(kTag, nameForLog + ": cannot decode picture");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::memcpy(texture->pixels_.data(), data, texture->pixels_.size());
    stbi_image_free(data);
    texture->name = nameForLog;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::white());
        t->name = "White";
        return t;
    }();
    return white;
}

void Texture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    samplerDirty_ = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrap_ = mode;
    samplerDirty_ = true;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Row by row, four bytes a pixel: x = 3, y = 2 in an 8-wide picture starts at byte (2 * 8 + 3)
    // * 4 = 76.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // A 2 x 3 picture needs exactly 24 bytes; any other amount is logged and the old picture
    // stays.
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error(kTag, name + ": SetPixels size does not match the pixel data");
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    dirty_ = true;
}

void Texture::ReadPixels(int x, int y, int width, int height) {
    if (width < 1 || height < 1 || !HasCurrentGlContext()) {
        Log::Error(kTag, name + ": ReadPixels needs a GL context and a positive size");
        return;
    }
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Errors left by earlier GL calls would otherwise be taken for a failure of glReadPixels.
    ClearGlErrors();
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error(kTag, name + ": ReadPixels failed (is a render target bound?)");
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // With 3 rows, GL row 0 goes to row 2 and GL row 2 to row 0.
        std::memcpy(&topDown[static_cast<size_t>(height - 1 - row) * rowBytes],
                    &bottomUp[static_cast<size_t>(row) * rowBytes], rowBytes);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(topDown);
    gpuOnly_ = false;
    dirty_ = true;
}

void Texture::MarkGpuOnly(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.clear();
    pixels_.shrink_to_fit();
    gpuOnly_ = true;
    dirty_ = false;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    if (gpuOnly_) {
        Log::Error(kTag, name + ": the picture lives on the GPU only; ReadPixels it first");
        return {};
    }
    std::vector<uint8_t> out;
    // stb may hand over the file in several chunks, so the callback appends.
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            const auto* begin = static_cast<const uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, width_, height_, 4, pixels_.data(), width_ * 4);
    if (!ok) {
        Log::Error(kTag, name + ": PNG encoding failed");
        out.clear();
    }
    return out;
}

// Drops the name without glDeleteTextures, because in the new context that number may belong to
// another object.
void Texture::ForgetStaleGlName() const {
    const uint32_t generation = GlContextGeneration();
    if (generation_ != generation) {
        glName_ = 0;
        generation_ = generation;
    }
}

unsigned Texture::EnsureGlTexture() const {
    ForgetStaleGlName();
    if (glName_ == 0) {
        glGenTextures(1, &glName_);
        glBindTexture(GL_TEXTURE_2D, glName_);
        // Null data reserves storage with undefined contents, enough for rendering into it. The
        // texture stays bound to whichever unit was active.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        samplerDirty_ = true;
    }
    return glName_;
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    ForgetStaleGlName();
    if (glName_ == 0) {
        glGenTextures(1, &glName_);
        dirty_ = true;
        samplerDirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    RenderStats::CountTextureBind();
    // A GPU-only picture has an empty pixels_, so the flip below must not run for it.
    if (dirty_ && !gpuOnly_) {
        // GPU rows run bottom-up: upload the last CPU row first.
        const size_t rowBytes = static_cast<size_t>(width_) * 4;
        std::vector<uint8_t> flipped(pixels_.size());
        for (int y = 0; y < height_; ++y) {
            std::memcpy(&flipped[static_cast<size_t>(height_ - 1 - y) * rowBytes],
                        &pixels_[static_cast<size_t>(y) * rowBytes], rowBytes);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        dirty_ = false;
    }
    if (samplerDirty_) {
        const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // GL's default minifying filter expects mipmaps, and just level 0 is uploaded here, so a
        // new texture needs this before it can be sampled, unless a sampler object overrides it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        samplerDirty_ = false;
    }
}

}  // namespace engine
