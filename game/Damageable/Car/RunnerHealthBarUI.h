#pragma once
// The bar display of the vehicle's health: a filled bar coloured along a gradient by the health ratio,
// "current/max" as whole numbers, a low-health animation when the ratio falls to kLowRatio or below
// (and its recovery animation when it climbs back), and the armour's number while there is armour.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/FxCurves.h"

class RunnerHealth;

class RunnerHealthBarUI : public engine::Component {
  public:
    static constexpr float kLowRatio = 0.3f;
    static constexpr const char* kLowClip = "LowHealthAnimation";
    static constexpr const char* kHighClip = "HighHealthAnimation";

    engine::Ref<RunnerHealth> runnerHealth;
    /// Shown while armour > 0.
    engine::Ref<engine::GameObject> shieldContent;
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::ui::Text> txtShieldValue;
    /// Its fill amount is the health ratio.
    engine::Ref<engine::ui::Image> healthBar;
    /// Coloured by healthBarColors at the health ratio.
    engine::Ref<engine::ui::Image> healthBarGraphic;
    engine::Ref<engine::Animation> healthAnim;
    Tools::ColorGradient healthBarColors;

    bool isLow() const { return _isLow; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnHealthChanged(float current, float max);
    void OnShieldChanged(float armour);
    void Play(const char* clip);

    bool _isLow = false;
};
