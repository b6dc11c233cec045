/*
 * Resolves an authored controller into tables of indices. Build walks layers, states and
 * transitions in authored order, while a Builder looks up names and gathers the object paths and
 * channels the clips write into two tables that the whole result shares. A name that does not
 * resolve becomes -1 instead of stopping the build, and the text from Validate is kept beside the
 * tables. The result points into the controller rather than copying its clips, transitions and
 * bindings.
 */
#include "engine/anim/CompiledController.h"

namespace engine {

namespace {

// The subtraction relies on FindParameter returning an element of c.parameters itself: a pointer
// to the third one gives 2.
int ParameterIndex(const AnimatorController& c, std::string_view name) {
    const AnimatorParameter* p = c.FindParameter(name);
    return p ? static_cast<int>(p - c.parameters.data()) : -1;
}

// A parameter of another type counts as absent, so a result of 0 or more is the index of a Float.
int FloatParameterIndex(const AnimatorController& c, std::string_view name) {
    const int i = ParameterIndex(c, name);
    return i >= 0 && c.parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Float ? i : -1;
}

class Builder {
  public:
    explicit Builder(const AnimatorController& controller, CompiledController& out)
        : _c(controller), _out(out) {}

    CompiledController::Transition Transition(const AnimatorLayerDefinition& layer,
                                              const AnimatorTransition& t) const {
        CompiledController::Transition out;
        out.def = &t;
        out.destination = layer.FindState(t.destination);
        for (const AnimatorCondition& c : t.conditions) {
            const int p = ParameterIndex(_c, c.parameter);
            // An unknown parameter stays in the list as -1; dropping the condition would make the
            // transition easier to take.
            out.conditions.push_back({c.mode, p, c.threshold});
            if (p >= 0 && _c.parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
                out.triggers.push_back(p);
        }
        return out;
    }

    // The channel list runs parallel to clip->tracks, entry i for track i, which is why a track
    // without a sampler adds -1 instead of being skipped.
    CompiledController::Clip Clip(const AnimationClipPtr& clip) {
        CompiledController::Clip out;
        out.clip = clip.get();
        if (!clip) return out;
        for (const AnimationTrack& track : clip->tracks)
            out.channels.push_back(track.sample ? Channel(track) : -1);
        return out;
    }

  private:
    int Path(const std::string& path) {
        for (size_t i = 0; i < _out.paths.size(); ++i)
            if (_out.paths[i] == path) return static_cast<int>(i);
        _out.paths.push_back(path);
        return static_cast<int>(_out.paths.size() - 1);
    }

    // Tracks share a channel when path and target agree and, for properties, the name too. The
    // kind is tested before the name because `property` is null for the other targets.
    int Channel(const AnimationTrack& track) {
        const int path = Path(track.path);
        for (size_t i = 0; i < _out.channels.size(); ++i) {
            const CompiledController::Channel& ch = _out.channels[i];
            if (ch.path != path || ch.kind != track.target) continue;
            if (ch.kind != TrackTarget::Property || ch.property->name == track.property.name)
                return static_cast<int>(i);
        }
        _out.channels.push_back(
            {path, track.target, track.target == TrackTarget::Property ? &track.property : nullptr});
        return static_cast<int>(_out.channels.size() - 1);
    }

    const AnimatorController& _c;
    CompiledController& _out;
};

}  // namespace

std::shared_ptr<const CompiledController> CompiledController::Build(const AnimatorController& controller) {
    auto out = std::make_shared<CompiledController>();
    if (Result<void> valid = controller.Validate(); !valid) out->problems = valid.error();
    Builder build(controller, *out);
    for (const AnimatorLayerDefinition& layerDef : controller.layers) {
        Layer layer;
        for (const AnimatorStateDefinition& s : layerDef.states) {
            State state;
            state.speedParameter =
                s.speedParameter.empty() ? -1 : FloatParameterIndex(controller, s.speedParameter);
            state.blend = s.isBlend();
            // `blend` stays true when this lookup fails, so the flag alone does not promise a
            // usable index.
            state.blendParameter = state.blend ? FloatParameterIndex(controller, s.blendParameter) : -1;
            state.clip = build.Clip(s.clip);
            for (const AnimatorBlendChild& child : s.blendChildren)
                state.children.push_back({child.threshold, build.Clip(child.clip)});
            for (const AnimatorTransition& t : s.transitions) {
                // Neither conditions nor an exit time: an authoring error Validate reported; never taken.
                if (!t.hasExitTime && t.conditions.empty()) continue;
                // After a skip the later transitions move down, so a position here can differ from
                // the authored one; `def` leads back to the definition.
                state.transitions.push_back(build.Transition(layerDef, t));
            }
            layer.states.push_back(std::move(state));
        }
        for (const AnimatorTransition& t : layerDef.anyStateTransitions)
            layer.anyState.push_back(build.Transition(layerDef, t));
        out->layers.push_back(std::move(layer));
    }
    return out;
}

}  // namespace engine
