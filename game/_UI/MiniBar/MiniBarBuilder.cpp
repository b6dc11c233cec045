/*
 * Builds the navigation bar's object tree and hands the finished parts to the components that run
 * it. A background strip and a centred bar go under the canvas, then a loop turns each entry of
 * setup.pages into a button object with an icon, a label, a press control and two bump clips.
 * AddButtonKind picks the component that holds the unlock rule, and the loop fills its fields.
 * Buttons join the bar in page order, which QMiniBar::Start later turns into their indices, so
 * page numbers and button indices agree.
 */
#include "game/_UI/MiniBar/MiniBarBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/_UI/MiniBar/LockableMiniBarButton.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/MiniBar/TalentTreeMiniBarButton.h"

namespace ui = engine::ui;

namespace {
// Canvas units on the 1080x1920 reference.
constexpr float kBarFromBottom = 24.0f;
constexpr float kIconSize = 84.0f;
constexpr float kIconLift = 18.0f;
constexpr float kLabelHeight = 44.0f;
constexpr int kLabelFontSize = 30;
// Length of the bump on selecting; the deselect clip runs half as long, 0.1 s.
constexpr float kBumpSeconds = 0.2f;
constexpr float kButtonGap = 8.0f;

// A scale kick of the icon that settles back on its size.
engine::AnimationClipPtr IconPunch(std::string name, float length) {
    auto track = engine::tween::PunchTrack(length, engine::Vec3(0.3f));
    // The track finds its target by name: it must match the "Icon" child that BuildMiniBar creates
    // under the button, or the clip has nothing to scale.
    track.path = "Icon";
    return engine::tween::Clip(std::move(name), length, engine::WrapMode::Once, {std::move(track)});
}

// Adds the component for the page's button kind and fills just the fields that kind has of its
// own; the caller sets the shared ones through the returned base reference. Plain leaves the
// switch and gets the base class, whose IsUnlocked returns true.
QMiniBarButton& AddButtonKind(engine::GameObject& object, const HomePageSetup& page, const HomeSetup& setup,
                              const QDataCollector* loseCounter) {
    switch (page.button) {
        case BarButtonKind::Lockable: {
            auto& button = object.AddComponent<LockableMiniBarButton>();
            button.unlockRound = page.unlockRound;
            button.lockedToast = setup.texts.unlockAt;
            button.comingSoonToast = setup.texts.comingSoon;
            return button;
        }
        case BarButtonKind::TalentTree: {
            auto& button = object.AddComponent<TalentTreeMiniBarButton>();
            // Kept as a raw pointer and read again at each IsUnlocked call, so the counter must
            // outlive the button. Null is allowed and keeps the button locked.
            button.loseCounter = loseCounter;
            button.lockedToast = setup.texts.talentLocked;
            return button;
        }
        case BarButtonKind::Plain:
            break;
    }
    return object.AddComponent<QMiniBarButton>();
}
}  // namespace

