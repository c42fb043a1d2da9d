// .anim parsing, the Resources loader and key sampling; see AnimationClip.h.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/content/CheckedJson.h"
#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {

// Turns JSON text into a clip of per-bone key tracks and timed events, then samples those tracks
// at a given time. Resources reaches LoadFile through the registered loader, and LoadFile hands
// the text to Parse, which sorts keys and events by time and gives back null on the first problem.
// Sampling maps the time into the clip, finds the key at or before it, and blends towards the next
// one. The key search depends on the sorting, and a caller's cursor only speeds it up.
constexpr const char* kTag = "Anim";

// The constant exists for its initialiser, which registers the loader during static
// initialisation, before any code here is called.
const bool kRegistered = [] {
    Resources::RegisterLoader<AnimationClip>(
        {".anim"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<AnimationClip> clip = AnimationClip::LoadFile(file);
            // Only clips loaded through Resources get this fallback name; a direct LoadFile leaves
            // a missing name empty.
            if (clip && clip->name.empty()) clip->name = resourcePath;
            return clip;
        });
    return true;
}();

/// Thrown inside Parse once the first problem has been logged: a clip loads whole or not at all.
struct Refused {};

// Unwraps a checked read or abandons the whole parse. It logs nothing itself, so the read that
// produced the empty value must already have reported the problem.
template <class T>
T Need(std::optional<T> value) {
    if (!value) throw Refused{};
    return *value;
}

float Seconds(const CheckedJson& j) {
    const float t = Need(j.Float("a time in seconds"));
    if (t < 0) {
        j.Report("a key time cannot be negative");
        throw Refused{};
    }
    return t;
}

/// Reads [[time, x, y, z], ...] into (time, vector) pairs, sorted by time.
std::vector<std::pair<float, Vector3>> ReadKeys(const CheckedJson& j) {
    if (!j.IsArray() || j.size() == 0) {
        j.Report("expected a list of [time, x, y, z]");
        throw Refused{};
    }
    std::vector<std::pair<float, Vector3>> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const CheckedJson k = j[i];
        if (!k.IsArray() || k.size() != 4) {
            k.Report("expected [time, x, y, z]");
            throw Refused{};
        }
        const float t = Seconds(k[0]);
        keys.emplace_back(t, Vector3(Need(k[1].Float()), Need(k[2].Float()), Need(k[3].Float())));
    }
    // Stable, so keys that share a time keep their file order. Locate picks the last of them,
    // which lets two keys at one time make a sudden jump in the pose.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

/// The index i with keys[i].time <= t < keys[i + 1].time, clamped to the ends; tries the
/// cursor's key and the next one before searching.
template <class K>
int Locate(const std::vector<K>& keys, float t, int hint) {
    const int n = static_cast<int>(keys.size());
    // With keys at 0, 1 and 2 s, hint 0 and t = 1.5, the first test fails and the second returns
    // 1. Hints are checked against the bounds and the key times, so a stale cursor costs a search
    // but cannot give a wrong key.
    if (hint >= 0 && hint + 1 < n) {
        if (keys[hint].time <= t && t < keys[hint + 1].time) return hint;
        if (hint + 2 < n && keys[hint + 1].time <= t && t < keys[hint + 2].time) return hint + 1;
    }
    // Finds the first key later than t and steps back one: for keys at 0, 1 and 2 s, t = 1.5 gives
    // 2 - 1 = 1. A t before the first key gives -1, which the clamp raises to 0.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const K& key) { return v < key.time; });
    const int i = static_cast<int>(it - keys.begin()) - 1;
    return std::clamp(i, 0, n - 1);
}

