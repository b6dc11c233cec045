/*
 * Builds the objects of three screen panels and of one world-space number in code, then hands the
 * finished parts to the component that drives them. Each panel builder goes the same way: an
 * overlay root, an Animation with named clips, a stretched content object holding the visible
 * parts, and last the panel component with its references filled in. The panels find clips by name
 * and parts by these references, so a renamed clip or a skipped assignment breaks the panel
 * without a compile error. The number's builder is wrapped in a prefab and works on the root it is
 * given.
 */
#include "game/_UI/Transitions/TransitionPanels.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Ui.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"
#include "game/_UI/Transitions/LoadingPanel.h"
#include "game/_UI/Transitions/MiniToast.h"
#include "game/_UI/Transitions/SaveStatusToast.h"
#include "game/_UI/Transitions/ToastPanel.h"
#include "game/_UI/Transitions/WaveChangingPanel.h"

namespace ui = engine::ui;

namespace {

// Layout on the 1080x1920 reference canvas.
constexpr float kLabelWidth = 900.0f;
constexpr float kLabelHeight = 120.0f;
constexpr float kBarWidth = 720.0f;
constexpr float kBarHeight = 36.0f;
constexpr float kBarFromBottom = 360.0f;
constexpr float kToastFromTop = 420.0f;
constexpr float kCounterSize = 220.0f;
// The sizes from here on belong to the floating number, which is world text, so the reference
// canvas does not apply to them.
constexpr float kMiniToastCharacterSize = 0.6f;
constexpr float kCriticalMarkSize = 0.3f;
constexpr float kCriticalMarkHeight = 0.45f;

// Every label gets the same 900 by 120 box and is centred in it, so `position` moves the box and
// not the start of the text. Raycasts are off so that a label does not catch touches meant for
// what lies behind it.
ui::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const std::string& text,
                int fontSize, const PanelSettings& settings, engine::Vec2 position) {
    auto& object = ui::CreateUiObject(scene, std::move(name), &parent);
    auto& rect = ui::RectTransform::Of(object);
    rect.sizeDelta = engine::Vec2(kLabelWidth, kLabelHeight);
    rect.anchoredPosition = position;
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = settings.palette.text;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

engine::GameObject& Content(engine::Scene& scene, engine::GameObject& panel) {
    auto& content = ui::CreateUiObject(scene, "Content", &panel);
    ui::RectTransform::Of(content).Stretch();
    return content;
}

// Automatic play is off because the clips are started by name from panel code; otherwise one could
// run as soon as the scene starts.
engine::Animation& PanelAnimation(engine::GameObject& object) {
    auto& anim = object.AddComponent<engine::Animation>();
    anim.playAutomatically = false;
    return anim;
}

}  // namespace

LoadingPanel& BuildLoadingPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                const PanelSettings& settings) {
    auto& root = panel_build::Overlay(scene, parentCanvas, "LoadingPanel", panel_build::kCoverLayer,
                                      panel_build::kLoadingOrder);
    auto& anim = PanelAnimation(root);
    anim.AddClip(panel_clips::Open("LoadingOpen", settings.loadingOpenSeconds));
    anim.AddClip(panel_clips::Close("LoadingClose", settings.loadingCloseSeconds));

    auto& content = Content(scene, root);
    auto& backdrop = content.AddComponent<ui::Image>();  // swallows touches while a scene changes
    backdrop.color = settings.palette.backdrop;
    Label(scene, content, "TxtLoading", "Loading", settings.titleFontSize, settings, engine::Vec2(0.0f));

    auto& bar = ui::CreateUiObject(scene, "ProgressBar", &content);
    auto& barRect = ui::RectTransform::Of(bar);
    // Both anchors meet at the bottom centre, so sizeDelta is the bar's plain size and the offset
    // counts upwards from the bottom edge, whatever the height of the screen.
    barRect.anchorMin = barRect.anchorMax = engine::Vec2(0.5f, 0.0f);
    barRect.sizeDelta = engine::Vec2(kBarWidth, kBarHeight);
    barRect.anchoredPosition = engine::Vec2(0.0f, kBarFromBottom);
    bar.AddComponent<ui::Image>().color = settings.palette.surface;
    // The fill is a child of the bar and stretched over it, so it takes the bar's size and is
    // drawn on top of the bar's own image, which stays visible as the empty track.
    auto& fillObject = ui::CreateUiObject(scene, "ProgressFill", &bar);
    ui::RectTransform::Of(fillObject).Stretch();
    auto& fill = fillObject.AddComponent<ui::Image>();
    // Only a Filled image reads fillAmount. It grows from the left and starts at 0, so the bar is
    // empty until progress is written.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = ui::Image::kOriginLeft;
    fill.fillAmount = 0.0f;
    fill.color = settings.palette.accent;
    fill.raycastTarget = false;

    auto& panel = root.AddComponent<LoadingPanel>();
    panel.content = content;
    panel.panelAnimation = anim;
    panel.progressFill = fill;
    bar.SetActive(false);  // drawn only while a load runs
    panel.mianSceneDelay = settings.mianSceneDelay;
    panel.avgDuration = settings.avgDuration;
    return panel;
}

