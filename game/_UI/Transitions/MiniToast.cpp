/*
 * Shows a short-lived text; each load or update replaces the countdown that ends in its
 * destruction. Loads set the text and play the entry clip, while updates play a second clip from
 * its start. The damage overloads share _loadedDamage, so a damage load has to come first for
 * later updates to add to the right total.
 */
#include "game/_UI/Transitions/MiniToast.h"

#include "engine/core/TextFormat.h"

void MiniToast::SetColor(engine::ui::Color color) {
    // The shadow keeps its own colour; only its text follows.
    if (auto* label = txtValue.Get()) label->color = engine::Vec4(color.r, color.g, color.b, color.a);
}

void MiniToast::SetText(const std::string& text) {
    if (auto* label = txtValue.Get()) label->text = text;
    if (auto* shadow = txtShadow.Get()) shadow->text = text;
}

void MiniToast::Play(std::string_view clip) {
    if (auto* a = anim.Get()) a->Play(clip);
}

void MiniToast::RestartLifetime() {
    // A countdown left running would destroy the object in the middle of the new display.
    StopCoroutine(_lifetime);
    _lifetime = StartCoroutine(Lifetime());
}

void MiniToast::LoadToast(const std::string& toast) {
    SetText(toast);
    Play("ToastAnimation");
    RestartLifetime();
}

void MiniToast::LoadToast(const std::string& toast, engine::ui::Color color) {
    SetColor(color);
    LoadToast(toast);
}

void MiniToast::LoadToast(const DamagePack& damagePack, engine::ui::Color toastColor) {
    SetColor(toastColor);
    _loadedDamage = damagePack.Damage;
    SetText(engine::FormatNumber(damagePack.Damage, "0"));
    if (auto* critical = criticalObject.Get()) critical->SetActive(damagePack.IsCritical);
    // Overrides the toastColor set above.
    if (damagePack.IsCritical) {
        SetColor(kCriticalColor);
        transform().SetLocalScale(engine::Vec3(kCriticalScale));
    }
    Play("ToastAnimation");
    RestartLifetime();
}

void MiniToast::UpdateToast(const std::string& toast) {
    StopCoroutine(_lifetime);
    if (auto* a = anim.Get()) a->Rewind();
    Play("ToastUpdateAnimation");
    SetText(toast);
    RestartLifetime();
}

void MiniToast::UpdateToast(const DamagePack& damagePack) {
    StopCoroutine(_lifetime);
    _loadedDamage += damagePack.Damage;
    // Rewinding lets a quick second update replay the clip from its start.
    if (auto* a = anim.Get()) a->Rewind();
    Play("ToastUpdateAnimation");
    SetText(engine::FormatNumber(_loadedDamage, "0"));
    RestartLifetime();
}

engine::Routine MiniToast::Lifetime() {
    co_await engine::WaitForSeconds(DestroyDelay);
    // Stays 0 without an animation, so no hiding time is added after DestroyDelay.
    float hiding = 0.0f;
    if (auto* a = anim.Get()) {
        a->Play("ToastHideAnimation");
        hiding = a->ClipLength("ToastHideAnimation");
    }
    co_await engine::WaitForSeconds(hiding);
    engine::Destroy(gameObject());
}
