#pragma once
// The circular level-progress ring: the current and next level numbers and a radial fill easing
// towards its target. The first one made is the instance; later ones remove their own object.
#include "engine/core/Core.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelProgress_Circle : public engine::Component {
  public:
    /// Share of the remaining way the fill covers each frame.
    static constexpr float kFillStep = 0.1f;

    bool isTestNum = false;
    int testLevel = 1;
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Text> num1_text;
    engine::Ref<engine::ui::Text> num2_text;
    engine::Vec4 defaultColor{1.0f};
    float moveSpeed = 0.1f;
    float perc_virtual = 0.0f;

    static LevelProgress_Circle* instance();

    /// Shows `levelNum` (or testLevel when isTestNum) and the next one, with an empty ring.
    void RefreshAll(int levelNum, engine::Vec4 fillColor);
    void RefreshAll(int levelNum) { RefreshAll(levelNum, defaultColor); }
    /// The fill the ring eases towards, 0..1.
    void Fill_Change(float perc) { perc_virtual = perc; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
