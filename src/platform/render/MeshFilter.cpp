// MeshFilter and the authored mesh field; see MeshFilter.h.
#include "platform/render/MeshFilter.h"

#include "platform/content/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

template <>
const FieldType& FieldTypeOf<std::shared_ptr<Mesh>>() {
    static const FieldType type = [] {
        FieldType t{};
        t.kind = FieldKind::Asset;
        t.name = "mesh";
        t.copy = [](const void* s, void* d) {
            *static_cast<std::shared_ptr<Mesh>*>(d) = *static_cast<const std::shared_ptr<Mesh>*>(s);
        };
        t.loadAsset = [](void* p, const std::string& path) {
            std::shared_ptr<Mesh> mesh = MeshFilter::LoadMesh(path);
            if (!mesh) return false;
            *static_cast<std::shared_ptr<Mesh>*>(p) = std::move(mesh);
            return true;
        };
        return t;
    }();
    return type;
}

SILK_COMPONENT(MeshFilter);

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    // Two names for one field: "primitive" reads better for the built-in shapes.
    t.Field("mesh", &MeshFilter::mesh);
    t.Field("primitive", &MeshFilter::mesh);
}

std::shared_ptr<Mesh> MeshFilter::LoadMesh(const std::string& nameOrPath) {
    static const std::pair<const char*, PrimitiveType> kPrimitives[] = {
        {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    for (const auto& [name, type] : kPrimitives) {
        if (nameOrPath == name) return Mesh::SharedPrimitive(type);
    }
    // Cached content: shared like a primitive (see the header on reshaping).
    return std::const_pointer_cast<Mesh>(Resources::Load<Mesh>(nameOrPath));
}

}  // namespace engine
