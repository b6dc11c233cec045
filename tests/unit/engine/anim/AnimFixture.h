#pragma once
// Small clips for the animation tests: a one-second ramp of local x, and a probe component whose float
// member tracks can drive.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"

namespace anim_test {

class Probe : public engine::Component {
  public:
    float value = 1.0f;
};

/// Local position x goes 0 → 1 over `length` seconds.
inline engine::AnimationClipPtr Ramp(std::string name, engine::WrapMode wrap, float length = 1.0f) {
    engine::AnimationTrack track{
        .target = engine::TrackTarget::LocalPosition,
        .sample = engine::Keys({{0.0f, engine::Vec4(0.0f)}, {length, engine::Vec4(1.0f, 0.0f, 0.0f, 0.0f)}})};
    return engine::tween::Clip(std::move(name), length, wrap, {std::move(track)});
}

/// Holds local position y at `y`.
inline engine::AnimationClipPtr HoldY(std::string name, float y,
                                      engine::WrapMode wrap = engine::WrapMode::Loop, float length = 1.0f) {
    engine::AnimationTrack track{.target = engine::TrackTarget::LocalPosition,
                                 .sample = [y](float) { return engine::Vec4(0.0f, y, 0.0f, 0.0f); }};
    return engine::tween::Clip(std::move(name), length, wrap, {std::move(track)});
}

}  // namespace anim_test
