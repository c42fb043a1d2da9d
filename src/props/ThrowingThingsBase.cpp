// ThrowingThingsBase: registration only; see ThrowingThingsBase.h.
#include "props/ThrowingThingsBase.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(ThrowingThingsBase);

void ThrowingThingsBase::Describe(engine::TypeBuilder<ThrowingThingsBase>& /*t*/) {}
