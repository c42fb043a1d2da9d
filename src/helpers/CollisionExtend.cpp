/*
 * Registers the marker component with the type registry under its class.
 */
#include "helpers/CollisionExtend.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(CollisionExtend);
