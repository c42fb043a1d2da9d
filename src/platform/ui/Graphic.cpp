// Base of overlay graphics: mesh caching, tint cross-fades; see Graphic.h.
#include "platform/ui/Graphic.h"

#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Keeps one cached mesh per graphic. Setters and OnEnable only raise a dirty flag; UpdateMesh does
// the work, calling the virtual OnPopulateMesh when the flag is set or when the rectangle or
// colour differs from the last build. Several changes between two calls therefore cost one build.
// The tint is separate state that cross-fades write without touching the mesh.
SILK_COMPONENT(Graphic);

namespace {
uint64_t gMeshBuilds = 0;
}

uint64_t Graphic::meshBuildCount() {
    return gMeshBuilds;
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const {
    // While the cached reference yields null the lookup runs again on each call, so a
    // RectTransform added later is still found.
    if (RectTransform* rt = rect_.Get()) return rt;
    RectTransform* rt = GetComponent<RectTransform>();
    rect_ = Ref<RectTransform>(rt);
    return rt;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

std::shared_ptr<const Texture> Graphic::mainTexture() const {
    return Texture::White();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color c = color();
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    // The fixed indices rely on the Clear above: these four vertices must be numbers 0 to 3.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::IsRaycastLocationValid(Vector2) const {
    return true;
}

const VertexHelper& Graphic::UpdateMesh() {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (verticesDirty_ || r != builtRect_ || color_ != builtColor_) {
        // Flags first: a graphic may mark itself dirty again while building (a text whose
        // font picture grew), which must survive to the next frame.
        verticesDirty_ = false;
        builtRect_ = r;
        builtColor_ = color_;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        ++gMeshBuilds;
    }
    return mesh_;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Must come before the immediate path too, or a running fade would go on overwriting the tint
    // set here.
    tintTween_.Kill();
    // Keeps the alpha of this moment: a fade from 1 to 0 interrupted at 0.4 stays at 0.4.
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0) {
        tint_ = target;
        return;
    }
    tintTween_ =
        Tweens::To(
            *this, [this] { return tint_; }, [this](Color c) { tint_ = c; }, target, duration)
            .SetEase(Ease::Linear)
            .SetIgnoreTimeScale(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

}  // namespace engine
