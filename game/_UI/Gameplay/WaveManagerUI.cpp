/*
 * Keeps the in-run wave display in step with the wave loop. Awake subscribes to the loop's three
 * events, and Start computes the share of the bar that one wave is worth and places the markers.
 * Loading a wave stores its path and subscribes to its obstacle count; Update then polls that
 * path's progress every frame. Unloading a wave undoes this, so between waves Update has no path
 * and leaves the bar alone.
 */
#include "game/_UI/Gameplay/WaveManagerUI.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

// A cached display already marked for destruction is passed over and searched for again. A failed
// search stores an empty reference, so the next call searches once more.
WaveManagerUI* WaveManagerUI::Instance() {
    if (WaveManagerUI* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<WaveManagerUI>(engine::FindFirstObjectByType<WaveManagerUI>(true));
    return _instance.Get();
}

void WaveManagerUI::Awake() {
    // Done ahead of the early return below, so the indicator starts invisible even without a wave
    // manager.
    if (engine::ui::CanvasGroup* group = pathBlockedGroup.Get()) group->alpha = 0.0f;
    if (!waveManager) waveManager = engine::Ref<WaveManager>(WaveManager::Instance());
    WaveManager* loop = waveManager.Get();
    if (!loop) {
        engine::Log::Warn("WaveManagerUI on '{}': no wave manager in the scene; the display stays still",
                          gameObject().name());
        return;
    }
    loop->WaveChangedEvent.Add(this, &WaveManagerUI::OnWaveChanged);
    loop->LoadWaveEvent.Add(this, &WaveManagerUI::OnLoadWave);
    loop->UnLoadWaveEvent.Add(this, &WaveManagerUI::OnUnLoadWave);
}

void WaveManagerUI::OnDestroy() {
    if (WaveManager* loop = waveManager.Get()) {
        loop->WaveChangedEvent.Remove(this, &WaveManagerUI::OnWaveChanged);
        loop->LoadWaveEvent.Remove(this, &WaveManagerUI::OnLoadWave);
        loop->UnLoadWaveEvent.Remove(this, &WaveManagerUI::OnUnLoadWave);
    }
    // The path subscription exists only while a wave is loaded, so it is removed separately from
    // the three made in Awake.
    if (PathData* path = _pathData.Get())
        path->obstacleChangedEvent.Remove(this, &WaveManagerUI::OnObstacleChanged);
    // Another display may have been cached meanwhile; only this one's own entry is cleared.
    if (_instance.Get() == this) _instance.Reset();
}

void WaveManagerUI::Start() {
    const WaveManager* loop = waveManager.Get();
    PlaceMarkers(loop ? loop->MaxRound() : 0);
}

void WaveManagerUI::PlaceMarkers(int waveCount) {
    // A chapter without waves has no shares to show (and 1/0 would poison the bar).
    _pathStepSize = waveCount > 0 ? 1.0f / static_cast<float>(waveCount) : 0.0f;
    engine::ui::RectTransform* bar = progressBarRect.Get();
    if (!bar) return;
    const float width = bar->rect().width;
    for (int i = 1; i <= waveCount; ++i) {
        const engine::Prefab& marker = i < waveCount ? bunkerPosition : endBunkerPosition;
        // A missing prefab skips its own markers only, so _markers can hold fewer entries than
        // there are waves.
        if (!marker) continue;
        engine::GameObject& copy = engine::Instantiate(marker, &bar->transform());
        auto& rect = engine::ui::RectTransform::Of(copy);
        // Marker i sits at the end of wave i: the bar's pivot is its middle.
        const float x = width * _pathStepSize * static_cast<float>(i) - width * bar->pivot.x;
        // Anchoring at the bar's pivot makes x an offset from that point. With width 560, pivot
        // 0.5 and 4 waves, marker 1 lands at 140 - 280 = -140 and marker 4 at 280, the right edge.
        rect.anchorMin = rect.anchorMax = bar->pivot;
        rect.anchoredPosition = engine::Vec2(x, 0.0f);
        _markers.emplace_back(copy);
    }
}

void WaveManagerUI::Update() {
    PathData* path = _pathData.Get();
    if (!path) return;
    engine::ui::Slider* bar = waveProgressBar.Get();
    if (!bar) return;
    const WaveManager* loop = waveManager.Get();
    // The label shows the value set last frame, then the bar moves on.
    // Formatted only when the value moved: the bar stands still through card menus and pauses, and a
    // fresh string is an allocation.
    engine::ui::Text* text = txtProgress.Get();
    // The empty optional forces the first write. Comparing floats exactly is enough here, because
    // the remembered value is a copy of the bar's own.
    if (text && (!_progressShown || *_progressShown != bar->value())) {
        text->text = engine::Format(progressFormat, bar->value() * 100.0f);
        _progressShown = bar->value();
    }
    const int round = loop ? loop->CurrentRound() : 0;
    // Finished waves plus the travelled part of the current one: with 4 waves, round index 1 and
    // PathProgress 0.5 this gives 0.25 + 0.125 = 0.375.
    bar->SetValue(_pathStepSize * static_cast<float>(round) + _pathStepSize * path->PathProgress);
}

void WaveManagerUI::OnWaveChanged(int current, int count) {
    engine::ui::Text* text = txtRound.Get();
    if (!text) return;
    // The index counts from 0: 1 of 4 reads as round 2, while 3 of 4 gives the final text. A
    // single-wave chapter shows the final text at once.
    text->text = current + 1 == count ? finalRound : engine::Format(roundFormat, current + 1, count);
}

void WaveManagerUI::OnLoadWave() {
    const WaveManager* loop = waveManager.Get();
    PathData* path = loop ? loop->CurrentPath() : nullptr;
    _pathData = engine::Ref<PathData>(path);
    if (path) path->obstacleChangedEvent.Add(this, &WaveManagerUI::OnObstacleChanged);
}

void WaveManagerUI::OnObstacleChanged(int count) {
    engine::Animation* anim = pathBlockedAnim.Get();
    if (!anim) return;
    // Each positive count asks for the show clip again and queues idle behind it; zero or less
    // hides the indicator.
    if (count <= 0) {
        anim->Play(kPathBlockHide);
    } else {
        anim->Play(kPathBlockShow);
        anim->PlayQueued(kPathBlockIdle);
    }
}

void WaveManagerUI::OnUnLoadWave() {
    if (PathData* path = _pathData.Get()) {
        path->obstacleChangedEvent.Remove(this, &WaveManagerUI::OnObstacleChanged);
        // The next segment starts clear and says nothing until something blocks it, so an indicator
        // still up would stay up through the whole next wave.
        const engine::ui::CanvasGroup* group = pathBlockedGroup.Get();
        // Called directly because the subscription was just removed. The alpha is tested too,
        // since the count can be zero while the indicator is still visible.
        if (path->ObstaclesInside() > 0 || (group && group->alpha > 0.0f)) OnObstacleChanged(0);
    }
    // Without a path Update returns early, so the zero written to the bar below stays until the
    // next wave loads.
    _pathData.Reset();
    if (engine::ui::Slider* bar = waveProgressBar.Get()) bar->SetValue(0.0f);
    for (const auto& indicator : _actionIndicators) {
        // Indicators destroyed earlier by other code resolve to null and are skipped.
        if (engine::GameObject* object = indicator.Get()) engine::Destroy(*object);
    }
    _actionIndicators.clear();
}

void WaveManagerUI::HoldToStart(bool getActive) {
    if (engine::GameObject* prompt = holdToStart.Get()) prompt->SetActive(getActive);
}

void WaveManagerUI::AddActionIndicator(engine::GameObject& indicator) {
    _actionIndicators.emplace_back(indicator);
}
