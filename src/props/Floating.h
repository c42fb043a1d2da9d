// Floating: an object bobbing in the air or on water, turning slowly (kTurnDegreesPerSecond
// about the parent's up axis). A web hit stops the bob and hands it to physics (weightless in
// space levels). Bob and turn follow the scaled frame time, so they look the same at any frame
// rate.
#pragma once

#include "platform/math/Vector3.h"
#include "props/DragObjectBase.h"

class Floating : public DragObjectBase {
public:
    /// Phase of the bob, radians.
    float radian = 0.0f;
    /// Phase speed of the bob, radians per second.
    float perRadian = 12.0f;
    /// Bob height.
    float radius = 0.05f;
    /// Rest position, taken before the first frame.
    engine::Vector3 oldPos;
    /// No slow turn.
    bool disabledRot = false;
    bool isCanFloating = true;

    /// The slow turn, degrees per second.
    static constexpr float kTurnDegreesPerSecond = 60.0f;

    static void Describe(engine::TypeBuilder<Floating>& t);

    void Start() override;
    void Update() override;
    void BeAttack(SilkBehaviour* silkBehaviour,
                  std::shared_ptr<const engine::Material> material) override;
    void Loosen(engine::Vector3 addSpeed) override;
};
