/*
 * Builds the shop page in code: a title, two tiles, and the vault and challenges windows those
 * tiles open. Small helpers create, place and style objects; the window, slot and tile builders
 * combine them, and components get engine::Ref links to the widgets they drive. BuildShopPage
 * makes the tiles first, then hands each tile's button to the builder of its window, which wires
 * opening and closing. Vault slots are built at once, whereas challenge cards, step rows and
 * reward icons are prefabs whose build functions run later, on instantiation. Both windows come
 * from BuildWindow, start inactive and share the vault's open and close times.
 */
#include "game/_UI/Shop/ShopPageBuilder.h"

#include <cassert>

#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUIManager.h"
#include "game/Qorv/ChallengeSystem/ChallengeLoader.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardUI.h"
#include "game/Qorv/ChallengeSystem/ChallengeStepInfoUI.h"
#include "game/Qorv/VaultSystem/VaultLoader.h"
#include "game/Qorv/VaultSystem/VaultManager.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/Home/PageWindowClose.h"
#include "game/_UI/Home/ShoppingPanel.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"
#include "game/_UI/PanelPopUpManager/TextLabel.h"

namespace ui = engine::ui;
using Qorv::ChallengeSystem::ChallengeDataUI;
using Qorv::ChallengeSystem::ChallengeStepInfoUI;
using Qorv::VaultSystem::VaultManager;
using Qorv::VaultSystem::VaultResourceManager;

namespace {

// Canvas units on the 1080x1920 reference.
constexpr float kTitleFromTop = 290.0f;
constexpr engine::Vec2 kTileSize{880.0f, 380.0f};
constexpr float kTileGap = 60.0f;
// Inner widths derive from this: 980 less two insets of 40 leaves 900 for a vault slot and for the
// challenge list.
constexpr engine::Vec2 kWindowSize{980.0f, 1400.0f};
constexpr float kWindowLift = 20.0f;  // clear of the navigation bar below and the settings gear above
constexpr float kWindowHeader = 190.0f;
constexpr float kCloseSize = 130.0f;
constexpr float kInset = 40.0f;
constexpr float kSlotHeight = 520.0f;
constexpr float kSlotGap = 40.0f;
constexpr float kBarHeight = 90.0f;
// Challenge cards reuse this at three quarters of its width, 285 by 130, so a change here also
// resizes the card's progress bar.
constexpr engine::Vec2 kSlotButton{380.0f, 130.0f};
constexpr float kCardHeader = 170.0f;
constexpr float kCardToggle = 100.0f;
constexpr float kCardPadding = 28.0f;
constexpr float kCardGap = 30.0f;
constexpr float kRewardWidth = 150.0f;
constexpr int kTitleFont = 96;
constexpr int kWindowTitleFont = 80;
constexpr int kTileTitleFont = 72;
constexpr int kHeadingFont = 64;
constexpr int kBodyFont = 46;
constexpr int kSmallFont = 40;
// Used both behind an open window and over a locked vault slot.
const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
const ui::Color kBarBack{0.02f, 0.03f, 0.05f, 1.0f};

// Pins the object to a single point: with both anchors equal, sizeDelta is the full size and not a
// difference from the parent's. The position runs from the anchor to the pivot with y upwards, so
// things hung from a top anchor use a negative y.
ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    return ui::CreateUiObject(scene, std::move(name), &parent);
}

// `touches` decides whether the image catches touches or lets them through to what lies behind.
// The rounded sprite is sliced so that its corners keep their shape when stretched; other sprites
// keep the default type unless the caller sets one.
ui::Image& AddImage(engine::GameObject& object, const std::string& sprite, ui::Color color, bool touches) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = touches;
    if (sprite == "roundedRect") image.type = ui::Image::Type::Sliced;
    return image;
}

// Shop labels are bold and centred unless told otherwise.
ui::Text& AddText(engine::GameObject& object, const std::string& text, int size, ui::Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter, bool bold = true) {
    return panel_build::AddText(object, text, size, color, alignment, bold);
}

