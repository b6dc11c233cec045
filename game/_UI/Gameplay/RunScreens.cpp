/*
 * Builds the run's screens in code: the HUD on the canvas, then the pause and end-of-run panels as
 * overlays above it. Each builder makes its widgets first, then adds the component that drives
 * them and hands it references, and attaches click handlers once their target exists. Sizes,
 * colours and texts come from the settings, while the constants here fix the remaining spacing.
 * The two list-line prefabs keep a reference to the settings and run later, when a line is
 * instantiated, so the settings must outlive the screens.
 */
#include "game/_UI/Gameplay/RunScreens.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/SubmitKeys.h"
#include "engine/ui/Ui.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Gameplay/FirstRunHint.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/GamePlayPanel.h"
#include "game/_UI/Gameplay/KillCounterUI.h"
#include "game/_UI/Gameplay/PauseButton.h"
#include "game/_UI/Gameplay/RewardLineUI.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"
#include "game/_UI/Gameplay/WaveManagerUI.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"
#include "game/_UI/PanelPopUpManager/TextLabel.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"

namespace ui = engine::ui;

namespace {

// Above the wave-changing cover (which shares the panels layer), the end of the run above the pause.
constexpr int kPausePanelOrder = 20;
constexpr int kFinishPanelOrder = 30;
// Height of the dark strip behind the top of the HUD: the top tenth of the reference canvas.
constexpr float kTopStripHeight = 192.0f;
// The first run's hint, just under the strip: two lines of small text at most.
constexpr float kHintWidth = 940.0f;
constexpr float kHintHeight = 130.0f;
// Used twice: as the space between the strip and the hint, and as the inset of the hint's text on
// its left and right. Changing it moves both.
constexpr float kHintGap = 24.0f;
// Share of a caption's height used for the gap under it.
constexpr float kCaptionHeight = 70.0f;
// Also the base for other heights of the end panel: the outcome badge is 1.6 times this (176) and
// the waves-reached number 0.8 times (88).
constexpr float kTitleHeight = 110.0f;
// The pulse of the path-blocked indicator and the hold-to-start prompt dims to this opacity.
constexpr float kPulseLowAlpha = 0.6f;
constexpr const char* kHoldToStartPulse = "HoldToStartPulse";
constexpr const char* kKillIcon = "icon_kills";

// One anchor serves as both anchors and the pivot, so the position is the distance between the
// same point of the rect and of its parent. With anchor {1, 1} and position {-20, -30}, the rect's
// top right corner lies 20 left of and 30 below the parent's. Since the anchors coincide,
// sizeDelta is the plain size.
void Place(ui::RectTransform& rect, const ScreenRect& at) {
    rect.anchorMin = rect.anchorMax = rect.pivot = at.anchor;
    rect.anchoredPosition = at.position;
    rect.sizeDelta = at.size;
}

// A child placed from the top of `parent`, `fromTop` units down, full width minus `inset` each side.
void PlaceFromTop(ui::RectTransform& rect, float fromTop, float height, float inset = 0.0f) {
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -fromTop};
    // The anchors span the parent's width, so the x part is a difference from that width, not a
    // width: an inset of 40 in a 900 wide parent gives -80 and a rect 820 wide. The height is
    // absolute, as both anchors share the same y.
    rect.sizeDelta = {-2.0f * inset, height};
}

// Centred horizontally, with the rect's own bottom edge `fromBottom` above the parent's. The pause
// panel stacks buttons with it: the lower at the padding, the upper a button's height and one
// spacing higher.
void PlaceFromBottom(ui::RectTransform& rect, float fromBottom, engine::Vec2 size) {
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, fromBottom};
    rect.sizeDelta = size;
}

using panel_build::AddText;

// The text gets a child object of its own that fills the parent, so it can lie over an image the
// parent carries and be inset without moving that image.
ui::Text& StretchedText(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        const std::string& text, int fontSize, ui::Color color, ui::TextAnchor alignment,
                        bool bold = false) {
    auto& object = ui::CreateUiObject(scene, std::move(name), &parent);
    ui::RectTransform::Of(object).Stretch();
    return AddText(object, text, fontSize, color, alignment, bold);
}

// Pass true for `takesTouches` where the image must catch or stop a touch, as for buttons, the dim
// and the cards; decoration passes false so that it does not block what lies under it. The image
// is returned so the caller can choose slicing or aspect.
ui::Image& AddImage(engine::GameObject& object, const std::string& sprite, ui::Color color,
                    bool takesTouches) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