WaveChangingPanel& BuildWaveChangingPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                          const PanelSettings& settings, const RunScreenTexts* texts) {
    // The order number is the loading panel's too; the two overlays differ by their layer.
    auto& root = panel_build::Overlay(scene, parentCanvas, "WaveChangingPanel", panel_build::kPanelsLayer,
                                      panel_build::kLoadingOrder);
    auto& anim = PanelAnimation(root);
    // ShowWithPicture and HideAnimated play these clips under exactly these names, and the length
    // of "HidePanel" also decides how long the panel waits before it hides its content.
    anim.AddClip(panel_clips::Open("ShowPanel", settings.showPanelSeconds));
    anim.AddClip(panel_clips::Close("HidePanel", settings.hidePanelSeconds));

    auto& content = Content(scene, root);
    auto& picture = content.AddComponent<ui::Image>();
    // The list must hold at least one picture, because front() on an empty vector is undefined.
    // The first one is just a starting value: ShowWithPicture draws a picture anew at each show.
    picture.sprite = settings.loadingScreens.front().sprite;
    picture.color = settings.loadingScreens.front().color;

    // The text starts empty because the wave number is known only at run time; ShowRound fills it
    // in.
    auto& round = Label(scene, content, "TxtRound", "", settings.titleFontSize, settings, engine::Vec2(0.0f));
    round.fontStyle = ui::Text::FontStyle::Bold;

    auto& panel = root.AddComponent<WaveChangingPanel>();
    panel.content = content;
    panel.anim = anim;
    panel.loadingScreen = picture;
    panel.txtRound = round;
    // The panel keeps its own copy of the list, so later draws do not depend on `settings` staying
    // alive.
    panel.loadingScreens = settings.loadingScreens;
    // Without texts the panel keeps its member defaults, "Round {0}" and "Final Round".
    if (texts) {
        panel.roundFormat = texts->nextRoundFormat;
        panel.finalRound = texts->finalRound;
    }
    return panel;
}

ToastPanel& BuildToastPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                            const PanelSettings& settings) {
    auto& root = panel_build::Overlay(scene, parentCanvas, "ToastPanel", panel_build::kCoverLayer,
                                      panel_build::kToastOrder);
    // The toast never takes a touch: what is under it stays usable.
    root.GetComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    auto& content = Content(scene, root);

    auto& message = ui::CreateUiObject(scene, "NormalToast", &content);
    auto& messageRect = ui::RectTransform::Of(message);
    messageRect.anchorMin = messageRect.anchorMax = engine::Vec2(0.5f, 1.0f);
    messageRect.sizeDelta = engine::Vec2(kLabelWidth, kLabelHeight);
    // The anchor is the top edge and y grows upwards, so the offset is negative: 420 units below
    // the top.
    messageRect.anchoredPosition = engine::Vec2(0.0f, -kToastFromTop);
    // The message and the counter each have a CanvasGroup of their own, so one can fade while the
    // other stays as it is. Both start at alpha 0, since neither has been asked for yet.
    message.AddComponent<ui::CanvasGroup>().alpha = 0.0f;
    auto& messageBack = message.AddComponent<ui::Image>();
    messageBack.sprite = "roundedRect";
    messageBack.type = ui::Image::Type::Sliced;
    // Opaque, and dark enough that rich-text red (#FF0000) reads at 4.5:1 on it.
    messageBack.color = settings.palette.backdrop;
    auto& messageText = Label(scene, message, "TxtNormalToastMessage", "", settings.bodyFontSize, settings,
                              engine::Vec2(0.0f));
    auto& animator = message.AddComponent<engine::Animator>(MakeToastController(settings.toastSeconds));
    // Refusals come from menus that may have frozen game time.
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;

    auto& counter = ui::CreateUiObject(scene, "Counter", &content);
    auto& counterRect = ui::RectTransform::Of(counter);
    counterRect.sizeDelta = engine::Vec2(kCounterSize);
    counter.AddComponent<ui::CanvasGroup>().alpha = 0.0f;
    auto& timerAnimation = PanelAnimation(counter);
    // Countdown plays these two clips by name, the first before its loop and the second after it.
    timerAnimation.AddClip(panel_clips::Open("CounterPopUp", settings.counterSeconds));
    timerAnimation.AddClip(panel_clips::Close("CounterClose", settings.counterSeconds));
    auto& fill = counter.AddComponent<ui::Image>();
    fill.sprite = "ring";
    // A radial fill that starts at the top; Countdown lowers fillAmount from 1 to 0, so the ring
    // drains as the time runs out.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Radial360;
    fill.fillOrigin = ui::Image::kRadialTop;
    fill.color = settings.palette.accent;
    fill.raycastTarget = false;
    auto& counterText =
        Label(scene, counter, "TxtCounter", "", settings.titleFontSize, settings, engine::Vec2(0.0f));

    auto& panel = root.AddComponent<ToastPanel>();
    root.AddComponent<SaveStatusToast>();
    panel.content = content;
    panel.txtNormalToastMessage = messageText;
    panel.normalToastAnim = animator;
    panel.txtCounter = counterText;
    panel.filler = fill;
    panel.timerAnimation = timerAnimation;
    return panel;
}