ui::Text& StretchedText(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        const std::string& text, int size, ui::Color color,
                        ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    engine::GameObject& object = Child(scene, parent, std::move(name));
    ui::RectTransform::Of(object).Stretch();
    return AddText(object, text, size, color, alignment);
}

// A rounded button with a label; its Image is the one the looks swap.
ui::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, const ImageLook& look,
                      const std::string& label, ui::Color text, int font) {
    engine::GameObject& object = Child(scene, parent, std::move(name));
    Place(object, anchor, position, size);
    AddImage(object, look.sprite, look.color, true);
    // The label has to be the first child, because LabelOf looks it up there. It takes no touches
    // itself, so a press lands on the button's own image.
    StretchedText(scene, object, "Label", label, font, text);
    return object.AddComponent<ui::Button>();
}

// Precondition: a button made by AddButton, whose first child is its label. Children added later,
// such as the upgrade price, come after the label and leave it in place.
ui::Text& LabelOf(ui::Button& button) {
    return *button.transform().children().front()->gameObject().GetComponent<ui::Text>();
}

// Stretched over the parent, less the given margins.
void Inset(ui::RectTransform& rect, float left, float right, float bottom, float top) {
    // After Stretch the size is the parent's plus sizeDelta, so margins go in as negatives, and
    // half the difference of opposite margins shifts the centre. Margins of 40, 40, 40 and 190 on
    // the 980 by 1400 card give a sizeDelta of (-80, -230) and a position of (0, -75): a 900 by
    // 1170 area.
    rect.Stretch();
    rect.sizeDelta = {-(left + right), -(bottom + top)};
    rect.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// Binds a press to a member function that takes no arguments. The listener holds a Ref and not a
// raw reference, so a press after the target is destroyed does nothing.
template <class T, class Method>
void OnClick(ui::Button& button, T& target, Method method) {
    button.onClick.Add([ref = engine::Ref<T>(target), method] {
        if (T* t = ref.Get()) (t->*method)();
    });
}

// A horizontal bar whose fill child is the Image that shows the fraction.
ui::Image& AddBar(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 anchor,
                  engine::Vec2 position, engine::Vec2 size, ui::Color fill,
                  engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& back = Child(scene, parent, "Bar");
    Place(back, anchor, position, size, pivot);
    AddImage(back, "roundedRect", kBarBack, false);
    engine::GameObject& fillObject = Child(scene, back, "Fill");
    ui::RectTransform::Of(fillObject).Stretch();
    auto& image = AddImage(fillObject, "white", fill, false);
    // The fill object spans the whole bar; what is seen of it is set by fillAmount alone, growing
    // from the left. It stays empty until the component that owns the bar writes a fraction.
    image.type = ui::Image::Type::Filled;
    image.fillMethod = ui::Image::FillMethod::Horizontal;
    image.fillOrigin = ui::Image::kOriginLeft;
    image.fillAmount = 0.0f;
    return image;
}

// Raw pointers, meant for the time of building only; whatever outlives the build, such as a
// listener or a component, stores a Ref instead.
struct Window {
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
    ui::Button* close = nullptr;
};

// A full-page window: a dim that swallows touches, a card with a title and a close button.
Window BuildWindow(engine::Scene& scene, engine::GameObject& page, const char* name, const std::string& title,
                   const char* closeName, const HomeLooks& looks, float openSeconds, float closeSeconds) {
    Window window;
    window.root = &Child(scene, page, name);
    ui::RectTransform::Of(*window.root).Stretch();
    window.root->AddComponent<ui::CanvasGroup>();
    auto& anim = window.root->AddComponent<engine::Animation>();
    // Off by default: the vault's manager is handed this Animation to drive, while BuildChallenges
    // turns automatic play back on for its own window.
    anim.playAutomatically = false;
    // Both windows register their clips under VaultManager's names, and BuildChallenges finds the
    // open clip again by that name.
    anim.AddClip(panel_clips::Open(VaultManager::kOpenClip, openSeconds));
    anim.AddClip(panel_clips::Close(VaultManager::kCloseClip, closeSeconds));
    AddImage(*window.root, "white", kDim, true);
    window.card = &Child(scene, *window.root, "Card");
    Place(*window.card, {0.5f, 0.5f}, {0.0f, kWindowLift}, kWindowSize);
    AddImage(*window.card, "roundedRect", looks.pageBackground, true);
    engine::GameObject& heading = Child(scene, *window.card, "Title");
    Place(heading, {0.5f, 1.0f}, {0.0f, -kWindowHeader * 0.5f},
          {kWindowSize.x - 2 * kCloseSize, kWindowHeader});
    AddText(heading, title, kWindowTitleFont, looks.titleText);
    window.close = &AddButton(scene, *window.card, closeName, {1.0f, 1.0f},
                              {-kCloseSize * 0.5f - 25.0f, -kWindowHeader * 0.5f}, {kCloseSize, kCloseSize},
                              looks.buttonInactive, "X", looks.text, kHeadingFont);
    PageWindowClose::Mark(*window.close);
    // Switched off before the callers fill the card, so the content is created under an inactive
    // window that appears only once its tile is pressed.
    window.root->SetActive(false);
    return window;
}

// ---- Vault ------------------------------------------------------------------------------------------

VaultResourceManager& BuildSlot(engine::Scene& scene, engine::GameObject& parent, const VaultSlotSetup& setup,
                                float top, const HomeLooks& looks) {
    // The slot, its claim button and its upgrade button are all named from setup.name, so slots
    // need distinct names to be told apart by name.
    engine::GameObject& slotObject = Child(scene, parent, kVaultSlotPrefix + setup.name);
    // Hung by its top edge, `top` units below the card's own top edge.
    Place(slotObject, {0.5f, 1.0f}, {0.0f, -top}, {kWindowSize.x - 2 * kInset, kSlotHeight}, {0.5f, 1.0f});
    AddImage(slotObject, "roundedRect", looks.frame, false);
    auto& slot = slotObject.AddComponent<VaultResourceManager>();
    slot.prefKey = setup.prefKey;
    slot.fullDuration = setup.fullDuration;
    slot.unlockedLevel = setup.unlockedLevel;
    slot.maxProduceValue = setup.maxProduceValue;
    slot.upgradeCosts = setup.upgradeCosts;

    engine::GameObject& icon = Child(scene, slotObject, "Icon");
    Place(icon, {0.0f, 1.0f}, {kInset + 50.0f, -75.0f}, {100.0f, 100.0f});
    AddImage(icon, setup.icon.sprite, setup.icon.color, false).preserveAspect = true;
    engine::GameObject& title = Child(scene, slotObject, "Title");
    Place(title, {0.0f, 1.0f}, {kInset + 130.0f, -75.0f}, {560.0f, 100.0f}, {0.0f, 0.5f});
    AddText(title, setup.title, kHeadingFont, looks.text, ui::TextAnchor::MiddleLeft);

    // 820 units: the slot is 900 wide and keeps 40 free on either side of the bar.
    const float barWidth = kWindowSize.x - 4 * kInset;
    slot.progressBar = engine::Ref<ui::Image>(
        AddBar(scene, slotObject, {0.5f, 1.0f}, {0.0f, -190.0f}, {barWidth, kBarHeight}, setup.icon.color));
    // The two numbers share the bar's row: each label is 410 wide and centred 205 from the middle,
    // the current value over the left half and the maximum over the right.
    engine::GameObject& current = Child(scene, slotObject, "CurrentValue");
    Place(current, {0.5f, 1.0f}, {-barWidth * 0.25f, -190.0f}, {barWidth * 0.5f, kBarHeight});
    slot.txtCurrentValue = engine::Ref<ui::Text>(AddText(current, "0", kBodyFont, looks.text));
    engine::GameObject& max = Child(scene, slotObject, "MaxValue");
    Place(max, {0.5f, 1.0f}, {barWidth * 0.25f, -190.0f}, {barWidth * 0.5f, kBarHeight});
    slot.txtMaxValue = engine::Ref<ui::Text>(AddText(max, "0", kBodyFont, looks.text));
    engine::GameObject& timer = Child(scene, slotObject, "Timer");
    Place(timer, {0.5f, 1.0f}, {0.0f, -285.0f}, {barWidth, 70.0f});
    slot.txtRemainedTimer = engine::Ref<ui::Text>(AddText(timer, "", kSmallFont, looks.text));

    // Measured from the slot's top edge: -520 + 65 + 45 = -410 for the button centres, which
    // leaves 45 units free below them. The buttons then span 345 to 475 down the slot, clear of
    // the timer, which ends at 320.
    const float buttonsY = -kSlotHeight + kSlotButton.y * 0.5f + 45.0f;
    auto& claim = AddButton(scene, slotObject, kVaultClaimPrefix + setup.name, {0.5f, 1.0f},
                            {-kSlotButton.x * 0.5f - 20.0f, buttonsY}, kSlotButton, looks.buttonActive,
                            "CLAIM", looks.playText, kHeadingFont);
    auto& upgrade = AddButton(scene, slotObject, kVaultUpgradePrefix + setup.name, {0.5f, 1.0f},
                              {kSlotButton.x * 0.5f + 20.0f, buttonsY}, kSlotButton, looks.buttonInactive,
                              "UPGRADE", looks.text, kBodyFont);
    // The price sits under the word on the upgrade button.
    ui::RectTransform::Of(LabelOf(upgrade).gameObject()).anchorMin = {0.0f, 0.45f};
    // With the label's lower anchor raised, its bottom edge lies at 0.45 * 130 = 58.5; the price
    // spans 5 to 55 and so stays below the word.
    engine::GameObject& cost = Child(scene, upgrade.gameObject(), "Cost");
    Place(cost, {0.5f, 0.0f}, {0.0f, 30.0f}, {kSlotButton.x, 50.0f});
    slot.txtUpgradeCost = engine::Ref<ui::Text>(AddText(cost, "0", kSmallFont, looks.coin));
    slot.imgClaimButton = engine::Ref<ui::Image>(*claim.GetComponent<ui::Image>());
    slot.imgUpgradeButton = engine::Ref<ui::Image>(*upgrade.GetComponent<ui::Image>());
    // The component gets two looks for each button and the locked one serves as inactive.
    // buttonInactive is only what the upgrade button is created with.
    slot.activeClaimButton = looks.buttonActive;
    slot.inactiveClaimButton = looks.buttonLocked;
    slot.activeUpgradeButton = looks.buttonActive;
    slot.inactiveUpgradeButton = looks.buttonLocked;
    OnClick(claim, slot, &VaultResourceManager::Claim);
    OnClick(upgrade, slot, &VaultResourceManager::Upgrade);

    // A veil over the whole slot, made last so that it lies above the bar and the buttons. Unlike
    // the slot's background its image takes touches, so claim and upgrade cannot be pressed while
    // it is active.
    engine::GameObject& locked = Child(scene, slotObject, "Locked");
    ui::RectTransform::Of(locked).Stretch();
    AddImage(locked, "roundedRect", kDim, true);
    slot.txtUnlockLevel =
        engine::Ref<ui::Text>(StretchedText(scene, locked, "UnlockLevel", "", kBodyFont, looks.text));
    slot.lockedContent = engine::Ref<engine::GameObject>(locked);
    return slot;
}

void BuildVault(engine::Scene& scene, engine::GameObject& page, ui::Button& open, const VaultSetup& vault,
                const HomeLooks& looks) {
    Window window = BuildWindow(scene, page, kVaultWindowName, "VAULT", kVaultCloseName, looks,
                                vault.openSeconds, vault.closeSeconds);
    // The manager lives on the page and not on the window it opens: the window starts inactive,
    // and switching it off must not switch off its manager too.
    auto& manager = page.AddComponent<VaultManager>();
    manager.content = engine::Ref<engine::GameObject>(*window.root);
    manager.anim = engine::Ref<engine::Animation>(*window.root->GetComponent<engine::Animation>());
    // Slots stack downwards from below the header, each taking 560 with its gap: the first starts
    // at 190, the second at 750, ending at 1270 of the card's 1400. The card does not scroll, so a
    // third, from 1310 to 1830, would run past its lower edge.
    float top = kWindowHeader;
    for (const VaultSlotSetup& setup : vault.slots) {
        manager.resourceManagers.emplace_back(BuildSlot(scene, *window.card, setup, top, looks));
        top += kSlotHeight + kSlotGap;
    }
    OnClick(open, manager, &VaultManager::ShowPanel);
    OnClick(*window.close, manager, &VaultManager::HidePanel);
}

// ---- Challenges -------------------------------------------------------------------------------------

engine::Prefab RewardIconPrefab(const HomeLooks& looks) {
    // `looks` is captured by value because this function runs when a reward is instantiated, when
    // the object behind the reference may be gone. The step row and card prefabs do the same.
    return {"ChallengeReward", [looks](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                ui::RectTransform::Of(root).sizeDelta = {kRewardWidth, 120.0f};
                auto& reward = root.AddComponent<Qorv::ChallengeSystem::ChallengeRewardUI>();
                engine::GameObject& icon = Child(scene, root, "Icon");
                // Of the 120 units of height the icon takes 2 to 62 from the top and the value 3
                // to 53 from the bottom, which leaves 5 between them.
                Place(icon, {0.5f, 1.0f}, {0.0f, -32.0f}, {60.0f, 60.0f});
                reward.icon = engine::Ref<ui::Image>(AddImage(icon, "circle", looks.coin, false));
                engine::GameObject& value = Child(scene, root, "Value");
                Place(value, {0.5f, 0.0f}, {0.0f, 28.0f}, {kRewardWidth, 50.0f});
                reward.txtValue = engine::Ref<ui::Text>(AddText(value, "0", kSmallFont, looks.text));
            }};
}

engine::Prefab StepRowPrefab(const HomeLooks& looks) {
    return {"ChallengeStep", [looks](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                auto& rect = ui::RectTransform::Of(root);
                // The width stays 0 because the card's vertical layout controls it; the height is
                // the row's own, since that layout does not control heights.
                rect.sizeDelta = {0.0f, ChallengeStepInfoUI::kExtendedHeight};
                auto& group = root.AddComponent<ui::CanvasGroup>();
                auto& row = root.AddComponent<ChallengeStepInfoUI>();
                row.rect = engine::Ref<ui::RectTransform>(rect);
                row.canvasGroup = engine::Ref<ui::CanvasGroup>(group);
                row.rewardUI = RewardIconPrefab(looks);

                engine::GameObject& back = Child(scene, root, "Back");
                auto& backRect = ui::RectTransform::Of(back);
                backRect.Stretch();
                // Eight units off the top and the bottom leave 16 between the plates of
                // neighbouring rows, as the card's layout is given no spacing.
                backRect.sizeDelta = {0.0f, -16.0f};
                AddImage(back, "roundedRect", looks.frame, false);
                engine::GameObject& info = Child(scene, root, "Info");
                auto& infoRect = ui::RectTransform::Of(info);
                // Columns are fractions of the row: text up to 55 percent, rewards from there to
                // 88, the check mark by the right edge. In a row 844 wide the text column is
                // 464.2, and the 80 taken off as side margins leaves about 384 for the wrapped
                // text.
                infoRect.anchorMin = {0.0f, 0.0f};
                infoRect.anchorMax = {0.55f, 1.0f};
                infoRect.sizeDelta = {-2.0f * kInset, 0.0f};
                auto& infoText = AddText(info, "", kBodyFont, looks.text, ui::TextAnchor::MiddleLeft, false);
                infoText.horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
                row.txtInfo = engine::Ref<ui::Text>(infoText);

                engine::GameObject& rewards = Child(scene, root, "Rewards");
                auto& rewardsRect = ui::RectTransform::Of(rewards);
                rewardsRect.anchorMin = {0.55f, 0.0f};
                rewardsRect.anchorMax = {0.88f, 1.0f};
                rewardsRect.sizeDelta = {0.0f, 0.0f};
                auto& layout = rewards.AddComponent<ui::HorizontalLayoutGroup>();
                layout.childAlignment = ui::TextAnchor::MiddleCenter;
                // The rewards keep their own widths and are centred as a group instead of being
                // spread across the column.
                layout.childForceExpandWidth = false;
                layout.childForceExpandHeight = false;
                row.rewardParent = engine::Ref<engine::GameObject>(rewards);

                engine::GameObject& check = Child(scene, root, "Claimed");
                Place(check, {1.0f, 0.5f}, {-70.0f, 0.0f}, {70.0f, 70.0f});
                AddImage(check, "check", looks.buttonActive.color, false);
                row.claimedCheck = engine::Ref<engine::GameObject>(check);
            }};
}

engine::Prefab CardPrefab(const HomeLooks& looks) {
    return {"ChallengeCard", [looks](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                AddImage(root, "roundedRect", looks.frame, false);
                auto& layout = root.AddComponent<ui::VerticalLayoutGroup>();
                layout.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding};
                // Width is imposed on the children but height is not: the header, the toggle and
                // the step rows bring their own height in sizeDelta and leave the width at 0.
                layout.childControlWidth = true;
                layout.childForceExpandWidth = true;
                layout.childControlHeight = false;
                layout.childForceExpandHeight = false;
                auto& card = root.AddComponent<ChallengeDataUI>();
                card.layoutGroup = engine::Ref<ui::VerticalLayoutGroup>(layout);
                // The parent for step rows is the root itself, which also carries the vertical
                // layout, the header and the toggle, so a row placed there joins the same column.
                card.stepParents = engine::Ref<engine::GameObject>(root);
                card.challengeStepInfoUI = StepRowPrefab(looks);
                card.sprActiveClaimButton = looks.buttonActive;
                card.sprInactiveClaimButton = looks.buttonLocked;

                engine::GameObject& header = Child(scene, root, "Header");
                ui::RectTransform::Of(header).sizeDelta = {0.0f, kCardHeader};
                // What the header has left beside the claim button and a gap of 40: 980 - 80 - 56
                // - 285 - 40 = 519. This takes the card to be as wide as the viewport, so a change
                // to the viewport's side insets has to be repeated here.
                const float barWidth =
                    kWindowSize.x - 2 * kInset - 2 * kCardPadding - kSlotButton.x * 0.75f - 40.0f;
                card.imgProgress =
                    engine::Ref<ui::Image>(AddBar(scene, header, {0.0f, 0.5f}, {0.0f, 0.0f},
                                                  {barWidth, kBarHeight}, looks.titleText, {0.0f, 0.5f}));
                engine::GameObject& progress = Child(scene, header, "Progress");
                // Covers the bar exactly: this label has a centred pivot, so it sits at half the
                // bar's width, while the bar hangs by its left edge.
                Place(progress, {0.0f, 0.5f}, {barWidth * 0.5f, 0.0f}, {barWidth, kBarHeight});
                card.txtProgress = engine::Ref<ui::Text>(AddText(progress, "", kBodyFont, looks.text));
                // Centred 142.5 from the right, half of its 285 width, so it ends flush with the
                // header's edge.
                auto& claim =
                    AddButton(scene, header, "ClaimButton", {1.0f, 0.5f}, {-kSlotButton.x * 0.375f, 0.0f},
                              {kSlotButton.x * 0.75f, kSlotButton.y}, looks.buttonLocked, "Claim", looks.text,
                              kBodyFont);
                card.imgClaimButton = engine::Ref<ui::Image>(*claim.GetComponent<ui::Image>());
                card.txtClaimButton = engine::Ref<ui::Text>(LabelOf(claim));
                OnClick(claim, card, &ChallengeDataUI::ClaimClicked);

                engine::GameObject& toggle = Child(scene, root, "StepsButton");
                ui::RectTransform::Of(toggle).sizeDelta = {0.0f, kCardToggle};
                // Fully transparent yet touchable, so the whole strip can be pressed and not just
                // the words, which take no touches.
                AddImage(toggle, "", ui::Color(0.0f, 0.0f, 0.0f, 0.0f), true);
                StretchedText(scene, toggle, "Label", "ALL STEPS", kSmallFont, looks.titleText);
                OnClick(toggle.AddComponent<ui::Button>(), card, &ChallengeDataUI::OnStepsClicked);
                card.stepsToggle = engine::Ref<engine::GameObject>(toggle);
            }};
}

