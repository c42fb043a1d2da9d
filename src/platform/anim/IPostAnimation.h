// IPostAnimation: a component that adjusts the pose after the animators have written it (limb IK,
// the active ragdoll). Each frame the AnimationSystem first samples every enabled Animator, then
// calls OnPostAnimation on every active and enabled component implementing this interface, in
// ascending PostAnimationOrder (limb IK 100, active ragdoll 200; equal orders run in creation
// order). LateUpdate runs after all of it.
//
// Use: `class LimbIK : public engine::Component, public engine::IPostAnimation`, added to an
// object with AddComponent (or from content). Construction enrols the hook and destruction
// removes it, so nothing else is needed when the scene has an Animator. In a scene that may have
// none, call AttachPostAnimation(*this) from Awake so the animation pass runs there too (it
// detaches itself when the component is destroyed).
//
// Depends on: nothing (the AnimationSystem includes this header).
#pragma once

namespace engine {

class Component;
class Scene;

class IPostAnimation {
public:
    /// Lower runs first. Read every frame, so it may change at run time.
    virtual int PostAnimationOrder() const = 0;
    /// Called once per frame after the animators, while the component is active and enabled.
    virtual void OnPostAnimation() = 0;

protected:
    IPostAnimation();
    virtual ~IPostAnimation();
    IPostAnimation(const IPostAnimation&) = delete;
    IPostAnimation& operator=(const IPostAnimation&) = delete;

    /// Makes sure the animation pass runs in `self`'s scene (call from Awake; `self` is the
    /// component implementing this interface). Repeated calls do nothing.
    void AttachPostAnimation(Component& self);

private:
    friend class AnimationSystem;
    Scene* attachedScene_ = nullptr;
    unsigned long long sequence_ = 0;  // creation order, breaks ties between equal orders
};

}  // namespace engine
