#pragma once
// Plays a VideoClip on an object: Prepare, Play, Pause, Stop, time, length, and loopPointReached when
// the end is reached (each loop, or once at the end). The current frame is a CPU RGBA image computed
// when asked for, with a version that grows whenever its pixels change, so a renderer re-uploads only
// then; headless runs never pay for pixels. Driven by game time unless useUnscaledTime.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/video/VideoClip.h"

namespace engine {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes, rows top first
    uint64_t version = 0;
};

class VideoPlayer : public Component {
  public:
    bool playOnAwake = false;
    bool isLooping = false;
    bool useUnscaledTime = false;
    float playbackSpeed = 1.0f;
    Event<VideoPlayer&> prepareCompleted;
    /// Raised when playback reaches the end of the clip (every loop when looping).
    Event<VideoPlayer&> loopPointReached;

    const VideoClipPtr& clip() const { return _clip; }
    /// A different clip stops playback and needs preparing again.
    void SetClip(VideoClipPtr clip);

    /// Makes the first frame ready and raises prepareCompleted. Logs an error without a clip.
    void Prepare();
    bool isPrepared() const { return _prepared; }
    /// Plays from the current time (preparing first when needed).
    void Play();
    void Pause();
    /// Back to the start, not playing.
    void Stop();
    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _prepared && !_playing && _time > 0.0; }

    double time() const { return _time; }
    void SetTime(double seconds);
    /// Seconds of the clip (0 without one).
    double length() const { return _clip ? _clip->length : 0.0; }
    int frameIndex() const { return _clip ? _clip->FrameIndexAt(static_cast<float>(_time)) : 0; }

    /// The frame at the current time; valid until the next call that changes time or clip.
    const VideoFrame& frame();
    /// Captions over the current frame.
    std::vector<VideoCaption> captions() const;

    /// Advances by `seconds`. Update calls it with the frame's time.
    void Advance(double seconds);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    VideoClipPtr _clip;
    double _time = 0.0;
    bool _prepared = false;
    bool _playing = false;
    VideoFrame _frame;
    int _renderedIndex = -1;
    const VideoClip* _renderedClip = nullptr;
};

}  // namespace engine
