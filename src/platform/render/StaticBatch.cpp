// StaticBatch: merges a level's still scenery by material and cell; see StaticBatch.h.
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Bakes the scenery under one object into shared meshes and switches the source renderers off.
// Rebuild() first calls Undo(), then Gather() walks the tree and keeps the pieces Mergeable()
// accepts, KeyOf() sorts them into groups, and each group of two or more becomes a child object
// with a full mesh and a shadow mesh. merged_ and objects_ remember what was switched off and
// created, which is what Undo() needs to restore the scene. Undo() must run before gathering,
// because disabled renderers are not accepted.
SILK_COMPONENT(StaticBatch);

namespace {

// Built-in round shapes smaller than this across (flowers, pebbles) join their batch coarse:
// that is how the renderer draws them at any distance the camera keeps from the scenery.
constexpr float kCoarseBelowSize = 0.35f;

// Lives for one Rebuild(); renderer and mesh are plain pointers into the scene, while material is
// held by shared ownership.
struct Piece {
    MeshRenderer* renderer;
    const Mesh* mesh;
    std::shared_ptr<const Material> material;
    int stretch;  // which cellSize-long stretch of the level, along z
};

// Works as an allow list: a single component of some other type, such as a script or a rigid body,
// makes the object count as movable.
bool OnlyStillParts(const SceneObject& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.componentAt(i);
        if (!dynamic_cast<const MeshFilter*>(c) && !dynamic_cast<const MeshRenderer*>(c) &&
            !dynamic_cast<const Collider*>(c))
            return false;
    }
    return true;
}

// Whether anything between `object` (included) and `root` (excluded) may move it.
bool Still(const SceneObject& object, const Transform& root) {
    // Parents count too, because a moving parent carries its children; root itself is not checked,
    // since the merged mesh hangs under it and moves along.
    for (const Transform* t = &object.transform(); t && t != &root; t = t->parent()) {
        if (!OnlyStillParts(t->gameObject())) return false;
    }
    return true;
}

// The renderer of `object` when it may join a batch under `root`, else null.
MeshRenderer* Mergeable(const SceneObject& object, const Transform& root) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    auto* filter = object.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
    if (!renderer || !mesh || !renderer->enabled() || renderer->outline) return nullptr;
    if (renderer->materialCount() != 1 || !renderer->sharedMaterial()) return nullptr;
    // A material instance belongs to code that may change it; a transparent one sorts by depth.
    const Material* material = renderer->sharedMaterial().get();
    if (renderer->DrawMaterial(0) != material || material->isTransparent()) return nullptr;
    if (mesh->isDynamic() || !mesh->IsValid() || !mesh->boneWeights.empty()) return nullptr;
    return Still(object, root) ? renderer : nullptr;
}

void Gather(const Transform& t, const Transform& root, float cellSize, std::vector<Piece>& out) {
    for (Transform* child : t.children()) {
        SceneObject& object = child->gameObject();
        // Batch objects from Undo() are destroyed at the end of the frame and may still be
        // children now; merging them would add their pieces twice.
        if (!object.activeInHierarchy() || object.name() == StaticBatch::kObjectName) continue;
        if (MeshRenderer* renderer = Mergeable(object, root)) {
            const Mesh* mesh = object.GetComponent<MeshFilter>()->mesh.get();
            const Bounds b = mesh->bounds().Transformed(child->localToWorldMatrix());
            // floor rather than truncation keeps the stretches equal around zero: with a cell of
            // 12, z = 30 gives 2, z = 5 gives 0 and z = -1 gives -1.
            out.push_back({renderer, mesh, renderer->sharedMaterial(),
                           static_cast<int>(std::floor(b.center.z / cellSize))});
        }
        // Children are visited even when the object itself was not merged, as a plain group may
        // have no renderer of its own.
        Gather(*child, root, cellSize, out);
    }
}

// Holds what a merged object can have just one of. Materials compare by address, so two
// equal-looking ones stay in separate batches.
auto KeyOf(const Piece& p) {
    const MeshRenderer& r = *p.renderer;
    return std::make_tuple(p.material.get(), r.castShadows, r.receiveShadows, r.sortingOrder,
                           r.gameObject().layer(), p.stretch);
}

}  // namespace

