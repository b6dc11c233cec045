#pragma once
// The end-of-run video: on a defeat (code 0) or a victory (code 1) a fade covers the screen, the video
// surface appears under it and plays the clip, and after the clip's length a second fade takes it away.
// Leaving from the pause panel (code 2) plays nothing. Clips play on game time.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

class EndScreenManager : public engine::Component {
  public:
    static constexpr const char* kActivateClip = "ActivateScreen";
    /// (The clip's name is spelled so in the authored animations.)
    static constexpr const char* kInactivateClip = "InsctivateScreen";

    /// The full-screen video surface's object.
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    /// Plays kActivateClip and kInactivateClip (the transition over the screen).
    engine::Ref<engine::Animation> anim;
    engine::VideoClipPtr loseVideo;
    engine::VideoClipPtr winVideo;

    /// True from the event until the screen is hidden again.
    bool isPlaying() const { return _playing; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnGameFinished(int code);
    engine::Routine PlayEndVideo(engine::VideoClipPtr clip);
    float ClipLength(const char* name);

    engine::Action<int> _listener;
    bool _registered = false;
    bool _playing = false;
};
