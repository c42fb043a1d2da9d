// Renderer: the base of every drawable component, and the draw list the pipeline sorts.
//
// A renderer holds shared materials (content, authored as the field "materials": a list of
// resource paths) and hands out per-object instances on demand: material() copies the first
// shared material on first call, so changing it affects this renderer only. Each frame the
// pipeline asks every enabled renderer in an active object whose layer the camera sees to add
// its draws to a DrawList (CollectDraws); a custom drawable (particles, trails, a web strand)
// derives from Renderer and adds DrawItems with its own mesh. Materials beyond the first draw
// the same mesh again (extra passes).
//
// Depends on: Component, Mesh (Bounds), Material.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Camera;
class Material;
class Mesh;
template <class T>
class TypeBuilder;

/// One mesh drawn with one material. The pointers must stay valid until the frame is drawn
/// (the pipeline draws straight after collecting).
struct DrawItem {
    const Mesh* mesh = nullptr;              ///< Drawn as triangles; may be dynamic.
    const Mesh* shadowMesh = nullptr;        ///< Drawn into the shadow map instead, when set.
    const Material* material = nullptr;      ///< Null draws nothing.
    Matrix4x4 localToWorld;                  ///< Identity for meshes already built in world space.
    const Matrix4x4* bonePalette = nullptr;  ///< Skinned only: boneCount matrices (mesh→world).
    int boneCount = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool outline = false;    ///< Set by a renderer that always outlines (a character's skin);
                             ///< the pipeline adds the renderer's `outline` field.
    int sortingOrder = 0;    ///< Ties within a queue (lower draws first).
    int layer = 0;           ///< Filled by the pipeline from the renderer's object.
    float sortDepth = 0.0f;  ///< Filled by the pipeline: view depth of the bounds' centre.
    Bounds worldBounds;      ///< Filled from the mesh bounds when left empty.
};

/// The draws of one camera's frame. Reused from frame to frame: Clear keeps the capacity.
class DrawList {
public:
    void Add(const DrawItem& item) { items_.push_back(item); }
    void Clear() { items_.clear(); }
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    /// Authored as "materials" (a list of resource paths). Shared: do not change through them.
    std::vector<std::shared_ptr<const Material>> sharedMaterials;
    bool castShadows = true;     ///< Draws into the shadow map.
    bool receiveShadows = true;  ///< Darkened by the shadow map.
    /// Draws the inverted-hull outline of materials with _OutlineWidth > 0. A character's skin
    /// always does (SkinnedMeshRenderer::outlinesCharacter); other renderers only when set.
    bool outline = false;
    int sortingOrder = 0;  ///< Ties within a queue; lower draws first.

    /// The first material as this object's own instance: copied from the shared one on first
    /// call (a new Standard material when there is none), so changing it affects this renderer
    /// only. Owned by the renderer; valid while it lives and until SetSharedMaterial.
    Material* material();
    /// Instances of all materials (each copied on first call).
    std::vector<Material*> materials();
    /// The first shared material (null when none).
    std::shared_ptr<const Material> sharedMaterial() const;
    /// Replaces the first shared material and drops its instance.
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    /// What draw i uses: the instance when material() made one, else the shared one.
    const Material* DrawMaterial(size_t index) const;
    /// Number of materials (draw passes).
    size_t materialCount() const { return sharedMaterials.size(); }

    /// Enabled, in an active object, and (after the last frame) inside some camera's view.
    bool isVisible() const { return isVisible_; }

    /// Called by the pipeline once per camera that draws this renderer's layer: add the draws.
    virtual void CollectDraws(DrawList& out, const Camera& camera) = 0;
    /// World-space bounds for culling and sorting; the default is a unit box at the object.
    virtual Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Every renderer enabled in an active object, in enabling order (the pipeline's list; a
    /// destroyed scene's renderers read as empty and are dropped at the next frame).
    static std::vector<Ref<Renderer>>& All();
    /// Set by the pipeline each frame.
    void SetVisible(bool visible) { isVisible_ = visible; }

    /// Registers "materials", "castShadows", "receiveShadows", "outline" and "sortingOrder";
    /// derived renderers inherit them with `t.Base<Renderer>()` in their own Describe.
    static void Describe(TypeBuilder<Renderer>& t);

private:
    std::vector<std::unique_ptr<Material>> instances_;  // parallel to sharedMaterials
    bool isVisible_ = false;
};

}  // namespace engine
