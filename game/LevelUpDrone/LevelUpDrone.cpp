/*
 * Passes calls from the weapons on as events: TakeDamage and DestroyDamageable change no health
 * themselves, and the drone's other components react to what is raised. They share the active flag
 * held here.
 */
#include "game/LevelUpDrone/LevelUpDrone.h"

#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"

bool LevelUpDrone::IsPreviewd() {
    return Fernwick::BoolPrefs::GetBool(kPreviewedKey, false);
}

void LevelUpDrone::SetIsPreviewd(bool value) {
    Fernwick::BoolPrefs::SetBool(kPreviewedKey, value);
}

const std::string& LevelUpDrone::DamageableType() const {
    static const DamageableTypeHolder defaults;
    // The fallback is static because a reference to one of its members is returned and must
    // outlive the call.
    return (typeHolder ? *typeHolder : defaults).levelDrone;
}

void LevelUpDrone::Start() {
    if (IsPreviewd()) return;
    SetIsPreviewd(true);
    if (MiniTutorialPanel* panel = MiniTutorialPanel::Instance()) panel->ShowTuutPanel();
}

void LevelUpDrone::TakeDamage(DamagePack& damage) {
    TakeDamageEvent.Invoke(damage);
}

void LevelUpDrone::DestroyDamageable() {
    _isActive = false;
    DamageableDestroyedEvent.Invoke(this);
}