void BuildChallenges(engine::Scene& scene, engine::GameObject& page, ui::Button& open,
                     ChallengeAssets& assets, const HomeLooks& looks, const VaultSetup& timings) {
    Window window = BuildWindow(scene, page, kChallengesWindowName, "CHALLENGES", kChallengesCloseName, looks,
                                timings.openSeconds, timings.closeSeconds);
    // This window is opened by a plain SetActive and not by a manager that plays a clip, so the
    // open clip is made the default and set to play automatically.
    auto* anim = window.root->GetComponent<engine::Animation>();
    anim->clip = anim->GetClip(VaultManager::kOpenClip);
    anim->playAutomatically = true;

    engine::GameObject& viewport = Child(scene, *window.card, "Viewport");
    auto& viewRect = ui::RectTransform::Of(viewport);
    Inset(viewRect, kInset, kInset, kInset, kWindowHeader);
    // Transparent but touchable: the card backgrounds let touches through, so this is the image a
    // drag lands on, over a card or in the gap between two.
    AddImage(viewport, "white", ui::Color(1.0f, 1.0f, 1.0f, 0.0f), true);
    viewport.AddComponent<ui::Mask>();
    engine::GameObject& list = Child(scene, viewport, "List");
    auto& listRect = ui::RectTransform::Of(list);
    // Pinned to the viewport's top edge with a top pivot, so the list grows downwards as the
    // fitter sets its height. The zero height is only a starting value.
    listRect.anchorMin = {0.0f, 1.0f};
    listRect.anchorMax = {1.0f, 1.0f};
    listRect.pivot = {0.5f, 1.0f};
    listRect.sizeDelta = {0.0f, 0.0f};
    auto& layout = list.AddComponent<ui::VerticalLayoutGroup>();
    layout.spacing = kCardGap;
    layout.childControlWidth = true;
    // Unlike inside a card, heights are controlled here: a card gets the height its own layout
    // asks for, so the list can follow when a card grows or shrinks.
    layout.childControlHeight = true;
    layout.childForceExpandHeight = false;
    list.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.content = engine::Ref<ui::RectTransform>(listRect);

    // Sits on the window itself, so it stays inactive until the window is first opened.
    auto& manager = window.root->AddComponent<Qorv::ChallengeSystem::ChallengeDataUIManager>();
    // The packs share one list as their parent, so their cards form a single scrolling column,
    // while each pack gets its own card prefab.
    for (const ChallengeAssets::Pack& pack : assets.packs) {
        Qorv::ChallengeSystem::ChallengePack cards;
        cards.challengeParent = engine::Ref<engine::GameObject>(list);
        cards.challengeUIPack = CardPrefab(looks);
        cards.challengeDatas = pack.challenges;
        cards.randomChallengeDatas = pack.randomChallenges;
        manager.challengeDatas.push_back(std::move(cards));
    }
    // Opening and closing only toggle the window object, so closing takes effect at once, without
    // the close clip. The listeners hold a Ref, and a press after the window is destroyed does
    // nothing.
    engine::Ref<engine::GameObject> windowRef(*window.root);
    open.onClick.Add([windowRef] {
        if (engine::GameObject* w = windowRef.Get()) w->SetActive(true);
    });
    window.close->onClick.Add([windowRef] {
        if (engine::GameObject* w = windowRef.Get()) w->SetActive(false);
    });
}

