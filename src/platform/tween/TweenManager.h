// Placeholder until the tween library lands: the scene's frame calls these two entry points.
#pragma once

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();
    /// Advances normal tweens: scaled time, and real time for tweens that ignore the time scale.
    void Update(float scaledSeconds, float unscaledSeconds);
    /// Advances tweens that run on the physics step.
    void FixedUpdate(float fixedSeconds);
    /// Kills every tween without completing it (new runs, tests).
    void Clear();
};

}  // namespace engine
