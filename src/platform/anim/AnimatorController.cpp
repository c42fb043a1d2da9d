// .controller parsing and the Resources loader; see AnimatorController.h.
#include "platform/anim/AnimatorController.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/content/CheckedJson.h"
#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {

// Turns controller JSON into an AnimatorController and registers that conversion with Resources
// for the .controller extension. A load request goes through LoadFile, which reads the text, and
// then Parse, which builds the object in a fixed order: states, parameters, default state,
// transitions. The order matters because later sections name earlier ones, and those names are
// resolved here into vector indices. Damage is contained by level: unreadable text, bad JSON or no
// usable state gives null, while a bad entry further down is reported and dropped and the rest is
// kept.
constexpr const char* kTag = "Anim";

// The initialiser is run for its side effect: registration happens during static initialisation,
// and the bool only gives the lambda something to initialise. The loader ignores its second
// argument, so the path alone decides what is loaded.
const bool kRegistered = [] {
    Resources::RegisterLoader<AnimatorController>(
        {".controller"},
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<const void> {
            return AnimatorController::LoadFile(file);
        });
    return true;
}();

/// Thrown once a transition's problem has been logged: that transition is left out.
struct Refused {};

// Matching is exact and case-sensitive, so "bool" fails. On failure `out` is left untouched and
// the caller must act on the returned false.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "Bool")
        out = AnimatorParameterType::Bool;
    else if (s == "Trigger")
        out = AnimatorParameterType::Trigger;
    else if (s == "Int")
        out = AnimatorParameterType::Int;
    else if (s == "Float")
        out = AnimatorParameterType::Float;
    else
        return false;
    return true;
}

