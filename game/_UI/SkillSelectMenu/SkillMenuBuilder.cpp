/*
 * Builds both level-up menus as object trees and hands their parts to the menu and card
 * components. BuildSkillMenus runs BuildMenu once per menu type; that makes the overlay root and a
 * Content child with backdrop, title, card row and buttons, and fills the row through BuildCard.
 * The cards of one menu share a single animator controller, while each has its own texts, pictures
 * and star prefab. Creation order matters, because later siblings are drawn over earlier ones.
 * Content starts inactive, so nothing shows until a menu is opened.
 */
#include "game/_UI/SkillSelectMenu/SkillMenuBuilder.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/SkillSelectMenu/SkillDataUI.h"
#include "game/_UI/SkillSelectMenu/SkillStartUI.h"
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

// Proportions inside a card, as fractions of its height (the card size itself is authored).
constexpr float kHeaderShare = 0.13f;
constexpr float kNameShare = 0.14f;
// The two texts share what is left between the icon and the stars; the slot's extra text is the longer.
constexpr float kInfoOfTexts = 0.43f;
constexpr float kStarsFromBottom = 0.05f;
constexpr float kPadding = 16.0f;
constexpr float kShadowOffset = 10.0f;
constexpr float kHiddenScale = 0.85f;
constexpr float kTitleWidth = 1000.0f;
constexpr float kTitleHeight = 140.0f;

// Both anchors sit on one point, so sizeDelta is the object's real size and does not follow the
// parent's.
engine::GameObject& Rect(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
    auto& object = ui::CreateUiObject(scene, std::move(name), &parent);
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return object;
}

engine::GameObject& Stretched(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    auto& object = ui::CreateUiObject(scene, std::move(name), &parent);
    ui::RectTransform::Of(object).Stretch();
    return object;
}

ui::Text& Label(engine::GameObject& object, const std::string& text, int size, ui::Color color,
                bool bold = false) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = size;
    // The lower bound may not exceed the upper one: a size of 30 gives 30 to 30, a size of 64
    // gives 36 to 64.
    label.resizeTextMinSize = std::min(size, 36);
    if (bold) label.fontStyle = ui::Text::FontStyle::Bold;
    return label;
}

ui::Image& Picture(engine::GameObject& object, ui::Color color, std::string sprite = "",
                   bool touchable = false) {
    auto& image = object.AddComponent<ui::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    // Reads the stored sprite, since the argument has been moved from. A picture without a sprite
    // name is free to fill its whole rectangle.
    image.preserveAspect = !image.sprite.empty();
    image.raycastTarget = touchable;
    return image;
}

