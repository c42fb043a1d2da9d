// Renderer: shared materials, per-object instances, and the list of enabled renderers.
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Manages a drawable's material slots and the global list of enabled renderers. A slot draws with
// its private instance once material() or materials() has made one, and with the shared material
// until then; DrawMaterial makes that choice. OnEnable and OnDisable keep the list in step with
// the object's state.
SILK_COMPONENT(Renderer);

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("materials", &Renderer::sharedMaterials);
    t.Field("castShadows", &Renderer::castShadows);
    t.Field("receiveShadows", &Renderer::receiveShadows);
    t.Field("outline", &Renderer::outline);
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::vector<Ref<Renderer>>& Renderer::All() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}

void Renderer::OnEnable() {
    All().push_back(Ref<Renderer>(this));
}

void Renderer::OnDisable() {
    auto& all = All();
    // Also sweeps out entries whose renderer is already gone, which read as empty.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<Renderer>& r) { return !r || r.Get() == this; }),
              all.end());
    isVisible_ = false;
}

Material* Renderer::material() {
    // Adds a null slot so that materialCount() becomes 1; otherwise the new instance would belong
    // to no counted draw pass.
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    // Only ever grows, so instances already handed out stay where they are.
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    if (!instances_[0]) {
        instances_[0] = sharedMaterials[0] ? std::make_unique<Material>(*sharedMaterials[0])
                                           : std::make_unique<Material>("Standard");
        if (sharedMaterials[0]) instances_[0]->name = sharedMaterials[0]->name + " (Instance)";
    }
    return instances_[0].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    if (sharedMaterials.empty()) {
        out.push_back(material());
        return out;
    }
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (!instances_[i]) {
            instances_[i] = sharedMaterials[i] ? std::make_unique<Material>(*sharedMaterials[i])
                                               : std::make_unique<Material>("Standard");
        }
        out.push_back(instances_[i].get());
    }
    return out;
}

std::shared_ptr<const Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials[0] = std::move(material);
    }
    // Without this the old instance would still win in DrawMaterial and hide the new material.
    // Pointers that material() returned earlier are invalid from here on.
    if (!instances_.empty()) instances_[0].reset();
}

const Material* Renderer::DrawMaterial(size_t index) const {
    // With three shared materials and only material() called, instances_ has three entries but
    // just the first is set: index 0 gives the instance, 1 and 2 fall through to the shared ones,
    // and 3 gives null.
    if (index < instances_.size() && instances_[index]) return instances_[index].get();
    return index < sharedMaterials.size() ? sharedMaterials[index].get() : nullptr;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3::one());
}

}  // namespace engine