// The background image takes touches because it is the surface the button is pressed on. The
// button comes back without a position or a click handler: the caller must place it and add the
// handler.
ui::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                       const std::string& label, ui::Color back, ui::Color text, int fontSize) {
    auto& object = ui::CreateUiObject(scene, name, &parent);
    AddImage(object, "roundedRect", back, true).type = ui::Image::Type::Sliced;
    auto& button = object.AddComponent<ui::Button>();
    StretchedText(scene, object, "Label", label, fontSize, text, ui::TextAnchor::MiddleCenter, true);
    return button;
}

// Fades from 1 to kPulseLowAlpha at half time and back to 1, so a 2 second pulse is dimmest at 1
// second. The first and last keys are equal, which lets the clip loop without a jump. The track
// drives the alpha of a CanvasGroup, so the animated object needs one; both users add it.
engine::AnimationClipPtr Pulse(std::string name, float length, engine::WrapMode wrap) {
    engine::AnimationTrack fade{
        .target = engine::TrackTarget::Property,
        .property = engine::bind::CanvasGroupAlpha(),
        .sample = engine::Keys({{0.0f, engine::Vec4(1.0f), engine::Ease::InOutQuad},
                                {length * 0.5f, engine::Vec4(kPulseLowAlpha), engine::Ease::InOutQuad},
                                {length, engine::Vec4(1.0f)}})};
    return engine::tween::Clip(std::move(name), length, wrap, {std::move(fade)});
}

// A full-screen panel above the HUD: a dim that takes every touch, and a centred card.
struct PanelFrame {
    // Stays active and later receives the panel's component, which can therefore run, and in the
    // end panel's case wait for the finish event, while the content is hidden.
    engine::GameObject* root = nullptr;
    // Holds the dim and the card, and is the object the panel's component gets as its `content`.
    engine::GameObject* content = nullptr;
    engine::GameObject* card = nullptr;
};

// Both panels share this skeleton and differ in name, order and card size. The dim is made before
// the card and thus lies beneath it, stopping touches meant for the HUD while the card's buttons
// stay reachable. The frame has no behaviour of its own; the caller fills the card and adds the
// component to the root.
PanelFrame MakePanelFrame(engine::Scene& scene, engine::GameObject& canvas, const char* name, int order,
                          const PanelLayout& layout, const RunScreensSettings& s) {
    PanelFrame frame;
    frame.root = &panel_build::Overlay(scene, canvas, name, panel_build::kPanelsLayer, order);
    frame.content = &ui::CreateUiObject(scene, "Content", frame.root);
    ui::RectTransform::Of(*frame.content).Stretch();
    auto& dim = ui::CreateUiObject(scene, "Dim", frame.content);
    ui::RectTransform::Of(dim).Stretch();
    AddImage(dim, "white", s.colors.dim, true);
    frame.card = &ui::CreateUiObject(scene, "Card", frame.content);
    ui::RectTransform::Of(*frame.card).sizeDelta = layout.card;
    AddImage(*frame.card, "roundedRect", s.colors.card, true).type = ui::Image::Type::Sliced;
    frame.content->SetActive(false);
    return frame;
}

// ---- HUD -------------------------------------------------------------------------------------------

engine::Prefab MarkerPrefab(std::string name, const std::string& sprite, engine::Vec2 size, ui::Color color) {
    // Sprite, size and colour are captured by value, because the builder runs whenever a marker is
    // instantiated, long after these parameters are gone.
    return {std::move(name), [sprite, size, color](engine::GameObject& root) {
                ui::RectTransform::Of(root).sizeDelta = size;
                AddImage(root, sprite, color, false).preserveAspect = true;
            }};
}

