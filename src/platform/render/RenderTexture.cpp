// Off-screen framebuffers; see RenderTexture.h.
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
// Wraps a framebuffer whose GL objects are built lazily: the constructor only fixes the size and
// makes the colour texture, and Bind builds the rest on first use or once the context generation
// has changed. One shared pointer holds the active target and so keeps it alive. SetActive swaps
// that pointer and BindActive binds whatever it holds, falling back to framebuffer 0 when it is
// null or cannot be built.
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, bool depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_(depth) {
    color_ = std::make_shared<Texture>(width_, height_);
    color_->name = "RenderTexture";
    color_->MarkGpuOnly(width_, height_);
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // Names are deleted only in the context generation that made them. In a later context the same
    // numbers could belong to other objects, so there they are merely forgotten.
    if (framebuffer_ != 0 && HasCurrentGlContext() && generation_ == GlContextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    framebuffer_ = depthBuffer_ = 0;
}

bool RenderTexture::Bind() {
    if (framebuffer_ != 0 && generation_ != GlContextGeneration()) {
        framebuffer_ = depthBuffer_ = 0;  // names of a context that is gone
        failed_ = false;
    }
    if (framebuffer_ == 0) {
        // A failed build is remembered, so later calls neither rebuild nor log again.
        if (failed_) return false;
        generation_ = GlContextGeneration();
        // A fresh colour texture of the right size (the old one may belong to an old context).
        const unsigned colorName = color_->EnsureGlTexture();
        glBindTexture(GL_TEXTURE_2D, colorName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        color_->MarkGpuCurrent();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName, 0);
        if (depth_) {
            glGenRenderbuffers(1, &depthBuffer_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      depthBuffer_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render", "render texture " + std::to_string(width_) + "x" +
                                     std::to_string(height_) + " is not complete on this device");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Release really deletes the half-built objects here, because generation_ was set
            // before they were made.
            Release();
            failed_ = true;
            return false;
        }
        // The new framebuffer is still bound from the build above, so no second bind is needed.
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return Active();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    Active() = std::move(target);
    BindActive();
}

void RenderTexture::BindActive() {
    if (!HasCurrentGlContext()) return;
    if (!Active() || !Active()->Bind()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
