#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// States without a clip still take time, so exit times on them mean something.
constexpr float kEmptyStateSeconds = 1.0f;
// Entering a state sets the cursor just before its start, so events and exit times at 0 count.
constexpr float kBeforeStart = 1e-6f;
}  // namespace

std::string Animator::Owner() const {
    return fmt::format("Animator on {}", gameObject().name());
}

void Animator::Report(const std::string& message) {
    _rest.ReportOnce(fmt::format("{}: {}", Owner(), message));
}

void Animator::Awake() {
    _rest.SetOwner(Owner());
    if (_controller) SetController(_controller);
}

void Animator::OnEnable() {
    if (_wasDisabled && !keepStateOnDisable) Rebind();
    _wasDisabled = false;
}

void Animator::OnDisable() {
    _wasDisabled = true;
}

void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    if (_controller) {
        if (Result<void> valid = _controller->Validate(); !valid)
            Log::Error("{}: {}", Owner(), valid.error());
    }
    Rebind();
}

void Animator::Rebind() {
    ++_generation;
    _parameters.clear();
    _layers.clear();
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters)
        _parameters.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (size_t i = 0; i < _controller->layers.size(); ++i) {
        const AnimatorLayerDefinition& def = _controller->layers[i];
        Layer layer;
        layer.weight = i == 0 ? 1.0f : def.defaultWeight;
        const int start = def.defaultState.empty() ? 0 : def.FindState(def.defaultState);
        _layers.push_back(layer);
        if (start >= 0 && start < static_cast<int>(def.states.size()))
            Enter(_layers.back().current, start, 0.0f, static_cast<int>(i));
    }
}

// ---- Parameters ------------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) {
    if (!_controller) {
        Report("no controller");
        return nullptr;
    }
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_controller->parameters[i].name != name) continue;
        if (_parameters[i].type != type) {
            Report(fmt::format("parameter '{}' is a {}, not a {}", name, ToString(_parameters[i].type),
                               ToString(type)));
            return nullptr;
        }
        return &_parameters[i];
    }
    Report(fmt::format("no parameter '{}'", name));
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) {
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
    if (!_controller) {
        Report("no controller");
    } else {
        Report(fmt::format("no layer {} (it has {})", layer, layerCount()));
    }
    return false;
}

float Animator::GetLayerWeight(int layer) {
    if (!CheckLayer(layer)) return 0.0f;
    return layer == 0 ? 1.0f : _layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer) || layer == 0) return;
    _layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

