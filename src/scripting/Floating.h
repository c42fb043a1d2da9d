// Floating: an object bobbing in the air or on water, turning slowly. A web hit stops the bob
// and hands it to physics (weightless in space levels).
#pragma once

#include "platform/math/Vector3.h"
#include "scripting/DragObjectBase.h"

class Floating : public DragObjectBase {
public:
    float radian = 0.0f;
    /// Phase step per frame.
    float perRadian = 0.2f;
    /// Bob height.
    float radius = 0.05f;
    /// Rest position, taken before the first frame.
    engine::Vector3 oldPos;
    /// No slow turn.
    bool disabledRot = false;
    bool isCanFloating = true;

    static void Describe(engine::TypeBuilder<Floating>& t);

    void Start() override;
    void Update() override;
    void BeAttack(SilkBehaviour* silkBehaviour,
                  std::shared_ptr<const engine::Material> material) override;
    void Loosen(engine::Vector3 addSpeed) override;
};
