// Batched drawing of the overlay; see UIRenderer.h.
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/GL.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace engine {

namespace {

// Turns the visible overlay into one vertex array, one index array and a short list of batches,
// then replays the batches through OpenGL. Render lays out the canvases and walks each tree; Walk
// hands alpha, clip box and mask depth down to Emit, which converts a graphic's mesh to screen
// pixels and queues it. FlushRun reorders that queue and appends it to the batches, so it has to
// run whenever the clip state changes and after each canvas. The building half shares one static
// Frame, cleared at the start of Render; GL names live in a second static that EnsureGl refills
// for a new context.
struct PackedVertex {
    float x, y;  // screen pixels
    float u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(PackedVertex) == 20);

enum class StencilOp : uint8_t { Keep, Increment, Decrement };

// Everything that can force a new draw call. A field added here takes part in batching through the
// defaulted comparison, but SameRun and ApplyState name the fields by hand and need it too. The
// texture is not owned; Frame::textures holds the reference that keeps it valid.
struct DrawState {
    const Texture* texture = nullptr;
    int stencilRef = 0;  // the mask depth drawn at; 0 with Keep: no stencil test
    StencilOp stencilOp = StencilOp::Keep;
    bool colorWrite = true;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;

    bool operator==(const DrawState&) const = default;
};

struct Batch {
    DrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Clip {
    bool on = false;
    Rect rect;
};

// A graphic waiting in the current run of equal clip state, before its indices are placed.
struct Pending {
    DrawState state;
    float x0, y0, x1, y1;     // screen bounds
    uint32_t firstIndex = 0;  // into Frame::pendingIndices
    uint32_t indexCount = 0;
    int layer = 0;  // how many texture changes must be drawn below it
    int order = 0;  // hierarchy order
};

struct Frame {
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Pending> pending;
    std::vector<uint32_t> pendingIndices;
    // Holds the textures drawn this frame until they are drawn (a graphic may hand out a
    // texture only it keeps alive, and could drop it while the frame is built).
    std::vector<std::shared_ptr<const Texture>> textures;
    bool usesStencil = false;
    UIRenderer::Stats stats;
};

struct GlObjects {
    uint32_t generation = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::unique_ptr<ShaderProgram> program;
    int screenLocation = -1;
    int textureLocation = -1;
    int alphaClipLocation = -1;
};

// One Frame lives for the whole program, so clearing its vectors keeps their capacity for the next
// frame. It also means that frames must be built one at a time, on one thread.
Frame& F() {
    static Frame frame;
    return frame;
}
GlObjects& G() {
    static GlObjects gl;
    return gl;
}
UIRenderer::Stats gLastStats;

// Maps pixels to clip space: with uScreen.x = 800, x = 0 gives -1, 400 gives 0 and 800 gives 1.
// Pixel y grows upwards, as in glScissor, so positions and clip boxes share one coordinate system.
constexpr const char* kVertexShader = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
    // Mask shapes: only the visible part of the picture may mark the stencil.
    if (fragColor.a < uAlphaClip) discard;
}
)";

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Graphics may be drawn in another order than the hierarchy's when that cannot change the
// picture: within a run of equal clipping, each graphic gets the lowest layer above every
// earlier graphic it overlaps (the same layer as an overlapped one with the same texture).
// Drawing layer by layer, texture by texture, then needs one call per texture per layer, so
// icons and labels on a column of buttons cost a few calls instead of one per graphic.
bool SameRun(const DrawState& a, const DrawState& b) {
    // The texture is not compared: graphics with different textures may share a run, and FlushRun
    // groups them by texture.
    return a.stencilRef == b.stencilRef && a.stencilOp == b.stencilOp &&
           a.colorWrite == b.colorWrite && a.scissor == b.scissor && a.sx == b.sx && a.sy == b.sy &&
           a.sw == b.sw && a.sh == b.sh;
}

bool Overlaps(const Pending& a, const Pending& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Sorts the queued graphics into layers and appends them to the batches. For background A, label
// B, background A, label B, with each label over its own background and the two buttons apart, the
// layers are 0, 1, 0, 1; sorting gives A A B B, so two batches instead of four. An empty queue
// passes through without effect.
void FlushRun() {
    Frame& f = F();
    auto& items = f.pending;
    for (size_t i = 0; i < items.size(); ++i) {
        int layer = 0;
        for (size_t j = 0; j < i; ++j) {
            if (!Overlaps(items[i], items[j])) continue;
            // An overlap with the same texture needs no higher layer, because the sort's last key
            // keeps hierarchy order within one texture.
            const int above =
                items[j].layer + (items[j].state.texture == items[i].state.texture ? 0 : 1);
            layer = std::max(layer, above);
        }
        items[i].layer = layer;
    }
    std::sort(items.begin(), items.end(), [](const Pending& a, const Pending& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.state.texture != b.state.texture) {
            // std::less gives a total order on unrelated pointers, which the built-in < does not
            // promise. Which texture comes first does not matter; equal ones only have to end up
            // together.
            return std::less<const Texture*>()(a.state.texture, b.state.texture);
        }
        return a.order < b.order;
    });
    for (const Pending& item : items) {
        // The last batch may come from an earlier run. Continuing it is correct, because indices
        // are appended in drawing order and an equal state means the same clip, mask depth and
        // texture.
        if (f.batches.empty() || !(f.batches.back().state == item.state)) {
            f.batches.push_back({item.state, static_cast<uint32_t>(f.indices.size()), 0});
        }
        f.indices.insert(f.indices.end(), f.pendingIndices.begin() + item.firstIndex,
                         f.pendingIndices.begin() + item.firstIndex + item.indexCount);
        f.batches.back().indexCount += item.indexCount;
    }
    items.clear();
    f.pendingIndices.clear();
}

// Transforms the graphic's mesh to screen pixels and queues it with the given stencil state;
// texture and scissor are filled in here. An empty mesh, or one outside the clip box, queues
// nothing. For a mask this stays consistent: the stencil is not raised, so children testing for
// the higher level draw nothing, and the lowering pass is dropped in the same way.
void Emit(Graphic& graphic, float alpha, const Clip& clip, DrawState state) {
    Frame& f = F();
    const VertexHelper& mesh = graphic.UpdateMesh();
    const auto& verts = mesh.vertices();
    const auto& idx = mesh.indices();
    if (verts.empty() || idx.empty()) return;

    const Matrix4x4& m = graphic.transform().localToWorldMatrix();
    const Color tint = graphic.tintColor();
    // Mesh indices count from 0 for each graphic, so base is added below to address the shared
    // array: index 2 of a mesh starting at vertex 100 becomes 102.
    const size_t base = f.vertices.size();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const UIVertex& v : verts) {
        const Vector3 p = m.MultiplyPoint3x4(v.position);
        const Color c = v.color * tint;
        f.vertices.push_back(
            {p.x, p.y, v.uv.x, v.uv.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Entirely outside the clip box: nothing to draw (long scrolled lists stay cheap).
    if (clip.on && (x1 < clip.rect.xMin() || x0 > clip.rect.xMax() || y1 < clip.rect.yMin() ||
                    y0 > clip.rect.yMax())) {
        f.vertices.resize(base);
        return;
    }
    std::shared_ptr<const Texture> texture = graphic.mainTexture();
    // ApplyState binds the texture without a null check, so a graphic without one needs this
    // substitute.
    if (!texture) texture = Texture::White();
    state.texture = texture.get();
    if (clip.on) {
        state.scissor = true;
        // Rounds outwards to whole pixels: xMin 10.3 and xMax 20.2 give sx 10 and sw 11, so partly
        // covered edge pixels stay visible.
        state.sx = static_cast<int>(std::floor(clip.rect.xMin()));
        state.sy = static_cast<int>(std::floor(clip.rect.yMin()));
        state.sw = std::max(0, static_cast<int>(std::ceil(clip.rect.xMax())) - state.sx);
        state.sh = std::max(0, static_cast<int>(std::ceil(clip.rect.yMax())) - state.sy);
    }
    if (f.textures.empty() || f.textures.back() != texture) f.textures.push_back(texture);
    // This has to come before the item is built: a flush empties pending and pendingIndices, and
    // the item takes its order and firstIndex from their sizes.
    if (!f.pending.empty() && !SameRun(f.pending.front().state, state)) FlushRun();
    Pending item{state,
                 x0,
                 y0,
                 x1,
                 y1,
                 static_cast<uint32_t>(f.pendingIndices.size()),
                 static_cast<uint32_t>(idx.size()),
                 0,
                 static_cast<int>(f.pending.size())};
    for (uint32_t i : idx) f.pendingIndices.push_back(static_cast<uint32_t>(base) + i);
    f.pending.push_back(item);
    // Masks' stencil passes keep their exact place: they end the run at once.
    if (state.stencilOp != StencilOp::Keep) FlushRun();
    f.stats.graphics++;
}

// Disjoint boxes give a width or height of 0 rather than a negative one, and Walk then drops the
// subtree.
Clip Intersect(const Clip& a, const Rect& r) {
    if (!a.on) return {true, r};
    const float x0 = std::max(a.rect.xMin(), r.xMin());
    const float y0 = std::max(a.rect.yMin(), r.yMin());
    const float x1 = std::min(a.rect.xMax(), r.xMax());
    const float y1 = std::min(a.rect.yMax(), r.yMax());
    return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// A parent, then its children in sibling order: later siblings draw on top.
void Walk(Transform& t, float alpha, Clip clip, int stencil) {
    SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, unless the inner group
        // ignores its parents and starts again from its own value.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0) return;  // nothing below can show
    if (const RectMask2D* m = o.GetComponent<RectMask2D>(); m && m->enabled()) {
        clip = Intersect(clip, m->ScreenClipRect());
        if (clip.rect.width <= 0 || clip.rect.height <= 0) return;
    }
    Graphic* graphic = o.GetComponent<Graphic>();
    if (graphic && !graphic->enabled()) graphic = nullptr;
    const Mask* mask = o.GetComponent<Mask>();
    // Without an enabled graphic there is no shape to put into the stencil, so the children are
    // then drawn at the current mask depth.
    const bool masking = mask && graphic && mask->MaskEnabled();

    const int n = t.childCount();
    if (masking) {
        // The mask's shape raises the stencil by one where it is drawn; children draw only
        // where the stencil reached that level; afterwards the same shape lowers it again.
        F().usesStencil = true;
        Emit(*graphic, alpha, clip,
             {nullptr, stencil, StencilOp::Increment, mask->showMaskGraphic});
        for (int i = 0; i < n; ++i) Walk(*t.GetChild(i), alpha, clip, stencil + 1);
        // The level must be back to its old value before siblings are drawn. With stencil = 0 the
        // shape tests for 0 and writes 1, the children test for 1, and this pass tests for 1 and
        // writes 0. Colour writes are off so that it cannot cover the children.
        Emit(*graphic, alpha, clip, {nullptr, stencil + 1, StencilOp::Decrement, false});
        return;
    }
    if (graphic) Emit(*graphic, alpha, clip, {nullptr, stencil, StencilOp::Keep, true});
    for (int i = 0; i < n; ++i) Walk(*t.GetChild(i), alpha, clip, stencil);
}

bool EnsureGl() {
    GlObjects& g = G();
    const uint32_t generation = GlContextGeneration();
    if (!g.program) {
        g.program = std::make_unique<ShaderProgram>("UI", kVertexShader, kFragmentShader);
    }
    if (g.vao == 0 || g.generation != generation) {
        // A new context: names from the old one mean nothing here.
        g.generation = generation;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // The vertex array records the index buffer binding and, through each
        // glVertexAttribPointer, the vertex buffer, so both are bound after it. Unbinding it at
        // the end keeps later calls from altering it.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        const auto pos = static_cast<GLuint>(VertexAttribute::Position);
        const auto uv = static_cast<GLuint>(VertexAttribute::Uv);
        const auto color = static_cast<GLuint>(VertexAttribute::Color);
        glEnableVertexAttribArray(pos);
        glVertexAttribPointer(pos, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, x)));
        glEnableVertexAttribArray(uv);
        glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
        glEnableVertexAttribArray(color);
        glVertexAttribPointer(color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, r)));
        glBindVertexArray(0);
        g.screenLocation = -1;
        g.textureLocation = -1;
        g.alphaClipLocation = -1;
    }
    if (!g.program->Use()) return false;
    if (g.screenLocation < 0) g.screenLocation = g.program->Location("uScreen");
    if (g.textureLocation < 0) g.textureLocation = g.program->Location("uTexture");
    if (g.alphaClipLocation < 0) g.alphaClipLocation = g.program->Location("uAlphaClip");
    return true;
}