// Builds the widgets of the wave display and gives them to one WaveManagerUI, added last. That
// component receives the round and progress texts, the slider, the path-blocked group with its
// animation, the start prompt and the two marker prefabs, so a widget added here also has to be
// assigned at the end.
WaveManagerUI& BuildWaveDisplay(engine::Scene& scene, engine::GameObject& hud, const RunScreensRefs& refs) {
    const RunScreensSettings& s = *refs.settings;
    auto& display = ui::CreateUiObject(scene, "WaveDisplay", &hud);
    ui::RectTransform::Of(display).Stretch();

    auto& roundObject = ui::CreateUiObject(scene, "TxtRound", &display);
    Place(ui::RectTransform::Of(roundObject), s.hud.roundLabel);
    auto& round =
        AddText(roundObject, "", s.fonts.heading, s.colors.text, ui::TextAnchor::MiddleCenter, true);

    auto& barObject = ui::CreateUiObject(scene, "WaveProgressBar", &display);
    auto& barRect = ui::RectTransform::Of(barObject);
    Place(barRect, s.hud.progressBar);
    // The bar's pivot is its middle: markers are placed relative to it.
    barRect.pivot = {0.5f, 0.5f};
    // Moving the pivot alone would shift the bar, so the position is corrected by the distance
    // between the old and the new pivot. A 600 by 40 bar anchored at {0.5, 1} gets {0, -20} added:
    // its middle is 20 below its top edge, and the bar stays where the settings put it.
    barRect.anchoredPosition += s.hud.progressBar.size * (engine::Vec2(0.5f) - s.hud.progressBar.anchor);
    AddImage(barObject, "roundedRect", s.colors.barBack, false).type = ui::Image::Type::Sliced;
    auto& fillObject = ui::CreateUiObject(scene, "Fill", &barObject);
    ui::RectTransform::Of(fillObject).Stretch();
    AddImage(fillObject, "roundedRect", s.colors.barFill, false).type = ui::Image::Type::Sliced;
    auto& slider = barObject.AddComponent<ui::Slider>();
    slider.interactable = false;  // shows the run's progress; not the player's to drag
    slider.fillRect = ui::RectTransform::Of(fillObject);
    // Starts the bar empty without raising a change event for a value nobody has set yet.
    slider.SetValueWithoutNotify(0.0f);

    auto& progressObject = ui::CreateUiObject(scene, "TxtProgress", &display);
    Place(ui::RectTransform::Of(progressObject), s.hud.progressLabel);
    auto& progress = AddText(progressObject, engine::Format(s.texts.progressFormat, 0.0f), s.fonts.small,
                             s.colors.text, ui::TextAnchor::MiddleCenter, true);

    auto& blocked = ui::CreateUiObject(scene, kPathBlockedName, &display);
    Place(ui::RectTransform::Of(blocked), s.hud.pathBlocked);
    auto& blockedGroup = blocked.AddComponent<ui::CanvasGroup>();
    // Hidden through opacity while the object stays active. The group also lets touches through,
    // so the controls beneath it keep working whether the warning is visible or not.
    blockedGroup.alpha = 0.0f;
    blockedGroup.blocksRaycasts = false;
    AddImage(blocked, "roundedRect", s.colors.warning, false).type = ui::Image::Type::Sliced;
    StretchedText(scene, blocked, "TxtPathBlocked", s.texts.pathBlocked, s.fonts.body,
                  s.colors.primaryButtonText, ui::TextAnchor::MiddleCenter, true);
    auto& blockedAnim = blocked.AddComponent<engine::Animation>();
    // Nothing plays until it is asked for. The three clips are registered under the name constants
    // of WaveManagerUI, so names and clips have to be kept in step; the show and hide clips come
    // from the same helpers family, while the looping one is the pulse above.
    blockedAnim.playAutomatically = false;
    blockedAnim.AddClip(panel_clips::Open(WaveManagerUI::kPathBlockShow, s.timings.pathBlockShow));
    blockedAnim.AddClip(
        Pulse(WaveManagerUI::kPathBlockIdle, s.timings.pathBlockIdle, engine::WrapMode::Loop));
    blockedAnim.AddClip(panel_clips::Close(WaveManagerUI::kPathBlockHide, s.timings.pathBlockHide));

    auto& prompt = ui::CreateUiObject(scene, kHoldToStartName, &display);
    Place(ui::RectTransform::Of(prompt), s.hud.holdToStart);
    prompt.AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
    StretchedText(scene, prompt, "TxtHoldToStart", s.texts.holdToStart, s.fonts.heading, s.colors.text,
                  ui::TextAnchor::MiddleCenter, true);
    auto& promptAnim = prompt.AddComponent<engine::Animation>();
    // The pulse is both the default clip and a listed one. It starts by itself and loops, so
    // whoever shows the prompt has no animation to start.
    promptAnim.clip = Pulse(kHoldToStartPulse, s.timings.holdToStartPulse, engine::WrapMode::Loop);
    promptAnim.AddClip(promptAnim.clip);
    promptAnim.playAutomatically = true;
    // Built hidden. The setStartPromptVisible callback of the finished screens passes its request
    // to WaveManagerUI::HoldToStart, and that component holds this object.
    prompt.SetActive(false);

    auto& waves = display.AddComponent<WaveManagerUI>();
    waves.txtRound = round;
    waves.txtProgress = progress;
    waves.waveProgressBar = slider;
    waves.progressBarRect = barRect;
    waves.pathBlockedGroup = blockedGroup;
    waves.pathBlockedAnim = blockedAnim;
    waves.holdToStart = prompt;
    waves.bunkerPosition = MarkerPrefab("BunkerPosition", "circle", s.hud.marker, s.colors.marker);
    waves.endBunkerPosition =
        MarkerPrefab("EndBunkerPosition", "star", s.hud.finalMarker, s.colors.finalMarker);
    if (refs.waveManager) waves.waveManager = engine::Ref<WaveManager>(refs.waveManager);
    waves.roundFormat = s.texts.roundFormat;
    waves.finalRound = s.texts.finalRound;
    waves.progressFormat = s.texts.progressFormat;
    return waves;
}

