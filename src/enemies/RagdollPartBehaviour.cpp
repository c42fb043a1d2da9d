// RagdollPartBehaviour: authored fields of a body part; see RagdollPartBehaviour.h.
#include "enemies/RagdollPartBehaviour.h"

#include "enemies/Enemy.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(RagdollPartBehaviour);

void RagdollPartBehaviour::Describe(engine::TypeBuilder<RagdollPartBehaviour>& t) {
    t.Field("enemy", &RagdollPartBehaviour::enemy).Field("partNet", &RagdollPartBehaviour::partNet);
}
