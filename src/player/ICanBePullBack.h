// ICanBePullBack: an object that a web shot pulls back to the heroine (a floating key or coin,
// a piece of torn armour). The web calls PullBack when it catches the object; OnPullBacking moves
// it a step towards her.
#pragma once

class SilkBehaviour;

class ICanBePullBack {
public:
    virtual ~ICanBePullBack() = default;
    /// One step of the pull, `deltaTime` seconds long.
    virtual void OnPullBacking(float deltaTime) = 0;
    /// The web `silkBehaviour` has caught the object: it starts coming back.
    virtual void PullBack(SilkBehaviour* silkBehaviour) = 0;
};