KillCounterUI& BuildKillCounter(engine::Scene& scene, engine::GameObject& hud, const RunScreensRefs& refs) {
    const RunScreensSettings& s = *refs.settings;
    auto& object = ui::CreateUiObject(scene, "KillCounter", &hud);
    Place(ui::RectTransform::Of(object), s.hud.killCounter);
    AddImage(object, "roundedRect", s.colors.hudBackdrop, false).type = ui::Image::Type::Sliced;
    // All horizontal distances follow from the icon, which is 0.6 of the counter's height. For a
    // height of 100 the icon is 60 wide and spans 24 to 84 from the left edge, the number's area
    // begins at 96, and it ends 24 before the right edge. The hostage counter uses the same
    // factors, so change both together to keep them alike.
    const float iconSize = s.hud.killCounter.size.y * 0.6f;
    auto& icon = ui::CreateUiObject(scene, "Icon", &object);
    auto& iconRect = ui::RectTransform::Of(icon);
    iconRect.anchorMin = iconRect.anchorMax = iconRect.pivot = {0.0f, 0.5f};
    iconRect.anchoredPosition = {iconSize * 0.4f, 0.0f};
    iconRect.sizeDelta = engine::Vec2(iconSize);
    const IconLook look = s.Icon(kKillIcon);
    AddImage(icon, look.sprite, look.color, false).preserveAspect = true;
    auto& valueObject = ui::CreateUiObject(scene, "TxtValue", &object);
    auto& valueRect = ui::RectTransform::Of(valueObject);
    valueRect.Stretch();
    valueRect.SetOffsetMin({iconSize * 1.6f, 0.0f});
    valueRect.SetOffsetMax({-iconSize * 0.4f, 0.0f});
    auto& value = AddText(valueObject, engine::Format(s.texts.killFormat, 0.0f), s.fonts.body, s.colors.text,
                          ui::TextAnchor::MiddleRight, true);
    // A long run's count (four digits and more) shrinks to fit rather than run over the icon.
    value.resizeTextForBestFit = true;
    // The smaller of the two font sizes is the lower limit, so the range stays valid even if the
    // settings make the small font larger than the body font: 40 and 36 give a minimum of 36, not
    // 40.
    value.resizeTextMinSize = std::min(s.fonts.small, s.fonts.body);
    value.resizeTextMaxSize = s.fonts.body;

    auto& counter = object.AddComponent<KillCounterUI>();
    // May be null: KillCounterUI then takes the kill counter of the scene's QDataManager in its
    // Start.
    counter.dataCollector = refs.killCounter;
    counter.txtValue = value;
    counter.valueFormat = s.texts.killFormat;
    return counter;
}

// ---- Pause panel -----------------------------------------------------------------------------------

// Between a list line's icon and its edges.
float LineMargin(const PanelLayout& p) {
    return (p.line.y - p.icon) * 0.5f;
}

// A panel's list line (the pause panel's skills, the end panel's rewards): its size in the list, the
// rounded background and the icon at its left; returns the icon's image.
ui::Image& BuildIconLine(engine::GameObject& root, const PanelLayout& p, const RunScreensSettings& s) {
    // The size is given twice: as the rect's own size and, below, as the preferred size for a
    // layout that asks for it. The lists in this code leave their children's size alone, so there
    // the rect's size is the one that counts; keep both the same.
    ui::RectTransform::Of(root).sizeDelta = p.line;
    auto& size = root.AddComponent<ui::LayoutElement>();
    size.preferredWidthValue = p.line.x;
    size.preferredHeightValue = p.line.y;
    AddImage(root, "roundedRect", s.colors.line, false).type = ui::Image::Type::Sliced;
    auto& icon = ui::CreateUiObject(root.scene(), "Icon", &root);
    auto& iconRect = ui::RectTransform::Of(icon);
    iconRect.anchorMin = iconRect.anchorMax = iconRect.pivot = {0.0f, 0.5f};
    iconRect.anchoredPosition = {LineMargin(p), 0.0f};
    iconRect.sizeDelta = engine::Vec2(p.icon);
    // A placeholder look. The component of the finished line is given this image and RewardLineUI,
    // for one, replaces sprite and colour when its reward is loaded.
    auto& iconImage = AddImage(icon, "white", ui::Color::White(), false);
    iconImage.preserveAspect = true;
    return iconImage;
}

