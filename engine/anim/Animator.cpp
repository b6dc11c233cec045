/*
 * Runs a state machine per layer and turns the playing states into one pose. Advance drives it:
 * for each layer it moves time, raises clip events, then either continues a fade or looks for a
 * transition, and at the end WritePose samples, blends and writes the layers. Playback time is
 * kept in seconds, while cursors, exit times and offsets are normalised to the state's length. The
 * compiled controller supplies indices for paths, channels and parameters, so _targets, _rest and
 * _parameters must stay parallel to it. SetController and Rebind rebuild that state, and a running
 * Advance notices through _generation.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// What a part shows on `kind` before any clip moves it (a part has no named properties).
Vec4 ReadPartRest(TrackTarget kind, const PartLayout::Part& rest) {
    switch (kind) {
        case TrackTarget::LocalPosition:
            return Vec4(rest.position, 0.0f);
        case TrackTarget::LocalEulerAngles:
            // Tracks drive angles, so the part's rotation is turned into Euler angles here and can
            // be mixed with track values channel by channel.
            return Vec4(EulerAngles(rest.rotation), 0.0f);
        case TrackTarget::LocalScale:
            return Vec4(rest.scale, 0.0f);
        case TrackTarget::Property:
            break;
    }
    return Vec4(0.0f);
}

// States without a clip still take time, so exit times on them mean something.
constexpr float kEmptyStateSeconds = 1.0f;
// Entering a state sets the cursor just before its start, so events and exit times at 0 count.
constexpr float kBeforeStart = 1e-6f;
}  // namespace

// The values one evaluation produces, per channel of the controller. Four of them serve every
// player in turn (there is one game thread), so a crowd keeps no pose per figure.
class Animator::Pose {
  public:
    // Only the flags are cleared. Old numbers may remain in value, so an entry means something
    // only where has is 1, and each reader must test that first.
    void Reset(size_t channels) {
        value.resize(channels);
        has.assign(channels, 0);
    }
    std::vector<Vec4> value;
    std::vector<uint8_t> has;
};

std::string Animator::Owner() const {
    return fmt::format("Animator on {}", gameObject().name());
}

void Animator::Report(const std::string& message) {
    // The set is created on the first error, so a player without errors carries just an empty
    // pointer. Texts are compared with the owner's name included, so a renamed object reports
    // again.
    if (!_reported) _reported = std::make_unique<std::set<std::string>>();
    const std::string line = fmt::format("{}: {}", Owner(), message);
    if (_reported->insert(line).second) Log::Error("{}", line);
}

void Animator::Awake() {
    // Binds a controller that was assigned before Awake. The argument is a copy, so SetController
    // can move _controller away without losing it; rest values already taken carry over because
    // the channels match themselves.
    if (_controller) SetController(_controller);
}

void Animator::OnEnable() {
    // The first enable never rebinds, since _wasDisabled is set only by OnDisable. Later ones
    // start over from the default states unless keepStateOnDisable is set.
    if (_wasDisabled && !keepStateOnDisable) Rebind();
    _wasDisabled = false;
}

void Animator::OnDisable() {
    _wasDisabled = true;
}

void Animator::Update() {
    // In this mode time stands still until the owner calls Advance itself.
    if (updateMode == AnimatorUpdateMode::ByOwner) {
        Component::Update();  // tells the engine this player has no per-frame hook of its own
        return;
    }
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::SetController(AnimatorControllerPtr controller) {
    // Keeps the old controller alive to the end of the function: before points into it and is
    // still read while rest values are carried over.
    const AnimatorControllerPtr previous = std::move(_controller);
    const CompiledController* before = _compiled;
    std::vector<RestSlot> rest = std::move(_rest);
    _controller = std::move(controller);
    _compiled = nullptr;
    _targets.clear();
    _rest.clear();
    if (_controller) {
        _compiled = &_controller->compiled();
        if (!_compiled->problems.empty()) Log::Error("{}: {}", Owner(), _compiled->problems);
        _targets.assign(_compiled->paths.size(), Ref<GameObject>{});
        _rest.assign(_compiled->channels.size(), RestSlot{});
        // What the objects looked like before any clip stays their rest under the new controller;
        // read afresh, it would be the last pose the old one wrote.
        for (size_t i = 0; before && i < _compiled->channels.size(); ++i) {
            const CompiledController::Channel& c = _compiled->channels[i];
            for (size_t j = 0; j < before->channels.size() && j < rest.size(); ++j) {
                const CompiledController::Channel& o = before->channels[j];
                // Channel indices differ between controllers, so a channel is recognised by its
                // kind, its path text and, for properties, the property name. Slots whose rest was
                // never taken have nothing to hand over.
                if (!rest[j].taken || o.kind != c.kind ||
                    before->paths[static_cast<size_t>(o.path)] !=
                        _compiled->paths[static_cast<size_t>(c.path)])
                    continue;
                if (c.kind == TrackTarget::Property && o.property->name != c.property->name) continue;
                _rest[i] = rest[j];
                break;
            }
        }
    }
    ResolveParts();
    // Runs for a null controller too: it then only clears parameters and layers and bumps the
    // generation, which makes an Advance in progress stop.
    Rebind();
}

void Animator::SetPartPose(std::shared_ptr<PartPose> pose) {
    _pose = std::move(pose);
    if (!_compiled) return;
    // Copied because ResolveParts clears the list, and the loop below needs to know which paths
    // were parts until now.
    const std::vector<int16_t> before = _partOfPath;
    ResolveParts();
    // A channel moving between a part and an object takes its rest from where it goes now.
    for (size_t i = 0; i < _compiled->channels.size(); ++i) {
        const size_t path = static_cast<size_t>(_compiled->channels[i].path);
        const bool was = path < before.size() && before[path] >= 0;
        // Clearing the flag makes RestValue read the slot again on next use. Channels that stay on
        // an object keep their slot, since reading it now would take the animated value for the
        // rest.
        if (was || PartOf(static_cast<int>(path)) >= 0) _rest[i].taken = false;
    }
}

void Animator::ResolveParts() {
    _partOfPath.clear();
    if (!_compiled || !_pose) return;
    _partOfPath.reserve(_compiled->paths.size());
    for (const std::string& path : _compiled->paths) {
        // The empty path is the animated object itself and never a part, so it gets -1 like a path
        // the layout does not find. Part indices have to fit in int16_t.
        const int part = path.empty() ? -1 : _pose->layout().Find(path);
        _partOfPath.push_back(static_cast<int16_t>(part));
    }
}

void Animator::Rebind() {
    // Bumped before anything is cleared and also without a controller, so every Rebind is visible
    // to an Advance further up the call stack.
    ++_generation;
    _parameters.clear();
    _layers.clear();
    if (!_controller) return;
    // Parameters are filled before any layer is entered: Enter asks for the state's length, and
    // for a blend state that reads the blend parameter from _parameters.
    _parameters.reserve(_controller->parameters.size());
    for (const AnimatorParameter& p : _controller->parameters)
        _parameters.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    _layers.reserve(_controller->layers.size());
    for (size_t i = 0; i < _controller->layers.size(); ++i) {
        const AnimatorLayerDefinition& def = _controller->layers[i];
        Layer layer;
        layer.weight = i == 0 ? 1.0f : def.defaultWeight;
        // No default name means the first state. A name that is not found gives -1, and a layer
        // with no states fails the range test below; in both cases nothing is entered.
        const int start = def.defaultState.empty() ? 0 : def.FindState(def.defaultState);
        _layers.push_back(layer);
        if (start >= 0 && start < static_cast<int>(def.states.size()))
            Enter(_layers.back().current, start, 0.0f, static_cast<int>(i));
    }
}

void Animator::Prefetch() const {
    auto fetch = [](const void* at, size_t bytes) {
        const char* p = static_cast<const char*>(at);
        // Touches one address per 64 bytes, so 200 bytes take four prefetches at offsets 0, 64,
        // 128 and 192. These are hints and change no state.
        for (size_t line = 0; line < bytes; line += 64) __builtin_prefetch(p + line);
    };
    fetch(_parameters.data(), _parameters.size() * sizeof(Parameter));
    fetch(_layers.data(), _layers.size() * sizeof(Layer));
    fetch(_rest.data(), _rest.size() * sizeof(RestSlot));
    fetch(_partOfPath.data(), _partOfPath.size() * sizeof(int16_t));
    if (_pose && !_poseCulled) _pose->Prefetch();
}

void Animator::SetPoseCulled(bool culled) {
    // Culling skips just WritePose. Time, events, triggers and transitions go on in Advance, so
    // the figure shows the right pose in the first step after it is switched off.
    _poseCulled = culled;
}

// ---- Parameters ------------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) {
    // Every access by name searches the controller's parameters again; GetParameterIndex gives
    // callers an index they can keep for as long as the controller stays.
    if (!_controller) {
        Report("no controller");
        return nullptr;
    }
    const int index = _controller->FindParameterIndex(name);
    if (index < 0) {
        Report(fmt::format("no parameter '{}'", name));
        return nullptr;
    }
    return ParameterAt(index, type);
}

// Only a wrong index or kind gets here: each is reported once.
Animator::Parameter* Animator::ReportParameterAt(int index, AnimatorParameterType type) {
    if (!_controller) {
        Report("no controller");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(_parameters.size())) {
        Report(fmt::format("no parameter {} (it has {})", index, _parameters.size()));
        return nullptr;
    }
    Parameter& p = _parameters[static_cast<size_t>(index)];
    // _parameters was filled in the order of the controller's list, so one index serves both the
    // live value here and the authored name in the message.
    if (p.type != type) {
        Report(fmt::format("parameter '{}' is a {}, not a {}",
                           _controller->parameters[static_cast<size_t>(index)].name, ToString(p.type),
                           ToString(type)));
        return nullptr;
    }
    return &p;
}

int Animator::GetParameterIndex(std::string_view name) const {
    // Reports nothing, unlike the setters: -1 stands for an unknown name as well as for no
    // controller, so it can be used to probe.
    return _controller ? _controller->FindParameterIndex(name) : -1;
}

void Animator::SetTrigger(std::string_view name) {
    // The flag stays up until a transition that lists the trigger is taken, ResetTrigger runs or
    // Rebind restores the defaults. Setting it twice before then counts once.
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) {
    // A failed lookup has already been reported and reads as false; GetFloat and GetInteger return
    // 0 in the same case.
    Parameter* p = FindParameter(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) {
    Parameter* p = FindParameter(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) {
    Parameter* p = FindParameter(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

// ---- Layers and states -----------------------------------------------------------------------------

int Animator::layerCount() const {
    return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!_controller) return -1;
    for (size_t i = 0; i < _controller->layers.size(); ++i)
        if (_controller->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::CheckLayer(int layer) {
    if (layer >= 0 && layer < layerCount()) return true;
    // Without a controller there are no layers, so every index fails the range test and ends up
    // here; the message then names the real cause.
    if (!_controller) {
        Report("no controller");
    } else {
        Report(fmt::format("no layer {} (it has {})", layer, layerCount()));
    }
    return false;
}

float Animator::GetLayerWeight(int layer) {
    if (!CheckLayer(layer)) return 0.0f;
    // The base layer has a fixed weight of 1, which WritePose applies too; setting it is silently
    // ignored in SetLayerWeight.
    return layer == 0 ? 1.0f : _layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer) || layer == 0) return;
    _layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

const AnimatorStateDefinition& Animator::StateDef(int layer, int state) const {
    // Neither this nor Compiled checks its indices: callers must have a valid layer and a state
    // that is not negative. The same pair of indices addresses the authored and the compiled form
    // of a state.
    return _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

const CompiledController::State& Animator::Compiled(int layer, int state) const {
    return _compiled->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

Animator::BlendPick Animator::PickBlend(const CompiledController::State& s) const {
    BlendPick pick;
    const auto& children = s.children;
    if (children.empty()) return pick;
    // A blend state without a usable parameter behaves as if its value were 0.
    const float value = s.blendParameter >= 0 ? _parameters[static_cast<size_t>(s.blendParameter)].f : 0.0f;
    if (value <= children.front().threshold) {
        pick.a = &children.front();
        return pick;
    }
    // Relies on children sorted by rising threshold. With thresholds 0, 2 and 6, a value of 3
    // picks the children at 2 and 6 with towardB = 0.25; outside the range the nearest end child
    // is picked alone and b stays unset.
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        const CompiledController::Child& lo = children[i];
        const CompiledController::Child& hi = children[i + 1];
        if (value > hi.threshold) continue;
        pick.a = &lo;
        pick.b = &hi;
        const float span = hi.threshold - lo.threshold;
        pick.towardB = span > 0.0f ? (value - lo.threshold) / span : 1.0f;
        return pick;
    }
    pick.a = &children.back();
    return pick;
}

float Animator::StateLength(const CompiledController::State& s) const {
    if (s.blend) {
        const BlendPick pick = PickBlend(s);
        auto length = [](const CompiledController::Child* c) {
            return c && c->clip.clip ? c->clip.clip->length : 0.0f;
        };
        // The length is mixed like the pose: children of 1 and 0.5 seconds at towardB = 0.5 make a
        // state of 0.75 seconds. It therefore changes with the blend parameter while the state
        // plays.
        const float mixed =
            length(pick.a) + (length(pick.b) - length(pick.a)) * (pick.b ? pick.towardB : 0.0f);
        // The result is kept above zero in each branch because Normalized divides by it.
        return mixed > 0.0f ? mixed : kEmptyStateSeconds;
    }
    return s.clip.clip && s.clip.clip->length > 0.0f ? s.clip.clip->length : kEmptyStateSeconds;
}

bool Animator::StateLoops(const CompiledController::State& s) const {
    if (s.blend) {
        const BlendPick pick = PickBlend(s);
        // The lower child alone decides whether the blend loops, so children of one blend should
        // share their looping behaviour.
        return pick.a && pick.a->clip.clip && pick.a->clip.clip->isLooping();
    }
    return s.clip.clip && s.clip.clip->isLooping();
}

float Animator::StateSpeed(int layer, int state) {
    const AnimatorStateDefinition& def = StateDef(layer, state);
    const CompiledController::State& s = Compiled(layer, state);
    float multiplier = 1.0f;
    if (s.speedParameter >= 0) {
        // The parameter scales the authored speed: speed 2 with a parameter value of 0.5 plays at
        // 1. When the parameter is unusable the multiplier stays 1.
        multiplier = _parameters[static_cast<size_t>(s.speedParameter)].f;
    } else if (!def.speedParameter.empty()) {
        FindParameter(def.speedParameter, AnimatorParameterType::Float);  // reports what is wrong with it
    }
    return def.speed * multiplier;
}

float Animator::Normalized(int layer, const Playing& p) const {
    // Not wrapped: a looping state halfway through its third round gives 2.5, and events and exit
    // times count rounds from the whole part.
    return p.time / StateLength(Compiled(layer, p.state));
}

void Animator::Enter(Playing& p, int state, float normalizedTime, int layer) {
    p.state = state;
    // Starting at 0.5 in a 2 second state sets time to 1 second and the cursor just under 0.5, so
    // an event at exactly 0.5 is still raised by the next step forward.
    p.time = normalizedTime * StateLength(Compiled(layer, state));
    p.cursor = normalizedTime - kBeforeStart;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!_controller) {
        Report("no controller");
        return;
    }
    if (layer >= layerCount()) {
        CheckLayer(layer);
        return;
    }
    int found = -1;
    // A negative layer means the first layer that has the state; with a layer given, the loop ends
    // after that one.
    for (int l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        found = _controller->layers[static_cast<size_t>(l)].FindState(state);
        if (found >= 0) {
            layer = l;
            break;
        }
        if (layer >= 0) break;
    }
    if (found < 0) {
        Report(fmt::format("no state '{}'", state));
        return;
    }
    Layer& L = _layers[static_cast<size_t>(layer)];
    // Has to be worked out before next is cleared. During a fade it is false even for the outgoing
    // state, so kKeepTime then restarts that state instead of continuing it.
    const bool same = L.current.state == found && L.next.state < 0;
    L.next = {};
    if (normalizedTime == kKeepTime) {
        if (!same) Enter(L.current, found, 0.0f, layer);
    } else {
        Enter(L.current, found, normalizedTime, layer);
    }
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    if (!_controller) {
        Report("no controller");
        return;
    }
    // Searches like Play, but Take does the switch, so a duration of zero or less changes state at
    // once and anything longer fades.
    for (int l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        const int found = _controller->layers[static_cast<size_t>(l)].FindState(state);
        if (found >= 0) {
            Take(l, found, seconds, normalizedTime);
            return;
        }
        if (layer >= 0) break;
    }
    if (layer >= layerCount()) {
        CheckLayer(layer);
        return;
    }
    Report(fmt::format("no state '{}'", state));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!CheckLayer(layer)) return {};
    const Playing& p = _layers[static_cast<size_t>(layer)].current;
    // No state is playing, so the default info is returned without a report; for the next state
    // that is the normal answer outside a transition.
    if (p.state < 0) return {};
    const CompiledController::State& s = Compiled(layer, p.state);
    return {StateDef(layer, p.state).name, Normalized(layer, p), StateLength(s),
            StateSpeed(layer, p.state),    StateLoops(s),        true};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!CheckLayer(layer)) return {};
    const Playing& p = _layers[static_cast<size_t>(layer)].next;
    if (p.state < 0) return {};
    const CompiledController::State& s = Compiled(layer, p.state);
    return {StateDef(layer, p.state).name, Normalized(layer, p), StateLength(s),
            StateSpeed(layer, p.state),    StateLoops(s),        true};
}

bool Animator::IsInTransition(int layer) {
    return CheckLayer(layer) && _layers[static_cast<size_t>(layer)].next.state >= 0;
}

// ---- The step --------------------------------------------------------------------------------------

void Animator::Step(int layer, Playing& p, float seconds) {
    const AnimatorStateDefinition& def = StateDef(layer, p.state);
    // Time may run backward with a negative speed. The cursor is not moved here: Advance does that
    // after the events, so the loop below compares against the old position.
    p.time += seconds * StateSpeed(layer, p.state);
    const CompiledController::State& s = Compiled(layer, p.state);
    const float reached = Normalized(layer, p);
    if (!def.clip || def.clip->events.empty()) return;
    const bool loops = StateLoops(s);
    // A state that does not loop is capped at its end, so an event at 1 is raised once; afterwards
    // the cursor is at or past 1 and the next test returns early.
    const float to = loops ? reached : std::min(reached, 1.0f);
    if (to <= p.cursor) return;
    // One step can span several rounds. With the cursor at 0.9 and to at 1.3, cycles 0 and 1 are
    // visited; an event at 0.25 is skipped as 0.25 and raised as 1.25. Starts are exclusive and
    // ends inclusive, so neighbouring steps do not raise an event twice.
    const int first = loops ? static_cast<int>(std::floor(std::max(p.cursor, 0.0f))) : 0;
    const int last = loops ? static_cast<int>(std::floor(to)) : 0;
    const AnimationClipPtr clip = def.clip;  // handlers may swap the controller
    for (int cycle = first; cycle <= last; ++cycle) {
        for (const AnimationEvent& e : clip->events) {
            const float at = static_cast<float>(cycle) + e.normalizedTime;
            if (at <= p.cursor || at > to) continue;
            animationEvent.Invoke(e);
            if (e.callback) e.callback(gameObject());
        }
    }
}

bool Animator::ConditionsHold(const CompiledController::Transition& t) const {
    // All conditions must hold, so an empty list holds at once and the exit time alone decides.
    for (const CompiledController::Condition& c : t.conditions) {
        // A condition whose parameter was not resolved blocks its transition for good instead of
        // being ignored.
        if (c.parameter < 0) return false;
        const Parameter& p = _parameters[static_cast<size_t>(c.parameter)];
        // Ints are compared as floats, which lets one threshold field serve both types. Bools and
        // triggers use p.b and ignore this value.
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = p.b;
                break;
            case ConditionMode::IfNot:
                holds = !p.b;
                break;
            case ConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case ConditionMode::Less:
                holds = value < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitReached(const AnimatorTransition& t, int layer, float from, float to) const {
    if (!t.hasExitTime) return true;
    const bool loops = StateLoops(Compiled(layer, _layers[static_cast<size_t>(layer)].current.state));
    // Once passed, this exit stays open, so a condition that turns true later can still leave. In
    // a looping state an exit time of 2.5 means after two and a half rounds.
    if (!loops || t.exitTime >= 1.0f) return to >= t.exitTime;
    // A looping state offers the exit once per loop, as the loop passes the exit point.
    return std::floor(to - t.exitTime) > std::floor(from - t.exitTime) && to >= t.exitTime;
}

void Animator::Take(int layer, int destination, float duration, float offset) {
    if (destination < 0) return;  // Validate reported it
    Layer& L = _layers[static_cast<size_t>(layer)];
    // With no time to fade or no state to fade from, the destination replaces the current state
    // directly and a fade in progress is dropped.
    if (duration <= 0.0f || L.current.state < 0) {
        L.next = {};
        Enter(L.current, destination, offset, layer);
        return;
    }
    // Replaces the incoming state of a fade already running and starts the fade again from zero;
    // the outgoing state stays the current one.
    Enter(L.next, destination, offset, layer);
    L.fadeElapsed = 0.0f;
    L.fadeDuration = duration;
}

// ---- The pose --------------------------------------------------------------------------------------

GameObject* Animator::Target(int path) {
    Ref<GameObject>& ref = _targets[static_cast<size_t>(path)];
    // A found object is remembered per path. A failed search leaves the reference empty, so the
    // path is walked again next time and a child added later is picked up.
    if (GameObject* known = ref.Get()) return known;
    const std::string& where = _compiled->paths[static_cast<size_t>(path)];
    GameObject* found = where.empty() ? &gameObject() : FindAnimatedPath(gameObject(), where);
    ref = Ref<GameObject>(found);
    return found;
}

Vec4 Animator::RestValue(int channel) {
    RestSlot& slot = _rest[static_cast<size_t>(channel)];
    // Taken on first use and then kept. It has to happen before WritePose first writes the
    // channel, or the slot would hold an animated value.
    if (!slot.taken) {
        const CompiledController::Channel& c = _compiled->channels[static_cast<size_t>(channel)];
        if (const int part = PartOf(c.path); part >= 0) {
            slot.value = ReadPartRest(c.kind, _pose->layout().part(static_cast<size_t>(part)));
        } else {
            GameObject* object = Target(c.path);
            slot.value = object ? ReadAnimatedValue(c.kind, c.property, *object) : Vec4(0.0f);
        }
        slot.taken = true;
    }
    return slot.value;
}

void Animator::SampleClip(const CompiledController::Clip& clip, float seconds, Pose& out) {
    const AnimationClip& source = *clip.clip;
    for (size_t i = 0; i < clip.channels.size(); ++i) {
        const int channel = clip.channels[i];
        // clip.channels runs parallel to the clip's tracks; a negative entry marks a track that
        // drives no channel.
        if (channel < 0) continue;
        const AnimationTrack& track = source.tracks[i];
        const CompiledController::Channel& c = _compiled->channels[static_cast<size_t>(channel)];
        // Besides testing the path, Target fills the cached reference that WritePose later writes
        // through. A missing object leaves has at 0, so the channel is neither blended nor written
        // because of this track.
        if (PartOf(c.path) < 0 && !Target(c.path)) {
            Report(fmt::format("clip '{}' animates '{}', which is not below '{}'", source.name, track.path,
                               gameObject().name()));
            continue;
        }
        Vec4 value = track.sample(seconds);
        if (track.additive) value += RestValue(channel);
        // A later track of the same channel wins.
        out.value[static_cast<size_t>(channel)] = value;
        out.has[static_cast<size_t>(channel)] = 1;
    }
}

void Animator::SamplePlaying(int layer, const Playing& p, Pose& out) {
    const CompiledController::State& s = Compiled(layer, p.state);
    if (s.blend) {
        // Both children run at the same normalised time, so their steps stay in phase.
        const BlendPick pick = PickBlend(s);
        const float normalized = Normalized(layer, p);
        auto sample = [&](const CompiledController::Child* c, Pose& into) {
            if (!c || !c->clip.clip) return;
            const float length = c->clip.clip->length;
            // At normalised time 0.4, a child of 1 second is sampled at 0.4 and one of 0.5 seconds
            // at 0.2. Each child wraps by its own mode.
            SampleClip(c->clip, WrapTime(c->clip.clip->wrapMode, normalized * length, length), into);
        };
        sample(pick.a, out);
        if (pick.b) {
            // A buffer of its own, because out is already one of the poses WritePose is filling.
            static Pose other;
            other.Reset(out.has.size());
            sample(pick.b, other);
            Crossfade(out, other, pick.towardB);
        }
        return;
    }
    if (!s.clip.clip) return;
    const float length = s.clip.clip->length;
    SampleClip(s.clip, WrapTime(s.clip.clip->wrapMode, p.time, length), out);
}

// Moves `into` toward `other` by `weight`; channels only one of them drives go from or to their rest
// value, so a channel the outgoing side drives eases back to rest.
void Animator::Crossfade(Pose& into, const Pose& other, float weight) {
    if (weight <= 0.0f) return;
    // For a channel only the outgoing side drives, value 10, rest 0 and weight 0.25 give 7.5. A
    // channel neither side drives stays unmarked.
    for (size_t c = 0; c < into.has.size(); ++c) {
        if (into.has[c] && other.has[c]) {
            into.value[c] += (other.value[c] - into.value[c]) * weight;
        } else if (into.has[c]) {
            into.value[c] += (RestValue(static_cast<int>(c)) - into.value[c]) * weight;
        } else if (other.has[c]) {
            const Vec4 from = RestValue(static_cast<int>(c));
            into.value[c] = from + (other.value[c] - from) * weight;
            // Without this mark the caller would take the new value for leftover data and skip the
            // channel.
            into.has[c] = 1;
        }
    }
}

void Animator::WritePart(const CompiledController::Channel& channel, size_t part, const Vec4& v) {
    PartPose& pose = *_pose;
    switch (channel.kind) {
        case TrackTarget::LocalPosition:
            pose.SetLocalPosition(part, Vec3(v));
            break;
        case TrackTarget::LocalEulerAngles:
            // The channel was mixed as Euler angles and becomes a rotation only now, the reverse
            // of what ReadPartRest does.
            pose.SetLocalRotation(part, Euler(Vec3(v)));
            break;
        case TrackTarget::LocalScale:
            pose.SetLocalScale(part, Vec3(v));
            break;
        case TrackTarget::Property:
            Report(fmt::format("part '{}' has no property '{}' to animate", pose.layout().part(part).path,
                               channel.property ? channel.property->name : std::string("?")));
            break;
    }
}

void Animator::WritePose() {
    // Builds the pose in total, layer by layer from the bottom up, and writes it out afterwards.
    // Each target thus receives one final value per step and never a half mixed one.
    const size_t channels = _compiled->channels.size();
    static Pose total, layerPose, incoming;
    total.Reset(channels);
    for (int li = 0; li < layerCount(); ++li) {
        const Layer& L = _layers[static_cast<size_t>(li)];
        if (L.current.state < 0) continue;
        const float weight = li == 0 ? 1.0f : L.weight;
        if (weight <= 0.0f) continue;  // a layer at no weight adds nothing: not even sampled
        layerPose.Reset(channels);
        SamplePlaying(li, L.current, layerPose);
        if (L.next.state >= 0) {
            incoming.Reset(channels);
            SamplePlaying(li, L.next, incoming);
            // A fade 0.1 seconds into a duration of 0.4 gives weight 0.25 for the incoming state;
            // the clamp keeps it from overshooting.
            const float fade =
                L.fadeDuration > 0.0f ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f) : 1.0f;
            Crossfade(layerPose, incoming, fade);
        }
        // A layer leaves the channels it does not animate to the layers below.
        for (size_t c = 0; c < channels; ++c) {
            if (!layerPose.has[c]) continue;
            if (total.has[c]) {
                // A higher layer pulls the result toward itself: 10 from below and 20 here at
                // weight 0.5 give 15, and at weight 1 this layer replaces what is below.
                total.value[c] += (layerPose.value[c] - total.value[c]) * weight;
            } else {
                // Needed even at weight 1, where rest cancels out of the sum: this call captures
                // the rest value before the first write below changes the object.
                const Vec4 from = RestValue(static_cast<int>(c));
                total.value[c] = from + (layerPose.value[c] - from) * weight;
                total.has[c] = 1;
            }
        }
    }
    for (size_t c = 0; c < channels; ++c) {
        if (!total.has[c]) continue;
        const CompiledController::Channel& ch = _compiled->channels[c];
        const Vec4& v = total.value[c];
        if (const int part = PartOf(ch.path); part >= 0) {
            WritePart(ch, static_cast<size_t>(part), v);
            continue;
        }
        // Read from the cache without a search: a channel marked in total came through SampleClip,
        // which resolved its path in this same step.
        GameObject* object = _targets[static_cast<size_t>(ch.path)].Get();
        if (!object || object->IsDestroyRequested()) continue;
        Transform& t = object->transform();
        switch (ch.kind) {
            case TrackTarget::LocalPosition:
                t.SetLocalPosition(Vec3(v));
                break;
            case TrackTarget::LocalEulerAngles:
                t.SetLocalEulerAngles(Vec3(v));
                break;
            case TrackTarget::LocalScale:
                t.SetLocalScale(Vec3(v));
                break;
            case TrackTarget::Property:
                if (!ch.property || !ch.property->set || !ch.property->set(*object, v)) {
                    Report(fmt::format("'{}' has no property '{}' to animate", object->name(),
                                       ch.property ? ch.property->name : std::string("?")));
                }
                break;
        }
    }
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    // speed scales state time and fades alike, so at speed 2 a fade of 0.4 seconds is over after
    // 0.2.
    const float dt = seconds * speed;
    // Event handlers may replace the controller or start over; this step then ends where it is.
    const AnimatorControllerPtr keep = _controller;
    const uint64_t generation = _generation;
    for (int li = 0; li < layerCount(); ++li) {
        if (_layers[static_cast<size_t>(li)].current.state < 0) continue;
        // Saved before Step so that ExitReached gets the whole stretch covered by this step, from
        // the old cursor to the new position.
        const float from = _layers[static_cast<size_t>(li)].current.cursor;
        Step(li, _layers[static_cast<size_t>(li)].current, dt);
        // A changed generation means a handler caused a Rebind, and the layers are no longer the
        // ones this loop began with. No pose is written in that case.
        if (_generation != generation) return;
        Layer& L = _layers[static_cast<size_t>(li)];
        const float to = Normalized(li, L.current);
        // Never moves back. A negative speed or a blend that grows longer can lower the normalised
        // time, and a cursor that followed it would let the same events be raised again.
        L.current.cursor = std::max(L.current.cursor, to);
        if (L.next.state >= 0) {
            // The incoming state runs from the start of the fade, so its events are raised while
            // the outgoing one is still visible.
            Step(li, L.next, dt);
            if (_generation != generation) return;
            L.next.cursor = std::max(L.next.cursor, Normalized(li, L.next));
            // Counts the amount of time whatever its sign, so a fade also finishes when speed is
            // negative.
            L.fadeElapsed += std::fabs(dt);
            if (L.fadeElapsed >= L.fadeDuration) {
                // The incoming state keeps its time and cursor, so it plays on without a jump and
                // raises no event a second time.
                L.current = L.next;
                L.next = {};
            }
            // No transitions are looked at during a fade, not even in the step that ends it.
            // Triggers set meanwhile stay up and can act in the next step.
            continue;
        }
        const CompiledController::Layer& def = _compiled->layers[static_cast<size_t>(li)];
        const CompiledController::Transition* chosen = nullptr;
        // Transitions from any state go before the current state's own, and within each list the
        // first that fits wins, so the authored order is the priority.
        for (const CompiledController::Transition& t : def.anyState) {
            // Without this test, a condition that stays true would enter the same state again and
            // again.
            if (!t.def->canTransitionToSelf && t.destination == L.current.state) continue;
            if (ConditionsHold(t) && ExitReached(*t.def, li, from, to)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) {
            for (const CompiledController::Transition& t :
                 def.states[static_cast<size_t>(L.current.state)].transitions) {
                if (ConditionsHold(t) && ExitReached(*t.def, li, from, to)) {
                    chosen = &t;
                    break;
                }
            }
        }
        if (chosen && chosen->destination >= 0) {
            // Only the transition really taken uses up its triggers. They are cleared before the
            // next layer is handled, so a trigger can start a transition in one layer per step,
            // the lowest one that accepts it.
            for (int trigger : chosen->triggers) _parameters[static_cast<size_t>(trigger)].b = false;
            Take(li, chosen->destination, chosen->def->duration, chosen->def->offset);
        }
    }

    // Written every step, even when it holds still: game code may have moved an animated channel
    // meanwhile, and the clip owns it.
    if (!_poseCulled) WritePose();
}

}  // namespace engine
