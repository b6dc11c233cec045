#pragma once
// The state machine player: runs an AnimatorController's layers, each in one state (crossfading into the
// next during a transition), with parameters the game sets. Higher layers override the ones below by
// their weight; the base layer always counts fully. Driven by game time (frozen at time scale 0) unless
// updateMode is UnscaledTime. Every unknown name (state, parameter, layer) is a logged authoring error
// ("Animator on <object>: no state 'X'", logged once per name), never a crash.
//
// Every name is resolved once per controller (CompiledController), so a step only does arithmetic on
// indices: a crowd of zombies plays one shared controller, each keeping its parameter values, clocks,
// rest values and the objects its paths lead to. Poses are built in scratch buffers shared by all
// players, so a player holds no pose of its own. Channels whose path names a part of a PartPose given
// to it (SetPartPose) are written there instead of to a child object: a figure's limbs can then be
// plain numbers that a renderer reads, with no game object per limb.
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/CompiledController.h"
#include "engine/anim/PartPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// A snapshot of one layer's state; copies do not follow later changes.
struct AnimatorStateInfo {
    std::string name;
    /// Loops count: 2.5 is halfway through the third loop.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;
    bool valid = false;  // false for an unknown layer or no state
    bool IsName(std::string_view state) const { return valid && name == state; }
};

/// ByOwner: the engine's frame leaves the player alone and its owner calls Advance (one pass over a
/// crowd instead of one call per figure); chosen before the first frame and kept.
enum class AnimatorUpdateMode { Normal, UnscaledTime, ByOwner };

class Animator : public Component {
  public:
    // After the game's own Update, so parameters set this frame act this frame.
    static constexpr int kExecutionOrder = 1000;
    /// Play's default: keep the state's time when it already plays, else start it from the beginning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) : _controller(std::move(controller)) {}

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// False: re-enabling after a disable starts over (default states, default parameters).
    bool keepStateOnDisable = false;
    /// Raised for every clip event the current (and incoming) states pass.
    Event<const AnimationEvent&> animationEvent;

    /// Replaces the controller (validated; problems are logged) and starts every layer over.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return _controller; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);

    /// The index of a parameter (-1: none), the same for every player of the controller: look it up
    /// once and set by index every frame.
    int GetParameterIndex(std::string_view name) const;
    /// By index; an index that is not a parameter of this type is reported like an unknown name.
    void SetFloat(int parameter, float value) {
        if (Parameter* p = ParameterAt(parameter, AnimatorParameterType::Float)) p->f = value;
    }
    void SetBool(int parameter, bool value) {
        if (Parameter* p = ParameterAt(parameter, AnimatorParameterType::Bool)) p->b = value;
    }

    int layerCount() const;
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    /// Jumps to `state` (in `layer`, or the first layer that has it when -1) at `normalizedTime`.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    /// Crossfades to `state` over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    /// The state a transition leads to; not valid when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);

    /// While culled, the states, their clocks, transitions and events run on but no pose is sampled or
    /// written: for a figure nobody can see move. The first step after it clears writes the pose of the
    /// time reached, so the motion goes on from where it would be, without a snap or a frozen pose.
    void SetPoseCulled(bool culled);
    bool poseCulled() const { return _poseCulled; }

    /// Writes the channels of every path that names a part of `pose` into it (position, Euler angles,
    /// scale; their rest values are the layout's), the rest to the objects below as before; nullptr
    /// writes everything to objects again. The pose is shared with whoever draws it.
    void SetPartPose(std::shared_ptr<PartPose> pose);
    const std::shared_ptr<PartPose>& partPose() const { return _pose; }

    /// Asks for the memory the next step reads (parameters, layers, rest values, the part pose) ahead
    /// of it: a crowd's pass calls it a few players early, so the step finds them in the cache.
    void Prefetch() const;

    /// Back to the default states and parameters.
    void Rebind();
    /// Advances by `seconds` (before speed), takes transitions and writes the pose. Update calls it.
    void Advance(float seconds);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;    // seconds of the state's own (speed-scaled) clock
        float cursor = 0.0f;  // normalised time up to which events and exit times were checked
    };
    struct Layer {
        float weight = 0.0f;
        Playing current;
        Playing next;  // state -1: no transition
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    struct BlendPick {
        const CompiledController::Child* a = nullptr;
        const CompiledController::Child* b = nullptr;
        float towardB = 0.0f;
    };
    class Pose;

    std::string Owner() const;
    void Report(const std::string& message);
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type);
    // The crowd sets its values by index every frame: the right ones go straight through.
    Parameter* ParameterAt(int index, AnimatorParameterType type) {
        if (index >= 0 && static_cast<size_t>(index) < _parameters.size()) {
            Parameter& p = _parameters[static_cast<size_t>(index)];
            if (p.type == type) return &p;
        }
        return ReportParameterAt(index, type);
    }
    Parameter* ReportParameterAt(int index, AnimatorParameterType type);
    bool CheckLayer(int layer);
    const AnimatorStateDefinition& StateDef(int layer, int state) const;
    const CompiledController::State& Compiled(int layer, int state) const;
    BlendPick PickBlend(const CompiledController::State& s) const;
    float StateLength(const CompiledController::State& s) const;
    bool StateLoops(const CompiledController::State& s) const;
    float StateSpeed(int layer, int state);
    float Normalized(int layer, const Playing& p) const;
    void Enter(Playing& p, int state, float normalizedTime, int layer);
    void Step(int layer, Playing& p, float seconds);
    bool ConditionsHold(const CompiledController::Transition& t) const;
    bool ExitReached(const AnimatorTransition& t, int layer, float from, float to) const;
    void Take(int layer, int destination, float duration, float offset);
    void Crossfade(Pose& into, const Pose& other, float weight);
    GameObject* Target(int path);
    /// The part of the pose that `path` names, or -1 (then it leads to an object).
    int PartOf(int path) const {
        return static_cast<size_t>(path) < _partOfPath.size() ? _partOfPath[static_cast<size_t>(path)] : -1;
    }
    void ResolveParts();
    Vec4 RestValue(int channel);
    void SampleClip(const CompiledController::Clip& clip, float seconds, Pose& out);
    void SamplePlaying(int layer, const Playing& p, Pose& out);
    void WritePart(const CompiledController::Channel& channel, size_t part, const Vec4& value);
    void WritePose();

    AnimatorControllerPtr _controller;
    const CompiledController* _compiled = nullptr;  // owned by _controller
    std::vector<Parameter> _parameters;             // same order as the controller's
    std::vector<Layer> _layers;
    std::vector<Ref<GameObject>> _targets;  // per compiled path, found on first use
    struct RestSlot {
        Vec4 value{0.0f};
        bool taken = false;
    };
    std::vector<RestSlot> _rest;  // per compiled channel: the value before any clip touched it
    std::shared_ptr<PartPose> _pose;
    std::vector<int16_t> _partOfPath;  // per compiled path: its part of _pose, or -1
    std::unique_ptr<std::set<std::string>> _reported;
    bool _wasDisabled = false;
    bool _poseCulled = false;
    uint64_t _generation = 0;  // grows on every Rebind, so a step notices handlers that rebuilt the layers
};

}  // namespace engine
