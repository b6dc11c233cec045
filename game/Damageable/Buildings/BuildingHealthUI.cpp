/*
 * Listens for health changes, sets the fill and runs one coroutine at a time that shows the bar
 * and later hides it.
 */
#include "game/Damageable/Buildings/BuildingHealthUI.h"

#include "game/Damageable/Buildings/BuildingHealth.h"
#include "game/Damageable/Buildings/WorldFillBar.h"

void BuildingHealthUI::Start() {
    if (BuildingHealth* health = buildingHealth.Get())
        health->HealthChangedEvent.Add(this, &BuildingHealthUI::OnHealthChanged);
    SetAlpha(0.0f);
}

void BuildingHealthUI::OnDestroy() {
    if (BuildingHealth* health = buildingHealth.Get())
        health->HealthChangedEvent.Remove(this, &BuildingHealthUI::OnHealthChanged);
}

void BuildingHealthUI::OnHealthChanged(float current, float maxHealth) {
    // A maximum of 0 gives an empty bar instead of a division by zero; 25 of 100 gives 0.25.
    if (WorldFillBar* bar = filler.Get()) bar->SetFill(maxHealth > 0.0f ? current / maxHealth : 0.0f);
    // Left running, the earlier routine would hide the bar before the new hit's time is up.
    if (_show && IsRunning(_show)) StopCoroutine(_show);
    _show = StartCoroutine(HealthBarShow());
}

engine::Routine BuildingHealthUI::HealthBarShow() {
    SetAlpha(1.0f);
    co_await engine::WaitForSeconds(showDuration);
    SetAlpha(0.0f);
}

void BuildingHealthUI::SetAlpha(float alpha) {
    _alpha = alpha;
    if (engine::GameObject* group = canvasGroup.Get()) group->SetActive(alpha > 0.0f);
}
