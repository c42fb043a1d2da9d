// SetMatRenderQueue: sets the draw order of every material of its object's renderer once,
// before the first frame (transparent effects that must draw over or under each other).
//
// Depends on: Renderer, Material.
#pragma once

#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SetMatRenderQueue : public engine::Component {
public:
    int queue = 3002;

    static void Describe(engine::TypeBuilder<SetMatRenderQueue>& t);
    void Start() override;
};