/// Interpolation parameter between key i and i + 1 at t (0 before the first key, 1 after the
/// last pair).
template <class K>
float Alpha(const std::vector<K>& keys, int i, float t) {
    // The last key has no successor, so 0 holds its pose and tells the caller not to read key i +
    // 1.
    if (i + 1 >= static_cast<int>(keys.size())) return 0;
    const float t0 = keys[i].time, t1 = keys[i + 1].time;
    if (t <= t0) return 0;
    if (t >= t1) return 1;
    // The two returns above leave t0 < t < t1, so the divisor is above 0; keys at 1 and 3 s with t
    // = 1.5 give 0.25.
    return (t - t0) / (t1 - t0);
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ContentFile::ReadText(file, &error);
    if (!text) {
        Log::Error(kTag, file.string() + ": cannot read the clip (" + error + ")");
        return nullptr;
    }
    return Parse(*text, file.string());
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json,
                                                    const std::string& nameForLog) {
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(json, nameForLog, kTag);
    if (!j) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    try {
        if (!j->Read("name", clip->name) || !j->Read("loop", clip->loop)) return nullptr;
        float lastKey = 0;
        const CheckedJson bones = (*j)["bones"];
        if (bones.present() && !bones.ExpectObject("an object of bones")) return nullptr;
        for (const auto& [bone, entry] : bones.Members()) {
            if (!entry.ExpectObject("{ \"rotation\": ..., \"position\": ... }")) return nullptr;
            // A bone with neither list still gets a track, so track indices match the order of the
            // bones read.
            BoneTrack track;
            track.bone = bone;
            if (entry["rotation"].present()) {
                for (const auto& [t, euler] : ReadKeys(entry["rotation"])) {
                    // Angles are converted once at load, so sampling blends quaternions only.
                    track.rotation.push_back({t, Quaternion::Euler(euler)});
                    lastKey = std::max(lastKey, t);
                }
            }
            if (entry["position"].present()) {
                for (const auto& [t, offset] : ReadKeys(entry["position"])) {
                    track.position.push_back({t, offset});
                    lastKey = std::max(lastKey, t);
                }
            }
            clip->tracks.push_back(std::move(track));
        }
        // The latest key of any bone is the length unless the file states one. A stated length may
        // be shorter; sampling then stops there, though a later key can still be blended towards.
        clip->length = lastKey;
        if (!j->Read("length", clip->length, "seconds")) return nullptr;
        // Written as a negation so that NaN is refused as well. A clip whose only keys are at 0
        // needs a stated length to pass.
        if (!(clip->length > 0)) {
            (*j)["length"].Report("a clip needs a length above 0");
            return nullptr;
        }
        const CheckedJson events = (*j)["events"];
        if (events.present() && !events.ExpectArray("a list of events")) return nullptr;
        for (size_t i = 0; i < events.size(); ++i) {
            const CheckedJson e = events[i];
            if (!e.ExpectObject("{ \"time\", \"function\" }")) return nullptr;
            AnimationEvent ev;
            // Needs the final length, so events are read after it. Unlike key times, event times
            // out of range are moved, not refused: 2.5 in a 2 s clip becomes 2, and -1 becomes 0.
            ev.time = std::clamp(Need(e["time"].Float("a time in seconds")), 0.0f, clip->length);
            ev.function = Need(e["function"].String("the name of an operation"));
            if (const CheckedJson a = e["argument"]; a.present()) {
                // Integers must be tested first, since IsNumber would take them too and mark them
                // as Float.
                if (a.json().is_number_integer()) {
                    ev.argument.kind = OperationArg::Kind::Int;
                } else if (a.IsNumber()) {
                    ev.argument.kind = OperationArg::Kind::Float;
                } else if (a.IsString()) {
                    ev.argument.kind = OperationArg::Kind::String;
                    ev.argument.stringValue = a.json().get<std::string>();
                } else if (!a.json().is_null()) {
                    a.Report("expected a number or a string");
                    return nullptr;
                }
                if (a.IsNumber()) {
                    // Operations read the member of their own type, so fill every number.
                    ev.argument.floatValue = a.json().get<float>();
                    // Rounds to nearest with halves away from zero, so 2.5 is stored as 3 while
                    // floatValue keeps 2.5.
                    ev.argument.intValue = static_cast<int>(std::lround(a.json().get<double>()));
                    ev.argument.boolValue = ev.argument.floatValue != 0;
                }
            }
            clip->events.push_back(std::move(ev));
        }
        // Events with equal times keep their file order.
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } catch (const Refused&) {
        return nullptr;
    }
    return clip;
}

int AnimationClip::FindTrack(std::string_view bone) const {
    // A linear search; the first track with the name wins.
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].bone == bone) return static_cast<int>(i);
    }
    return -1;
}

float AnimationClip::LocalTime(float time) const {
    // Parse refuses such a length, but a clip built in code may have it, and fmod by 0 would give
    // NaN.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, length);
    // fmod keeps the sign of the time, so with length 2 a time of -0.5 stays -0.5 and is shifted
    // to 1.5. A time of exactly 2 gives 0, so a looping clip starts over there.
    float t = std::fmod(time, length);
    if (t < 0) t += length;
    // Adding the length to a tiny negative remainder can round up to the length itself, which
    // counts as the start.
    return t >= length ? 0.0f : t;
}

BoneSample AnimationClip::SampleTrack(size_t track, float time, KeyCursor* cursor) const {
    return SampleTrackAt(track, LocalTime(time), cursor);
}

BoneSample AnimationClip::SampleTrackAt(size_t track, float localTime, KeyCursor* cursor) const {
    BoneSample out;
    // FindTrack's -1 converted to size_t also lands here, so an unknown bone yields an untouched
    // sample.
    if (track >= tracks.size()) return out;
    const BoneTrack& tr = tracks[track];
    const float t = std::clamp(localTime, 0.0f, length);
    if (!tr.rotation.empty()) {
        // Rotation and position have separate key lists, hence separate cursor entries; -1 means
        // no hint and goes straight to the search.
        const int i = Locate(tr.rotation, t, cursor ? cursor->rotation : -1);
        if (cursor) cursor->rotation = i;
        const float a = Alpha(tr.rotation, i, t);
        // Key i + 1 is read only when the parameter is above 0, which Alpha never returns for the
        // last key.
        out.rotation =
            a <= 0 ? tr.rotation[i].rotation
                   : Quaternion::Slerp(tr.rotation[i].rotation, tr.rotation[i + 1].rotation, a);
        out.hasRotation = true;
    }
    if (!tr.position.empty()) {
        const int i = Locate(tr.position, t, cursor ? cursor->position : -1);
        if (cursor) cursor->position = i;
        const float a = Alpha(tr.position, i, t);
        out.offset =
            a <= 0 ? tr.position[i].offset
                   : Vector3::LerpUnclamped(tr.position[i].offset, tr.position[i + 1].offset, a);
        out.hasPosition = true;
    }
    return out;
}

void AnimationClip::Sample(float time, std::vector<BoneSample>& out) const {
    // The buffer only grows, so entries past the track count keep what they held before.
    if (out.size() < tracks.size()) out.resize(tracks.size());
    const float t = LocalTime(time);
    // The time is mapped once for all tracks, and without cursors each non-empty key list is
    // searched afresh.
    for (size_t i = 0; i < tracks.size(); ++i) out[i] = SampleTrackAt(i, t);
}

}  // namespace engine