// The card's states: standing invisible, coming in, leaving, picked.
engine::AnimatorControllerPtr CardController(const SkillMenuTimings& timings) {
    // Every state has an alpha track, even those that hold it constant, so a card's visibility
    // does not depend on the state it came from.
    const auto alpha = engine::bind::CanvasGroupAlpha();
    const engine::Vec3 hidden(kHiddenScale), full(1.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "SkillCard";
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    layer.defaultState = SkillDataUI::kHideIdleState;
    // ClampForever holds a clip's last pose: a card that came in stays at full size and a hidden
    // one stays invisible until another state is played.
    auto state = [&](const char* name, float length, std::vector<engine::AnimationTrack> tracks) {
        engine::AnimatorStateDefinition s;
        s.name = name;
        s.clip = tw::Clip(name, length, engine::WrapMode::ClampForever, std::move(tracks));
        layer.states.push_back(std::move(s));
    };
    state(SkillDataUI::kHideIdleState, 0.05f,
          {tw::FadeTrack(0.05f, 0.0f, 0.0f, alpha), tw::ScaleTrack(0.05f, hidden, hidden)});
    state(SkillDataUI::kShotState, timings.cardShotSeconds,
          {tw::FadeTrack(timings.cardShotSeconds, 0.0f, 1.0f, alpha),
           tw::ScaleTrack(timings.cardShotSeconds, hidden, full, engine::Ease::OutBack)});
    // Leaving takes half of cardHideSeconds, while the card component gets the whole span as
    // hideSeconds: 0.4 seconds give a 0.2 second clip.
    const float leave = timings.cardHideSeconds * 0.5f;
    state(SkillDataUI::kHideState, leave,
          {tw::FadeTrack(leave, 1.0f, 0.0f, alpha), tw::ScaleTrack(leave, full, hidden)});
    state(SkillDataUI::kSelectState, timings.cardSelectSeconds,
          {tw::FadeTrack(timings.cardSelectSeconds, 1.0f, 1.0f, alpha),
           tw::PunchTrack(timings.cardSelectSeconds, engine::Vec3(0.12f))});
    controller->layers.push_back(std::move(layer));
    return controller;
}

engine::Prefab StarPrefab(const SkillMenuSettings& settings) {
    // The settings are captured by value, so the prefab can build stars after the caller's
    // reference is gone.
    return {"Star", [settings](engine::GameObject& root) {
                auto& scene = root.scene();
                auto& rect = ui::RectTransform::Of(root);
                rect.sizeDelta = engine::Vec2(settings.layout.starSize);
                Picture(root, settings.colors.starEmpty, "star");
                auto& complete = Stretched(scene, root, "Complete");
                Picture(complete, settings.colors.starFilled, "star");
                complete.SetActive(false);
                root.AddComponent<SkillStartUI>().completeContent = complete;
            }};
}

// Stacks the card from the top down. The variable top is the upper edge of the space still free,
// measured from the card's centre, and each block is placed half its height below it. A card 1000
// high starts at 500; the header takes 130 and the name 140, which leaves 230.
SkillDataUI& BuildCard(engine::Scene& scene, engine::GameObject& row, int index, float x,
                       const SkillMenuSettings& settings, const engine::AnimatorControllerPtr& controller) {
    const SkillMenuLayout& l = settings.layout;
    const SkillMenuColors& c = settings.colors;
    const float w = l.cardSize.x, h = l.cardSize.y;
    auto& card =
        Rect(scene, row, kSkillCardNames[index], engine::Vec2(0.5f), l.cardSize, engine::Vec2(x, 0.0f));
    auto& group = card.AddComponent<ui::CanvasGroup>();

    // Made before the background so that it is drawn behind it; the offset lets a strip of it show
    // along the lower edge.
    auto& shadowObject =
        Rect(scene, card, "RarityShadow", engine::Vec2(0.5f), l.cardSize, engine::Vec2(0.0f, -kShadowOffset));
    // The face and its shadow are nine-sliced: the rounded corners keep their radius at any card size
    // instead of stretching into an oval.
    auto& shadow = Picture(shadowObject, c.cardFace, "roundedRect");
    shadow.preserveAspect = false;
    shadow.type = ui::Image::Type::Sliced;
    auto& backgroundObject = Stretched(scene, card, "RarityBackground");
    auto& background = Picture(backgroundObject, c.cardFace, "roundedRect", true);  // the card's touch area
    background.preserveAspect = false;
    background.type = ui::Image::Type::Sliced;

    float top = h * 0.5f;
    const float headerHeight = h * kHeaderShare;
    auto& headerObject =
        Rect(scene, card, "Header", engine::Vec2(0.5f), {w, headerHeight}, {0.0f, top - headerHeight * 0.5f});
    auto& header = Picture(headerObject, c.cardFace);
    const float badgeSize = headerHeight - 2.0f * kPadding;
    auto& badgeObject = Rect(scene, headerObject, "RarityBadge", engine::Vec2(0.0f, 0.5f),
                             engine::Vec2(badgeSize), {kPadding + badgeSize * 0.5f, 0.0f});
    auto& badge = Picture(badgeObject, c.text, "star");
    // The title takes the header right of the badge, so "UPGRADE" fits on one line.
    const float titleWidth = w - badgeSize - 3.0f * kPadding;
    auto& rarityObject = Rect(scene, headerObject, "TxtRarityName", engine::Vec2(0.5f),
                              {titleWidth, headerHeight}, {0.5f * (badgeSize + kPadding), 0.0f});
    auto& rarityName = Label(rarityObject, "", l.rarityFontSize, c.text, true);
    top -= headerHeight;

    const float nameHeight = h * kNameShare;
    auto& nameObject = Rect(scene, card, "TxtName", engine::Vec2(0.5f), {w - 2.0f * kPadding, nameHeight},
                            {0.0f, top - nameHeight * 0.5f});
    auto& name = Label(nameObject, "", l.nameFontSize, c.text, true);
    top -= nameHeight;

    auto& iconObject = Rect(scene, card, "Icon", engine::Vec2(0.5f), engine::Vec2(l.iconSize),
                            {0.0f, top - l.iconSize * 0.5f});
    auto& icon = Picture(iconObject, c.text);
    top -= l.iconSize + kPadding;

    // The texts stop a padding above the stars, so a long text can never run into them.
    const float starsTop = -h * 0.5f + h * kStarsFromBottom + l.starSize;
    // Never negative, even when a large icon leaves no room. With h 1000, stars of 60 and an icon
    // of 300, top is -86 here, so the texts share -86 + 390 - 16 = 288: about 124 for the
    // information and 164 for the extra text.
    const float textsHeight = std::max(0.0f, top - starsTop - kPadding);
    const float infoHeight = textsHeight * kInfoOfTexts;
    auto& infoObject = Rect(scene, card, "TxtInformation", engine::Vec2(0.5f),
                            {w - 2.0f * kPadding, infoHeight}, {0.0f, top - infoHeight * 0.5f});
    auto& information = Label(infoObject, "", l.infoFontSize, c.text);
    top -= infoHeight;

    const float extraHeight = textsHeight - infoHeight;
    auto& extraObject = Rect(scene, card, "TxtExtraInformation", engine::Vec2(0.5f),
                             {w - 2.0f * kPadding, extraHeight}, {0.0f, top - extraHeight * 0.5f});
    auto& extra = Label(extraObject, "", l.extraFontSize, c.text);

    // Anchored to the card's bottom edge, unlike the blocks above, so its position counts up from
    // there. The row has no stars yet; SkillDataUI gets the template, the parent and the spacing.
    auto& stars = Rect(scene, card, "Stars", engine::Vec2(0.5f, 0.0f), {w, l.starSize},
                       {0.0f, h * kStarsFromBottom + l.starSize * 0.5f});

    // Last child of the card, so the glow lies over everything on it. Alpha 0 keeps it unseen
    // until the burst clip plays, which fades it from 1 to 0 while it grows from 0.9 to 1.25.
    auto& glowObject = Stretched(scene, card, "UpgradeParticle");
    Picture(glowObject, c.pickGlow, "ring");
    glowObject.AddComponent<ui::CanvasGroup>().alpha = 0.0f;
    auto& burst = glowObject.AddComponent<engine::Animation>();
    burst.playAutomatically = false;
    // Unscaled time keeps the burst running at a time scale of zero. The animator below is set the
    // same way, and the two must agree for glow and punch to stay together.
    burst.useUnscaledTime = true;
    const float burstLength = settings.timings.cardSelectSeconds;
    burst.AddClip(
        tw::Clip(SkillDataUI::kBurstClip, burstLength, engine::WrapMode::Once,
                 {engine::AnimationTrack{
                      "", engine::TrackTarget::Property, engine::bind::CanvasGroupAlpha(),
                      engine::Keys({{0.0f, engine::Vec4(1.0f)}, {burstLength, engine::Vec4(0.0f)}})},
                  tw::ScaleTrack(burstLength, engine::Vec3(0.9f), engine::Vec3(1.25f))}));

    auto& animator = card.AddComponent<engine::Animator>(controller);
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto& button = card.AddComponent<ui::Button>();
    button.targetGraphic = background;

    auto& ui = card.AddComponent<SkillDataUI>();
    ui.txtName = name;
    ui.txtRarityName = rarityName;
    ui.txtInformation = information;
    ui.txtExtraInformation = extra;
    ui.headerBackground = header;
    ui.icon = icon;
    ui.rarityBackground = background;
    ui.rarityShadow = shadow;
    ui.rarityBadge = badge;
    ui.canvasGroup = group;
    ui.upgradeParticle = burst;
    ui.starTemplate = StarPrefab(settings);
    ui.starParent = stars;
    ui.starSpacing = l.starSize * 1.2f;
    ui.anim = animator;
    ui.button = button;
    ui.hideSeconds = settings.timings.cardHideSeconds;
    card.SetActive(false);
    return ui;
}

// The picture takes the touch and the label does not, so a tap on the words still reaches the
// button. The x offset is counted from the middle of the parent's lower edge.
engine::GameObject& MenuButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                               const std::string& text, float x, ui::Color color,
                               const SkillMenuSettings& settings, std::function<void()> onClick) {
    const SkillMenuLayout& l = settings.layout;
    auto& object =
        Rect(scene, parent, name, engine::Vec2(0.5f, 0.0f), l.buttonSize, {x, l.buttonsFromBottom});
    Picture(object, color, "", true);
    auto& button = object.AddComponent<ui::Button>();
    button.onClick.Add(std::move(onClick));
    auto& label = Stretched(scene, object, "Label");
    Label(label, text, l.buttonFontSize, settings.colors.text, true);
    return object;
}

