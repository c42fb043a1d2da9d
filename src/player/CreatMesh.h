// CreatMesh: the web strand, a stretched box from the heroine's wrist to the shot, rebuilt every
// frame. The near end is lengh × tall; the far end is twice as wide and tall.
//
// Vertices (L = lengh, T = tall, S/E the local start and end): 0 S+(−L/2,−T/2,0),
// 1 S+(L/2,−T/2,0), 2 S+(L/2,T/2,0), 3 S+(−L/2,T/2,0), 4 E+(−L,T,0), 5 E+(L,T,0), 6 E+(L,−T,0),
// 7 E+(−L,−T,0); triangles as kIndices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {
class Mesh;
template <class T>
class TypeBuilder;
}  // namespace engine

class CreatMesh : public engine::Component {
public:
    static constexpr std::array<uint32_t, 36> kIndices = {0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5,
                                                          1, 2, 5, 1, 5, 6, 0, 7, 4, 0, 4, 3,
                                                          5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6};

    /// World positions of the two ends, written by the shot each frame.
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    /// Cross-section of the near end (authored).
    float lengh = 0.02f;
    float tall = 0.02f;
    /// Rebuild every frame.
    bool upda = true;
    /// The generated mesh, "Silking".
    std::shared_ptr<engine::Mesh> mesh;

    static void Describe(engine::TypeBuilder<CreatMesh>& t);

    /// Builds (or rebuilds) the mesh from the current ends and shows it.
    void CreateCobweb();
    void LateUpdate() override;

    /// The eight vertices for local ends `start` and `end`.
    static std::array<engine::Vector3, 8> Vertices(engine::Vector3 start, engine::Vector3 end,
                                                   float lengh, float tall);
};