// The builder captures the settings by reference and the line stores their address too, so they
// must still exist whenever a line is instantiated or filled. Name and level start empty; the
// panel's component fills them for each skill.
engine::Prefab SkillLinePrefab(const RunScreensSettings& s) {
    return {"PausePanelSkillDataUI", [&s](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                const PanelLayout& p = s.pausePanel;
                const float margin = LineMargin(p);
                ui::Image& iconImage = BuildIconLine(root, p, s);

                auto& nameObject = ui::CreateUiObject(scene, "TxtSkillName", &root);
                auto& nameRect = ui::RectTransform::Of(nameObject);
                nameRect.Stretch();
                // With an icon of 80 and a margin of 20 the icon ends at 100 and the name starts
                // at 140, two margins further on.
                nameRect.SetOffsetMin({p.icon + margin * 3.0f, 0.0f});
                nameRect.SetOffsetMax({-margin, 0.0f});
                auto& name =
                    AddText(nameObject, "", s.fonts.body, s.colors.text, ui::TextAnchor::MiddleLeft, true);
                auto& levelObject = ui::CreateUiObject(scene, "TxtSkillLevel", &root);
                auto& levelRect = ui::RectTransform::Of(levelObject);
                levelRect.Stretch();
                // The level spans the same line as the name but is aligned to the right, ending
                // two margins before the edge.
                levelRect.SetOffsetMax({-margin * 2.0f, 0.0f});
                auto& level =
                    AddText(levelObject, "", s.fonts.small, s.colors.textDim, ui::TextAnchor::MiddleRight);

                auto& line = root.AddComponent<PausePanelSkillDataUI>();
                line.icon = iconImage;
                line.txtSkillName = name;
                line.txtSkillLevel = level;
                line.levelFormat = s.texts.skillLevelFormat;
                line.settings = &s;
            }};
}

