/*
 * Assembles the military-base page in code: an entry button, a roster over it and a detail panel
 * over the roster. The small helpers make dots and text buttons, CardPrefab describes a card
 * without creating one, and BuildDetailPanel returns the panel that the roster's manager will
 * open. BuildMilitaryBasePage joins them by filling the manager's fields; the cards themselves are
 * made later, in HostageDataUIManager::Start. Creation order matters throughout, because later
 * siblings are drawn over earlier ones.
 */
#include "game/_UI/MilitaryPanel/MilitaryBaseBuilder.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Ui.h"
#include "game/Hostages/HostageAssets.h"
#include "game/_UI/MilitaryPanel/HostageDataUI.h"
#include "game/_UI/MilitaryPanel/HostageDataUIManager.h"
#include "game/_UI/MilitaryPanel/HostageUiParts.h"
#include "game/_UI/MilitaryPanel/HostageUpgradePanel.h"

namespace {
namespace ui = engine::ui;
using hostage_ui::Label;
using hostage_ui::Picture;
using hostage_ui::Placed;

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kEntrySize{640.0f, 200.0f};
constexpr engine::Vec2 kCardSize{860.0f, 230.0f};
constexpr float kCardGap = 40.0f;
// Distance below the roster's top edge. It is negated where the list is placed, since positions
// under a top anchor have negative y.
constexpr float kCardsTop = 420.0f;
constexpr engine::Vec2 kDotSize{56.0f, 56.0f};
constexpr engine::Vec2 kDetailSize{880.0f, 1000.0f};
constexpr engine::Vec2 kButtonSize{520.0f, 150.0f};
constexpr int kTitleFont = 96;
constexpr int kNameFont = 64;
constexpr int kBodyFont = 52;
constexpr int kButtonFont = 64;

// Anchor and pivot are both the top right corner, so the 56x56 dot lies inside that corner of its
// parent. The card and the entry button share this helper and the object name it gives.
engine::GameObject& Dot(engine::Scene& scene, engine::GameObject& parent, const MilitaryBaseLooks& looks) {
    engine::GameObject& dot =
        Placed(scene, parent, kHostageIndicatorName, {1.0f, 1.0f}, {0.0f, 0.0f}, kDotSize);
    Picture(dot, "circle", looks.indicator);
    return dot;
}

// Every button starts at kButtonSize. Pass `image` to get the background back when its look has to
// change later, as the upgrade button's does.
ui::Button& TextButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       engine::Vec2 anchor, engine::Vec2 position, const std::string& text, ui::Color color,
                       const MilitaryBaseLooks& looks, ui::Image** image = nullptr) {
    engine::GameObject& object = Placed(scene, parent, name, anchor, position, kButtonSize);
    // The background is the raycast target that lets the button receive touches; its label is not
    // one.
    ui::Image& picture = Picture(object, "roundedRect", color, true);
    if (image) *image = &picture;
    auto& button = object.AddComponent<ui::Button>();
    engine::GameObject& label = ui::CreateUiObject(scene, "Text", &object);
    // Stretching ties the label to the button's rect, so it still fits when the caller resizes the
    // button afterwards.
    ui::RectTransform::Of(label).Stretch();
    Label(label, text, kButtonFont, looks.text);
    return button;
}

