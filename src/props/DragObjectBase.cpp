// DragObjectBase: holding a draggable object makes it harmful; see DragObjectBase.h.
#include "props/DragObjectBase.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(DragObjectBase);

void DragObjectBase::Describe(engine::TypeBuilder<DragObjectBase>& t) {
    t.Field("_isCanAttack", &DragObjectBase::_isCanAttack)
        .Field("_isDraging", &DragObjectBase::_isDraging);
}

void DragObjectBase::Drag() {
    SetIsCanAttack(true);
    SetIsDraging(true);
}

void DragObjectBase::Loosen(engine::Vector3 /*addSpeed*/) {}
