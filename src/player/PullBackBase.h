// PullBackBase: the shared half of the objects a web pulls back to the heroine. While a pull
// runs, each OnPullBacking step turns the object towards her and moves it kPullSpeed units per
// second of the step; within kArriveDistance of her the pull ends and onPullBackComplete runs.
// PullBack takes the web that caught it along: the web ends on the object, and its strand ties
// it to her while it comes.
//
// The heroine is the child "Player" of the level root (the LevelBehaviour above the object, or
// else its topmost ancestor), found before the first frame.
//
// Depends on: SilkBehaviour, PlayerControl, SuperPower_ElasticWeb, LevelBehaviour.
#pragma once

#include <vector>

#include "managers/CallBack.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "player/ICanBePullBack.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class PullBackBase : public engine::Component, public ICanBePullBack {
public:
    /// Units per second of a pull step.
    static constexpr float kPullSpeed = 6.0f;
    /// A pull ends this close to the heroine, in units.
    static constexpr float kArriveDistance = 1.0f;

    /// The level's heroine, or none.
    engine::Ref<engine::SceneObject> player;
    /// A pull is running.
    bool startPullBack = false;
    /// Run with a step length by the object's own frame logic; holds OnPullBacking.
    std::vector<CallBack<float>> onPullBack;
    /// Run when a pull arrives; holds OnPullBackComplete.
    std::vector<CallBack<>> onPullBackComplete;

    static void Describe(engine::TypeBuilder<PullBackBase>& t);

    void Awake() override;
    void Start() override;

    void OnPullBacking(float deltaTime) override;
    virtual void OnPullBackComplete() = 0;
    void PullBack(SilkBehaviour* silkBehaviour) override;

protected:
    /// Runs every listener of onPullBack with `deltaTime`.
    void RunPullBack(float deltaTime);
    /// Runs every listener of onPullBackComplete.
    void RunPullBackComplete();
};
