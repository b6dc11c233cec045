/*
 * Computes video frames from code: a clip's colour function gives the background, and its timed
 * layers are blended over it in list order. Queries take the time as an argument and store
 * nothing, so moments can be asked for in any order. Layers with text never reach the pixels; they
 * are returned as captions instead, and both kinds share the same fade calculation. Clips are
 * found by name in one table, which starts with the two built-in end clips.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

float VideoLayer::OpacityAt(float t) const {
    if (t < start || t > end) return 0.0f;
    // A layer without a fade is fully visible from start to end, and returning here avoids a
    // division by zero below.
    if (fade <= 0.0f) return 1.0f;
    const float in = (t - start) / fade;
    const float out = std::isinf(end) ? 1.0f : (end - t) / fade;
    // The smaller ramp wins, so a layer shorter than two fades never becomes fully visible: start
    // 0, end 1 and fade 1 peak at 0.5 when t is 0.5.
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

Vec4 VideoClip::PixelAt(float t, float u, float v) const {
    Vec4 c = colourAt ? colourAt(t, u, v) : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    for (const VideoLayer& layer : layers) {
        if (!layer.text.empty()) continue;  // captions are drawn by the renderer
        if (u < layer.rect.x || u > layer.rect.z || v < layer.rect.y || v > layer.rect.w) continue;
        const float a = layer.colour.w * layer.OpacityAt(t);
        if (a <= 0.0f) continue;
        // Moves the colour towards the layer's by `a`: 0.2 under a layer of 1.0 at half strength
        // becomes 0.6. Alpha keeps the larger value, so a faint layer cannot make an opaque
        // background transparent.
        c = Vec4(Vec3(c) + (Vec3(layer.colour) - Vec3(c)) * a, std::max(c.w, a));
    }
    return c;
}

std::vector<VideoCaption> VideoClip::CaptionsAt(float t) const {
    std::vector<VideoCaption> out;
    for (const VideoLayer& layer : layers) {
        if (layer.text.empty()) continue;
        const float a = layer.OpacityAt(t);
        if (a <= 0.0f) continue;
        out.push_back({layer.text, Vec4(Vec3(layer.colour), layer.colour.w * a), layer.rect, layer.textSize});
    }
    return out;
}

int VideoClip::FrameIndexAt(float t) const {
    // At 30 frames a second, t = 1.05 gives 31.5 and so frame 31. Times outside the clip are held
    // to its ends.
    return static_cast<int>(std::floor(std::clamp(t, 0.0f, length) * frameRate));
}

namespace {

constexpr float kEndClipSeconds = 3.0f;

// A warm burst spreading from the centre, gold rays and the word over it.
VideoClipPtr MakeVictory() {
    auto clip = std::make_shared<VideoClip>();
    clip->name = "victory";
    clip->length = kEndClipSeconds;
    clip->colourAt = [](float t, float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.45f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx);
        // A whole number of waves round the circle keeps the rays seamless where atan2 jumps from
        // pi to -pi.
        const float rays = 0.5f + 0.5f * std::sin(angle * 12.0f + t * 1.5f);
        // The lit disc grows with time: at t = 0.5 it reaches a radius of 0.4.
        const float glow = std::clamp(t * 0.8f - r, 0.0f, 1.0f);
        const Vec3 deep(0.10f, 0.12f, 0.30f), gold(1.0f, 0.80f, 0.25f);
        return Vec4(deep + (gold - deep) * std::clamp(glow * (0.6f + 0.4f * rays), 0.0f, 1.0f), 1.0f);
    };
    clip->layers.push_back({.colour = {0.05f, 0.05f, 0.15f, 0.6f},
                            .rect = {0.0f, 0.38f, 1.0f, 0.52f},
                            .start = 0.4f,
                            .fade = 0.3f});
    clip->layers.push_back({.colour = {1.0f, 0.95f, 0.7f, 1.0f},
                            .rect = {0.1f, 0.4f, 0.9f, 0.5f},
                            .start = 0.5f,
                            .fade = 0.3f,
                            .text = "VICTORY",
                            .textSize = 0.09f});
    return clip;
}

// Colour drains to a cold grey, a dark band closes in and the word settles.
VideoClipPtr MakeDefeat() {
    auto clip = std::make_shared<VideoClip>();
    clip->name = "defeat";
    clip->length = kEndClipSeconds;
    clip->colourAt = [](float t, float u, float v) {
        // Falls from 1 at the centre to 0 at a distance of 0.625, so the corners keep only the 0.3
        // base brightness.
        const float vignette = std::clamp(1.0f - 1.6f * std::hypot(u - 0.5f, v - 0.5f), 0.0f, 1.0f);
        const float drain = std::clamp(t / kEndClipSeconds, 0.0f, 1.0f);
        const Vec3 ember(0.45f, 0.15f, 0.10f), ash(0.18f, 0.18f, 0.22f);
        return Vec4((ember + (ash - ember) * drain) * (0.3f + 0.7f * vignette), 1.0f);
    };
    // The band starts 0.2 seconds before the word, which then appears over darkened ground.
    clip->layers.push_back({.colour = {0.0f, 0.0f, 0.0f, 0.7f},
                            .rect = {0.0f, 0.38f, 1.0f, 0.52f},
                            .start = 0.6f,
                            .fade = 0.5f});
    clip->layers.push_back({.colour = {0.85f, 0.85f, 0.9f, 1.0f},
                            .rect = {0.1f, 0.4f, 0.9f, 0.5f},
                            .start = 0.8f,
                            .fade = 0.5f,
                            .text = "DEFEAT",
                            .textSize = 0.09f});
    return clip;
}

std::map<std::string, VideoClipPtr, std::less<>>& Table() {
    // Built on the first call, so registering during static initialisation works too. The
    // transparent comparator lets find take a string_view without making a string.
    static std::map<std::string, VideoClipPtr, std::less<>> table{{"victory", MakeVictory()},
                                                                  {"defeat", MakeDefeat()}};
    return table;
}

}  // namespace

VideoClipPtr VideoClips::Get(std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    Log::Error("VideoClips: no clip '{}' (known: {})", name, fmt::join(Names(), ", "));
    return nullptr;
}

void VideoClips::Register(VideoClipPtr clip) {
    assert(clip && "VideoClips::Register: pass a clip, not nullptr");
    // A clip with a known name replaces the old one in the table, while players already holding
    // the old clip keep it alive.
    Table()[clip->name] = std::move(clip);
}

std::vector<std::string> VideoClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Table()) out.push_back(name);
    return out;
}

}  // namespace engine
