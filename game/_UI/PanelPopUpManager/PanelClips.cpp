/*
 * Assembles play-once animation clips from tween tracks. Panel clips animate the CanvasGroup alpha
 * and, for Open and Close, the scale of the animated object itself; label clips set a path on each
 * track, so they act on a child and its TextMesh instead. PopIn and Bump go through LabelReset,
 * which undoes the fade and drift that FloatAway leaves behind.
 */
#include "game/_UI/PanelPopUpManager/PanelClips.h"

#include <vector>

#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace panel_clips {

namespace {

// Shared by Open and Close, so a panel closes to the size it opens from.
constexpr float kClosedScale = 0.92f;

// Only the label's alpha: the colour itself is chosen per number (damage, healing, critical).
engine::PropertyBinding TextMeshAlpha() {
    return {"TextMesh.alpha",
            [](engine::GameObject& target, engine::Vec4 v) {
                // The value travels in x alone; the result tells whether the target had a label to
                // write to.
                auto* label = target.GetComponent<engine::TextMesh>();
                if (label) label->color.w = v.x;
                return label != nullptr;
            },
            [](const engine::GameObject& target) {
                auto* label = target.GetComponent<engine::TextMesh>();
                return engine::Vec4(label ? label->color.w : 1.0f, 0.0f, 0.0f, 0.0f);
            }};
}

}  // namespace

engine::AnimationClipPtr Open(std::string name, float length) {
    using namespace engine::tween;
    return Clip(std::move(name), length, engine::WrapMode::Once,
                {FadeTrack(length, 0.0f, 1.0f, engine::bind::CanvasGroupAlpha()),
                 ScaleTrack(length, engine::Vec3(kClosedScale), engine::Vec3(1.0f))});
}

engine::AnimationClipPtr Close(std::string name, float length) {
    using namespace engine::tween;
    // InQuad makes the shrink start slowly: at half the length a quarter of it is done, so the
    // scale is 1 - 0.08 * 0.25 = 0.98.
    return Clip(std::move(name), length, engine::WrapMode::Once,
                {FadeTrack(length, 1.0f, 0.0f, engine::bind::CanvasGroupAlpha()),
                 ScaleTrack(length, engine::Vec3(1.0f), engine::Vec3(kClosedScale), engine::Ease::InQuad)});
}

engine::AnimationClipPtr FlashMessage(std::string name, float length) {
    // For a length of 1.6 s the edge is 0.32: alpha rises until 0.32, holds at 1 until 1.28 and is
    // back at 0 at 1.6.
    const float edge = length * 0.2f;
    engine::AnimationTrack fade{
        .target = engine::TrackTarget::Property,
        .property = engine::bind::CanvasGroupAlpha(),
        .sample = engine::Keys({{0.0f, engine::Vec4(0.0f), engine::Ease::OutQuad},
                                {edge, engine::Vec4(1.0f)},
                                {length - edge, engine::Vec4(1.0f), engine::Ease::InQuad},
                                {length, engine::Vec4(0.0f)}})};
    return engine::tween::Clip(std::move(name), length, engine::WrapMode::Once, {std::move(fade)});
}

// A label that was fading out when it got a new number shows fully again, where it started.
std::vector<engine::AnimationTrack> LabelReset(float length, const std::string& path,
                                               engine::AnimationTrack main) {
    using namespace engine::tween;
    // Start and end values are equal, so these tracks hold alpha at 1 and the offset at 0 for the
    // whole clip, whatever an interrupted FloatAway left.
    auto alpha = FadeTrack(length, 1.0f, 1.0f, TextMeshAlpha());
    alpha.path = path;
    auto place = SlideTrack(length, engine::Vec3(0.0f), engine::Vec3(0.0f));
    place.path = path;
    main.path = path;
    return {std::move(main), std::move(alpha), std::move(place)};
}

engine::AnimationClipPtr PopIn(std::string name, float length, const std::string& path) {
    auto track =
        engine::tween::ScaleTrack(length, engine::Vec3(0.0f), engine::Vec3(1.0f), engine::Ease::OutBack);
    return engine::tween::Clip(std::move(name), length, engine::WrapMode::Once,
                               LabelReset(length, path, std::move(track)));
}

engine::AnimationClipPtr Bump(std::string name, float length, const std::string& path) {
    auto track = engine::tween::PunchTrack(length, engine::Vec3(0.3f));
    return engine::tween::Clip(std::move(name), length, engine::WrapMode::Once,
                               LabelReset(length, path, std::move(track)));
}

engine::AnimationClipPtr FloatAway(std::string name, float length, const std::string& path, float rise) {
    using namespace engine::tween;
    // Alpha and position are both driven here, so LabelReset is not used. InQuad keeps the number
    // readable at first: alpha is still 0.75 at half the length.
    auto fade = FadeTrack(length, 1.0f, 0.0f, TextMeshAlpha(), engine::Ease::InQuad);
    fade.path = path;
    auto slide = SlideTrack(length, engine::Vec3(0.0f), engine::Vec3(0.0f, rise, 0.0f));
    slide.path = path;
    return Clip(std::move(name), length, engine::WrapMode::Once, {std::move(fade), std::move(slide)});
}

}  // namespace panel_clips