// The card is laid out from both ends: title, caption and list are placed downward from the top,
// the two buttons upward from the bottom, and the list takes the height left between them. A
// change to a height on either side therefore resizes the list, provided the sums below are kept
// in step.
PausePanel& BuildPausePanel(engine::Scene& scene, engine::GameObject& canvas, const RunScreensRefs& refs) {
    const RunScreensSettings& s = *refs.settings;
    const PanelLayout& p = s.pausePanel;
    PanelFrame frame = MakePanelFrame(scene, canvas, "PausePanel", kPausePanelOrder, p, s);
    engine::GameObject& card = *frame.card;

    auto& title = ui::CreateUiObject(scene, "TxtTitle", &card);
    PlaceFromTop(ui::RectTransform::Of(title), p.padding, kTitleHeight, p.padding);
    AddText(title, s.texts.pauseTitle, s.fonts.title, s.colors.text, ui::TextAnchor::MiddleCenter, true);
    const float captionTop = p.padding + kTitleHeight + p.spacing;
    auto& caption = ui::CreateUiObject(scene, "TxtSkillsTitle", &card);
    PlaceFromTop(ui::RectTransform::Of(caption), captionTop, kCaptionHeight, p.padding);
    AddText(caption, s.texts.skillsTitle, s.fonts.small, s.colors.textDim, ui::TextAnchor::MiddleCenter,
            true);

    const float listTop = captionTop + kCaptionHeight + p.spacing;
    // Space kept free for the buttons: the bottom padding, two buttons, the spacing between them
    // and one above. With padding 40, buttons 100 high and spacing 20 that is 280. The list then
    // starts at 40 + 110 + 20 + 70 + 20 = 260, so a card 1200 high leaves it 660.
    const float buttonsHeight = p.padding + 2.0f * p.button.y + 2.0f * p.spacing;
    auto& list = ui::CreateUiObject(scene, "Skills", &card);
    PlaceFromTop(ui::RectTransform::Of(list), listTop, p.card.y - listTop - buttonsHeight, p.padding);
    auto& column = list.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = p.spacing * 0.5f;
    column.childAlignment = ui::TextAnchor::UpperCenter;
    // Lines keep the size BuildIconLine gave them and are neither stretched nor spread out, so a
    // short list stays packed at the top.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;

    auto& hint = ui::CreateUiObject(scene, "TxtNoSkills", &card);
    // Placed where the first line would be, but as a sibling of the list rather than a child, so
    // the column does not count it as a line.
    PlaceFromTop(ui::RectTransform::Of(hint), listTop, p.line.y, p.padding);
    AddText(hint, s.texts.noSkills, s.fonts.small, s.colors.textDim, ui::TextAnchor::MiddleCenter);

    auto& home = MakeButton(scene, card, kPauseHomeButtonName, s.texts.home, s.colors.button, s.colors.text,
                            s.fonts.body);
    PlaceFromBottom(ui::RectTransform::Of(home.gameObject()), p.padding, p.button);
    auto& resume = MakeButton(scene, card, kResumeButtonName, s.texts.resume, s.colors.primaryButton,
                              s.colors.primaryButtonText, s.fonts.body);
    PlaceFromBottom(ui::RectTransform::Of(resume.gameObject()), p.padding + p.button.y + p.spacing, p.button);
    resume.gameObject().AddComponent<ui::SubmitDefault>();

    // The question covers the whole card, so nothing under it can be pressed by mistake.
    auto& confirm = ui::CreateUiObject(scene, kLeaveConfirmName, &card);
    // Created after everything else on the card and stretched over it, which puts it above the
    // title, the list and both buttons.
    ui::RectTransform::Of(confirm).Stretch();
    AddImage(confirm, "roundedRect", s.colors.card, true).type = ui::Image::Type::Sliced;
    auto& question = ui::CreateUiObject(scene, "TxtLeaveQuestion", &confirm);
    PlaceFromTop(ui::RectTransform::Of(question), p.card.y * 0.3f, kTitleHeight, p.padding);
    AddText(question, s.texts.leaveQuestion, s.fonts.title, s.colors.text, ui::TextAnchor::MiddleCenter,
            true);
    auto& detail = ui::CreateUiObject(scene, "TxtLeaveDetail", &confirm);
    PlaceFromTop(ui::RectTransform::Of(detail), p.card.y * 0.3f + kTitleHeight + p.spacing, kCaptionHeight,
                 p.padding);
    AddText(detail, s.texts.leaveDetail, s.fonts.small, s.colors.textDim, ui::TextAnchor::MiddleCenter);
    // Staying is the safe answer: the bright one, and where home was, so a second press on home (or
    // Enter with the mouse still there) keeps the run.
    auto& stay = MakeButton(scene, confirm, kStayButtonName, s.texts.stay, s.colors.primaryButton,
                            s.colors.primaryButtonText, s.fonts.body);
    PlaceFromBottom(ui::RectTransform::Of(stay.gameObject()), p.padding, p.button);
    stay.gameObject().AddComponent<ui::SubmitDefault>();
    auto& leave = MakeButton(scene, confirm, kLeaveButtonName, s.texts.leave, s.colors.button, s.colors.text,
                             s.fonts.body);
    PlaceFromBottom(ui::RectTransform::Of(leave.gameObject()), p.padding + p.button.y + p.spacing, p.button);
    confirm.SetActive(false);

    auto& panel = frame.root->AddComponent<PausePanel>();
    panel.content = *frame.content;
    panel.leaveConfirm = confirm;
    panel.skillDataHolder = refs.skillDataHolder;
    panel.panelSkillDataUI = SkillLinePrefab(s);
    panel.skillParent = list;
    panel.emptyHint = hint;
    panel.homeScene = refs.homeScene;
    // The home button leads to the question, not out of the run: it calls AskHome, and HomeButton
    // is bound to the question's leave button. The handlers are added here because they need the
    // panel component, which is created after the buttons.
    resume.onClick.Add(&panel, &PausePanel::HidePanel);
    home.onClick.Add(&panel, &PausePanel::AskHome);
    leave.onClick.Add(&panel, &PausePanel::HomeButton);
    stay.onClick.Add(&panel, &PausePanel::CancelHome);
    return panel;
}

// ---- End-of-run panel ------------------------------------------------------------------------------

engine::Prefab RewardLinePrefab(const RunScreensSettings& s) {
    // The root must carry a QRewardUI, since GameFinishPanel::GrantReward looks for that type on
    // each line it makes; RewardLineUI derives from it. As with the skill line, the settings are
    // held by reference and have to outlive the prefab.
    return {"RewardUI", [&s](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                const PanelLayout& p = s.finishPanel;
                const float margin = LineMargin(p);
                ui::Image& iconImage = BuildIconLine(root, p, s);
                auto& labelObject = ui::CreateUiObject(scene, "TxtReward", &root);
                auto& labelRect = ui::RectTransform::Of(labelObject);
                labelRect.Stretch();
                labelRect.SetOffsetMin({p.icon + margin * 2.0f, 0.0f});
                labelRect.SetOffsetMax({-margin, 0.0f});
                auto& label = AddText(labelObject, "", s.fonts.heading, s.colors.text,
                                      ui::TextAnchor::MiddleCenter, true);

                auto& line = root.AddComponent<RewardLineUI>();
                line.txtLabel = label;
                line.iconImage = iconImage;
                line.settings = &s;
            }};
}

