#pragma once
// The named procedural clips the shared panels play. A panel's "ShowPanel" fades its CanvasGroup in and
// grows it to full size; "HidePanel" does the reverse. Lengths are authored (PanelSettings).
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MathTypes.h"

namespace panel_clips {

/// Fades the CanvasGroup on the animated object from 0 to 1 and scales it from 0.92 to 1.
engine::AnimationClipPtr Open(std::string name, float length);
/// Fades the CanvasGroup on the animated object from 1 to 0 and scales it from 1 to 0.92.
engine::AnimationClipPtr Close(std::string name, float length);
/// Fades in over the first fifth, holds, fades out over the last fifth (a message that shows and goes).
engine::AnimationClipPtr FlashMessage(std::string name, float length);
/// Pops the child `path` from nothing to full size.
engine::AnimationClipPtr PopIn(std::string name, float length, const std::string& path);
/// A scale kick of the child `path` that settles back on its size.
engine::AnimationClipPtr Bump(std::string name, float length, const std::string& path);
/// Fades the world label of the child `path` out while it drifts up by `rise`.
engine::AnimationClipPtr FloatAway(std::string name, float length, const std::string& path, float rise);

}  // namespace panel_clips
