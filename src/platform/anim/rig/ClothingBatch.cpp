// ClothingBatch: merges a character's plain pieces into skinned meshes; see ClothingBatch.h.
#include "platform/anim/rig/ClothingBatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(ClothingBatch);

namespace {

using Kind = Material::Property::Kind;

// Pieces smaller than this across are merged from the coarse built-in shapes: a cord, an ear
// or a horn tip is a few pixels wide at any distance the camera keeps from a character.
constexpr float kCoarseBelowSize = 0.25f;

// Gloss above this reads as shiny (helmets, metal, visors); at or below it as cloth.
constexpr float kShinyGloss = 0.5f;

struct Piece {
    MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    int bone;  // index into the body's bones
};

// What a merged group's materials may differ in. The colour moves into vertex colours; these
// are averaged over the group (by triangles); outline and dissolve settings do not show on
// pieces that draw no outline and never dissolve.
constexpr const char* kAveraged[] = {"_Glossiness", "_RimColor", "_RimPower"};

bool Blended(const std::string& name) {
    for (const char* averaged : kAveraged) {
        if (name == averaged) return true;
    }
    return name == "_Color" || name == "_OutlineWidth" || name == "_OutlineColor" ||
           name == "_DissolveGradientTexture";
}

bool SameLook(const Material& a, const Material& b) {
    if (a.shaderName() != b.shaderName() || a.renderQueue() != b.renderQueue()) return false;
    if ((a.GetFloat("_Glossiness") > kShinyGloss) != (b.GetFloat("_Glossiness") > kShinyGloss))
        return false;
    auto differs = [](const Material& x, const Material& y) {
        for (const auto& [name, p] : x.properties()) {
            if (Blended(name)) continue;
            auto it = y.properties().find(name);
            if (it == y.properties().end()) return true;
            if (p.kind != it->second.kind || p.texture != it->second.texture) return true;
            if (p.kind != Kind::Texture && !(p.value == it->second.value)) return true;
        }
        return false;
    };
    return !differs(a, b) && !differs(b, a);
}

bool IsPlain(const SceneObject& object, MeshRenderer*& renderer, MeshFilter*& filter) {
    renderer = object.GetComponent<MeshRenderer>();
    filter = object.GetComponent<MeshFilter>();
    if (!renderer || !filter || object.componentCount() != 2) return false;
    if (!object.activeInHierarchy() || !renderer->enabled() || renderer->outline) return false;
    if (renderer->materialCount() != 1) return false;
    const Mesh* mesh = filter->mesh.get();
    if (!mesh || mesh->isDynamic() || !mesh->IsValid() || !mesh->boneWeights.empty()) return false;
    const Material* material = renderer->DrawMaterial(0);
    if (!material || material->isTransparent()) return false;
    if (Shader::Find(material->shaderName()) != &Shader::Default()) return false;
    for (const auto& [name, p] : material->properties()) {
        if (p.kind == Kind::Texture && p.texture) return false;
    }
    return true;
}

// The pieces under bone `index`, down to (not into) the next bones.
void Gather(const Transform& t, int index, const std::vector<const Transform*>& bones,
            std::vector<Piece>& out) {
    for (Transform* child : t.children()) {
        if (std::find(bones.begin(), bones.end(), child) != bones.end()) continue;
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
        if (IsPlain(child->gameObject(), renderer, filter)) {
            out.push_back({renderer, filter->mesh.get(), renderer->DrawMaterial(0), index});
        }
        Gather(*child, index, bones, out);
    }
}

// The piece's largest size in the world, now.
float SizeAcross(const Piece& piece) {
    const Bounds b =
        piece.mesh->bounds().Transformed(piece.renderer->transform().localToWorldMatrix());
    return 2.0f * std::max({b.extents.x, b.extents.y, b.extents.z});
}

// One skinned mesh of `group` on a new child of the body's object.
SceneObject* Build(SkinnedMeshRenderer& body, const std::vector<const Piece*>& group, int number) {
    SceneObject& owner = body.gameObject();
    SceneObject* object =
        owner.CreateChild(number == 0 ? ClothingBatch::kObjectName
                                      : std::string(ClothingBatch::kObjectName) + " (" +
                                            std::to_string(number + 1) + ")");
    object->SetLayer(owner.layer());
    object->transform().SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    const Matrix4x4 toLocal = object->transform().worldToLocalMatrix();

    auto mesh = std::make_shared<Mesh>();
    mesh->name = owner.name() + " clothing";
    Vector4 averaged[std::size(kAveraged)];
    size_t triangles = 0;
    for (const Piece* piece : group) {
        const Mesh* coarse = Mesh::CoarseTwin(piece->mesh);
        const Mesh& src = coarse && SizeAcross(*piece) < kCoarseBelowSize ? *coarse : *piece->mesh;
        const size_t first = mesh->vertices.size();
        mesh->AppendTransformed(src, toLocal * piece->renderer->transform().localToWorldMatrix(),
                                piece->material->color());
        BoneWeight w;
        w.boneIndex[0] = piece->bone;
        mesh->boneWeights.resize(first, w);
        mesh->boneWeights.resize(mesh->vertices.size(), w);
        const size_t count = src.triangles.size() / 3;
        for (size_t k = 0; k < std::size(kAveraged); ++k)
            averaged[k] =
                averaged[k] + piece->material->GetVector(kAveraged[k]) * static_cast<float>(count);
        triangles += count;
        piece->renderer->SetEnabled(false);
    }
    // Bind poses for the bones as they stand now: each piece keeps its pose to its bone.
    const Matrix4x4 toWorld = object->transform().localToWorldMatrix();
    for (const Ref<Transform>& bone : body.bones) {
        const Transform* t = bone.Get();
        mesh->bindposes.push_back(t ? t->worldToLocalMatrix() * toWorld : Matrix4x4::identity());
    }
    mesh->RecalculateBounds();

    auto material = std::make_shared<Material>(*group.front()->material);
    material->name = group.front()->material->name + " (clothing)";
    const float alpha = group.front()->material->color().a;
    material->SetColor("_Color", Color(1, 1, 1, alpha));
    for (size_t k = 0; triangles > 0 && k < std::size(kAveraged); ++k) {
        if (material->HasProperty(kAveraged[k]))
            material->SetVector(kAveraged[k], averaged[k] * (1.0f / static_cast<float>(triangles)));
    }

    auto* skin = object->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = std::move(mesh);
    skin->bones = body.bones;
    skin->rootBone = body.rootBone;
    skin->SetSharedMaterial(std::move(material));
    // The body's shadow stands for its clothes: they sit on it, within a texel or two.
    skin->castShadows = false;
    skin->receiveShadows = group.front()->renderer->receiveShadows;
    skin->outlinesCharacter = false;
    return object;
}

}  // namespace

