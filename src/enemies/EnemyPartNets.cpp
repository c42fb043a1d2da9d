// EnemyPartNets: body-part components and per-part web wrappings; see EnemyPartNets.h.
#include "enemies/EnemyPartNets.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

// Dresses a ragdoll by walking its muscles once, binding a behaviour to each physical part and
// hanging a hidden net on the bone that part follows. Start only forwards to Dress, which can be
// called again because it tests what a part already has before adding anything. The behaviour's
// `partNet` is the shared record: it marks a part as done and gives later code access to the net.
// ShapeOf turns the part's collider into the size and centre used to place that net.
SILK_COMPONENT(EnemyPartNets);

namespace {

constexpr const char* kTag = "Enemy";
constexpr const char* kHeadPart = "face";

/// The collider's extent along its own axes (local units), so a 1 m net scaled by it covers
/// the shape; centre in the same space.
bool ShapeOf(engine::Collider* collider, engine::Vector3& size, engine::Vector3& centre) {
    // Each cast yields null for another collider type, and for a null pointer, so an absent
    // collider falls through to the final false with `size` and `centre` unwritten.
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
        size = box->size;
        centre = box->center;
        return true;
    }
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) {
        const float d = capsule->radius * 2;
        // A capsule is never shorter than its two end caps: radius 0.1 with height 0.1 gives d =
        // 0.2 and h = 0.2, a plain sphere.
        const float h = std::max(capsule->height, d);
        // `direction` picks the long axis: 0 is x, 2 is z, anything else y. Radius 0.1 and height
        // 0.5 along x give (0.5, 0.2, 0.2).
        size = capsule->direction == 0   ? engine::Vector3(h, d, d)
               : capsule->direction == 2 ? engine::Vector3(d, d, h)
                                         : engine::Vector3(d, h, d);
        centre = capsule->center;
        return true;
    }
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
        const float d = sphere->radius * 2;
        size = {d, d, d};
        centre = sphere->center;
        return true;
    }
    return false;
}

}  // namespace

void EnemyPartNets::Describe(engine::TypeBuilder<EnemyPartNets>& t) {
    t.Field("enemy", &EnemyPartNets::enemy)
        .Field("ragdoll", &EnemyPartNets::ragdoll)
        .Field("netTemplate", &EnemyPartNets::netTemplate)
        .Field("sizeMargin", &EnemyPartNets::sizeMargin);
}

void EnemyPartNets::Start() {
    Dress();
}

bool EnemyPartNets::Dress() {
    engine::ActiveRagdoll* body = ragdoll.Get();
    if (!body) {
        engine::Log::Warning(kTag, name() + ": no ragdoll to give body parts");
        return false;
    }
    // The muscles' part objects are needed below, so an unbuilt ragdoll is built first; a failed
    // build leaves nothing dressed.
    if (!body->isBuilt() && !body->Build()) return false;
    Enemy* owner = enemy.Get();
    for (engine::RagdollMuscle& muscle : body->muscles()) {
        engine::SceneObject* part = muscle.gameObject.Get();
        if (!part) continue;
        if (muscle.name == kHeadPart) part->SetTag("Head");
        auto* behaviour = part->GetComponent<RagdollPartBehaviour>();
        if (!behaviour) behaviour = part->AddComponent<RagdollPartBehaviour>();
        // An existing binding is kept. Without an owner the behaviour stays unbound, and a later
        // call can still bind it.
        if (!behaviour->enemy && owner) behaviour->Set(owner, body);
        // Tested after the binding, so parts get their behaviour even when there is no template
        // for nets.
        if (behaviour->partNet || !netTemplate) continue;

        engine::Transform* bone = muscle.target.Get();
        engine::Vector3 size, centre;
        // The shape is read only when this test passes, so the unset vectors are never used. A
        // skipped part does not turn the result false.
        if (!bone || !ShapeOf(muscle.collider.Get(), size, centre)) continue;
        engine::SceneObject* net = netTemplate->Instantiate(bone);
        if (!net) continue;
        net->SetName(part->name() + "Net");
        net->SetActive(false);
        // Where the part sits on the bone's pose (the muscle's offset), wherever the bodies are
        // now. Bone and part share the character's scale: the collider's local size is the
        // net's local scale.
        const engine::Quaternion rotation = bone->rotation() * muscle.offsetRotation;
        const engine::Vector3 position = bone->position() +
                                         bone->rotation() * muscle.offsetPosition +
                                         part->transform().TransformVector(centre);
        net->transform().SetPositionAndRotation(position, rotation);
        // A box of (0.2, 0.4, 0.2) with margin 1.15 gives a scale of (0.23, 0.46, 0.23).
        net->transform().SetLocalScale(size * sizeMargin);
        // Recorded last, so a part skipped above has no net on record and is tried again by the
        // next Dress.
        behaviour->partNet = net;
    }
    return true;
}
