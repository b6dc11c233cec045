/*
 * A finished run starts one coroutine that alternates the two transition animations with the video
 * and paces itself by clip lengths alone, with no completion callback. Start stores the bound
 * action because OnDestroy must remove that same action from an event asset that outlives the
 * scene. A reference that is not set skips its step and the sequence goes on.
 */
#include "game/EndScreen/EndScreenManager.h"

#include "game/Fernwick/Events/GameFinishedEvent.h"

void EndScreenManager::Start() {
    _listener = engine::Action<int>::Bind(this, &EndScreenManager::OnGameFinished);
    Fernwick::GameFinishedEvent::Register(_listener);
    _registered = true;
    if (auto* surface = screen.Get()) surface->SetActive(false);
    if (auto* player = videoPlayer.Get(); player && player->clip()) player->Prepare();
}

void EndScreenManager::OnDestroy() {
    // A component destroyed before its Start ran has nothing to remove.
    if (_registered && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(_listener);
    }
    _registered = false;
}

void EndScreenManager::OnGameFinished(int code) {
    if (code != 0 && code != 1) return;
    engine::VideoClipPtr clip = code == 1 ? winVideo : loseVideo;
    StartCoroutine(PlayEndVideo(std::move(clip)));
}

float EndScreenManager::ClipLength(const char* name) {
    auto* player = anim.Get();
    return player ? player->ClipLength(name) : 0.0f;
}

engine::Routine EndScreenManager::PlayEndVideo(engine::VideoClipPtr clip) {
    _playing = true;
    if (auto* player = anim.Get()) player->Play(kActivateClip);
    // The surface is switched on only after the transition has run its full length, so its
    // appearance stays hidden.
    co_await engine::WaitForSeconds(ClipLength(kActivateClip));

    if (auto* surface = screen.Get()) surface->SetActive(true);
    float videoSeconds = 0.0f;
    if (auto* player = videoPlayer.Get()) {
        // With no win or lose clip set, the player keeps the clip it already has.
        if (clip) player->SetClip(clip);
        player->Play();
        // Read after SetClip so that it measures the new clip; without a player it stays 0 and the
        // closing transition follows at once.
        videoSeconds = static_cast<float>(player->length());
    }
    // Runs while the video is already playing, so the wait below counts from the video's start.
    if (auto* player = anim.Get()) player->Play(kInactivateClip);
    co_await engine::WaitForSeconds(videoSeconds);

    if (auto* player = anim.Get()) player->Play(kActivateClip);
    co_await engine::WaitForSeconds(ClipLength(kActivateClip));

    if (auto* surface = screen.Get()) surface->SetActive(false);
    if (auto* player = anim.Get()) player->Play(kInactivateClip);
    _playing = false;
}
