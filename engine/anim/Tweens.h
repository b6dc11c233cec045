#pragma once
// The procedural clips the game's panels, pickups and props use: fades, scales, slides, colour changes,
// bobbing, spinning and punches. Track builders compose into one clip (a panel's show = fade + scale);
// clip builders wrap a single track.
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine::tween {

AnimationTrack FadeTrack(float length, float from, float to, PropertyBinding alpha,
                         Ease ease = Ease::InOutQuad);
AnimationTrack ScaleTrack(float length, Vec3 from, Vec3 to, Ease ease = Ease::OutQuad);
/// Local position offset from the rest position.
AnimationTrack SlideTrack(float length, Vec3 fromOffset, Vec3 toOffset, Ease ease = Ease::OutQuad);
AnimationTrack ColourTrack(float length, Vec4 from, Vec4 to, PropertyBinding colour,
                           Ease ease = Ease::Linear);
/// Up and down around the rest position, `cycles` times over the length.
AnimationTrack BobTrack(float length, Vec3 amplitude, float cycles = 1.0f);
/// Turns by `degrees` (Euler, added to the rest rotation) over the length.
AnimationTrack SpinTrack(float length, Vec3 degrees);
/// Scale kick of `amount` that swings back and settles on the rest scale.
AnimationTrack PunchTrack(float length, Vec3 amount, int vibrato = 2);

AnimationClipPtr Fade(std::string name, float length, float from, float to, PropertyBinding alpha);
AnimationClipPtr Scale(std::string name, float length, Vec3 from, Vec3 to);
AnimationClipPtr Slide(std::string name, float length, Vec3 fromOffset, Vec3 toOffset);
AnimationClipPtr Colour(std::string name, float length, Vec4 from, Vec4 to, PropertyBinding colour);
AnimationClipPtr Bob(std::string name, float length, Vec3 amplitude);
AnimationClipPtr Spin(std::string name, float length, Vec3 degrees);
AnimationClipPtr Punch(std::string name, float length, Vec3 amount);
/// A clip of the given tracks (the common case of a composite tween).
AnimationClipPtr Clip(std::string name, float length, WrapMode wrap, std::vector<AnimationTrack> tracks);

}  // namespace engine::tween
