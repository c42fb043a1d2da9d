// ClothingBatch: a character's clothing as a few skinned meshes instead of a draw per piece.
//
// A humanoid is dressed in small rigid pieces on its bones (a cap of two spheres, four trouser
// capsules, a hood, cords, a helmet with ears and an antenna): a dozen draws per character, and
// a crowd of six is most of a frame's draws. Merge bakes the plain pieces riding on a body's
// bones into skinned meshes on that body's bones, so each piece keeps following its bone (alive,
// ragdolled or thrown) and the character costs its body plus one or two draws.
//
// A piece merges when it is plain: active and enabled when the character is dressed, a
// MeshRenderer and a MeshFilter and nothing else on its object, one opaque material of the lit
// standard shader without a texture, a static mesh, and no outline asked for. Anything else (a
// net shown later, a trail, a glowing decal, a piece that code changes or swaps) stays as it is.
// Merged pieces keep their objects, with their renderers disabled, so lookups by name still
// find them. The batch lives as a component on the body's object: code that changes which
// pieces show (an outfit chosen later, a piece that flies off) calls Rebuild, which gives the
// merged pieces their renderers back and merges what is plain now.
//
// Pieces group by the look their materials give: same render queue and shadow receiving, same
// lighting properties apart from colour and gloss, and gloss on the same side of 0.5 (matte
// cloth, or shiny helmets and metal). A group's colours move into its vertex colours and its
// gloss is the group's average, which cannot be told apart at phone size. A look worn by one
// piece only leaves that piece as it is. Pieces under 0.25 across are merged from the coarse
// built-in shapes (Mesh::CoarseTwin), as the renderer would draw them at their size on screen. The
// merged draws have no outline, as the pieces had none, and cast no shadow: the body's shadow
// stands for them.
//
// Depends on: SkinnedMeshRenderer, MeshRenderer, MeshFilter, Mesh, Material, Shader,
// Transform.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class MeshRenderer;
class SceneObject;
class SkinnedMeshRenderer;
template <class T>
class TypeBuilder;

class ClothingBatch : public Component {
public:
    /// The name of the objects (children of the body's object) that carry the merged meshes.
    static constexpr const char* kObjectName = "Clothing";

    /// Merges the plain pieces under `body`'s bones, through the batch on the body's object
    /// (added when missing). Returns that batch.
    static ClothingBatch& Merge(SkinnedMeshRenderer& body);

    /// Undoes the last merge (the pieces draw again, the merged meshes go at once) and merges
    /// the pieces that are plain now. Does nothing without a SkinnedMeshRenderer here.
    void Rebuild();

    /// Pieces drawn by the merged meshes now.
    int mergedPieces() const { return static_cast<int>(pieces_.size()); }
    /// The objects carrying the merged meshes.
    const std::vector<Ref<SceneObject>>& mergedObjects() const { return objects_; }

    static void Describe(TypeBuilder<ClothingBatch>& t);

private:
    void Undo();

    std::vector<Ref<MeshRenderer>> pieces_;  // whose renderers the merge disabled
    std::vector<Ref<SceneObject>> objects_;  // the merged meshes' objects
};

}  // namespace engine
