// MeshFilter: holds the mesh an object's MeshRenderer draws.
//
// Authored as a primitive name or a model's resource path, under either field name:
//   {"MeshFilter": {"primitive": "Cube"}}   {"MeshFilter": {"mesh": "Models/Rock"}}
// Primitive names: Cube, Sphere, Capsule, Cylinder, Plane, Quad (the shared, unit-sized
// primitives of Mesh::SharedPrimitive). Models are Wavefront .obj files under assets/.
//
// The mesh is shared: filters made from the same template point at the same Mesh, and loaded
// models are the cached asset. Code that reshapes a mesh gives the filter its own first
// (`filter->mesh = std::make_shared<Mesh>(*filter->mesh)`), or builds one (the web strand).
//
// Depends on: Mesh, Resources, the type registry.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace engine {

class Mesh;
struct FieldType;
template <class T>
class TypeBuilder;
template <class T>
const FieldType& FieldTypeOf();
/// Mesh fields are authored as a primitive name or a model path (see MeshFilter).
template <>
const FieldType& FieldTypeOf<std::shared_ptr<Mesh>>();

class MeshFilter : public Component {
public:
    /// Shared and mutable; null draws nothing.
    std::shared_ptr<Mesh> mesh;
    /// Optional: a lighter mesh of the same shape that draws the shadow instead (a built-in
    /// round shape casts with its coarse twin without one). Not authored.
    std::shared_ptr<Mesh> shadowMesh;

    /// The same mesh (the name other engines give the shared one).
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    /// A primitive by name ("Cube") or a model by resource path; null, logged, when neither.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& nameOrPath);

    static void Describe(TypeBuilder<MeshFilter>& t);
};

}  // namespace engine
