// Graphic: the base of everything drawn in the overlay (images, raw images, texts, custom
// shapes). A graphic builds its geometry in OnPopulateMesh, in local space, and the overlay
// renderer keeps that mesh until it is marked dirty (or the rectangle or colour changes); the
// world matrix of the transform maps it to screen pixels each frame.
//
// Colours: the vertex colour comes from color() (baked into the mesh); on top, a tint colour
// (what CrossFadeColor animates: button transitions) and the CanvasGroup alphas above the
// object multiply in when the mesh is drawn, so fades and tints never rebuild geometry.
//
// A graphic catches touches when raycastTarget is set, its object is active, it is enabled,
// the point is inside its rectangle and IsRaycastLocationValid agrees. An object has at most
// one graphic: the overlay draws and hit-tests the first.
//
// Every field a subclass's mesh depends on needs a setter that calls SetVerticesDirty; the
// rectangle's size and color() are watched without one.
//
// Depends on: RectTransform, Canvas, Texture, the tween library (cross-fades).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Rect.h"
#include "platform/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
template <class T>
class TypeBuilder;

class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    /// The authored colour ("color"), baked into the vertices.
    Color color() const { return color_; }
    void SetColor(Color c);
    /// Whether touches stop on this graphic (authored).
    bool raycastTarget = true;

    /// The RectTransform of this object, or null when it has none (then nothing is drawn).
    RectTransform* rectTransform() const;
    /// The nearest Canvas on this object or above it, or null.
    Canvas* canvas() const;

    /// Texture the batch samples; White when none.
    virtual std::shared_ptr<const Texture> mainTexture() const;
    /// Builds the geometry (local space). Base: one quad over rect() in color().
    virtual void OnPopulateMesh(VertexHelper& vh);
    /// Finer hit test after the rectangle test (custom shapes, rings). Default true.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;

    /// The geometry changed: it is rebuilt before the next draw.
    void SetVerticesDirty() { verticesDirty_ = true; }
    /// The texture changed (the renderer reads mainTexture() every frame, so this only
    /// exists for graphics that cache what they sample).
    void SetMaterialDirty() { verticesDirty_ = true; }
    void SetAllDirty() { verticesDirty_ = true; }

    /// The tint over the vertex colours (white: none).
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }
    /// Animates the tint to `target` over `duration` seconds (0: at once); `useAlpha` false
    /// keeps the current tint alpha. Starting a new cross-fade replaces a running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    /// Animates only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    /// The local-space mesh, rebuilt first when dirty or when the rectangle or colour changed
    /// since the last build. The renderer and tests call this.
    const VertexHelper& UpdateMesh();
    /// True when the geometry was marked dirty and not yet rebuilt.
    bool meshDirty() const { return verticesDirty_; }
    /// Meshes built by all graphics so far (the renderer reports rebuilds per frame).
    static uint64_t meshBuildCount();

    void OnEnable() override;

protected:
    Color color_ = Color::white();

private:
    mutable Ref<RectTransform> rect_;  // cached lookup
    VertexHelper mesh_;
    bool verticesDirty_ = true;
    Rect builtRect_;
    Color builtColor_;
    Color tint_ = Color::white();
    TweenHandle tintTween_;
};

}  // namespace engine
