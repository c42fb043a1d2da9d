// EnemyFaceControl: swaps an enemy's face texture: 0 normal, 1 hurt, 2 dead or frozen,
// 3 aiming, 4 flying.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Renderer;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

class EnemyFaceControl : public engine::Component {
public:
    engine::Ref<engine::Renderer> faceRenderer;
    int nowFaceId = 0;
    std::vector<std::shared_ptr<const engine::Texture>> face;

    static void Describe(engine::TypeBuilder<EnemyFaceControl>& t);

    /// Shows face `index` ("_MainTex" of the face material); an index without a texture is
    /// ignored.
    void ChangeFace(int index);
};
