/*
 * Makes animation clips from formulas instead of stored keys. The track builders return a sampler
 * that maps seconds to a Vec4, most of them through Between, together with the target it drives
 * and whether it adds to the rest value. The named clip builders wrap one such track by way of
 * Single, and Clip assembles the finished object for them and for composites.
 */
#include "engine/anim/Tweens.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Captures by value, since the sampler outlives this call. With length 2, a time of 0.5 s gives t
// = 0.25 before easing. A length of zero or less gives t = 1, the end of the ease, and avoids a
// division by zero. t is not clamped here.
std::function<Vec4(float)> Between(float length, Vec4 from, Vec4 to, Ease ease) {
    return [=](float seconds) {
        const float t = length > 0.0f ? seconds / length : 1.0f;
        return from + (to - from) * ApplyEase(ease, t);
    };
}

AnimationClipPtr Single(std::string name, float length, WrapMode wrap, AnimationTrack track) {
    return Clip(std::move(name), length, wrap, {std::move(track)});
}

}  // namespace

// The value travels in x, the component that bind::Float writes to its member.
AnimationTrack FadeTrack(float length, float from, float to, PropertyBinding alpha, Ease ease) {
    return {.target = TrackTarget::Property,
            .property = std::move(alpha),
            .sample = Between(length, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0), ease)};
}

// Not additive, unlike the slide and the punch: from and to are scales in their own right, not
// offsets.
AnimationTrack ScaleTrack(float length, Vec3 from, Vec3 to, Ease ease) {
    return {.target = TrackTarget::LocalScale, .sample = Between(length, Vec4(from, 0), Vec4(to, 0), ease)};
}

AnimationTrack SlideTrack(float length, Vec3 fromOffset, Vec3 toOffset, Ease ease) {
    return {.target = TrackTarget::LocalPosition,
            .sample = Between(length, Vec4(fromOffset, 0), Vec4(toOffset, 0), ease),
            .additive = true};
}

AnimationTrack ColourTrack(float length, Vec4 from, Vec4 to, PropertyBinding colour, Ease ease) {
    return {.target = TrackTarget::Property,
            .property = std::move(colour),
            .sample = Between(length, from, to, ease)};
}

AnimationTrack BobTrack(float length, Vec3 amplitude, float cycles) {
    return {.target = TrackTarget::LocalPosition,
            .sample =
                [=](float seconds) {
                    // A clip without length stays at t = 0, where the sine is zero and the part
                    // rests.
                    const float t = length > 0.0f ? seconds / length : 0.0f;
                    // With length 2 and one cycle, 0.5 s gives t = 0.25 and sin(pi/2) = 1, the
                    // full amplitude. A whole number of cycles ends where it began, so a loop
                    // shows no jump.
                    return Vec4(amplitude * std::sin(kTwoPi * cycles * t), 0.0f);
                },
            .additive = true};
}

// Linear easing keeps the turning speed constant. A looped spin joins up without a jump when the
// degrees are whole turns, such as 360.
AnimationTrack SpinTrack(float length, Vec3 degrees) {
    return {.target = TrackTarget::LocalEulerAngles,
            .sample = Between(length, Vec4(0.0f), Vec4(degrees, 0.0f), Ease::Linear),
            .additive = true};
}

AnimationTrack PunchTrack(float length, Vec3 amount, int vibrato) {
    return {.target = TrackTarget::LocalScale,
            .sample =
                [=](float seconds) {
                    // Without the clamp, a time past the length would make 1 - t negative and the
                    // swing would grow again.
                    const float t = length > 0.0f ? std::clamp(seconds / length, 0.0f, 1.0f) : 1.0f;
                    // A damped sine: full kick at the start, settled exactly at the end.
                    const float swing =
                        std::sin(std::numbers::pi_v<float> * (2.0f * vibrato + 1.0f) * t * 0.5f);
                    // With vibrato 2, t = 0.2 gives sin(pi/2) * 0.8 = 0.8 of the amount and t =
                    // 0.6 gives sin(3pi/2) * 0.4 = -0.4. At t = 1 the sine is not zero; the factor
                    // 1 - t is what brings the offset to nothing.
                    return Vec4(amount * swing * (1.0f - t), 0.0f);
                },
            .additive = true};
}

AnimationClipPtr Fade(std::string name, float length, float from, float to, PropertyBinding alpha) {
    return Single(std::move(name), length, WrapMode::Once, FadeTrack(length, from, to, std::move(alpha)));
}
AnimationClipPtr Scale(std::string name, float length, Vec3 from, Vec3 to) {
    return Single(std::move(name), length, WrapMode::Once, ScaleTrack(length, from, to));
}
AnimationClipPtr Slide(std::string name, float length, Vec3 fromOffset, Vec3 toOffset) {
    return Single(std::move(name), length, WrapMode::Once, SlideTrack(length, fromOffset, toOffset));
}
AnimationClipPtr Colour(std::string name, float length, Vec4 from, Vec4 to, PropertyBinding colour) {
    return Single(std::move(name), length, WrapMode::Once, ColourTrack(length, from, to, std::move(colour)));
}
// Leaves `cycles` at its default of 1, so one loop of the clip is one full swing.
AnimationClipPtr Bob(std::string name, float length, Vec3 amplitude) {
    return Single(std::move(name), length, WrapMode::Loop, BobTrack(length, amplitude));
}
AnimationClipPtr Spin(std::string name, float length, Vec3 degrees) {
    return Single(std::move(name), length, WrapMode::Loop, SpinTrack(length, degrees));
}
AnimationClipPtr Punch(std::string name, float length, Vec3 amount) {
    return Single(std::move(name), length, WrapMode::Once, PunchTrack(length, amount));
}

// Samplers keep the length they were built with, apart from the clip's own, so a composite whose
// tracks should end with the clip needs the same length in both places.
AnimationClipPtr Clip(std::string name, float length, WrapMode wrap, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    clip->tracks = std::move(tracks);
    return clip;
}

}  // namespace engine::tween