// Changes only what differs from the previous batch. A null previous means the current GL state is
// unknown, so each switch is set whatever its value.
void ApplyState(const DrawState& s, const DrawState* previous) {
    if (!previous || previous->texture != s.texture) s.texture->Bind(0);
    const bool stencilOn = s.stencilRef != 0 || s.stencilOp != StencilOp::Keep;
    const bool prevStencilOn =
        previous && (previous->stencilRef != 0 || previous->stencilOp != StencilOp::Keep);
    if (!previous || stencilOn != prevStencilOn) {
        if (stencilOn) {
            glEnable(GL_STENCIL_TEST);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
    }
    const bool writesStencil = s.stencilOp != StencilOp::Keep;
    const bool prevWritesStencil = previous && previous->stencilOp != StencilOp::Keep;
    if ((!previous || writesStencil != prevWritesStencil) && G().alphaClipLocation >= 0) {
        // Both passes of a mask use the same threshold, so the second lowers the pixels that the
        // first raised. At 0 the shader's test discards nothing.
        glUniform1f(G().alphaClipLocation, writesStencil ? 0.01f : 0.0f);
    }
    if (stencilOn) {
        glStencilFunc(GL_EQUAL, s.stencilRef, 0xFF);
        const GLenum pass = s.stencilOp == StencilOp::Increment   ? GL_INCR
                            : s.stencilOp == StencilOp::Decrement ? GL_DECR
                                                                  : GL_KEEP;
        glStencilOp(GL_KEEP, GL_KEEP, pass);
    }
    if (!previous || previous->colorWrite != s.colorWrite) {
        const GLboolean w = s.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(w, w, w, w);
    }
    if (!previous || previous->scissor != s.scissor) {
        if (s.scissor) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    if (s.scissor) glScissor(s.sx, s.sy, s.sw, s.sh);
}

}  // namespace

void UIRenderer::Render(int width, int height) {
    Frame& f = F();
    f.vertices.clear();
    f.indices.clear();
    f.batches.clear();
    f.pending.clear();
    f.pendingIndices.clear();
    f.textures.clear();
    f.usesStencil = false;
    f.stats = {};
    if (width <= 0 || height <= 0) return;

    const uint64_t buildsBefore = Graphic::meshBuildCount();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Canvas::UpdateAllLayouts(w, h);
    for (Canvas* c : Canvas::SortedRootCanvases()) {
        Walk(c->transform(), 1.0f, Clip{}, 0);
        FlushRun();  // canvases never mix: a later one is entirely on top
    }
    f.stats.rebuilt = static_cast<int>(Graphic::meshBuildCount() - buildsBefore);
    f.stats.vertices = static_cast<int>(f.vertices.size());
    gLastStats = f.stats;
    // The steps above need no GL context, so layout, batching and the counters work without one;
    // drawCalls then stays 0.
    if (!HasCurrentGlContext()) return;
    CheckGlContext();  // a recreated context invalidates every cached GL name
    // The overlay's program is built on the first frame even when nothing shows yet, so the
    // first screen that opens later does not wait for a compile.
    if (!EnsureGl()) return;
    if (f.batches.empty()) {
        glBindVertexArray(0);
        glUseProgram(0);
        return;
    }

    // The 3D pipeline's state is put back afterwards.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean stencil = glIsEnabled(GL_STENCIL_TEST);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    GlObjects& g = G();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (g.screenLocation >= 0) glUniform2f(g.screenLocation, w, h);
    if (g.textureLocation >= 0) glUniform1i(g.textureLocation, 0);
    if (f.usesStencil) {
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for
    // draws that still read the last frame's data. The index upload below reaches g.ibo through
    // the vertex array's own binding.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size() * sizeof(PackedVertex)),
                 f.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(f.indices.size() * sizeof(uint32_t)), f.indices.data(),
                 GL_STREAM_DRAW);

    const DrawState* previous = nullptr;
    for (const Batch& b : f.batches) {
        if (b.indexCount == 0) continue;
        ApplyState(b.state, previous);
        previous = &b.state;
        // The last argument is a byte offset into the index buffer: firstIndex 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
        RenderStats::CountDraw(b.indexCount / 3);
        f.stats.drawCalls++;
    }
    glBindVertexArray(0);
    gLastStats = f.stats;

    // The last batch may be a mask's lowering pass with colour writes off, which would also block
    // the next colour clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    auto restore = [](GLenum cap, GLboolean on) {
        if (on) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    };
    restore(GL_DEPTH_TEST, depthTest);
    restore(GL_CULL_FACE, cull);
    restore(GL_BLEND, blend);
    restore(GL_STENCIL_TEST, stencil);
    restore(GL_SCISSOR_TEST, scissor);
    glDepthMask(depthMask);
}

UIRenderer::Stats UIRenderer::lastStats() {
    return gLastStats;
}

// Deletes GL names only in the context generation that made them; in another one the same numbers
// could belong to other objects. Zeroing vao and dropping the program makes EnsureGl start afresh
// if Render runs again.
void UIRenderer::Shutdown() {
    GlObjects& g = G();
    if (HasCurrentGlContext() && g.vao != 0 && g.generation == GlContextGeneration()) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    g.vao = g.vbo = g.ibo = 0;
    g.program.reset();
}

}  // namespace engine