// One card: icon, name, level, the lock cover with the unlock chapter, the upgrade dot.
engine::Prefab CardPrefab(const HostageAssets& assets) {
    // The lambda holds `assets` by reference and runs when a card is instantiated, after the page
    // has been built, so `assets` must outlive the manager that keeps this prefab.
    return {"HostageCard", [&assets](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                const MilitaryBaseLooks& looks = assets.baseLooks;
                ui::RectTransform::Of(root).sizeDelta = kCardSize;
                // The list's layout group controls child heights, so the card states its 230 here
                // as well as in sizeDelta.
                root.AddComponent<ui::LayoutElement>().preferredHeightValue = kCardSize.y;
                // The root image takes touches for the whole card. The icon, cover and dot leave
                // raycastTarget at false, so a tap on a locked card still reaches the button and
                // brings up the toast.
                Picture(root, "roundedRect", looks.card, true);
                auto& button = root.AddComponent<ui::Button>();

                engine::GameObject& icon =
                    Placed(scene, root, "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {150.0f, 150.0f});
                ui::Image& iconImage = Picture(icon, "circle", looks.text);
                // Name and level hang from the card's left middle, to the right of the icon, which
                // ends at x = 190. The name covers y from -5 to 85 and the level from -90 to -10,
                // so they clear each other by 5.
                engine::GameObject& name =
                    Placed(scene, root, "TxtName", {0.0f, 0.5f}, {230.0f, 40.0f}, {560.0f, 90.0f});
                ui::Text& nameText = Label(name, "", kNameFont, looks.text, ui::TextAnchor::MiddleLeft);
                engine::GameObject& level =
                    Placed(scene, root, "TxtLevel", {0.0f, 0.5f}, {230.0f, -50.0f}, {560.0f, 80.0f});
                ui::Text& levelText = Label(level, "", kBodyFont, looks.title, ui::TextAnchor::MiddleLeft);

                // Made after the icon and texts so that it is drawn over them;
                // HostageDataUI::UpdateUI switches the whole object, lock and chapter text
                // included.
                engine::GameObject& cover = ui::CreateUiObject(scene, "LockedContent", &root);
                ui::RectTransform::Of(cover).Stretch();
                Picture(cover, "roundedRect", looks.lockedCover);
                engine::GameObject& lock =
                    Placed(scene, cover, "Lock", {0.0f, 0.5f}, {60.0f, 0.0f}, {110.0f, 110.0f});
                Picture(lock, "lock", looks.text);
                engine::GameObject& lockedValue = ui::CreateUiObject(scene, "TxtLockedValue", &cover);
                ui::RectTransform::Of(lockedValue).Stretch();
                ui::Text& lockedText = Label(lockedValue, "", kBodyFont, looks.text);

                // Comes after the cover, which would otherwise be drawn over it.
                engine::GameObject& dot = Dot(scene, root, looks);

                auto& card = root.AddComponent<HostageDataUI>();
                card.indicator = engine::Ref<engine::GameObject>(dot);
                card.lockedContent = engine::Ref<engine::GameObject>(cover);
                card.txtLockedValue = engine::Ref<ui::Text>(lockedText);
                card.txtLevel = engine::Ref<ui::Text>(levelText);
                card.txtName = engine::Ref<ui::Text>(nameText);
                card.icon = engine::Ref<ui::Image>(iconImage);
                card.lockedFormat = assets.texts.locked;
                card.levelFormat = assets.texts.level;
                card.lockedToast = assets.texts.lockedToast;
                // The handler keeps a Ref and resolves it on each click, so a click does nothing
                // once the card component is gone.
                button.onClick.Add([ref = engine::Ref<HostageDataUI>(card)] {
                    if (HostageDataUI* c = ref.Get()) c->Clicked();
                });
            }};
}

// The detail panel over the roster: name, icon, level, the bar towards the next level, upgrade, close.
HostageUpgradePanel& BuildDetailPanel(engine::Scene& scene, engine::GameObject& parent,
                                      const HostageAssets& assets) {
    const MilitaryBaseLooks& looks = assets.baseLooks;
    // The component sits on the holder and switches just the Content child, so hiding the panel
    // leaves the component's own object active.
    engine::GameObject& holder = ui::CreateUiObject(scene, kHostageUpgradePanelName, &parent);
    ui::RectTransform::Of(holder).Stretch();
    auto& panel = holder.AddComponent<HostageUpgradePanel>();

    engine::GameObject& content = ui::CreateUiObject(scene, "Content", &holder);
    ui::RectTransform::Of(content).Stretch();
    // Dims the roster and takes the touches that miss the panel.
    Picture(content, "", ui::Color(0.0f, 0.0f, 0.0f, 0.6f), true);
    // The sheet is 1000 high. From its top, the name covers 40 to 150, the icon 160 to 360, the
    // level 380 to 470 and the bar 490 to 560. The buttons are placed from the bottom, close at 40
    // to 190 and upgrade at 220 to 370, which leaves 70 between the bar and the upgrade button.
    engine::GameObject& sheet = Placed(scene, content, "Sheet", kCentre, {0.0f, 0.0f}, kDetailSize);
    Picture(sheet, "roundedRect", looks.panel, true);

    engine::GameObject& name =
        Placed(scene, sheet, "TxtHostageName", {0.5f, 1.0f}, {0.0f, -40.0f}, {800.0f, 110.0f});
    ui::Text& nameText = Label(name, "", kTitleFont, looks.title);
    engine::GameObject& icon =
        Placed(scene, sheet, "HostageIcon", {0.5f, 1.0f}, {0.0f, -160.0f}, {200.0f, 200.0f});
    ui::Image& iconImage = Picture(icon, "circle", looks.text);
    engine::GameObject& level =
        Placed(scene, sheet, "TxtLevel", {0.5f, 1.0f}, {0.0f, -380.0f}, {800.0f, 90.0f});
    ui::Text& levelText = Label(level, "", kNameFont, looks.text);

    engine::GameObject& bar =
        Placed(scene, sheet, "ProgressBar", {0.5f, 1.0f}, {0.0f, -490.0f}, {700.0f, 70.0f});
    Picture(bar, "roundedRect", looks.barBack);
    engine::GameObject& fill = ui::CreateUiObject(scene, "Fill", &bar);
    ui::RectTransform::Of(fill).Stretch();
    Picture(fill, "roundedRect", looks.barFill);
    auto& slider = bar.AddComponent<ui::Slider>();
    slider.interactable = false;  // shows the rescues gathered; not the player's to drag
    slider.fillRect = ui::RectTransform::Of(fill);
    // The bar starts empty; HostageUpgradePanel::UpdateUI sets the real share when a kind is
    // loaded.
    slider.SetValueWithoutNotify(0.0f);
    // Created after the fill so that the numbers stay readable on top of it.
    engine::GameObject& cost = ui::CreateUiObject(scene, "TxtUpgradeCost", &bar);
    ui::RectTransform::Of(cost).Stretch();
    ui::Text& costText = Label(cost, "", kBodyFont, looks.text);

    // TextButton sets this pointer because its address is passed in, so it can be dereferenced
    // below.
    ui::Image* upgradeImage = nullptr;
    auto& upgrade = TextButton(scene, sheet, kHostageUpgradeButtonName, {0.5f, 0.0f}, {0.0f, 220.0f},
                               assets.texts.upgrade, looks.activeUpgrade, looks, &upgradeImage);
    auto& close = TextButton(scene, sheet, kHostageCloseButtonName, {0.5f, 0.0f}, {0.0f, 40.0f},
                             assets.texts.close, looks.inactiveUpgrade, looks);

    panel.content = engine::Ref<engine::GameObject>(content);
    panel.progressSlider = engine::Ref<ui::Slider>(slider);
    panel.upgradeButton = engine::Ref<ui::Image>(*upgradeImage);
    // Both looks name the sprite the button was built with, so the two states differ in colour
    // alone.
    panel.activeUpgradeSprite = {"roundedRect", looks.activeUpgrade};
    panel.inactiveUpgradeSprite = {"roundedRect", looks.inactiveUpgrade};
    panel.txtHostageName = engine::Ref<ui::Text>(nameText);
    panel.txtLevel = engine::Ref<ui::Text>(levelText);
    panel.txtUpgradeCost = engine::Ref<ui::Text>(costText);
    panel.hostageIcon = engine::Ref<ui::Image>(iconImage);
    panel.levelFormat = assets.texts.level;
    panel.costFormat = assets.texts.cost;
    panel.moreToast = assets.texts.moreToast;
    const engine::Ref<HostageUpgradePanel> ref(panel);
    upgrade.onClick.Add([ref] {
        if (HostageUpgradePanel* p = ref.Get()) p->UpgradeHostage();
    });
    close.onClick.Add([ref] {
        if (HostageUpgradePanel* p = ref.Get()) p->CloseMenu();
    });
    return panel;
}
}  // namespace

