/*
 * Looks for the first active root canvas among the scene's canvases and builds an overlay under
 * it: a dark translucent image, with a stretched, centred text label as its child. The overlay
 * object goes back to the caller.
 */
#include "game/_UI/Transitions/TapToResume.h"

#include "engine/ui/Ui.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/TextLabel.h"

namespace ui = engine::ui;

namespace {
// Above the loading cover and every panel: nothing may hide the reason the picture stands still.
constexpr int kOrder = 100;
constexpr int kFontSize = 72;
const ui::Color kDim{0.02f, 0.03f, 0.06f, 0.8f};
const ui::Color kText{0.95f, 0.95f, 0.92f, 1.0f};
}  // namespace

engine::GameObject* TapToResume::Show(engine::Scene& scene, const std::string& text) {
    ui::Canvas* root = nullptr;
    for (ui::Canvas* canvas : ui::EventSystem::Of(scene).canvases()) {
        if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) {
            root = canvas;
            break;
        }
    }
    // With no active root canvas nothing is built, so callers must expect null.
    if (!root) return nullptr;
    auto& overlay =
        panel_build::Overlay(scene, root->gameObject(), kObjectName, panel_build::kCoverLayer, kOrder);
    auto& dim = overlay.AddComponent<ui::Image>();
    dim.sprite = "white";
    dim.color = kDim;
    // This image is what stops touches; without it they could reach controls under the dim.
    dim.raycastTarget = true;
    auto& label = ui::CreateUiObject(scene, "TxtTapToResume", &overlay);
    ui::RectTransform::Of(label).Stretch();
    panel_build::AddText(label, text, kFontSize, kText, ui::TextAnchor::MiddleCenter, true);
    return &overlay;
}
