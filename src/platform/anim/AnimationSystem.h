// AnimationSystem: the per-scene animation pass.
//
// Where it sits in the frame: it is a SceneSystem, so it runs in the scene's system pass after
// the game's Update, routines and tweens and before LateUpdate. In that pass it
//   1. evaluates every active, enabled Animator of the scene with the scaled frame time, in the
//      order the animators woke, writing the bones' local poses; then
//   2. calls OnPostAnimation on every active, enabled IPostAnimation component of the scene in
//      ascending PostAnimationOrder (ties in creation order): limb IK (100) sees the animated
//      pose, the active ragdoll (200) sees the IK-corrected one.
// LateUpdate (cameras following a character) therefore sees the final pose.
//
// The first Animator that wakes in a scene (or an IPostAnimation component that calls
// AttachPostAnimation) adds the pass to that scene; it leaves when the last of them is
// destroyed. A hook that throws is logged under "Anim" and the pass goes on.
//
// Depends on: Scene (SceneSystem), Animator, IPostAnimation, Log.
#pragma once

namespace engine {

class Animator;
class IPostAnimation;
class Scene;

class AnimationSystem {
public:
    /// Runs the pass for `scene` now with `seconds` of scaled time (tests and tools; the scene
    /// runs it itself each frame once attached).
    static void Run(Scene& scene, float seconds);

    /// Animators enrol when they wake and leave when destroyed.
    static void AnimatorAwoke(Scene& scene, Animator& animator);
    static void AnimatorDestroyed(Scene& scene, Animator& animator);
    /// Post-animation hooks enrol when constructed and leave when destroyed; Attach / Detach
    /// keep the pass in a scene that has no Animator.
    static void HookCreated(IPostAnimation& hook);
    static void HookDestroyed(IPostAnimation& hook);
    static void Attach(Scene& scene);
    static void Detach(Scene& scene);
    /// Whether the pass is added to `scene`.
    static bool IsAttached(const Scene& scene);
};

}  // namespace engine
