#pragma once
// A floating number or word in the world (damage and healing over the car and the zombies). It hides
// and destroys its own object DestroyDelay seconds after the last load or update; holders keep a Ref
// and make a new one when it reads empty. Updates add up: hits of 1 and 2 read 1, then 3.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Color.h"
#include "game/Damageable/DamagePack.h"

class MiniToast : public engine::Component {
  public:
    /// Scale of a critical hit's number, on every axis.
    static constexpr float kCriticalScale = 1.25f;
    static constexpr engine::ui::Color kCriticalColor{1.0f, 0.0f, 0.0f, 1.0f};

    /// Shown only for critical hits.
    engine::Ref<engine::GameObject> criticalObject;
    engine::Ref<engine::TextMesh> txtValue;
    /// A dark copy of the number just behind it, so it reads on grey asphalt and white lines alike.
    engine::Ref<engine::TextMesh> txtShadow;
    engine::Ref<engine::Animation> anim;
    /// Seconds (game time) the toast stays before it hides.
    float DestroyDelay = 0.5f;

    void LoadToast(const std::string& toast);
    void LoadToast(const std::string& toast, engine::ui::Color color);
    /// Starts a running damage total at the pack's Damage.
    void LoadToast(const DamagePack& damagePack, engine::ui::Color toastColor);
    /// Replaces the text and shows the toast for another DestroyDelay.
    void UpdateToast(const std::string& toast);
    /// Adds the pack's Damage to the running total and shows the toast for another DestroyDelay.
    void UpdateToast(const DamagePack& damagePack);

    float loadedDamage() const { return _loadedDamage; }

  private:
    void SetColor(engine::ui::Color color);
    void SetText(const std::string& text);
    void Play(std::string_view clip);
    void RestartLifetime();
    engine::Routine Lifetime();

    float _loadedDamage = 0.0f;
    engine::RoutineHandle _lifetime;
};
