/*
 * Keeps a health bar in step with one RunnerHealth through two events, one for health and one for
 * armour. Start subscribes and then calls both handlers once by hand, so the bar is right before
 * the first event; OnDestroy takes the same two subscriptions off. Widget references are tested
 * before use, so a bar with parts left unset still updates the rest.
 */
#include "game/Damageable/Car/RunnerHealthBarUI.h"

#include "engine/core/TextFormat.h"
#include "game/Damageable/Car/RunnerHealth.h"

void RunnerHealthBarUI::Start() {
    RunnerHealth* health = runnerHealth.Get();
    if (!health) return;
    health->OnHealthChanged.Add(this, &RunnerHealthBarUI::OnHealthChanged);
    health->ShieldChangedEvent.Add(this, &RunnerHealthBarUI::OnShieldChanged);
    OnHealthChanged(health->CurrentHealth(), health->MaxHealth());
    OnShieldChanged(health->CurrentArmor());
}

void RunnerHealthBarUI::OnDestroy() {
    if (RunnerHealth* health = runnerHealth.Get()) {
        health->OnHealthChanged.Remove(this, &RunnerHealthBarUI::OnHealthChanged);
        health->ShieldChangedEvent.Remove(this, &RunnerHealthBarUI::OnShieldChanged);
    }
}

void RunnerHealthBarUI::Play(const char* clip) {
    if (engine::Animation* a = healthAnim.Get()) a->Play(clip);
}

void RunnerHealthBarUI::OnHealthChanged(float current, float max) {
    // A maximum of 0 (no health authored) reads as empty rather than dividing by zero.
    const float ratio = max > 0.0f ? current / max : 0.0f;
    if (engine::ui::Image* graphic = healthBarGraphic.Get()) {
        const engine::Vec4 c = healthBarColors.Evaluate(ratio);
        graphic->color = engine::ui::Color(c.x, c.y, c.z, c.w);
    }
    if (engine::ui::Image* bar = healthBar.Get()) bar->fillAmount = ratio;
    if (engine::ui::Text* text = txtValue.Get()) text->text = engine::Format("{0:0}/{1:0}", current, max);
    // _isLow makes a clip play on the crossing and not on every event: with a maximum of 200,
    // falling from 70 to 50 plays kLowClip, and a further fall to 40 plays nothing.
    if (ratio <= kLowRatio && !_isLow) {
        _isLow = true;
        Play(kLowClip);
    } else if (ratio > kLowRatio && _isLow) {
        _isLow = false;
        Play(kHighClip);
    }
}

void RunnerHealthBarUI::OnShieldChanged(float armour) {
    if (engine::GameObject* content = shieldContent.Get()) content->SetActive(armour > 0.0f);
    if (engine::ui::Text* text = txtShieldValue.Get()) text->text = engine::FormatNumber(armour, "0");
}
