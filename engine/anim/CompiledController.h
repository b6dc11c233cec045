#pragma once
// An AnimatorController with every name resolved: parameters, destination states and the channels
// (object path + what is driven) its clips write, as indices. Built once per controller and shared by
// every Animator that plays it, so a crowd of players does no string lookup in a frame and each of
// them keeps only its own numbers (parameter values, clocks, the objects its paths lead to).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct CompiledController {
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        int parameter = -1;  // -1: unknown (the condition never holds; Validate reported it)
        float threshold = 0.0f;
    };
    struct Transition {
        const AnimatorTransition* def = nullptr;
        int destination = -1;  // -1: unknown state (never taken)
        std::vector<Condition> conditions;
        std::vector<int> triggers;  // trigger parameters its conditions consume when it is taken
    };
    /// A clip and, per track, the channel it writes (-1: a track without a sampler).
    struct Clip {
        const AnimationClip* clip = nullptr;
        std::vector<int> channels;
    };
    struct Child {
        float threshold = 0.0f;
        Clip clip;
    };
    struct State {
        int speedParameter = -1;  // a Float parameter multiplying the speed, or -1
        int blendParameter = -1;  // the Float parameter picking blend children, or -1
        bool blend = false;
        Clip clip;
        std::vector<Child> children;  // by threshold, ascending
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> anyState;
    };
    /// One value a pose holds: a Transform channel or a named property of one object.
    struct Channel {
        int path = -1;  // into `paths`
        TrackTarget kind = TrackTarget::LocalPosition;
        const PropertyBinding* property = nullptr;  // Property channels: the first track's binding
    };

    /// Child paths below the animated object (empty: the object itself), each once.
    std::vector<std::string> paths;
    std::vector<Channel> channels;
    std::vector<Layer> layers;
    /// The controller's authoring mistakes (AnimatorController::Validate), found once for all players.
    std::string problems;

    /// Resolves `controller`, which must outlive the result (its clips and bindings are pointed to).
    static std::shared_ptr<const CompiledController> Build(const AnimatorController& controller);
};

}  // namespace engine
