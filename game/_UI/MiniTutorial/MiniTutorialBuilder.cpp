/*
 * Assembles the tutorial overlay and returns its panel component, hidden. The overlay root carries
 * MiniTutorialPanel, and a stretched child holds the tap area and the two texts. Taps travel from
 * the full-screen button to MiniTutorialPanel::Continue, which decides what they do.
 */
#include "game/_UI/MiniTutorial/MiniTutorialBuilder.h"

#include "engine/ui/Ui.h"
#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"

namespace ui = engine::ui;

namespace {
constexpr const char* kTutorialLayer = "Tutorial";
constexpr int kTutorialOrder = 10;
constexpr float kTextWidth = 900.0f;
constexpr float kTextHeight = 360.0f;
constexpr float kTapFromBottom = 360.0f;
constexpr int kMessageFontSize = 56;
constexpr int kTapFontSize = 44;

// Creates a bold, centred text in a fixed 900 x 360 box. Both anchors take the same point, so the
// box keeps its size on any canvas and position is an offset from that point. Raycasts are off
// because the text lies over the tap area and would otherwise catch the taps.
ui::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, const std::string& text,
                int size, ui::Color color, engine::Vec2 anchor, engine::Vec2 position) {
    auto& object = ui::CreateUiObject(scene, name, &parent);
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {kTextWidth, kTextHeight};
    rect.anchoredPosition = position;
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.fontStyle = ui::Text::FontStyle::Bold;
    label.raycastTarget = false;
    return label;
}
}  // namespace

MiniTutorialPanel& BuildMiniTutorialPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                          const MiniTutorialSettings& settings,
                                          const SkillMenuColors& colors) {
    auto& root =
        panel_build::Overlay(scene, parentCanvas, "MiniTutorialPanel", kTutorialLayer, kTutorialOrder);
    auto& panelObject = ui::CreateUiObject(scene, "TutorialPanel", &root);
    ui::RectTransform::Of(panelObject).Stretch();

    // The whole screen is the tap control; it ignores taps until the panel accepts them.
    auto& tapArea = ui::CreateUiObject(scene, kMiniTutorialContinueName, &panelObject);
    ui::RectTransform::Of(tapArea).Stretch();
    tapArea.AddComponent<ui::Image>().color = colors.backdrop;
    auto& button = tapArea.AddComponent<ui::Button>();
    // The button's image is the backdrop itself, so a pressed or disabled tint would change the
    // colour of the whole screen.
    button.transition = ui::Selectable::Transition::None;

    Label(scene, panelObject, "TxtMessage", settings.droneText, kMessageFontSize, colors.text,
          engine::Vec2(0.5f), engine::Vec2(0.0f, 120.0f));
    // Anchored to the bottom edge, unlike the message, so the hint stays 360 units above it
    // whatever the canvas height.
    auto& tap = Label(scene, panelObject, "TapToContinue", settings.tapText, kTapFontSize, colors.starFilled,
                      engine::Vec2(0.5f, 0.0f), engine::Vec2(0.0f, kTapFromBottom));

    // The component sits on the root, not on the child it shows and hides, so hiding the child
    // does not deactivate the component too.
    auto& panel = root.AddComponent<MiniTutorialPanel>();
    panel.tutorialPanel = panelObject;
    panel.tapToContinue = tap.gameObject();
    panel.tapDelaySeconds = settings.tapDelaySeconds;
    const engine::Ref<MiniTutorialPanel> self(panel);
    // The captured Ref is checked at each tap, so one that arrives after the panel is gone is
    // ignored.
    button.onClick.Add([self] {
        if (self) self->Continue();
    });
    // Hidden last, once the parts are wired; the panel has to be shown before a tap can reach it.
    panelObject.SetActive(false);
    return panel;
}
