#include "game/_UI/TouchControl/TouchInputUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void TouchInputUI::Start() {
    if (engine::GameObject* root = content.Get()) root->SetActive(false);
}

void TouchInputUI::OnShow() {
    StartCoroutine(Follow());
}

void TouchInputUI::OnHide() {
    if (engine::GameObject* red = aimRed.Get()) red->SetActive(true);
    StartCoroutine(HideLater());
}

engine::Routine TouchInputUI::Follow() {
    if (engine::GameObject* red = aimRed.Get()) red->SetActive(false);
    if (engine::GameObject* root = content.Get()) root->SetActive(true);
    while (true) {
        const engine::Camera* camera = engine::Camera::main();
        engine::GameObject* marker = aim.Get();
        if (camera && marker && touchInput) {
            // Anchored at the aim point's share of the screen, so it lands there at any canvas size.
            const float width = static_cast<float>(camera->pixelWidth());
            const float height = static_cast<float>(camera->pixelHeight());
            auto& rect = engine::ui::RectTransform::Of(*marker);
            rect.anchorMin = rect.anchorMax = {touchInput->currentPosition.x / width,
                                               touchInput->currentPosition.y / height};
            rect.anchoredPosition = {0.0f, 0.0f};
        }
        co_await engine::NextFrame();
    }
}

engine::Routine TouchInputUI::HideLater() {
    co_await engine::WaitForSeconds(kHideDelay);
    if (engine::GameObject* root = content.Get()) root->SetActive(false);
    // Ends the following as well: the marker stays where it was hidden.
    StopAllCoroutines();
}
