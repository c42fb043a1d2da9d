// AnimationClip: keyframed local poses for a humanoid's bones, loaded from an .anim JSON file by
// resource path (`Resources::Load<AnimationClip>("Anim/Humanoid/Walk")`).
//
//   { "name": "Walk", "length": 1.0, "loop": true,
//     "bones": { "thigh.L": { "rotation": [[0, 25, 0, 0], [0.5, -25, 0, 0]] },
//                "hips":    { "position": [[0, 0, 0, 0], [0.25, 0, 0.03, 0]] } },
//     "events": [ { "time": 0.5, "function": "_Footstep", "argument": 0 } ] }
//
// Rotation keys are [time s, x, y, z]: the bone's local rotation as Euler degrees (applied z, x,
// then y), absolute, over a rest pose whose local rotations are identity; slerped between keys.
// Position keys are [time, x, y, z]: an offset in metres (for a 1.8 m character) added to the
// bone's rest local position; the Animator scales it by its positionScale. Untracked bones keep
// their rest pose. Times outside [0, length] clamp, or wrap when the clip loops.
//
// Sampling never allocates; a KeyCursor remembers the last key pair so playback that moves
// forward a little each frame finds its keys in constant time (binary search otherwise).
//
// A broken file logs one line under "Anim" and loads as null.
//
// Depends on: math (Quaternion, Vector3), TypeRegistry (OperationArg), Resources, Log,
// nlohmann/json (in the .cpp).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

struct RotationKey {
    float time;           ///< seconds
    Quaternion rotation;  ///< local rotation
};

struct PositionKey {
    float time;      ///< seconds
    Vector3 offset;  ///< metres for a 1.8 m character, added to the rest local position
};

/// The keys of one bone; either list may be empty.
struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> rotation;  ///< sorted by time
    std::vector<PositionKey> position;  ///< sorted by time
};

/// A call made when the playhead passes `time`.
struct AnimationEvent {
    float time = 0;         ///< seconds
    std::string function;   ///< operation name ("_Footstep")
    OperationArg argument;  ///< Kind::None, Int, Float or String
};

/// What one track gives at one time.
struct BoneSample {
    Quaternion rotation;  ///< valid when hasRotation
    Vector3 offset;       ///< unscaled; valid when hasPosition
    bool hasRotation = false;
    bool hasPosition = false;
};

/// Remembered key indices of one track, for fast sequential sampling. Start default-constructed.
struct KeyCursor {
    int rotation = 0;
    int position = 0;
};

class AnimationClip {
public:
    /// Reads an .anim file. Null (one line logged under "Anim") when it is missing or broken.
    static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file);
    /// Parses clip JSON text; `nameForLog` names the source in messages. Null when broken.
    static std::shared_ptr<AnimationClip> Parse(std::string_view json,
                                                const std::string& nameForLog);

    std::string name;
    float length = 0;  ///< seconds, > 0
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  ///< sorted by time

    /// Index of the track for `bone`, or -1.
    int FindTrack(std::string_view bone) const;
    /// `time` mapped into [0, length]: wrapped when looping, clamped otherwise.
    float LocalTime(float time) const;
    /// Samples track `track` at `time` (seconds, wrapped or clamped as LocalTime). `cursor` may
    /// be null.
    BoneSample SampleTrack(size_t track, float time, KeyCursor* cursor = nullptr) const;
    /// The same at a time already inside the clip: clamped to [0, length], never wrapped (so a
    /// looping clip's end can be read as the end, not as its start).
    BoneSample SampleTrackAt(size_t track, float localTime, KeyCursor* cursor = nullptr) const;
    /// Samples every track at `time` into `out` (index = track). Allocates only when `out` is
    /// smaller than the track count.
    void Sample(float time, std::vector<BoneSample>& out) const;
};

}  // namespace engine
