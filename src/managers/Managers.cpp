// Managers: registration of the marker; see Managers.h.
#include "managers/Managers.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(Managers);
