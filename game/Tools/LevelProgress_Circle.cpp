/*
 * Keeps a single progress ring registered and eases its fill towards perc_virtual every frame.
 * RefreshAll writes the level numbers and empties the ring; Fill_Change then sets a new target.
 */
#include "game/Tools/LevelProgress_Circle.h"

#include <string>

namespace {
engine::Ref<LevelProgress_Circle> g_instance;
}  // namespace

LevelProgress_Circle* LevelProgress_Circle::instance() {
    return g_instance.Get();
}

void LevelProgress_Circle::Awake() {
    if (g_instance && g_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void LevelProgress_Circle::OnDestroy() {
    // A duplicate removed by Awake also ends up here and must not unregister the real instance.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void LevelProgress_Circle::RefreshAll(int levelNum, engine::Vec4 /*fillColor: the ring keeps its colour*/) {
    const int n = isTestNum ? testLevel : levelNum;
    if (auto* t = num1_text.Get()) t->text = std::to_string(n);
    if (auto* t = num2_text.Get()) t->text = std::to_string(n + 1);
    if (auto* image = fillImage.Get()) image->fillAmount = 0.0f;
    // The target is zeroed too, or Update would ease the ring back to its old fill.
    perc_virtual = 0.0f;
}

void LevelProgress_Circle::Update() {
    if (auto* image = fillImage.Get()) image->fillAmount += (perc_virtual - image->fillAmount) * kFillStep;
}
