// ResetModelPivot: moves a model's mesh vertices so that its pivot is the centre of its
// bounds (imported props whose origin sits at a corner spin and scale wrongly).
//
// The mesh collider, when the model has one, is replaced by a new one built from the moved mesh.
//
// Depends on: MeshFilter, Mesh, MeshCollider, Button (binding the button is scene content).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ResetModelPivot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Model;
    engine::Ref<engine::Button> m_resetBtn;

    static void Describe(engine::TypeBuilder<ResetModelPivot>& t);

    void MyResetModelPivot();
    /// The operation content binds to the button.
    void _ResetModelPivot() { MyResetModelPivot(); }
};
