// .controller parsing and the Resources loader; see AnimatorController.h.
#include "platform/anim/AnimatorController.h"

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
    Resources::RegisterLoader<AnimatorController>(
        {".controller"},
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<const void> {
            return AnimatorController::LoadFile(file);
        });
    return true;
}();

struct Problem {
    std::string where;
    std::string what;
};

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
    auto report = [&](const std::string& where, const std::string& what) {
        Log::Error(kTag, nameForLog + ": " + where + ": " + what);
    };
    auto c = std::make_shared<AnimatorController>();

    // States are the one thing a controller cannot do without.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        report("/states", "expected a list of states");
        return nullptr;
    }
    const nlohmann::json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        const nlohmann::json& s = states[i];
        const std::string where = "/states/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            report(where, "expected { \"name\", \"clip\" }; state left out");
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (c->FindState(state.name) >= 0) {
            report(where + "/name", "a second state called \"" + state.name + "\"; left out");
            continue;
        }
        if (s.contains("clip") && s["clip"].is_string()) {
            state.clipPath = s["clip"].get<std::string>();
            if (!state.clipPath.empty())
                state.clip = Resources::Load<AnimationClip>(state.clipPath);
        } else if (s.contains("clip") && !s["clip"].is_null()) {
            report(where + "/clip", "expected a clip path");
        }
        if (s.contains("speed")) {
            if (s["speed"].is_number())
                state.speed = s["speed"].get<float>();
            else
                report(where + "/speed", "expected a number");
        }
        c->states.push_back(std::move(state));
    }
    if (c->states.empty()) {
        report("/states", "no usable state");
        return nullptr;
    }

    if (j.contains("parameters")) {
        const nlohmann::json& params = j["parameters"];
        for (size_t i = 0; params.is_array() && i < params.size(); ++i) {
            const nlohmann::json& p = params[i];
            const std::string where = "/parameters/" + std::to_string(i);
            AnimatorParameter param;
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
                !p.contains("type") || !p["type"].is_string() ||
                !ParseType(p["type"].get<std::string>(), param.type)) {
                report(where, "expected { \"name\", \"type\": Bool, Trigger, Int or Float }");
                continue;
            }
            param.name = p["name"].get<std::string>();
            if (c->FindParameter(param.name) >= 0) {
                report(where + "/name", "a second parameter called \"" + param.name + "\"");
                continue;
            }
            if (p.contains("default")) {
                const nlohmann::json& d = p["default"];
                if (d.is_boolean())
                    param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                else if (d.is_number())
                    param.defaultValue = d.get<float>();
                else
                    report(where + "/default", "expected a number or true / false");
                if (param.type == AnimatorParameterType::Int)
                    param.defaultValue = static_cast<float>(static_cast<int>(param.defaultValue));
                if (IsFlag(param.type)) param.defaultValue = param.defaultValue != 0 ? 1.0f : 0.0f;
            }
            c->parameters.push_back(std::move(param));
        }
        if (!params.is_array()) report("/parameters", "expected a list of parameters");
    }

    if (j.contains("defaultState")) {
        const nlohmann::json& d = j["defaultState"];
        const int index = d.is_string() ? c->FindState(d.get<std::string>()) : -1;
        if (index < 0)
            report("/defaultState", "not one of the states; the first state is used");
        else
            c->defaultState = index;
    }

    if (j.contains("transitions")) {
        const nlohmann::json& ts = j["transitions"];
        if (!ts.is_array()) report("/transitions", "expected a list of transitions");
        for (size_t i = 0; ts.is_array() && i < ts.size(); ++i) {
            const nlohmann::json& t = ts[i];
            const std::string where = "/transitions/" + std::to_string(i);
            try {
                if (!t.is_object()) throw Problem{where, "expected an object"};
                AnimatorTransition tr;
                const std::string from = t.value("from", std::string("Any"));
                if (from != "Any") {
                    tr.from = c->FindState(from);
                    if (tr.from < 0) throw Problem{where + "/from", "no state \"" + from + "\""};
                }
                const std::string to = t.contains("to") && t["to"].is_string()
                                           ? t["to"].get<std::string>()
                                           : std::string();
                tr.to = c->FindState(to);
                if (tr.to < 0) throw Problem{where + "/to", "no state \"" + to + "\""};
                if (t.contains("duration")) {
                    if (!t["duration"].is_number())
                        throw Problem{where + "/duration", "expected seconds"};
                    tr.duration = t["duration"].get<float>();
                }
                if (t.contains("hasExitTime")) {
                    if (!t["hasExitTime"].is_boolean())
                        throw Problem{where + "/hasExitTime", "expected true or false"};
                    tr.hasExitTime = t["hasExitTime"].get<bool>();
                }
                if (t.contains("exitTime")) {
                    if (!t["exitTime"].is_number())
                        throw Problem{where + "/exitTime", "expected a number"};
                    tr.exitTime = t["exitTime"].get<float>();
                }
                if (t.contains("conditions")) {
                    const nlohmann::json& cs = t["conditions"];
                    if (!cs.is_array()) throw Problem{where + "/conditions", "expected a list"};
                    for (size_t k = 0; k < cs.size(); ++k) {
                        const nlohmann::json& cj = cs[k];
                        const std::string cw = where + "/conditions/" + std::to_string(k);
                        AnimatorCondition cond;
                        const std::string param = cj.is_object() && cj.contains("parameter") &&
                                                          cj["parameter"].is_string()
                                                      ? cj["parameter"].get<std::string>()
                                                      : std::string();
                        cond.parameter = c->FindParameter(param);
                        if (cond.parameter < 0)
                            throw Problem{cw + "/parameter", "no parameter \"" + param + "\""};
                        const std::string mode = cj.value("mode", std::string());
                        if (!ParseMode(mode, cond.mode))
                            throw Problem{cw + "/mode", "unknown mode \"" + mode + "\""};
                        const bool flag = IsFlag(c->parameters[cond.parameter].type);
                        const bool flagMode = cond.mode == AnimatorConditionMode::If ||
                                              cond.mode == AnimatorConditionMode::IfNot;
                        if (flag != flagMode)
                            throw Problem{
                                cw + "/mode",
                                "\"" + mode + "\" does not fit parameter \"" + param + "\""};
                        if (!flagMode) {
                            if (!cj.contains("value") || !cj["value"].is_number())
                                throw Problem{cw + "/value", "expected a number to compare with"};
                            cond.value = cj["value"].get<float>();
                        }
                        tr.conditions.push_back(cond);
                    }
                }
                if (!tr.hasExitTime && tr.conditions.empty())
                    throw Problem{where, "no conditions and no exit time: it would fire at once"};
                c->transitions.push_back(std::move(tr));
            } catch (const Problem& p) {
                report(p.where, p.what + "; transition left out");
            }
        }
    }
    return c;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
