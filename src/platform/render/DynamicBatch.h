// DynamicBatch: the small moving pieces under its object drawn as one mesh, rebuilt in world
// space each frame, instead of a draw each: a burst of coins, the shards of a broken crate.
//
//   { "name": "CoinBurst", "components": [{ "DynamicBatch": {} }], "children": [coin pieces] }
//
// Once before its first frame it takes over the pieces below it: every object with a
// MeshFilter and an enabled MeshRenderer of one opaque shared material without an outline,
// the material of the first such piece (pieces of another material draw as they did). Their
// renderers are switched off; the batch then draws each frame the pieces whose objects are
// active, where they are, so pieces may fly, spin, be hidden and shown again (a pooled burst).
// A piece drawn smaller than 5 % of the screen's height merges from its coarse twin, as a
// MeshRenderer would draw it. Pieces added later, or a renderer re-enabled by code, call
// Rebuild. Shadows and shadow receiving follow the batch's own fields.
//
// Depends on: Renderer, MeshRenderer, MeshFilter, Mesh, Camera, Transform.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

namespace engine {

class Mesh;
class MeshFilter;
template <class T>
class TypeBuilder;

class DynamicBatch : public Renderer {
public:
    static void Describe(TypeBuilder<DynamicBatch>& t);

    void Start() override;
    void CollectDraws(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

    /// Gives the pieces taken over back their renderers and takes over the pieces below again.
    void Rebuild();
    /// Pieces taken over.
    int pieceCount() const { return static_cast<int>(pieces_.size()); }

private:
    std::vector<Ref<MeshFilter>> pieces_;
    std::unique_ptr<Mesh> mesh_;
    bool started_ = false;

    void TakeOver();
    void GiveBack();
};

}  // namespace engine