// A tile of the page: a picture, a name and a line on what it holds.
ui::Button& BuildTile(engine::Scene& scene, engine::GameObject& page, const char* name, float y,
                      const ImageLook& icon, const std::string& title, const std::string& line,
                      const HomeLooks& looks) {
    engine::GameObject& tile = Child(scene, page, name);
    Place(tile, {0.5f, 0.5f}, {0.0f, y}, kTileSize);
    // The tile's image is the touch target; the picture and both texts let touches through to it.
    AddImage(tile, "roundedRect", looks.frame, true);
    engine::GameObject& picture = Child(scene, tile, "Icon");
    Place(picture, {0.0f, 0.5f}, {170.0f, 0.0f}, {200.0f, 200.0f});
    AddImage(picture, icon.sprite, icon.color, false).preserveAspect = true;
    engine::GameObject& heading = Child(scene, tile, "Title");
    Place(heading, {0.0f, 0.5f}, {320.0f, 55.0f}, {520.0f, 110.0f}, {0.0f, 0.5f});
    AddText(heading, title, kTileTitleFont, looks.titleText, ui::TextAnchor::MiddleLeft);
    engine::GameObject& body = Child(scene, tile, "Line");
    Place(body, {0.0f, 0.5f}, {320.0f, -65.0f}, {520.0f, 120.0f}, {0.0f, 0.5f});
    auto& text = AddText(body, line, kSmallFont, looks.text, ui::TextAnchor::MiddleLeft, false);
    text.horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
    return tile.AddComponent<ui::Button>();
}

}  // namespace

