// Managers: registration of the marker; see Managers.h.
#include "core/Managers.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(Managers);
