/*
 * Keeps the chosen speed in _currentTimeScale apart from the freeze, so a speed set while frozen
 * is remembered and takes effect in UnFreezeTime(). Freezes are not counted: one UnFreezeTime()
 * ends several FreezeTime() calls.
 */
#include "game/RunFlow/GameTimeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

GameTimeManager* GameTimeManager::Instance() {
    if (!_instance)
        _instance = engine::Ref<GameTimeManager>(engine::FindFirstObjectByType<GameTimeManager>(true));
    return _instance.Get();
}

void GameTimeManager::Start() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameTimeManager::OnDestroy() {
    _instance.Reset();
}

void GameTimeManager::FreezeTime() {
    engine::Time::SetTimeScale(0.0f);
    _isFreezed = true;
}

void GameTimeManager::UnFreezeTime() {
    engine::Time::SetTimeScale(_currentTimeScale);
    _isFreezed = false;
}

void GameTimeManager::SetTime(float time) {
    _currentTimeScale = time;
    ApplyUnlessFrozen();
}

void GameTimeManager::IncreaseTime() {
    // SetTime() stores its value without limits, so the clamp also pulls such a value back between
    // kNormalSpeed and kMaxSpeed.
    _currentTimeScale = std::clamp(_currentTimeScale + kSpeedStep, kNormalSpeed, kMaxSpeed);
    ApplyUnlessFrozen();
}

void GameTimeManager::DecreaseTime() {
    _currentTimeScale = kNormalSpeed;
    ApplyUnlessFrozen();
}

void GameTimeManager::ApplyUnlessFrozen() {
    if (!_isFreezed) engine::Time::SetTimeScale(_currentTimeScale);
}