// Stacks the card's parts with a running distance from the top, so inserting a part means
// advancing `top` by its height. The texts that depend on the outcome are built empty and both
// badges are built; GameFinishPanel fills and chooses when the run ends.
GameFinishPanel& BuildFinishPanel(engine::Scene& scene, engine::GameObject& canvas,
                                  const RunScreensRefs& refs) {
    const RunScreensSettings& s = *refs.settings;
    const PanelLayout& p = s.finishPanel;
    PanelFrame frame = MakePanelFrame(scene, canvas, "GameFinishPanel", kFinishPanelOrder, p, s);
    engine::GameObject& card = *frame.card;

    const float badge = kTitleHeight * 1.6f;
    // Both badges get the same place at the top of the card, because ShowResult activates one and
    // deactivates the other.
    auto makeBadge = [&](const char* name, const char* sprite, ui::Color color) -> engine::GameObject& {
        auto& object = ui::CreateUiObject(scene, name, &card);
        auto& rect = ui::RectTransform::Of(object);
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
        rect.anchoredPosition = {0.0f, -p.padding};
        rect.sizeDelta = engine::Vec2(badge);
        AddImage(object, sprite, color, false).preserveAspect = true;
        return object;
    };
    // Shape as well as colour tells the two outcomes apart.
    engine::GameObject& victory = makeBadge("VictoryHeader", "star", s.colors.victory);
    engine::GameObject& defeat = makeBadge("DefeatHeader", "cross", s.colors.defeat);

    // With padding 40 and spacing 20 the header starts at 40 + 176 + 20 = 236, the waves caption
    // at 366, the number at 436, the rewards caption at 544 and the reward row at 614.
    float top = p.padding + badge + p.spacing;
    auto& header = ui::CreateUiObject(scene, "TxtHeader", &card);
    PlaceFromTop(ui::RectTransform::Of(header), top, kTitleHeight, p.padding);
    auto& headerText = AddText(header, "", s.fonts.title, s.colors.text, ui::TextAnchor::MiddleCenter, true);
    top += kTitleHeight + p.spacing;

    auto& wavesCaption = ui::CreateUiObject(scene, "TxtWavesCaption", &card);
    PlaceFromTop(ui::RectTransform::Of(wavesCaption), top, kCaptionHeight, p.padding);
    AddText(wavesCaption, s.texts.wavesCaption, s.fonts.small, s.colors.textDim, ui::TextAnchor::MiddleCenter,
            true);
    // No spacing is added after a caption, here or for the rewards, so that it sits close to what
    // it names.
    top += kCaptionHeight;
    auto& round = ui::CreateUiObject(scene, "TxtRound", &card);
    PlaceFromTop(ui::RectTransform::Of(round), top, kTitleHeight * 0.8f, p.padding);
    auto& roundText = AddText(round, "", s.fonts.heading, s.colors.text, ui::TextAnchor::MiddleCenter, true);
    top += kTitleHeight * 0.8f + p.spacing;

    auto& rewardsCaption = ui::CreateUiObject(scene, "TxtRewardsCaption", &card);
    PlaceFromTop(ui::RectTransform::Of(rewardsCaption), top, kCaptionHeight, p.padding);
    AddText(rewardsCaption, s.texts.rewardsCaption, s.fonts.small, s.colors.textDim,
            ui::TextAnchor::MiddleCenter, true);
    top += kCaptionHeight;
    auto& rewards = ui::CreateUiObject(scene, "Rewards", &card);
    PlaceFromTop(ui::RectTransform::Of(rewards), top, p.line.y, p.padding);
    auto& row = rewards.AddComponent<ui::HorizontalLayoutGroup>();
    row.spacing = p.spacing;
    row.childAlignment = ui::TextAnchor::MiddleCenter;
    // The row positions the reward lines side by side in its middle but leaves their size as
    // built, like the pause panel's column.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;

    auto& next = MakeButton(scene, card, kContinueButtonName, s.texts.continueButton, s.colors.primaryButton,
                            s.colors.primaryButtonText, s.fonts.body);
    PlaceFromBottom(ui::RectTransform::Of(next.gameObject()), p.padding, p.button);

    auto& panel = frame.root->AddComponent<GameFinishPanel>();
    panel.content = *frame.content;
    panel.currentChapter = refs.currentChapterData;
    // May be null; the panel then asks the scene's QDataManager when it shows the result.
    panel.loseCounter = refs.loseCounter;
    panel.victoryHeader = victory;
    panel.defeatHeader = defeat;
    panel.txtHeader = headerText;
    panel.txtRound = roundText;
    panel.rewardParent = rewards;
    panel.rewardUI = RewardLinePrefab(s);
    panel.rewardCalculator = refs.rewardCalculator;
    panel.coinReward = refs.coinReward;
    panel.screwReward = refs.starReward;
    // Left unset without a manager in the refs, in which case the panel looks up
    // WaveManager::Instance() when the run finishes.
    if (refs.waveManager) panel.waveManager = engine::Ref<WaveManager>(refs.waveManager);
    panel.victoryText = s.texts.victory;
    panel.defeatText = s.texts.defeat;
    panel.roundFormat = s.texts.roundReachedFormat;
    panel.showDelay = s.timings.finishPanelDelay;
    panel.homeScene = refs.homeScene;
    next.onClick.Add(&panel, &GameFinishPanel::Continue);
    return panel;
}

}  // namespace