QMiniBar& BuildMiniBar(engine::Scene& scene, engine::GameObject& canvas, const HomeSetup& setup,
                       const QDataCollector* loseCounter) {
    const HomeLooks& looks = setup.looks;
    auto& strip = ui::CreateUiObject(scene, "MiniBarBackground", &canvas);
    auto& stripRect = ui::RectTransform::Of(strip);
    stripRect.anchorMin = {0.0f, 0.0f};
    stripRect.anchorMax = {1.0f, 0.0f};
    stripRect.pivot = {0.5f, 0.0f};
    // The bar sits 24 units above the bottom edge, and the strip adds that margin twice to show
    // the same border above it: a barHeight of 160 gives a strip of 208.
    stripRect.sizeDelta = {0.0f, setup.barHeight + 2.0f * kBarFromBottom};
    strip.AddComponent<ui::Image>().color = looks.barBackground;

    auto& barObject = ui::CreateUiObject(scene, kMiniBarName, &canvas);
    auto& barRect = ui::RectTransform::Of(barObject);
    // Anchors and pivot share the bottom centre, so the bar stays centred and widens equally to
    // both sides when its preferred width changes.
    barRect.anchorMin = barRect.anchorMax = barRect.pivot = {0.5f, 0.0f};
    barRect.anchoredPosition = {0.0f, kBarFromBottom};
    barRect.sizeDelta = {setup.barStartWidth, setup.barHeight};
    auto& element = barObject.AddComponent<ui::LayoutElement>();
    // This is also an input to QMiniBar::Start, which divides it among the buttons before
    // replacing it with the width taken from the screen.
    element.preferredWidthValue = setup.barStartWidth;
    auto& group = barObject.AddComponent<ui::HorizontalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = true;
    // Widths come from the buttons' own layout elements, which the select and deselect routines
    // animate. Sharing out spare width here would blur the difference between the selected button
    // and its neighbours.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;
    group.childAlignment = ui::TextAnchor::MiddleCenter;
    group.spacing = kButtonGap;
    barObject.AddComponent<ui::ContentSizeFitter>().horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;

    auto& bar = barObject.AddComponent<QMiniBar>();
    bar.layoutElement = engine::Ref<ui::LayoutElement>(element);
    bar.screenMargin = setup.barScreenMargin;
    bar.maxWidth = setup.barMaxWidth;

    for (size_t i = 0; i < setup.pages.size(); ++i) {
        const HomePageSetup& page = setup.pages[i];
        auto& object = ui::CreateUiObject(scene, BarButtonName(page.name), &barObject);
        auto& background = object.AddComponent<ui::Image>();
        background.type = ui::Image::Type::Sliced;
        auto& layout = object.AddComponent<ui::LayoutElement>();
        // An equal share, such as 1000 / 5 = 200. The loop body runs only when there are pages, so
        // the divisor is not zero. QMiniBar::Start works out the same share again and stores it as
        // the base width.
        layout.preferredWidthValue = setup.barStartWidth / static_cast<float>(setup.pages.size());
        auto& press = object.AddComponent<ui::Button>();

        auto& iconObject = ui::CreateUiObject(scene, "Icon", &object);
        auto& iconRect = ui::RectTransform::Of(iconObject);
        iconRect.sizeDelta = {kIconSize, kIconSize};
        iconRect.anchoredPosition = {0.0f, kIconLift};
        auto& icon = iconObject.AddComponent<ui::Image>();
        icon.preserveAspect = true;
        // The icon, like the label below, lets presses through to the button's background image.
        icon.raycastTarget = false;

        auto& labelObject = ui::CreateUiObject(scene, "Label", &object);
        auto& labelRect = ui::RectTransform::Of(labelObject);
        labelRect.anchorMin = {0.0f, 0.0f};
        labelRect.anchorMax = {1.0f, 0.0f};
        labelRect.pivot = {0.5f, 0.0f};
        labelRect.anchoredPosition = {0.0f, 10.0f};
        labelRect.sizeDelta = {0.0f, kLabelHeight};
        auto& label = labelObject.AddComponent<ui::Text>();
        label.text = page.title;
        label.fontSize = kLabelFontSize;
        label.fontStyle = ui::Text::FontStyle::Bold;
        label.alignment = ui::TextAnchor::MiddleCenter;
        label.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
        label.color = looks.text;
        label.raycastTarget = false;

        auto& anim = object.AddComponent<engine::Animation>();
        anim.playAutomatically = false;
        // Clip names must be the constants that ButtonSelect and ButtonDeselect play. Automatic
        // play is off so that no bump runs before a selection changes.
        anim.AddClip(IconPunch(QMiniBarButton::kSelectedClip, kBumpSeconds));
        anim.AddClip(IconPunch(QMiniBarButton::kDeselectedClip, kBumpSeconds * 0.5f));

        QMiniBarButton& button = AddButtonKind(object, page, setup, loseCounter);
        button.buttonSizeMultiplier = setup.buttonSizeMultiplier;
        button.widthSeconds = setup.buttonWidthSeconds;
        button.layoutElement = engine::Ref<ui::LayoutElement>(layout);
        // Fast at first, then slowing down: halfway through the time, OutQuad has covered 0.75 of
        // the width change.
        button.lerpCurve = [](float t) { return engine::ApplyEase(engine::Ease::OutQuad, t); };
        button.backGround = engine::Ref<ui::Image>(background);
        button.buttonActive = looks.buttonActive;
        button.buttonInactive = looks.buttonInactive;
        button.buttonLocked = looks.buttonLocked;
        button.icon = engine::Ref<ui::Image>(icon);
        button.label = engine::Ref<ui::Text>(label);
        button.labelInk = looks.text;
        button.selectedInk = looks.playText;
        // The unlocked look joins the page's own sprite with the shared tint, while the locked
        // look is the same for the whole bar.
        button.unlockedIcon = ImageLook{page.icon, looks.icon};
        button.lockedIcon = looks.lockedIcon;
        button.buttonAnim = engine::Ref<engine::Animation>(anim);
        // Holds a Ref instead of a plain reference, so a press after the component is gone does
        // nothing. OnClicked is virtual, which lets the button's own kind decide between a click
        // and a refusal.
        press.onClick.Add([ref = engine::Ref<QMiniBarButton>(button)] {
            if (QMiniBarButton* b = ref.Get()) b->OnClicked();
        });
        bar.miniBarButtons.push_back(engine::Ref<QMiniBarButton>(button));
        // A startPage outside the list matches no button and leaves startButton empty; the bar
        // then starts with nothing selected.
        if (static_cast<int>(i) == setup.startPage) bar.startButton = engine::Ref<QMiniBarButton>(button);
    }
    return bar;
}
