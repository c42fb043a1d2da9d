// DragObjectBase: the shared half of the draggable objects. Drag marks the object held and
// harmful; Loosen does nothing here; what a hit shows is each object's own.
#pragma once

#include "platform/scene/Component.h"
#include "props/ICanDrag.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DragObjectBase : public engine::Component, public ICanDrag {
public:
    bool _isCanAttack = false;
    bool _isDraging = false;

    static void Describe(engine::TypeBuilder<DragObjectBase>& t);

    bool isCanAttack() const override { return _isCanAttack; }
    void SetIsCanAttack(bool value) override { _isCanAttack = value; }
    bool isDraging() const override { return _isDraging; }
    void SetIsDraging(bool value) override { _isDraging = value; }

    void Drag() override;
    void Loosen(engine::Vector3 addSpeed) override;
};