// Builds the HUD first and the panels after it, since the pause panel is handed the HUD's pause
// button. Within the HUD the dark strip comes first and so lies behind the labels and buttons made
// later.
RunScreens BuildRunScreens(engine::Scene& scene, engine::GameObject& canvas, const RunScreensRefs& refs) {
    // Just these three are demanded. The wave manager, the counters, the rewards and the health
    // callback may be missing: the code here or the components that receive them check for null.
    assert(refs.settings && refs.currentChapterData && refs.rewardCalculator &&
           "BuildRunScreens: set settings (LoadRunScreens), currentChapterData and rewardCalculator");
    const RunScreensSettings& s = *refs.settings;
    RunScreens built;

    auto& hudRoot = ui::CreateUiObject(scene, "GamePlayPanel", &canvas);
    ui::RectTransform::Of(hudRoot).Stretch();
    auto& hudContent = ui::CreateUiObject(scene, "Content", &hudRoot);
    ui::RectTransform::Of(hudContent).Stretch();

    auto& strip = ui::CreateUiObject(scene, "TopStrip", &hudContent);
    PlaceFromTop(ui::RectTransform::Of(strip), 0.0f, kTopStripHeight);
    AddImage(strip, "white", s.colors.hudBackdrop, false);

    auto& hint = ui::CreateUiObject(scene, kFirstRunHintName, &hudContent);
    auto& hintRect = ui::RectTransform::Of(hint);
    hintRect.anchorMin = hintRect.anchorMax = hintRect.pivot = {0.5f, 1.0f};
    // The hint's top edge ends up 192 + 24 = 216 below the top of the HUD.
    hintRect.anchoredPosition = {0.0f, -(kTopStripHeight + kHintGap)};
    hintRect.sizeDelta = {kHintWidth, kHintHeight};
    AddImage(hint, "roundedRect", s.colors.card, false).type = ui::Image::Type::Sliced;
    auto& hintText = StretchedText(scene, hint, "TxtFirstRunHint", s.texts.firstRunHint, s.fonts.small,
                                   s.colors.text, ui::TextAnchor::MiddleCenter, true);
    hintText.horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
    // The text is stretched over the hint, so a negative width difference narrows it: 940 - 48 =
    // 892, which leaves 24 free on each side for the wrapped lines.
    ui::RectTransform::Of(hintText.gameObject()).sizeDelta = {-2.0f * kHintGap, 0.0f};
    hint.SetActive(false);
    // The component sits on the HUD's root and not on the hint, because an inactive object gets no
    // updates and could not show itself. Its Start decides at once whether the hint, built
    // inactive, appears.
    hudRoot.AddComponent<FirstRunHint>().content = hint;

    built.waveDisplay = BuildWaveDisplay(scene, hudContent, refs);
    built.killCounter = BuildKillCounter(scene, hudContent, refs);

    auto& slot = ui::CreateUiObject(scene, kHealthSlotName, &hudContent);
    Place(ui::RectTransform::Of(slot), s.hud.healthSlot);
    built.healthSlot = slot;
    // Called after the slot has been placed, so the callback finds it with its final size. Without
    // a callback the slot stays empty.
    if (refs.addHealthHud) refs.addHealthHud(slot);

    auto& pause = MakeButton(scene, hudContent, kPauseButtonName, s.texts.pauseButton, s.colors.button,
                             s.colors.text, s.fonts.heading);
    Place(ui::RectTransform::Of(pause.gameObject()), s.hud.pauseButton);
    // Lives on the same object as the button widget, so when it deactivates its object at the end
    // of the run, image, label and click go together.
    auto& pauseButton = pause.gameObject().AddComponent<PauseButton>();
    pause.onClick.Add(&pauseButton, &PauseButton::OnClick);

    auto& hud = hudRoot.AddComponent<GamePlayPanel>();
    hud.content = hudContent;
    built.hud = hud;

    built.pausePanel = BuildPausePanel(scene, canvas, refs);
    built.pausePanel->pauseButton = pause.gameObject();
    built.finishPanel = BuildFinishPanel(scene, canvas, refs);
    // Captures nothing and looks the display up at each call, so the callback keeps no pointer
    // into the scene and does nothing where there is no display.
    built.setStartPromptVisible = [](bool visible) {
        if (WaveManagerUI* display = WaveManagerUI::Instance()) display->HoldToStart(visible);
    };
    return built;
}