// Accepts any known mode without regard to the parameter it will test; Parse checks that pairing
// afterwards with IsFlag.
bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "If")
        out = AnimatorConditionMode::If;
    else if (s == "IfNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "Greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "Less")
        out = AnimatorConditionMode::Less;
    else if (s == "Equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Splits the types into those stored as 0 or 1 and those compared with a number. Parse relies on
// it both to normalise defaults and to match condition modes to parameters.
bool IsFlag(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(
    const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ContentFile::ReadText(file, &error);
    if (!text) {
        Log::Error(kTag, file.string() + ": cannot read the controller (" + error + ")");
        return nullptr;
    }
    return Parse(*text, file.string());
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json,
                                                              const std::string& nameForLog) {
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(json, nameForLog, kTag);
    if (!j) return nullptr;
    auto c = std::make_shared<AnimatorController>();

    // States are the one thing a controller cannot do without.
    const CheckedJson states = (*j)["states"];
    if (!states.IsArray() || states.size() == 0) {
        states.Report("expected a list of states");
        return nullptr;
    }
    // `i` counts entries in the file, not stored states. If entry 1 is left out, entry 2 becomes
    // state 1, so everything later must go through FindState instead of using file positions.
    for (size_t i = 0; i < states.size(); ++i) {
        const CheckedJson s = states[i];
        if (!s.IsObject() || !s["name"].IsString()) {
            s.Report("expected { \"name\", \"clip\" }; state left out");
            continue;
        }
        AnimatorState state;
        state.name = s["name"].json().get<std::string>();
        // Only states already accepted are searched, so the first of two equal names wins and each
        // name maps to one index.
        if (c->FindState(state.name) >= 0) {
            s["name"].Report("a second state called \"" + state.name + "\"; left out");
            continue;
        }
        // A missing or null clip is accepted silently and any other non-string is reported, but in
        // each case the state is kept without a clip, so transitions naming it still resolve.
        if (const CheckedJson clip = s["clip"]; clip.IsString()) {
            state.clipPath = clip.json().get<std::string>();
            if (!state.clipPath.empty())
                state.clip = Resources::Load<AnimationClip>(state.clipPath);
        } else if (clip.present() && !clip.json().is_null()) {
            clip.Report("expected a clip path");
        }
        s.Read("speed", state.speed);
        c->states.push_back(std::move(state));
    }
    if (c->states.empty()) {
        states.Report("no usable state");
        return nullptr;
    }

    const CheckedJson params = (*j)["parameters"];
    if (params.present() && params.ExpectArray("a list of parameters")) {
        for (size_t i = 0; i < params.size(); ++i) {
            const CheckedJson p = params[i];
            AnimatorParameter param;
            // The order of these tests matters: the type string is extracted only after both
            // fields are known to be strings.
            if (!p["name"].IsString() || !p["type"].IsString() ||
                !ParseType(p["type"].json().get<std::string>(), param.type)) {
                p.Report("expected { \"name\", \"type\": Bool, Trigger, Int or Float }");
                continue;
            }
            param.name = p["name"].json().get<std::string>();
            if (c->FindParameter(param.name) >= 0) {
                p["name"].Report("a second parameter called \"" + param.name + "\"");
                continue;
            }
            // Every type shares one float, and booleans and numbers are both accepted for each. An
            // Int default of 2.7 is cut to 2, a Bool default of 0.5 becomes 1, and `true` on a
            // Float gives 1.
            if (const CheckedJson d = p["default"]; d.present()) {
                if (d.json().is_boolean())
                    param.defaultValue = d.json().get<bool>() ? 1.0f : 0.0f;
                else if (const std::optional<float> v = d.Float("a number or true / false"))
                    param.defaultValue = *v;
                if (param.type == AnimatorParameterType::Int)
                    param.defaultValue = static_cast<float>(static_cast<int>(param.defaultValue));
                if (IsFlag(param.type)) param.defaultValue = param.defaultValue != 0 ? 1.0f : 0.0f;
            }
            c->parameters.push_back(std::move(param));
        }
    }

    // Without this key the index stays 0, the first accepted state. A non-string value takes the
    // same path as an unknown name.
    if (const CheckedJson d = (*j)["defaultState"]; d.present()) {
        const int index = d.IsString() ? c->FindState(d.json().get<std::string>()) : -1;
        if (index < 0)
            d.Report("not one of the states; the first state is used");
        else
            c->defaultState = index;
    }

    const CheckedJson ts = (*j)["transitions"];
    if (ts.present() && ts.ExpectArray("a list of transitions")) {
        for (size_t i = 0; i < ts.size(); ++i) {
            const CheckedJson t = ts[i];
            // Every problem ends the transition: its message says so.
            auto refuse = [](const CheckedJson& at, const std::string& what) {
                at.Report(what + "; transition left out");
                return Refused{};
            };
            try {
                if (!t.IsObject()) throw refuse(t, "expected an object");
                AnimatorTransition tr;
                if (t["from"].present() && !t["from"].IsString())
                    throw refuse(t["from"], "expected a state name or \"Any\"");
                // An absent "from" means Any, which leaves `tr.from` at kAny. The word is reserved
                // on this side: a state that is itself called "Any" cannot be picked as a source.
                const std::string from =
                    t["from"].IsString() ? t["from"].json().get<std::string>() : "Any";
                if (from != "Any") {
                    tr.from = c->FindState(from);
                    if (tr.from < 0) throw refuse(t["from"], "no state \"" + from + "\"");
                }
                const std::string to = t["to"].IsString() ? t["to"].json().get<std::string>() : "";
                tr.to = c->FindState(to);
                if (tr.to < 0) throw refuse(t["to"], "no state \"" + to + "\"");
                // The types are checked before the reads below so that a wrong one drops the whole
                // transition instead of leaving it running with a default value.
                if (t["duration"].present() && !t["duration"].IsNumber())
                    throw refuse(t["duration"], "expected seconds");
                if (t["hasExitTime"].present() && !t["hasExitTime"].json().is_boolean())
                    throw refuse(t["hasExitTime"], "expected true or false");
                if (t["exitTime"].present() && !t["exitTime"].IsNumber())
                    throw refuse(t["exitTime"], "expected a number");
                t.Read("duration", tr.duration);
                t.Read("hasExitTime", tr.hasExitTime);
                t.Read("exitTime", tr.exitTime);
                const CheckedJson cs = t["conditions"];
                if (cs.present() && !cs.IsArray()) throw refuse(cs, "expected a list");
                for (size_t k = 0; k < cs.size(); ++k) {
                    const CheckedJson cj = cs[k];
                    AnimatorCondition cond;
                    const std::string param =
                        cj["parameter"].IsString() ? cj["parameter"].json().get<std::string>() : "";
                    cond.parameter = c->FindParameter(param);
                    // One bad condition discards the whole transition. Since all conditions must
                    // hold, dropping just that one would let the transition fire more readily than
                    // written.
                    if (cond.parameter < 0)
                        throw refuse(cj["parameter"], "no parameter \"" + param + "\"");
                    const std::string mode =
                        cj["mode"].IsString() ? cj["mode"].json().get<std::string>() : "";
                    if (!ParseMode(mode, cond.mode))
                        throw refuse(cj["mode"], "unknown mode \"" + mode + "\"");
                    // Bool and Trigger take only If and IfNot, Int and Float only the comparing
                    // modes; "Greater" on a Bool is refused. The index is valid here because a
                    // failed lookup has already thrown.
                    const bool flag = IsFlag(c->parameters[cond.parameter].type);
                    const bool flagMode = cond.mode == AnimatorConditionMode::If ||
                                          cond.mode == AnimatorConditionMode::IfNot;
                    if (flag != flagMode)
                        throw refuse(cj["mode"],
                                     "\"" + mode + "\" does not fit parameter \"" + param + "\"");
                    // A "value" beside If or IfNot is never looked at, and `cond.value` stays 0.
                    if (!flagMode) {
                        if (!cj["value"].IsNumber())
                            throw refuse(cj["value"], "expected a number to compare with");
                        cond.value = cj["value"].json().get<float>();
                    }
                    tr.conditions.push_back(cond);
                }
                // An empty condition list counts as satisfied, so something else has to hold the
                // transition back. An exit time alone is enough, and so is a single condition.
                if (!tr.hasExitTime && tr.conditions.empty())
                    throw refuse(t, "no conditions and no exit time: it would fire at once");
                // The transition is stored only after every check has passed; a throw before this
                // point discards the local `tr`, so no half-filled one reaches the controller.
                c->transitions.push_back(std::move(tr));
            } catch (const Refused&) {
                // Logged by refuse.
            }
        }
    }
    return c;
}

// Linear scan with an exact match. Parse also calls it while `states` is still filling, where it
// sees just the entries accepted so far. The result stays valid only while the vector keeps its
// order, as transitions and `defaultState` store it as a plain index.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works like FindState; conditions store the result, so reordering `parameters` after parsing
// would make them test the wrong one.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