void BuildShopPage(engine::Scene& scene, engine::GameObject& page, const HomePageSetup& setup,
                   const ShopPageRefs& refs) {
    // Precondition: all three pointers are set, since each is dereferenced below. The assert is
    // compiled out where NDEBUG is defined.
    assert(refs.home && refs.vault && refs.challenges && "BuildShopPage: set home, vault and challenges");
    const HomeLooks& looks = refs.home->looks;
    AddImage(page, "", looks.pageBackground, false);
    page.AddComponent<ShoppingPanel>().content = engine::Ref<engine::GameObject>(page);
    engine::GameObject& title = Child(scene, page, "Title");
    Place(title, {0.5f, 1.0f}, {0.0f, -kTitleFromTop}, {1000.0f, 160.0f});
    AddText(title, setup.title, kTitleFont, looks.titleText);

    // Half the distance between tile centres: (380 + 60) / 2 = 220. With the shared shift of 60
    // upwards the tiles sit at 280 and -160, which leaves exactly the gap of 60 between them.
    const float offset = (kTileSize.y + kTileGap) * 0.5f;
    auto& vault = BuildTile(scene, page, kVaultButtonName, offset + 60.0f, {"circle", looks.coin}, "VAULT",
                            "Fills up while you are away", looks);
    auto& challenges = BuildTile(scene, page, kChallengesButtonName, -offset + 60.0f, {"star", looks.star},
                                 "CHALLENGES", "Goals with a reward at every step", looks);
    // Built after the tiles, so the windows are later children of the page and lie over them. The
    // challenges window takes its open and close times from the vault's setup, so changing those
    // alters both.
    BuildVault(scene, page, vault, *refs.vault, looks);
    BuildChallenges(scene, page, challenges, *refs.challenges, looks, *refs.vault);
}
