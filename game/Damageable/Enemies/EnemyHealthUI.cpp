#include "game/Damageable/Enemies/EnemyHealthUI.h"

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
    progressBar = max > 0.0f ? current / max : 0.0f;
    engine::GameObject* bar = content.Get();
    if (!bar) return;
    // A crowd of full bars would hide the crowd: a bar appears with the first damage.
    bar->SetActive(current > 0.0f && current < max);
    if (auto* fill = bar->GetComponent<WorldFillBar>()) fill->SetFill(progressBar);
}
