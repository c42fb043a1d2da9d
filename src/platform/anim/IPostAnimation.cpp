// Enrolment of post-animation hooks with the animation pass; see IPostAnimation.h.
#include "platform/anim/IPostAnimation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace engine {

// Keeps each hook enrolled with the AnimationSystem from construction to destruction, and
// remembers any scene it attached so that the destructor can detach it.
IPostAnimation::IPostAnimation() {
    AnimationSystem::HookCreated(*this);
}

IPostAnimation::~IPostAnimation() {
    if (attachedScene_) AnimationSystem::Detach(*attachedScene_);
    AnimationSystem::HookDestroyed(*this);
}

void IPostAnimation::AttachPostAnimation(Component& self) {
    if (attachedScene_) return;
    // Without a scene nothing is recorded, so a later call can still attach.
    if (Scene* scene = self.gameObject().scene()) {
        AnimationSystem::Attach(*scene);
        attachedScene_ = scene;
    }
}

}  // namespace engine
