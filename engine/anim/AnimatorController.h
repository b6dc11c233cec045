#pragma once
// The definition an Animator runs: parameters, layers of states (a clip each) and the transitions
// between them. Built in code by the game; shared read-only by every Animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Result.h"

namespace engine {

struct CompiledController;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static AnimatorParameter Float(std::string name, float value = 0.0f) {
        return {std::move(name), AnimatorParameterType::Float, value, 0, false};
    }
    static AnimatorParameter Int(std::string name, int value = 0) {
        return {std::move(name), AnimatorParameterType::Int, 0.0f, value, false};
    }
    static AnimatorParameter Bool(std::string name, bool value = false) {
        return {std::move(name), AnimatorParameterType::Bool, 0.0f, 0, value};
    }
    static AnimatorParameter Trigger(std::string name) {
        return {std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false};
    }
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// If/IfNot test bools and triggers; the comparisons test floats and ints against the threshold.
struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;

    static AnimatorCondition If(std::string p) { return {ConditionMode::If, std::move(p), 0.0f}; }
    static AnimatorCondition IfNot(std::string p) { return {ConditionMode::IfNot, std::move(p), 0.0f}; }
    static AnimatorCondition Greater(std::string p, float v) {
        return {ConditionMode::Greater, std::move(p), v};
    }
    static AnimatorCondition Less(std::string p, float v) { return {ConditionMode::Less, std::move(p), v}; }
    static AnimatorCondition Equals(std::string p, float v) {
        return {ConditionMode::Equals, std::move(p), v};
    }
    static AnimatorCondition NotEqual(std::string p, float v) {
        return {ConditionMode::NotEqual, std::move(p), v};
    }
};

/// Taken when every condition holds and, with an exit time, once the source state's normalised time
/// reaches exitTime (a looping source: each time a loop passes that point). Triggers it tests are
/// consumed. A transition with neither conditions nor exit time is an authoring error.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Crossfade length in seconds (0: a cut).
    float duration = 0.1f;
    /// Normalised time the destination starts at.
    float offset = 0.0f;
    /// Any-state transitions only: may it restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// One clip of a blended state, used around its threshold of the blend parameter.
struct AnimatorBlendChild {
    float threshold = 0.0f;
    AnimationClipPtr clip;
};

struct AnimatorStateDefinition {
    std::string name;
    AnimationClipPtr clip;  // none: an empty state lasting one second
    float speed = 1.0f;
    /// A float parameter that multiplies the speed (empty: none).
    std::string speedParameter{};
    std::vector<AnimatorTransition> transitions{};
    /// A blended state (walk styles by a float): the two children around the value of this Float
    /// parameter mix by distance, in step with each other. When set, `clip` only supplies events.
    std::string blendParameter{};
    /// Sorted by threshold, ascending.
    std::vector<AnimatorBlendChild> blendChildren{};

    bool isBlend() const { return !blendParameter.empty(); }
};

struct AnimatorLayerDefinition {
    std::string name;
    /// The base layer (index 0) always counts fully.
    float defaultWeight = 0.0f;
    /// Empty: the first state.
    std::string defaultState{};
    std::vector<AnimatorStateDefinition> states{};
    /// Checked before the current state's own transitions, from whatever state plays.
    std::vector<AnimatorTransition> anyStateTransitions{};

    int FindState(std::string_view state) const;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayerDefinition> layers{};

    const AnimatorParameter* FindParameter(std::string_view parameter) const;
    /// -1 for an unknown parameter; players of this controller take the index in place of the name.
    int FindParameterIndex(std::string_view parameter) const;
    /// Every name resolved, built on first use and shared by all its players: a controller must not
    /// change once it plays (build a new one instead).
    const CompiledController& compiled() const;
    /// Every authoring mistake (unknown states or parameters, a condition of the wrong type, a layer
    /// without states), each naming the controller, layer and state; ok when there is none.
    Result<void> Validate() const;

    // Filled by compiled(); public only so the controller stays an aggregate that authors build with
    // designated initialisers. Copies start without one, so an edited copy compiles its own.
    struct CompiledCache {
        CompiledCache() = default;
        CompiledCache(const CompiledCache&) {}
        CompiledCache& operator=(const CompiledCache&) {
            value.reset();
            return *this;
        }
        std::shared_ptr<const CompiledController> value;
    };
    mutable CompiledCache compiledCache{};
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
