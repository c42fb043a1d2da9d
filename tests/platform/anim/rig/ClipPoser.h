// Test helper: puts a humanoid skeleton into a clip's pose at a given time, straight from the
// clip's keys (rotation keys set the local rotation, position keys offset the rest position by
// height / 1.8), so the rig tests judge the authored data on their own.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/scene/Transform.h"

namespace engine::rigtest {

class ClipPoser {
public:
    ClipPoser(Transform& rig, const HumanoidProportions& p)
        : bones_(HumanoidRig::FindBones(rig)), scale_(p.height / 1.8f) {
        for (Transform* bone : bones_) rest_.push_back(bone ? bone->localPosition() : Vector3());
    }

    /// The rest pose again.
    void Reset() {
        for (size_t i = 0; i < bones_.size(); ++i) {
            if (!bones_[i]) continue;
            bones_[i]->SetLocalPositionAndRotation(rest_[i], Quaternion::identity());
        }
    }

    /// The clip's pose at `time` seconds; untracked bones return to rest.
    void Pose(const AnimationClip& clip, float time) {
        Reset();
        for (size_t t = 0; t < clip.tracks.size(); ++t) {
            const int index = HumanoidRig::BoneIndex(clip.tracks[t].bone);
            if (index < 0 || !bones_[index]) continue;
            const BoneSample s = clip.SampleTrack(t, time);
            Transform& bone = *bones_[index];
            if (s.hasRotation) bone.SetLocalRotation(s.rotation);
            if (s.hasPosition) bone.SetLocalPosition(rest_[index] + s.offset * scale_);
        }
    }

    Transform* bone(const char* name) const { return bones_[HumanoidRig::BoneIndex(name)]; }

private:
    std::vector<Transform*> bones_;
    std::vector<Vector3> rest_;
    float scale_;
};

}  // namespace engine::rigtest
