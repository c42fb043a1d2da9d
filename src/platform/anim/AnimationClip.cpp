// .anim parsing, the Resources loader and key sampling; see AnimationClip.h.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Anim";

const bool kRegistered = [] {
    Resources::RegisterLoader<AnimationClip>(
        {".anim"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<AnimationClip> clip = AnimationClip::LoadFile(file);
            if (clip && clip->name.empty()) clip->name = resourcePath;
            return clip;
        });
    return true;
}();

/// Thrown inside Parse only, to stop at the first problem with one message.
struct ParseError {
    std::string where;
    std::string what;
};

float Number(const nlohmann::json& j, const std::string& where, const char* what) {
    if (!j.is_number()) throw ParseError{where, std::string("expected ") + what};
    const float v = j.get<float>();
    if (!std::isfinite(v)) throw ParseError{where, std::string("expected a finite ") + what};
    return v;
}

/// Reads [[time, x, y, z], ...] into (time, vector) pairs, sorted by time.
std::vector<std::pair<float, Vector3>> ReadKeys(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array() || j.empty()) throw ParseError{where, "expected a list of [time, x, y, z]"};
    std::vector<std::pair<float, Vector3>> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& k = j[i];
        const std::string at = where + "/" + std::to_string(i);
        if (!k.is_array() || k.size() != 4) throw ParseError{at, "expected [time, x, y, z]"};
        const float t = Number(k[0], at + "/0", "time in seconds");
        if (t < 0) throw ParseError{at + "/0", "a key time cannot be negative"};
        keys.emplace_back(
            t, Vector3(Number(k[1], at + "/1", "number"), Number(k[2], at + "/2", "number"),
                       Number(k[3], at + "/3", "number")));
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

/// The index i with keys[i].time <= t < keys[i + 1].time, clamped to the ends; tries the
/// cursor's key and the next one before searching.
template <class K>
int Locate(const std::vector<K>& keys, float t, int hint) {
    const int n = static_cast<int>(keys.size());
    if (hint >= 0 && hint + 1 < n) {
        if (keys[hint].time <= t && t < keys[hint + 1].time) return hint;
        if (hint + 2 < n && keys[hint + 1].time <= t && t < keys[hint + 2].time) return hint + 1;
    }
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const K& key) { return v < key.time; });
    const int i = static_cast<int>(it - keys.begin()) - 1;
    return std::clamp(i, 0, n - 1);
}