void StaticBatch::Describe(TypeBuilder<StaticBatch>& t) {
    t.Field("cellSize", &StaticBatch::cellSize);
}

void StaticBatch::Start() {
    Rebuild();
}

void StaticBatch::Undo() {
    for (const Ref<MeshRenderer>& piece : merged_) {
        if (MeshRenderer* r = piece.Get()) r->SetEnabled(true);
    }
    for (const Ref<SceneObject>& object : objects_) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(false);  // out of this frame's draws; destroyed at its end
            Scene::Destroy(o);
        }
    }
    merged_.clear();
    objects_.clear();
}

void StaticBatch::Rebuild() {
    Undo();
    const float cell = cellSize > 0.0f ? cellSize : 12.0f;
    std::vector<Piece> pieces;
    Gather(transform(), transform(), cell, pieces);
    // Groups in the order of their first piece, so the same level merges the same way.
    std::vector<decltype(KeyOf(pieces.front()))> keys;
    std::vector<size_t> group(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto key = KeyOf(pieces[i]);
        auto it = std::find(keys.begin(), keys.end(), key);
        // For a new key the search ends at keys.end(), whose index is the slot the key is about to
        // take: keys A, B, A give groups 0, 1, 0.
        group[i] = static_cast<size_t>(it - keys.begin());
        if (it == keys.end()) keys.push_back(key);
    }
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices so that each group becomes one unbroken run; groups 0, 1, 0 give the order 0,
    // 2, 1, and the stable sort keeps tree order inside a group.
    std::stable_sort(order.begin(), order.end(),
                     [&group](size_t a, size_t b) { return group[a] < group[b]; });
    std::vector<Piece> sorted;
    sorted.reserve(pieces.size());
    for (size_t i : order) sorted.push_back(pieces[i]);
    pieces = std::move(sorted);
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first + 1;
        while (end < pieces.size() && KeyOf(pieces[end]) == KeyOf(pieces[first])) ++end;
        if (end - first < 2) {  // alone: merging would save nothing
            first = end;
            continue;
        }
        const Piece& lead = pieces[first];
        SceneObject* object = gameObject().CreateChild(kObjectName);
        object->SetLayer(lead.renderer->gameObject().layer());
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name() + " " + (lead.material->name.empty() ? "batch" : lead.material->name);
        auto shadow = std::make_shared<Mesh>();  // every round shape coarse
        shadow->name = mesh->name + " (shadow)";
        for (size_t i = first; i < end; ++i) {
            const Piece& p = pieces[i];
            const Matrix4x4 toWorld = p.renderer->transform().localToWorldMatrix();
            const Mesh* coarse = Mesh::CoarseTwin(p.mesh);
            const Bounds b = p.mesh->bounds().Transformed(toWorld);
            // Extents are half sizes: 0.15 gives 0.3 across and goes in coarse where a twin
            // exists, 0.2 gives 0.4 and stays full.
            const bool small =
                2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}) < kCoarseBelowSize;
            // Applied right to left: piece to world, then world to this object's local space.
            mesh->AppendTransformed(coarse && small ? *coarse : *p.mesh, toLocal * toWorld);
            shadow->AppendTransformed(coarse ? *coarse : *p.mesh, toLocal * toWorld);
            p.renderer->SetEnabled(false);
            merged_.emplace_back(p.renderer);
        }
        mesh->RecalculateBounds();
        shadow->RecalculateBounds();
        auto* filter = object->AddComponent<MeshFilter>();
        filter->mesh = std::move(mesh);
        filter->shadowMesh = std::move(shadow);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(lead.material);
        // Taking the lead's settings is enough, as the whole run shares them through KeyOf().
        renderer->castShadows = lead.renderer->castShadows;
        renderer->receiveShadows = lead.renderer->receiveShadows;
        renderer->sortingOrder = lead.renderer->sortingOrder;
        objects_.emplace_back(object);
        first = end;
    }
}

}  // namespace engine