engine::Prefab MiniToastPrefab(const PanelSettings& settings) {
    // The settings are captured by value, so the builder can still run after the caller's object
    // is gone.
    return {
        "MiniToast", [settings](engine::GameObject& root) {
            auto& scene = root.scene();
            auto& value = scene.CreateObject("Value", &root.transform());
            auto& label = value.AddComponent<engine::TextMesh>();
            label.characterSize = kMiniToastCharacterSize;
            label.color = engine::Vec4(settings.palette.text.r, settings.palette.text.g,
                                       settings.palette.text.b, settings.palette.text.a);
            // The shadow hangs under "Value" and not under the root, so the clips aimed at "Value"
            // carry it along. The small offset moves it right and down, and the depth offset keeps
            // the two texts from lying in one plane.
            auto& shadowObject = scene.CreateObject("Shadow", &value.transform());
            shadowObject.transform().SetLocalPosition(engine::Vec3(0.05f, -0.06f, 0.06f));
            auto& shadow = shadowObject.AddComponent<engine::TextMesh>();
            shadow.characterSize = kMiniToastCharacterSize;
            shadow.color = engine::Vec4(0.05f, 0.05f, 0.07f, 0.9f);

            // A second cue besides the colour: critical hits carry a star-shaped mark.
            auto& critical = scene.CreateObject("Critical", &root.transform());
            // The mark is a child of the root, beside "Value", so clips that animate "Value" do
            // not move it. It sits 0.45 above the root's origin.
            critical.transform().SetLocalPosition(engine::Vec3(0.0f, kCriticalMarkHeight, 0.0f));
            auto& mark = critical.AddComponent<engine::TextMesh>();
            mark.text = "*";
            mark.characterSize = kCriticalMarkSize;
            mark.color = engine::Vec4(settings.palette.accent.r, settings.palette.accent.g,
                                      settings.palette.accent.b, settings.palette.accent.a);
            critical.SetActive(false);

            auto& anim = root.AddComponent<engine::Animation>();
            anim.playAutomatically = false;
            // The last name is the child each clip animates and must match the object created
            // above. Animating the child leaves the root's own position free for whoever places
            // the number.
            anim.AddClip(panel_clips::PopIn("ToastAnimation", settings.miniToastShowSeconds, "Value"));
            anim.AddClip(panel_clips::Bump("ToastUpdateAnimation", settings.miniToastUpdateSeconds, "Value"));
            anim.AddClip(panel_clips::FloatAway("ToastHideAnimation", settings.miniToastHideSeconds, "Value",
                                                settings.miniToastRise));

            auto& toast = root.AddComponent<MiniToast>();
            toast.txtValue = label;
            toast.txtShadow = shadow;
            toast.criticalObject = critical;
            toast.anim = anim;
        }};
}