// Menu must derive from SkillMenu, because the click handlers hold it as one. The component sits
// on the root and only the Content child is switched off at the end, so hiding the menu does not
// deactivate the object its component is on.
template <class Menu>
Menu& BuildMenu(engine::Scene& scene, engine::GameObject& parentCanvas, const char* objectName,
                const std::string& title, const SkillMenuRefs& refs) {
    const SkillMenuSettings& s = *refs.settings;
    auto& root = panel_build::Overlay(scene, parentCanvas, objectName, panel_build::kPanelsLayer,
                                      kSkillMenuSortingOrder);
    auto& menu = root.AddComponent<Menu>();
    menu.skillDataHolder = refs.skillDataHolder;
    menu.gameXpLevelHolder = refs.levelDataHolder;
    menu.timings = s.timings;

    auto& content = Stretched(scene, root, "Content");
    Picture(content, s.colors.backdrop, "", true);  // the HUD under an open menu takes no touch
    auto& titleObject = Rect(scene, content, "TxtTitle", engine::Vec2(0.5f, 1.0f),
                             {kTitleWidth, kTitleHeight}, {0.0f, -s.layout.titleFromTop});
    Label(titleObject, title, s.layout.titleFontSize, s.colors.text, true);

    auto& row = Rect(scene, content, "Cards", engine::Vec2(0.5f), {0.0f, s.layout.cardSize.y},
                     {0.0f, s.layout.cardRowY});
    const auto controller = CardController(s.timings);
    // At least one card even for a count of 0 or less, and at most kMaxSkillCards, since the loop
    // index picks a name from kSkillCardNames.
    const int count = std::clamp(s.layout.cardCount, 1, kMaxSkillCards);
    const float step = s.layout.cardSize.x + s.layout.cardSpacing;
    for (int i = 0; i < count; ++i) {
        // Centres the row on zero. With a step of 340, three cards stand at -340, 0 and 340, four
        // at -510, -170, 170 and 510.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        menu.skillDataUis.emplace_back(BuildCard(scene, row, i, x, s, controller));
    }

    // The handlers hold a Ref instead of a pointer and test it, so a click after the menu is gone
    // does nothing.
    const engine::Ref<SkillMenu> self(menu);
    // Half a button plus the spacing from the middle: with a width of 300 and a spacing of 40 the
    // centres are at -190 and 190, which leaves 80 between the buttons.
    const float buttonX = s.layout.buttonSize.x * 0.5f + s.layout.cardSpacing;
    menu.skipButton =
        MenuButton(scene, content, kSkipButtonName, s.texts.skip, -buttonX, s.colors.skipButton, s, [self] {
            if (self) self->SkipSelection();
        });
    menu.reRollButton = MenuButton(scene, content, kRerollButtonName, s.texts.reroll, buttonX,
                                   s.colors.rerollButton, s, [self] {
                                       if (self) self->ReRollSkills();
                                   });
    menu.buttonsOffset = buttonX;

    // Last child: drawn over everything else of the menu, so it swallows every touch while active.
    auto& blocker = Stretched(scene, content, "TouchBlocker");
    blocker.AddComponent<ui::TouchBlocker>();
    menu.touchBlocker = blocker;
    menu.contents.emplace_back(content);
    content.SetActive(false);
    return menu;
}

}  // namespace

SkillMenus BuildSkillMenus(engine::Scene& scene, engine::GameObject& parentCanvas,
                           const SkillMenuRefs& refs) {
    assert(refs.skillDataHolder && refs.levelDataHolder && refs.settings &&
           "BuildSkillMenus: set the skill registry, the in-run level and the menu settings");
    SkillMenus menus;
    menus.upgrade = &BuildMenu<UpgradeSkillMenu>(scene, parentCanvas, "UpgradeSkillMenu",
                                                 refs.settings->texts.upgradeTitle, refs);
    menus.weapon = &BuildMenu<WeaponSkillMenu>(scene, parentCanvas, "WeaponSkillMenu",
                                               refs.settings->texts.weaponTitle, refs);
    return menus;
}
