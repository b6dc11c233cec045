/*
 * Looks up states and parameters by name in an animator controller's definition, checks that
 * definition for authoring mistakes, and hands out its compiled form. The lookups are linear scans
 * over the definition's own vectors, and validation uses the same lookups to test every name a
 * layer refers to. Compiling happens on demand and does not run the validation, so a caller that
 * wants the problems reported has to ask for them separately.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include <fmt/format.h>

#include "engine/anim/CompiledController.h"

namespace engine {

// The returned views point at string literals, so they stay valid for the whole run.
std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

// With duplicate state names the first one wins; -1 means no match.
int AnimatorLayerDefinition::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The pointer leads into `parameters`, so a change that reallocates that vector invalidates it.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

int AnimatorController::FindParameterIndex(std::string_view parameter) const {
    const AnimatorParameter* p = FindParameter(parameter);
    // Subtracting the start of the array turns the pointer into an index: a match on the third
    // parameter gives 2.
    return p ? static_cast<int>(p - parameters.data()) : -1;
}

// The first call builds the result and later calls return the cached one, without checking whether
// the definition has changed since.
const CompiledController& AnimatorController::compiled() const {
    if (!compiledCache.value) compiledCache.value = CompiledController::Build(*this);
    return *compiledCache.value;
}

// Collects every problem instead of stopping at the first, so one failure message lists them all.
Result<void> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    // Each repeat is reported: a name declared three times adds two problems.
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second)
            problems.push_back(fmt::format("parameter '{}' is declared twice", p.name));
    if (layers.empty()) problems.push_back("it has no layers");

    for (const AnimatorLayerDefinition& layer : layers) {
        const std::string where = fmt::format("layer '{}'", layer.name);
        if (layer.states.empty()) problems.push_back(where + " has no states");
        // An empty default state is accepted; only a name that matches nothing is a problem.
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
            problems.push_back(
                fmt::format("{}: default state '{}' does not exist", where, layer.defaultState));
        // Destinations are looked up in the layer being checked, so a transition cannot lead to
        // another layer's state.
        auto checkTransition = [&](const std::string& from, const AnimatorTransition& t) {
            const std::string at = fmt::format("{}, transition from {} to '{}'", where, from, t.destination);
            if (layer.FindState(t.destination) < 0) problems.push_back(at + ": no such state");
            if (t.conditions.empty() && !t.hasExitTime)
                problems.push_back(at + ": needs a condition or an exit time");
            for (const AnimatorCondition& c : t.conditions) {
                const AnimatorParameter* p = FindParameter(c.parameter);
                if (!p) {
                    problems.push_back(fmt::format("{}: no parameter '{}'", at, c.parameter));
                    // The type check below dereferences `p`, so an unknown parameter has to stop
                    // here.
                    continue;
                }
                const bool flagTest = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                const bool isFlag =
                    p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
                // Catches a mismatch both ways: If on a Float is true against false and is
                // reported, as is any other mode on a Bool, while If on a Trigger passes.
                if (flagTest != isFlag)
                    problems.push_back(
                        fmt::format("{}: parameter '{}' is a {}, which this condition cannot test", at,
                                    c.parameter, ToString(p->type)));
            }
        };
        for (const AnimatorStateDefinition& s : layer.states) {
            // The state name is quoted here because the message prints the source as given, which
            // lets "any state" below appear without quotes.
            for (const AnimatorTransition& t : s.transitions) checkTransition(fmt::format("'{}'", s.name), t);
            if (s.isBlend()) {
                const AnimatorParameter* p = FindParameter(s.blendParameter);
                if (!p || p->type != AnimatorParameterType::Float)
                    problems.push_back(
                        fmt::format("{}, state '{}': blend parameter '{}' is not a Float parameter", where,
                                    s.name, s.blendParameter));
                if (s.blendChildren.empty())
                    problems.push_back(
                        fmt::format("{}, state '{}': a blend needs at least one clip", where, s.name));
                for (size_t i = 0; i < s.blendChildren.size(); ++i) {
                    if (!s.blendChildren[i].clip)
                        problems.push_back(
                            fmt::format("{}, state '{}': blend clip {} is missing", where, s.name, i));
                    // Equal neighbours pass: 0, 2, 2 is accepted, while 0, 3, 2 is reported at the
                    // last child.
                    if (i > 0 && s.blendChildren[i].threshold < s.blendChildren[i - 1].threshold)
                        problems.push_back(
                            fmt::format("{}, state '{}': blend thresholds must ascend", where, s.name));
                }
            }
            // The speed parameter is optional, so an empty name skips the check.
            if (!s.speedParameter.empty()) {
                const AnimatorParameter* p = FindParameter(s.speedParameter);
                if (!p || p->type != AnimatorParameterType::Float)
                    problems.push_back(
                        fmt::format("{}, state '{}': speed parameter '{}' is not a Float parameter", where,
                                    s.name, s.speedParameter));
            }
        }
        for (const AnimatorTransition& t : layer.anyStateTransitions) checkTransition("any state", t);
    }
    if (problems.empty()) return {};
    return Fail(fmt::format("AnimatorController '{}': {}", name, fmt::join(problems, "; ")));
}

}  // namespace engine
