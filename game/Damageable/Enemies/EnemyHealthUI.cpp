/*
 * Turns health changes into a fill bar over the zombie. The bar's object and its parts are made on
 * demand, at the first hit that leaves the zombie damaged but alive, then reused and switched on
 * or off with each change.
 */
#include "game/Damageable/Enemies/EnemyHealthUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Enemies/EnemyHealth.h"

void EnemyHealthUI::Awake() {
    if (EnemyHealth* health = enemyHealth.Get())
        health->HealthChangedEvent.Add(this, &EnemyHealthUI::OnHealthChanged);
}

void EnemyHealthUI::OnDestroy() {
    if (EnemyHealth* health = enemyHealth.Get())
        health->HealthChangedEvent.Remove(this, &EnemyHealthUI::OnHealthChanged);
}

void EnemyHealthUI::OnHealthChanged(float current, float max) {
    // A maximum of 0 gives an empty bar instead of a division by zero.
    progressBar = max > 0.0f ? current / max : 0.0f;
    // A crowd of full bars would hide the crowd: a bar appears with the first damage.
    const bool shown = current > 0.0f && current < max;
    engine::GameObject* bar = content.Get();
    // The flag limits creation to one attempt, so a bar whose object has since gone is not made
    // again.
    if (!bar && shown && !_made) {
        _made = true;
        bar = &gameObject().scene().CreateObject("HealthBar", &transform());
        bar->transform().SetLocalPosition({0.0f, barHeight, 0.0f});
        content = engine::Ref<engine::GameObject>(*bar);
    }
    if (!bar) return;
    if (shown && buildBar && barKind) {
        buildBar(*bar, *barKind);
        // Cleared after use so that later hits do not build the parts a second time.
        buildBar = nullptr;
    }
    bar->SetActive(shown);
    if (auto* fill = bar->GetComponent<WorldFillBar>()) fill->SetFill(progressBar);
}
