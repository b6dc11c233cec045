/*
 * Keeps a playback position over a shared clip and renders pixels only when frame() is called.
 * Each update feeds elapsed time to Advance, which moves the position and handles looping or
 * stopping at the end. frame() turns the position into a frame index and recomputes the image only
 * if that index or the clip differs from the last one rendered, so seeking and stopping need not
 * touch the image.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
uint8_t ToByte(float channel) {
    // Clamping first keeps bright values from wrapping: 1.2 becomes 255.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void VideoPlayer::SetClip(VideoClipPtr clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    _playing = false;
    _prepared = false;
    _time = 0.0;
    // Forces a render even if the new clip starts on the same index, or sits at the address of a
    // freed one.
    _renderedIndex = -1;
}

void VideoPlayer::Prepare() {
    if (!_clip) {
        Log::Error("VideoPlayer on {}: Prepare with no clip", gameObject().name());
        return;
    }
    if (_prepared) return;
    // Set before the event, so a handler that calls Play or Prepare does not raise it again.
    _prepared = true;
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::Play() {
    if (!_clip) {
        Log::Error("VideoPlayer on {}: Play with no clip", gameObject().name());
        return;
    }
    Prepare();
    // Playing a finished clip starts it over.
    if (_time >= length()) _time = 0.0;
    _playing = true;
}

void VideoPlayer::Pause() {
    _playing = false;
}

void VideoPlayer::Stop() {
    _playing = false;
    _time = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    _time = std::clamp(seconds, 0.0, length());
}

void VideoPlayer::Advance(double seconds) {
    if (!_playing || !_clip) return;
    _time += seconds * playbackSpeed;
    const double end = length();
    if (_time < end) return;
    if (isLooping && end > 0.0) {
        // Keeps the overshoot so loops do not drift: 3.1 seconds into a 3-second clip becomes 0.1.
        _time = std::fmod(_time, end);
    } else {
        _time = end;
        _playing = false;
    }
    // Raised last, so a handler sees the final state and can restart or change the clip without
    // being overwritten.
    loopPointReached.Invoke(*this);
}

const VideoFrame& VideoPlayer::frame() {
    if (!_clip) return _frame;
    const int index = frameIndex();
    if (index == _renderedIndex && _renderedClip == _clip.get()) return _frame;
    const VideoClip& c = *_clip;
    // Every pixel of one frame shows the same moment: the start of its frame slot.
    const float t = c.frameRate > 0.0f ? static_cast<float>(index) / c.frameRate : static_cast<float>(_time);
    _frame.width = c.width;
    _frame.height = c.height;
    _frame.rgba.resize(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
    size_t at = 0;
    for (int y = 0; y < c.height; ++y) {
        // Samples at pixel centres, so v stays strictly between 0 and 1.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.height);
        for (int x = 0; x < c.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.width);
            const Vec4 p = c.PixelAt(t, u, v);
            _frame.rgba[at++] = ToByte(p.x);
            _frame.rgba[at++] = ToByte(p.y);
            _frame.rgba[at++] = ToByte(p.z);
            _frame.rgba[at++] = ToByte(p.w);
        }
    }
    ++_frame.version;
    _renderedIndex = index;
    _renderedClip = _clip.get();
    return _frame;
}

std::vector<VideoCaption> VideoPlayer::captions() const {
    // Uses the exact time, not the frame's start, so caption fades can move between frames.
    return _clip ? _clip->CaptionsAt(static_cast<float>(_time)) : std::vector<VideoCaption>{};
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void VideoPlayer::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
