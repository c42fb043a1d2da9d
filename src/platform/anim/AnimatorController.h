// AnimatorController: the state machine an Animator runs, loaded from a .controller JSON file by
// resource path (`Resources::Load<AnimatorController>("Anim/Enemy")`).
//
//   { "parameters": [ { "name": "isWalk", "type": "Bool", "default": false },
//                     { "name": "isJump", "type": "Trigger" },
//                     { "name": "attackID", "type": "Int", "default": 0 } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "Anim/Humanoid/Idle", "speed": 1 } ],
//     "transitions": [
//       { "from": "Idle", "to": "Walk", "duration": 0.2,
//         "conditions": [ { "parameter": "isWalk", "mode": "If" } ] },
//       { "from": "Any", "to": "Hit", "duration": 0.1, "conditions": [ ... ] },
//       { "from": "Attack", "to": "Idle", "duration": 0.25, "hasExitTime": true,
//         "exitTime": 0.9 } ] }
//
// Parameter types: Bool, Trigger, Int, Float. Condition modes: If / IfNot (bool or trigger),
// Equals / NotEqual / Greater / Less (int or float, against "value"). A transition with
// hasExitTime fires only once the state's normalized time reaches exitTime (within each loop
// for a looping state and an exitTime below 1) and its conditions, if any, hold.
//
// A file that is not a controller (bad JSON, no states) logs one line under "Anim" and loads as
// null. A transition or condition naming an unknown state or parameter is logged and left out;
// the rest of the controller works. A state's clip is loaded with the controller; a missing
// clip is logged by Resources and the state holds the pose it is given.
//
// Depends on: AnimationClip, Resources, Log, nlohmann/json (in the .cpp).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  ///< bool and trigger: 0 or 1; int: a whole number
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  ///< index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float value = 0;  ///< threshold for the comparing modes
};

struct AnimatorState {
    std::string name;
    std::string clipPath;                       ///< resource path as authored ("" for none)
    std::shared_ptr<const AnimationClip> clip;  ///< null when none or missing
    float speed = 1;                            ///< multiplies the animator's speed
};

struct AnimatorTransition {
    static constexpr int kAny = -1;
    int from = kAny;     ///< state index, or kAny
    int to = 0;          ///< state index
    float duration = 0;  ///< seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1;                         ///< normalized time of the source state
    std::vector<AnimatorCondition> conditions;  ///< all must hold
};

class AnimatorController {
public:
    /// Reads a .controller file. Null (one line logged under "Anim") when it is unusable.
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);
    /// Parses controller JSON; `nameForLog` names the source in messages; clips load through
    /// Resources.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json,
                                                     const std::string& nameForLog);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  ///< in file order; checked in that order
    int defaultState = 0;

    /// Index of the state called `name`, or -1.
    int FindState(std::string_view name) const;
    /// Index of the parameter called `name`, or -1.
    int FindParameter(std::string_view name) const;
};

}  // namespace engine