const AnimatorStateDefinition& Animator::StateDef(int layer, int state) const {
    return _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

Animator::BlendPick Animator::PickBlend(const AnimatorStateDefinition& s) const {
    BlendPick pick;
    const auto& children = s.blendChildren;
    if (children.empty()) return pick;
    float value = 0.0f;
    if (const AnimatorParameter* def = _controller->FindParameter(s.blendParameter);
        def && def->type == AnimatorParameterType::Float)
        value = _parameters[static_cast<size_t>(def - _controller->parameters.data())].f;
    if (value <= children.front().threshold) {
        pick.a = &children.front();
        return pick;
    }
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        const AnimatorBlendChild& lo = children[i];
        const AnimatorBlendChild& hi = children[i + 1];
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

float Animator::StateLength(const AnimatorStateDefinition& s) const {
    if (s.isBlend()) {
        const BlendPick pick = PickBlend(s);
        auto length = [](const AnimatorBlendChild* c) { return c && c->clip ? c->clip->length : 0.0f; };
        const float mixed =
            length(pick.a) + (length(pick.b) - length(pick.a)) * (pick.b ? pick.towardB : 0.0f);
        return mixed > 0.0f ? mixed : kEmptyStateSeconds;
    }
    return s.clip && s.clip->length > 0.0f ? s.clip->length : kEmptyStateSeconds;
}

bool Animator::StateLoops(const AnimatorStateDefinition& s) const {
    if (s.isBlend()) {
        const BlendPick pick = PickBlend(s);
        return pick.a && pick.a->clip && pick.a->clip->isLooping();
    }
    return s.clip && s.clip->isLooping();
}

float Animator::StateSpeed(const AnimatorStateDefinition& s) {
    float multiplier = 1.0f;
    if (!s.speedParameter.empty()) {
        if (Parameter* p = FindParameter(s.speedParameter, AnimatorParameterType::Float)) multiplier = p->f;
    }
    return s.speed * multiplier;
}

float Animator::Normalized(int layer, const Playing& p) const {
    return p.time / StateLength(StateDef(layer, p.state));
}

void Animator::Enter(Playing& p, int state, float normalizedTime, int layer) {
    p.state = state;
    p.time = normalizedTime * StateLength(StateDef(layer, state));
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
    for (int l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        const int found = _controller->layers[static_cast<size_t>(l)].FindState(state);
        if (found >= 0) {
            Take(l, AnimatorTransition{
                        .destination = std::string(state), .duration = seconds, .offset = normalizedTime});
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
    if (p.state < 0) return {};
    const AnimatorStateDefinition& s = StateDef(layer, p.state);
    return {s.name, Normalized(layer, p), StateLength(s), StateSpeed(s), StateLoops(s), true};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!CheckLayer(layer)) return {};
    const Playing& p = _layers[static_cast<size_t>(layer)].next;
    if (p.state < 0) return {};
    const AnimatorStateDefinition& s = StateDef(layer, p.state);
    return {s.name, Normalized(layer, p), StateLength(s), StateSpeed(s), StateLoops(s), true};
}

bool Animator::IsInTransition(int layer) {
    return CheckLayer(layer) && _layers[static_cast<size_t>(layer)].next.state >= 0;
}

// ---- The step --------------------------------------------------------------------------------------

void Animator::Step(int layer, Playing& p, float seconds) {
    const AnimatorStateDefinition& s = StateDef(layer, p.state);
    p.time += seconds * StateSpeed(s);
    const float reached = Normalized(layer, p);
    const bool loops = StateLoops(s);
    const float to = loops ? reached : std::min(reached, 1.0f);
    if (s.clip && !s.clip->events.empty() && to > p.cursor) {
        const int first = loops ? static_cast<int>(std::floor(std::max(p.cursor, 0.0f))) : 0;
        const int last = loops ? static_cast<int>(std::floor(to)) : 0;
        const AnimationClipPtr clip = s.clip;  // handlers may swap the controller
        for (int cycle = first; cycle <= last; ++cycle) {
            for (const AnimationEvent& e : clip->events) {
                const float at = static_cast<float>(cycle) + e.normalizedTime;
                if (at <= p.cursor || at > to) continue;
                animationEvent.Invoke(e);
                if (e.callback) e.callback(gameObject());
            }
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* def = _controller->FindParameter(c.parameter);
        if (!def) return false;
        const Parameter& p = _parameters[static_cast<size_t>(def - _controller->parameters.data())];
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
    const AnimatorStateDefinition& s = StateDef(layer, _layers[static_cast<size_t>(layer)].current.state);
    const bool loops = StateLoops(s);
    if (!loops || t.exitTime >= 1.0f) return to >= t.exitTime;
    // A looping state offers the exit once per loop, as the loop passes the exit point.
    return std::floor(to - t.exitTime) > std::floor(from - t.exitTime) && to >= t.exitTime;
}

void Animator::Take(int layer, const AnimatorTransition& t) {
    const int destination = _controller->layers[static_cast<size_t>(layer)].FindState(t.destination);
    if (destination < 0) return;  // Validate reported it
    for (const AnimatorCondition& c : t.conditions) {
        if (const AnimatorParameter* def = _controller->FindParameter(c.parameter);
            def && def->type == AnimatorParameterType::Trigger)
            _parameters[static_cast<size_t>(def - _controller->parameters.data())].b = false;
    }
    Layer& L = _layers[static_cast<size_t>(layer)];
    if (t.duration <= 0.0f || L.current.state < 0) {
        L.next = {};
        Enter(L.current, destination, t.offset, layer);
        return;
    }
    Enter(L.next, destination, t.offset, layer);
    L.fadeElapsed = 0.0f;
    L.fadeDuration = t.duration;
}

void Animator::SamplePlaying(int layer, const Playing& p, AnimationPose& out) {
    const AnimatorStateDefinition& s = StateDef(layer, p.state);
    if (s.isBlend()) {
        // Both children run at the same normalised time, so their steps stay in phase.
        const BlendPick pick = PickBlend(s);
        const float normalized = Normalized(layer, p);
        auto sample = [&](const AnimatorBlendChild* c, AnimationPose& into) {
            if (!c || !c->clip) return;
            const float length = c->clip->length;
            into.SampleClip(*c->clip, WrapTime(c->clip->wrapMode, normalized * length, length), gameObject(),
                            _rest);
        };
        sample(pick.a, out);
        if (pick.b) {
            _blendScratch.Clear();
            sample(pick.b, _blendScratch);
            out.BlendToward(_blendScratch, pick.towardB, _rest, true);
        }
        return;
    }
    if (!s.clip) return;
    const float length = s.clip->length;
    out.SampleClip(*s.clip, WrapTime(s.clip->wrapMode, p.time, length), gameObject(), _rest);
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    // Event handlers may replace the controller or start over; this step then ends where it is.
    const AnimatorControllerPtr keep = _controller;
    const uint64_t generation = _generation;
    const float dt = seconds * speed;
    for (int li = 0; li < layerCount(); ++li) {
        if (_layers[static_cast<size_t>(li)].current.state < 0) continue;
        const float from = _layers[static_cast<size_t>(li)].current.cursor;
        Step(li, _layers[static_cast<size_t>(li)].current, dt);
        if (_generation != generation) return;
        Layer& L = _layers[static_cast<size_t>(li)];
        const float to = Normalized(li, L.current);
        L.current.cursor = std::max(L.current.cursor, to);
        if (L.next.state >= 0) {
            Step(li, L.next, dt);
            if (_generation != generation) return;
            L.next.cursor = std::max(L.next.cursor, Normalized(li, L.next));
            L.fadeElapsed += std::fabs(dt);
            if (L.fadeElapsed >= L.fadeDuration) {
                L.current = L.next;
                L.next = {};
            }
            continue;
        }
        const AnimatorLayerDefinition& def = _controller->layers[static_cast<size_t>(li)];
        const AnimatorTransition* chosen = nullptr;
        for (const AnimatorTransition& t : def.anyStateTransitions) {
            if (!t.canTransitionToSelf && def.FindState(t.destination) == L.current.state) continue;
            if (ConditionsHold(t) && ExitReached(t, li, from, to)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) {
            for (const AnimatorTransition& t : def.states[static_cast<size_t>(L.current.state)].transitions) {
                if (!t.hasExitTime && t.conditions.empty()) continue;  // Validate reported it
                if (ConditionsHold(t) && ExitReached(t, li, from, to)) {
                    chosen = &t;
                    break;
                }
            }
        }
        if (chosen) Take(li, *chosen);
    }

    AnimationPose& total = _total;
    AnimationPose& layerPose = _layerPose;
    AnimationPose& incoming = _incoming;
    total.Clear();
    for (int li = 0; li < layerCount(); ++li) {
        const Layer& L = _layers[static_cast<size_t>(li)];
        if (L.current.state < 0) continue;
        layerPose.Clear();
        SamplePlaying(li, L.current, layerPose);
        if (L.next.state >= 0) {
            incoming.Clear();
            SamplePlaying(li, L.next, incoming);
            const float fade =
                L.fadeDuration > 0.0f ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f) : 1.0f;
            layerPose.BlendToward(incoming, fade, _rest, true);
        }
        total.BlendToward(layerPose, li == 0 ? 1.0f : L.weight, _rest, false);
    }
    total.Apply(_rest);
}

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