void ClothingBatch::Describe(TypeBuilder<ClothingBatch>& t) {
    // Described so that a copy of a dressed character keeps its batch pointing at its own
    // pieces and meshes.
    t.Field("pieces", &ClothingBatch::pieces_);
    t.Field("objects", &ClothingBatch::objects_);
}

ClothingBatch& ClothingBatch::Merge(SkinnedMeshRenderer& body) {
    auto* batch = body.GetComponent<ClothingBatch>();
    if (!batch) batch = body.gameObject().AddComponent<ClothingBatch>();
    batch->Rebuild();
    return *batch;
}

void ClothingBatch::Undo() {
    for (const Ref<MeshRenderer>& piece : pieces_) {
        if (MeshRenderer* r = piece.Get()) r->SetEnabled(true);
    }
    for (const Ref<SceneObject>& object : objects_) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(false);  // out of this frame's draws; destroyed at its end
            Scene::Destroy(o);
        }
    }
    pieces_.clear();
    objects_.clear();
}

void ClothingBatch::Rebuild() {
    Undo();
    auto* body = GetComponent<SkinnedMeshRenderer>();
    if (!body) return;
    std::vector<const Transform*> bones;
    for (const Ref<Transform>& bone : body->bones) bones.push_back(bone.Get());
    std::vector<Piece> pieces;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i]) Gather(*bones[i], static_cast<int>(i), bones, pieces);
    }
    // Groups in the order their first piece comes, so the same character merges the same way.
    std::vector<std::vector<const Piece*>> groups;
    for (const Piece& piece : pieces) {
        auto it = std::find_if(groups.begin(), groups.end(), [&piece](const auto& g) {
            return g.front()->renderer->receiveShadows == piece.renderer->receiveShadows &&
                   SameLook(*g.front()->material, *piece.material);
        });
        if (it == groups.end()) {
            groups.push_back({&piece});
        } else {
            it->push_back(&piece);
        }
    }
    // A piece alone in its look stays as it is: merging it would save nothing.
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        objects_.emplace_back(Build(*body, group, static_cast<int>(objects_.size())));
        for (const Piece* piece : group) pieces_.emplace_back(piece->renderer);
    }
}

}  // namespace engine