/// Interpolation parameter between key i and i + 1 at t (0 before the first key, 1 after the
/// last pair).
template <class K>
float Alpha(const std::vector<K>& keys, int i, float t) {
    if (i + 1 >= static_cast<int>(keys.size())) return 0;
    const float t0 = keys[i].time, t1 = keys[i + 1].time;
    if (t <= t0) return 0;
    if (t >= t1) return 1;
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
    nlohmann::json parsed;
    std::string why;
    if (!JsonReader::Parse(json, nameForLog, parsed, &why)) {
        Log::Error(kTag, why);
        return nullptr;
    }
    const nlohmann::json& j = parsed;
    if (!j.is_object()) {
        Log::Error(kTag, nameForLog + ": not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    try {
        if (j.contains("name")) {
            if (!j["name"].is_string()) throw ParseError{"/name", "expected a string"};
            clip->name = j["name"].get<std::string>();
        }
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) throw ParseError{"/loop", "expected true or false"};
            clip->loop = j["loop"].get<bool>();
        }
        float lastKey = 0;
        if (j.contains("bones")) {
            const nlohmann::json& bones = j["bones"];
            if (!bones.is_object()) throw ParseError{"/bones", "expected an object of bones"};
            for (auto it = bones.begin(); it != bones.end(); ++it) {
                const std::string where = "/bones/" + it.key();
                if (!it.value().is_object())
                    throw ParseError{where, "expected { \"rotation\": ..., \"position\": ... }"};
                BoneTrack track;
                track.bone = it.key();
                if (it.value().contains("rotation")) {
                    for (const auto& [t, euler] :
                         ReadKeys(it.value()["rotation"], where + "/rotation")) {
                        track.rotation.push_back({t, Quaternion::Euler(euler)});
                        lastKey = std::max(lastKey, t);
                    }
                }
                if (it.value().contains("position")) {
                    for (const auto& [t, offset] :
                         ReadKeys(it.value()["position"], where + "/position")) {
                        track.position.push_back({t, offset});
                        lastKey = std::max(lastKey, t);
                    }
                }
                clip->tracks.push_back(std::move(track));
            }
        }
        clip->length = lastKey;
        if (j.contains("length")) clip->length = Number(j["length"], "/length", "seconds");
        if (!(clip->length > 0)) throw ParseError{"/length", "a clip needs a length above 0"};
        if (j.contains("events")) {
            const nlohmann::json& events = j["events"];
            if (!events.is_array()) throw ParseError{"/events", "expected a list of events"};
            for (size_t i = 0; i < events.size(); ++i) {
                const nlohmann::json& e = events[i];
                const std::string where = "/events/" + std::to_string(i);
                if (!e.is_object() || !e.contains("time") || !e.contains("function") ||
                    !e["function"].is_string())
                    throw ParseError{where, "expected { \"time\", \"function\" }"};
                AnimationEvent ev;
                ev.time = std::clamp(Number(e["time"], where + "/time", "time in seconds"), 0.0f,
                                     clip->length);
                ev.function = e["function"].get<std::string>();
                if (e.contains("argument")) {
                    const nlohmann::json& a = e["argument"];
                    if (a.is_number_integer()) {
                        ev.argument.kind = OperationArg::Kind::Int;
                    } else if (a.is_number()) {
                        ev.argument.kind = OperationArg::Kind::Float;
                    } else if (a.is_string()) {
                        ev.argument.kind = OperationArg::Kind::String;
                        ev.argument.stringValue = a.get<std::string>();
                    } else if (!a.is_null()) {
                        throw ParseError{where + "/argument", "expected a number or a string"};
                    }
                    if (a.is_number()) {
                        // Operations read the member of their own type, so fill every number.
                        ev.argument.floatValue = a.get<float>();
                        ev.argument.intValue = static_cast<int>(std::lround(a.get<double>()));
                        ev.argument.boolValue = ev.argument.floatValue != 0;
                    }
                }
                clip->events.push_back(std::move(ev));
            }
            std::stable_sort(
                clip->events.begin(), clip->events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    } catch (const ParseError& e) {
        Log::Error(kTag, nameForLog + ": " + e.where + ": " + e.what);
        return nullptr;
    }
    return clip;
}

int AnimationClip::FindTrack(std::string_view bone) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].bone == bone) return static_cast<int>(i);
    }
    return -1;
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, length);
    float t = std::fmod(time, length);
    if (t < 0) t += length;
    return t >= length ? 0.0f : t;
}

BoneSample AnimationClip::SampleTrack(size_t track, float time, KeyCursor* cursor) const {
    return SampleTrackAt(track, LocalTime(time), cursor);
}

BoneSample AnimationClip::SampleTrackAt(size_t track, float localTime, KeyCursor* cursor) const {
    BoneSample out;
    if (track >= tracks.size()) return out;
    const BoneTrack& tr = tracks[track];
    const float t = std::clamp(localTime, 0.0f, length);
    if (!tr.rotation.empty()) {
        const int i = Locate(tr.rotation, t, cursor ? cursor->rotation : -1);
        if (cursor) cursor->rotation = i;
        const float a = Alpha(tr.rotation, i, t);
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
    if (out.size() < tracks.size()) out.resize(tracks.size());
    const float t = LocalTime(time);
    for (size_t i = 0; i < tracks.size(); ++i) out[i] = SampleTrackAt(i, t);
}

}  // namespace engine
