#pragma once
// The state machine player: runs an AnimatorController's layers, each in one state (crossfading into the
// next during a transition), with parameters the game sets. Higher layers override the ones below by
// their weight; the base layer always counts fully. Driven by game time (frozen at time scale 0) unless
// updateMode is UnscaledTime. Every unknown name (state, parameter, layer) is a logged authoring error
// ("Animator on <object>: no state 'X'", logged once per name), never a crash.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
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

enum class AnimatorUpdateMode { Normal, UnscaledTime };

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

    std::string Owner() const;
    void Report(const std::string& message);
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type);
    bool CheckLayer(int layer);
    const AnimatorStateDefinition& StateDef(int layer, int state) const;
    struct BlendPick {
        const AnimatorBlendChild* a = nullptr;
        const AnimatorBlendChild* b = nullptr;
        float towardB = 0.0f;
    };
    BlendPick PickBlend(const AnimatorStateDefinition& s) const;
    float StateLength(const AnimatorStateDefinition& s) const;
    bool StateLoops(const AnimatorStateDefinition& s) const;
    float StateSpeed(const AnimatorStateDefinition& s);
    float Normalized(int layer, const Playing& p) const;
    void Enter(Playing& p, int state, float normalizedTime, int layer);
    void Step(int layer, Playing& p, float seconds);
    bool ConditionsHold(const AnimatorTransition& t);
    bool ExitReached(const AnimatorTransition& t, int layer, float from, float to) const;
    void Take(int layer, const AnimatorTransition& t);
    void SamplePlaying(int layer, const Playing& p, AnimationPose& out);

    AnimatorControllerPtr _controller;
    std::vector<Parameter> _parameters;  // same order as the controller's
    std::vector<Layer> _layers;
    AnimationPose::Rest _rest;
    AnimationPose _total, _layerPose, _incoming, _blendScratch;  // reused every step: no allocation per frame
    bool _wasDisabled = false;
    uint64_t _generation = 0;  // grows on every Rebind, so a step notices handlers that rebuilt the layers
};

}  // namespace engine
