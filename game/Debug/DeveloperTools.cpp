/*
 * Builds the developer buttons in code: a shared function makes the rectangle, image, button and
 * label, and each tool then adds its own component and click handler to the returned object.
 */
#include "game/Debug/DeveloperTools.h"

#include "engine/ui/Ui.h"
#include "game/Debug/FreeSkill.h"

namespace ui = engine::ui;

namespace {
// Canvas units on the 1080x1920 reference; a thumb-sized target that stays out of the play area.
constexpr float kWidth = 300.0f;
constexpr float kHeight = 110.0f;
constexpr float kMargin = 40.0f;
}  // namespace

engine::GameObject& BuildDeveloperButton(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                                         const char* label, float fromTop) {
    auto& object = ui::CreateUiObject(scene, name, &canvas);
    auto& rect = ui::RectTransform::Of(object);
    // Anchors and pivot all sit in the canvas's top left corner, where y points up, hence the
    // minus sign below. With fromTop at 260 the button covers 260 to 370 units below the top edge
    // and 40 to 340 from the left.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = {kMargin, -fromTop};
    rect.sizeDelta = {kWidth, kHeight};
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = "roundedRect";
    image.type = ui::Image::Type::Sliced;
    image.color = ui::Color(0.55f, 0.1f, 0.6f, 0.9f);
    object.AddComponent<ui::Button>();
    auto& textObject = ui::CreateUiObject(scene, "Text", &object);
    ui::RectTransform::Of(textObject).Stretch();
    auto& text = textObject.AddComponent<ui::Text>();
    text.text = label;
    text.fontSize = 40;
    text.fontStyle = ui::Text::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleCenter;
    // The label takes no presses itself, leaving them to the button's image behind it.
    text.raycastTarget = false;
    return object;
}

FreeSkill& BuildFreeSkillButton(engine::Scene& scene, engine::GameObject& canvas) {
    auto& object = BuildDeveloperButton(scene, canvas, kFreeSkillButtonName, "DEV: LEVEL UP", 260.0f);
    auto& tool = object.AddComponent<FreeSkill>();
    // The handler holds a weak reference, so a click after the component is gone does nothing.
    object.GetComponent<ui::Button>()->onClick.Add([ref = engine::Ref<FreeSkill>(tool)] {
        if (FreeSkill* skill = ref.Get()) skill->Clicked();
    });
    return tool;
}