void BuildMilitaryBasePage(engine::Scene& scene, engine::GameObject& page, HostageAssets& assets) {
    const MilitaryBaseLooks& looks = assets.baseLooks;
    // A page that already has a "Body" child gets it hidden, and one without it is left as it is.
    if (engine::Transform* body = page.transform().Find("Body")) body->gameObject().SetActive(false);

    // The entry: the page's one button, with the dot while anything can be upgraded.
    auto& entry = TextButton(scene, page, kOpenHostagesButtonName, kCentre, {0.0f, 0.0f},
                             assets.texts.rescues, looks.activeUpgrade, looks);
    // Replaces the 520x150 that TextButton gave it; the dot stays in the corner because it is
    // anchored there.
    ui::RectTransform::Of(entry.gameObject()).sizeDelta = kEntrySize;
    engine::GameObject& dot = Dot(scene, entry.gameObject(), looks);

    engine::GameObject& roster = ui::CreateUiObject(scene, kHostageRosterName, &page);
    ui::RectTransform::Of(roster).Stretch();
    // Opaque: the page's own title and entry stay hidden under the roster.
    Picture(roster, "", ui::Color(looks.panel.r, looks.panel.g, looks.panel.b, 1.0f), true);
    engine::GameObject& title =
        Placed(scene, roster, "Title", {0.5f, 1.0f}, {0.0f, -290.0f}, {1000.0f, 160.0f});
    Label(title, assets.texts.title, kTitleFont, looks.title);
    // Sized for three cards: 3 * (230 + 40) = 810. They start at 0, 270 and 540 from the list's
    // top, and the third ends at 770, followed by one spare gap.
    engine::GameObject& list = Placed(scene, roster, "Cards", {0.5f, 1.0f}, {0.0f, -kCardsTop},
                                      {kCardSize.x, 3.0f * (kCardSize.y + kCardGap)});
    auto& layout = list.AddComponent<ui::VerticalLayoutGroup>();
    layout.spacing = kCardGap;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    // Without this the cards would be stretched to share the list's spare height instead of
    // keeping their preferred 230.
    layout.childForceExpandHeight = false;
    auto& closeRoster = TextButton(scene, roster, kCloseHostagesButtonName, {0.5f, 0.0f}, {0.0f, 300.0f},
                                   assets.texts.close, looks.inactiveUpgrade, looks);
    // Built last under the roster, so its dimmed backdrop covers the cards and the roster's close
    // button. The detail has to be closed before either can be touched again.
    HostageUpgradePanel& detail = BuildDetailPanel(scene, roster, assets);

    // The manager belongs to the page, not the roster, because it hides the roster in Start and
    // must still be there to reopen it. The fields below have to be set before that Start, which
    // reads them to subscribe and make the cards.
    auto& manager = page.AddComponent<HostageDataUIManager>();
    manager.content = engine::Ref<engine::GameObject>(roster);
    manager.hostageUpgradePanel = engine::Ref<HostageUpgradePanel>(detail);
    // Points into `assets` without copying; OnDestroy still walks this holder to unsubscribe, so
    // it must live at least that long.
    manager.hostageDataHolder = &assets.holder;
    manager.hostageParent = engine::Ref<engine::GameObject>(list);
    manager.hostageDataUI = CardPrefab(assets);
    manager.indicator = engine::Ref<engine::GameObject>(dot);
    const engine::Ref<HostageDataUIManager> ref(manager);
    entry.onClick.Add([ref] {
        if (HostageDataUIManager* m = ref.Get()) m->OpenPanel();
    });
    closeRoster.onClick.Add([ref] {
        if (HostageDataUIManager* m = ref.Get()) m->ClosePanel();
    });
}
