// The looping wiggle; see ShakeButton.h.
#include "ui/ShakeButton.h"

#include "managers/DeviceInfo.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"

// Keeps one endless tween sequence for the button's wiggle. Enabling kills the old sequence and
// builds a new one if auto-shake is on; StopShake and RestartShake then work on that same
// sequence. The angle, duration and scale are read while building, so a changed value shows only
// after the next build, not after a restart of a live sequence.
SILK_COMPONENT(ShakeButton);

void ShakeButton::Describe(engine::TypeBuilder<ShakeButton>& t) {
    t.Field("rotAng", &ShakeButton::rotAng)
        .Field("rotDur", &ShakeButton::rotDur)
        .Field("scaleTo", &ShakeButton::scaleTo)
        .Field("isEnableAutoShake", &ShakeButton::isEnableAutoShake);
}

void ShakeButton::Awake() {
    _seq = engine::Tweens::NewSequence(*this);
}

void ShakeButton::OnEnable() {
    // A sequence left from an earlier enable would fight the new one over the same transform.
    _seq.Kill();
    if (isEnableAutoShake) {
        _seq = BuildShake();
    } else {
        _seq = engine::Sequence();
    }
}

void ShakeButton::Update() {
    if (!DeviceInfo::IsEditor()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) StopShake();
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) RestartShake();
}

void ShakeButton::StopShake() {
    // Paused rather than killed, so RestartShake can replay it. A pause leaves the button in
    // mid-swing, hence the reset of rotation and scale below.
    _seq.Pause();
    transform().SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalScale(engine::Vector3::one());
}

void ShakeButton::RestartShake() {
    // With auto-shake off there is an empty sequence and nothing to restart, so one is built on
    // demand.
    if (_seq.IsActive()) {
        _seq.Restart();
    } else {
        _seq = BuildShake();
    }
}

// Rotations are about the screen axis (z), by the short way round.
engine::Sequence ShakeButton::BuildShake() {
    engine::Transform& t = transform();
    auto rotateTo = [&t](float degrees, float seconds) {
        return engine::Tweens::LocalRotateQuaternion(t, engine::Quaternion::Euler({0, 0, degrees}),
                                                     seconds)
            .SetEase(engine::Ease::Linear);
    };
    engine::Sequence seq = engine::Tweens::NewSequence(*this);
    seq.Append(engine::Tweens::Scale(t, scaleTo, 0.3f).SetEase(engine::Ease::Linear));
    // The first move covers half the arc of a full swing, so it gets half the time and the speed
    // stays even: 7 degrees in 0.05 s, then 14 degrees in 0.1 s.
    seq.Append(rotateTo(-rotAng, rotDur * 0.5f));
    // The targets run +, -, +, -, +, so the last swing ends at +rotAng and the half move after the
    // loop brings it back to 0.
    for (int swing = 0; swing < 5; ++swing) {
        seq.Append(rotateTo(swing % 2 == 0 ? rotAng : -rotAng, rotDur));
    }
    seq.Append(rotateTo(0, rotDur * 0.5f));
    seq.Append(engine::Tweens::Scale(t, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    // With the default values one cycle takes 0.3 + 0.05 + 0.5 + 0.05 + 0.1 + 1.0 = 2 s.
    seq.AppendInterval(1.0f);
    return seq.SetLoops(-1);
}
