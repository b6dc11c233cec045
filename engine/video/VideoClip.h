#pragma once
// A full-screen sequence made in code: a background colour field over time plus timed coloured layers
// that may carry a caption. Frames are computed on demand at the clip's own resolution; captions are
// left to the renderer's text drawing. Clips are immutable once built; hold them through VideoClipPtr.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct VideoLayer {
    Vec4 colour{1.0f};
    /// Normalised rectangle (u0, v0, u1, v1), v down from the top.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float start = 0.0f;
    float end = std::numeric_limits<float>::infinity();
    /// Seconds over which it fades in after start and out before end.
    float fade = 0.0f;
    std::string text{};
    /// Caption height as a fraction of the frame height.
    float textSize = 0.08f;

    /// 0..1 visibility at `t` (fades included).
    float OpacityAt(float t) const;
};

/// A caption visible at some moment, for the renderer to draw over the frame.
struct VideoCaption {
    std::string text;
    Vec4 colour{1.0f};  // alpha includes the fade
    Vec4 rect{0.0f};
    float textSize = 0.08f;
};

struct VideoClip {
    std::string name;
    float length = 1.0f;  // seconds
    int width = 108;
    int height = 192;
    float frameRate = 30.0f;
    /// Background colour at time t and point (u, v) in [0, 1]²; none: black.
    std::function<Vec4(float t, float u, float v)> colourAt{};
    std::vector<VideoLayer> layers{};

    /// Background with the layers composited over it, at (u, v).
    Vec4 PixelAt(float t, float u, float v) const;
    std::vector<VideoCaption> CaptionsAt(float t) const;
    /// Frame number shown at `t` (frames hold for 1/frameRate seconds).
    int FrameIndexAt(float t) const;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

/// The clips the game names ("victory", "defeat" built in); games may register more.
class VideoClips {
  public:
    /// nullptr and a logged error when there is no clip of that name.
    static VideoClipPtr Get(std::string_view name);
    static void Register(VideoClipPtr clip);
    static std::vector<std::string> Names();
};

}  // namespace engine
