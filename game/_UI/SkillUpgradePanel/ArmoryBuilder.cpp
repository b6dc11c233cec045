/*
 * Builds the armory page: three screens behind tabs, a preview that opens over them, and an
 * upgrade badge. BuildArmoryPage creates the parts in a fixed order, because the collection screen
 * needs the preview and the tabs need all three screens. Cards, tiles, stat rows and menu buttons
 * are only described here, as prefabs that the panel components receive together with the empty
 * objects meant to hold them.
 */
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"

#include <cassert>

#include "engine/anim/Animation.h"
#include "game/Meta/Screens/MetaScreenParts.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/_UI/Home/PageWindowClose.h"
#include "game/_UI/MainUpgradePanel/MainSkillBaseDataUI.h"
#include "game/_UI/MainUpgradePanel/MainUpgradePanel.h"
#include "game/_UI/MainUpgradePanel/SkillBsaeStatsUI.h"
#include "game/_UI/MainUpgradePanel/UpgradeMenuButton.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillUpgradeAvaibleIndicator.h"
#include "game/_UI/SkillUpgradePanel/SkillUpgradeMenu.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"
#include "game/_UI/SkillUpgradePanel/WeaponPanel.h"
#include "game/_UI/SkillUpgradePanel/WeaponStataUI.h"

namespace {
using namespace meta_parts;

// The FromTop values are distances down from the page's upper edge and are negated where they are
// used.
constexpr float kTitleFromTop = 90.0f;
constexpr float kTabsFromTop = 236.0f;
constexpr engine::Vec2 kTab{300.0f, 84.0f};
constexpr float kListFromTop = 350.0f;
// Shared by the upgrades and the collection screen. The upgrades screen splits the width: 300 for
// its menu buttons and 660 for the detail area, which leaves 20 of the 980 free.
constexpr engine::Vec2 kScreen{980.0f, 1180.0f};
constexpr engine::Vec2 kMenuButton{300.0f, 120.0f};
constexpr engine::Vec2 kDetail{660.0f, 1000.0f};
constexpr engine::Vec2 kStatLine{600.0f, 80.0f};
constexpr engine::Vec2 kTile{980.0f, 130.0f};
constexpr float kGroupHeader = 70.0f;
constexpr engine::Vec2 kCard{980.0f, 178.0f};
// Also the gap between menu buttons, tiles and groups, so a change reaches more than the weapon
// cards.
constexpr float kCardGap = 14.0f;
constexpr engine::Vec2 kEquipButton{210.0f, 120.0f};
constexpr engine::Vec2 kUpgradeButton{250.0f, 120.0f};
constexpr engine::Vec2 kPreviewCard{900.0f, 1100.0f};
constexpr engine::Vec2 kStatRow{800.0f, 96.0f};
constexpr float kBadge = 64.0f;
constexpr int kTitleFont = 96;
constexpr int kNameFont = 44;
constexpr int kBodyFont = 42;
constexpr int kSmallFont = 34;
constexpr int kMenuFont = 28;

// Puts the badge on its bar button once the bar exists (the pages are built before it).
class AttachToObject : public engine::Component {
  public:
    std::string targetName;

  protected:
    // Looks the target up once. If no active object has that name at this moment, the badge stays
    // under the page; nothing here tries again.
    void Start() override {
        // Passing false keeps the badge's local placement, so its top-right anchor and offset now
        // count from the button instead of the page.
        if (engine::GameObject* target = ui::FindActiveObject(gameObject().scene(), targetName))
            transform().SetParent(&target->transform(), false);
    }
};

// Children get the size they ask for and are not stretched to fill the column. A child therefore
// needs a LayoutElement, a layout group or some other source of a preferred size, or it collapses.
ui::VerticalLayoutGroup& AddColumn(engine::GameObject& object, float spacing) {
    auto& column = object.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childAlignment = ui::TextAnchor::UpperCenter;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    return column;
}

// The column reads the preferred size from the LayoutElement; sizeDelta gives the object the same
// size where no layout group controls it.
void SetPreferredSize(engine::GameObject& object, engine::Vec2 size) {
    ui::RectTransform::Of(object).sizeDelta = size;
    auto& element = object.AddComponent<ui::LayoutElement>();
    element.preferredWidthValue = size.x;
    element.preferredHeightValue = size.y;
}

struct PriceButton {
    ui::Button& button;
    ui::Image& coinIcon;
    ui::Text& cost;
};

// The buy button of a weapon's next level: the coin and the price against the coins.
PriceButton AddPriceButton(engine::GameObject& parent, const char* name, const MetaScreensSetup& s) {
    auto& button = AddButton(parent, name, {0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 130.0f},
                             s.looks.activeButton, "", kNameFont, s.looks.text);
    auto& coinIcon =
        AddImage(Child(button.gameObject(), "ResourceIcon", {0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}),
                 s.looks.coin);
    // Needs a Text under the button even though the label passed to AddButton is empty; the
    // callers hand it on as the cost text.
    return {button, coinIcon, *button.gameObject().GetComponentInChildren<ui::Text>()};
}

// The prefab holds references to the setup and the coins, not copies, so both have to live as long
// as cards are made from it and pressed. The same goes for the other prefabs of this page.
engine::Prefab CardPrefab(const MetaScreensSetup& s, QResource& coins) {
    return {"WeaponDataUI", [&s, &coins](engine::GameObject& root) {
                ui::RectTransform::Of(root).sizeDelta = kCard;
                auto& size = root.AddComponent<ui::LayoutElement>();
                size.preferredWidthValue = kCard.x;
                size.preferredHeightValue = kCard.y;
                // The whole card is a touch area. The equip and upgrade buttons are later children
                // with touch areas of their own, so they get the taps that land on them.
                AddImage(root, Look("roundedRect", s.looks.card), true);
                auto& press = root.AddComponent<ui::Button>();
                // Icon and texts are created without content; the card component gets references
                // to them and supplies what they show.
                auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {24.0f, 0.0f}, {120.0f, 120.0f}), {});
                auto& name =
                    AddText(Child(root, "TxtWeaponName", {0.0f, 1.0f}, {170.0f, -22.0f}, {320.0f, 64.0f}), "",
                            kNameFont, s.looks.text, ui::TextAnchor::MiddleLeft);
                auto& level = AddText(Child(root, "TxtLevel", {0.0f, 0.0f}, {170.0f, 26.0f}, {300.0f, 56.0f}),
                                      "", kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);

                // The offset follows the upgrade button's width, -250 - 40 = -290 from the right
                // edge, so widening that button moves this one along.
                engine::GameObject& equipObject =
                    Child(root, "EquipButton", {1.0f, 0.5f}, {-kUpgradeButton.x - 40.0f, 0.0f}, kEquipButton);
                auto& equipBackground = AddImage(equipObject, s.looks.activeButton, true);
                auto& equip = equipObject.AddComponent<ui::Button>();
                auto& equipText = AddText(Fill(equipObject, "TxtEquipped"), "", kBodyFont, s.looks.text);

                engine::GameObject& upgradeObject =
                    Child(root, "UpgradeButton", {1.0f, 0.5f}, {-20.0f, 0.0f}, kUpgradeButton);
                auto& upgradeBackground = AddImage(upgradeObject, s.looks.activeButton, true);
                auto& upgrade = upgradeObject.AddComponent<ui::Button>();
                auto& upgradeText = AddText(Child(upgradeObject, "TxtUpgrade", {0.5f, 1.0f}, {0.0f, -8.0f},
                                                  {kUpgradeButton.x, 50.0f}),
                                            s.texts.upgrade, kSmallFont, s.looks.text);
                auto& price = AddText(Child(upgradeObject, "TxtPrice", {0.5f, 0.0f}, {18.0f, 8.0f},
                                            {kUpgradeButton.x - 40.0f, 56.0f}),
                                      "", kBodyFont, s.looks.text);
                AddImage(Child(upgradeObject, "Coin", {0.0f, 0.0f}, {12.0f, 16.0f}, {40.0f, 40.0f}),
                         s.looks.coin);

                // Over the buttons: a locked weapon cannot be equipped or upgraded, only bounced.
                engine::GameObject& locked = Fill(root, "LockedContent");
                AddImage(locked, Look("roundedRect", s.looks.lockDim), true);
                AddImage(Child(locked, "Lock", {1.0f, 0.5f}, {-40.0f, 0.0f}, {72.0f, 96.0f}),
                         Look("lock", s.looks.text));
                auto& unlock =
                    AddText(Child(locked, "TxtUnlockLevel", {1.0f, 0.5f}, {-140.0f, 0.0f}, {440.0f, 70.0f}),
                            "", kBodyFont, s.looks.text, ui::TextAnchor::MiddleRight);

                // Automatic play is off, so the lock bounce does not run merely because a card
                // appears.
                auto& anim = root.AddComponent<engine::Animation>();
                anim.playAutomatically = false;
                anim.AddClip(KickClip(WeaponDataUI::kLockBounceClip));

                auto& card = root.AddComponent<WeaponDataUI>();
                card.lockedContent = locked;
                card.txtUnlockLevel = unlock;
                card.txtWeaponName = name;
                card.txtLevel = level;
                card.txtEquipped = equipText;
                card.txtPrice = price;
                card.txtUpgrade = upgradeText;
                card.icon = icon;
                card.equippedButtonBackground = equipBackground;
                card.upgradeButtonBackground = upgradeBackground;
                card.activeEquipButton = s.looks.activeButton;
                card.inactiveEquipButton = s.looks.inactiveButton;
                card.activeUpgrade = s.looks.activeButton;
                card.inactiveUpgrade = s.looks.inactiveButton;
                card.anim = anim;
                card.coins = &coins;
                card.setup = &s;
                // The handlers keep a Ref instead of a pointer, so a click that comes after the
                // component is gone finds null and does nothing. The other builders of this page
                // wire their component clicks the same way.
                const engine::Ref<WeaponDataUI> ref(card);
                press.onClick.Add([ref] {
                    if (WeaponDataUI* c = ref.Get()) c->OnClicked();
                });
                equip.onClick.Add([ref] {
                    if (WeaponDataUI* c = ref.Get()) c->EquipWeapon();
                });
                upgrade.onClick.Add([ref] {
                    if (WeaponDataUI* c = ref.Get()) c->UpgradeWeapon();
                });
            }};
}

engine::Prefab StatRowPrefab(const MetaScreensSetup& s) {
    return {"WeaponStataUI", [&s](engine::GameObject& root) {
                ui::RectTransform::Of(root).sizeDelta = kStatRow;
                auto& size = root.AddComponent<ui::LayoutElement>();
                size.preferredWidthValue = kStatRow.x;
                size.preferredHeightValue = kStatRow.y;
                // First child, so the highlight lies behind the icon and the texts. It is an
                // object of its own, which lets the row stay visible while the highlight is off.
                engine::GameObject& highlight = Fill(root, "UpgradeBackground");
                AddImage(highlight, Look("roundedRect", s.looks.cardDone));
                auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {16.0f, 0.0f}, {70.0f, 70.0f}), {});
                auto& name =
                    AddText(Child(root, "TxtStatsName", {0.0f, 0.5f}, {110.0f, 0.0f}, {330.0f, 80.0f}), "",
                            kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);
                auto& value = AddText(Child(root, "TxtValue", {1.0f, 0.5f}, {-16.0f, 0.0f}, {380.0f, 80.0f}),
                                      "", kBodyFont, s.looks.text, ui::TextAnchor::MiddleRight);
                auto& row = root.AddComponent<WeaponStataUI>();
                row.icon = icon;
                row.txtStatsName = name;
                row.txtValue = value;
                row.upgradeBackground = highlight;
                row.setup = &s;
            }};
}

// The component sits on the root, while its child Content holds everything visible. Switching
// Content off at the end hides the preview without deactivating the object the component is on.
// BuildArmoryPage passes the returned panel on to the collection screen and to WeaponPanel.
BaseSkillPreviewPanel& BuildPreview(engine::GameObject& page, const MetaScreensSetup& s, QResource& coins) {
    engine::GameObject& root = Fill(page, kWeaponPreviewName);
    engine::GameObject& content = Fill(root, "Content");
    // Dims what lies behind and takes the touches that miss the card, so they do not reach the
    // screens under it.
    AddImage(content, Look("white", s.looks.lockDim), true);
    engine::GameObject& card = Child(content, "Card", {0.5f, 0.5f}, {0.0f, 60.0f}, kPreviewCard);
    AddImage(card, Look("roundedRect", s.looks.background), true);
    auto& icon = AddImage(Child(card, "Icon", {0.5f, 1.0f}, {0.0f, -40.0f}, {150.0f, 150.0f}), {});
    auto& header = AddText(Child(card, "TxtHeader", {0.5f, 1.0f}, {0.0f, -200.0f}, {800.0f, 80.0f}), "", 64,
                           s.looks.title);
    auto& levelNumber = AddText(Child(card, "TxtLevelNumber", {0.5f, 1.0f}, {0.0f, -280.0f}, {800.0f, 60.0f}),
                                "", kBodyFont, s.looks.text);
    auto& info = AddText(Child(card, "TxtWeaponInfo", {0.5f, 1.0f}, {0.0f, -350.0f}, {800.0f, 100.0f}), "",
                         kSmallFont, s.looks.textDim, ui::TextAnchor::MiddleCenter, false);
    info.horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
    // Four rows fit: 4 * 96 + 3 * 8 = 408 of the 420 available.
    engine::GameObject& stats = Child(card, "Stats", {0.5f, 1.0f}, {0.0f, -470.0f}, {kStatRow.x, 420.0f});
    AddColumn(stats, 8.0f);
    const PriceButton upgrade = AddPriceButton(card, kPreviewUpgradeName, s);
    auto& close = AddButton(card, kPreviewCloseName, {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f},
                            Look("circle", s.looks.card), "", kNameFont, s.looks.text);
    AddImage(Child(close.gameObject(), "Cross", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}),
             Look("cross", s.looks.text));

    auto& preview = root.AddComponent<BaseSkillPreviewPanel>();
    preview.resource = &coins;
    preview.content = content;
    preview.statsUI = StatRowPrefab(s);
    preview.txtUpgradeCost = upgrade.cost;
    preview.txtHeader = header;
    preview.txtLevelNumber = levelNumber;
    preview.txtWeaponInfo = info;
    preview.icon = icon;
    preview.resourceIcon = upgrade.coinIcon;
    preview.statsHolder = stats;
    preview.setup = &s;
    const engine::Ref<BaseSkillPreviewPanel> ref(preview);
    upgrade.button.onClick.Add([ref] {
        if (BaseSkillPreviewPanel* p = ref.Get()) p->UpgradeWeapon();
    });
    close.onClick.Add([ref] {
        if (BaseSkillPreviewPanel* p = ref.Get()) p->CloseButton();
    });
    PageWindowClose::Mark(close);
    content.SetActive(false);
    return preview;
}

engine::Prefab MenuButtonPrefab(const MetaScreensSetup& s) {
    return {"UpgradeMenuButton", [&s](engine::GameObject& root) {
                SetPreferredSize(root, kMenuButton);
                AddImage(root, Look("roundedRect", s.looks.card), true);
                auto& press = root.AddComponent<ui::Button>();
                auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {16.0f, 0.0f}, {88.0f, 88.0f}), {});
                auto& header =
                    AddText(Child(root, "TxtHeader", {0.0f, 0.5f}, {116.0f, 0.0f}, {176.0f, 100.0f}), "",
                            kMenuFont, s.looks.text, ui::TextAnchor::MiddleLeft);
                // The words have only 176 of width beside the icon, so a long name goes onto a
                // second line.
                header.horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
                auto& button = root.AddComponent<UpgradeMenuButton>();
                button.icon = icon;
                button.txtHeader = header;
                button.setup = &s;
                const engine::Ref<UpgradeMenuButton> ref(button);
                press.onClick.Add([ref] {
                    if (UpgradeMenuButton* b = ref.Get()) b->OnClick();
                });
            }};
}

// The detail area's counterpart of StatRowPrefab: no icon and no highlight, and a width of 600 to
// fit the 660 wide area.
engine::Prefab StatLinePrefab(const MetaScreensSetup& s) {
    return {"SkillBsaeStatsUI", [&s](engine::GameObject& root) {
                SetPreferredSize(root, kStatLine);
                AddImage(root, Look("roundedRect", s.looks.card));
                auto& header = AddText(Child(root, "TxtHeader", {0.0f, 0.5f}, {20.0f, 0.0f}, {340.0f, 70.0f}),
                                       "", kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);
                auto& value = AddText(Child(root, "TxtValue", {1.0f, 0.5f}, {-20.0f, 0.0f}, {220.0f, 70.0f}),
                                      "", kBodyFont, s.looks.text, ui::TextAnchor::MiddleRight);
                auto& line = root.AddComponent<SkillBsaeStatsUI>();
                line.txtHeader = header;
                line.txtValue = value;
                line.setup = &s;
            }};
}

// On the left a column of menu buttons, on the right the detail area for one skill. The column and
// the stat list are created empty; MainUpgradePanel and MainSkillBaseDataUI get them together with
// the prefab for their children.
engine::GameObject& BuildUpgradesScreen(engine::GameObject& page, const MetaScreensSetup& s, QResource& coins,
                                        const BaseSkillDataHolder& weapons) {
    engine::GameObject& screen =
        Child(page, kUpgradesScreenName, {0.5f, 1.0f}, {0.0f, -kListFromTop}, kScreen);
    engine::GameObject& buttons =
        Child(screen, "UpgradeMenuButtons", {0.0f, 1.0f}, {0.0f, 0.0f}, {kMenuButton.x, kScreen.y});
    AddColumn(buttons, kCardGap);

    engine::GameObject& detail = Child(screen, "Detail", {1.0f, 1.0f}, {0.0f, 0.0f}, kDetail);
    AddImage(detail, Look("roundedRect", s.looks.card));
    auto& icon = AddImage(Child(detail, "MainIcon", {0.5f, 1.0f}, {0.0f, -30.0f}, {150.0f, 150.0f}), {});
    auto& header = AddText(Child(detail, "TxtHeader", {0.5f, 1.0f}, {0.0f, -190.0f}, {620.0f, 80.0f}), "",
                           kBodyFont, s.looks.title);
    auto& level = AddText(Child(detail, "TxtLevel", {0.5f, 1.0f}, {0.0f, -270.0f}, {620.0f, 60.0f}), "",
                          kBodyFont, s.looks.text);
    // Room for six lines with their gaps: 6 * (80 + 8) = 528.
    engine::GameObject& stats =
        Child(detail, "Stats", {0.5f, 1.0f}, {0.0f, -350.0f}, {kStatLine.x, 6.0f * (kStatLine.y + 8.0f)});
    AddColumn(stats, 8.0f);
    const PriceButton upgrade = AddPriceButton(detail, kMainUpgradeButtonName, s);

    auto& area = detail.AddComponent<MainSkillBaseDataUI>();
    area.mainIcon = icon;
    area.resourceIcon = upgrade.coinIcon;
    area.txtLevel = level;
    area.txtHeader = header;
    area.txtUpgradeCost = upgrade.cost;
    area.statsHolder = stats;
    area.skillBsaeStatsUI = StatLinePrefab(s);
    area.coins = &coins;
    area.setup = &s;
    const engine::Ref<MainSkillBaseDataUI> ref(area);
    upgrade.button.onClick.Add([ref] {
        if (MainSkillBaseDataUI* a = ref.Get()) a->UpgradeSkill();
    });

    // The panel is placed on the screen object itself, which is also its content, because
    // BuildTabs looks for a panel there with GetComponent.
    auto& panel = screen.AddComponent<MainUpgradePanel>();
    panel.content = screen;
    panel.skillBaseDatas = weapons.skillsBaseData;
    panel.mainSkillBaseDataUI = area;
    panel.upgradeMenuButtonsParent = buttons;
    panel.upgradeMenuButton = MenuButtonPrefab(s);
    return screen;
}

engine::Prefab TilePrefab(const MetaScreensSetup& s, QResource& coins) {
    return {
        "BaseSkillDataUI", [&s, &coins](engine::GameObject& root) {
            SetPreferredSize(root, kTile);
            AddImage(root, Look("roundedRect", s.looks.card), true);
            auto& press = root.AddComponent<ui::Button>();
            auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {24.0f, 0.0f}, {96.0f, 96.0f}), {});
            auto& header = AddText(Child(root, "TxtHeader", {0.0f, 0.5f}, {150.0f, 0.0f}, {420.0f, 80.0f}),
                                   "", kNameFont, s.looks.text, ui::TextAnchor::MiddleLeft);
            auto& level = AddText(Child(root, "TxtLevel", {1.0f, 0.5f}, {-110.0f, 0.0f}, {300.0f, 70.0f}), "",
                                  kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleRight);
            // The dot and the locked cover below are whole objects of their own, so
            // BaseSkillDataUI can switch each without touching the rest of the tile.
            engine::GameObject& dot = Child(root, "Indicator", {1.0f, 0.5f}, {-30.0f, 0.0f}, {48.0f, 48.0f});
            AddImage(dot, Look("circle", s.looks.badge));
            engine::GameObject& locked = Fill(root, "LockedContent");
            // Added without the touch flag that CardPrefab passes for its cover; taps are left to
            // the tile's own picture and button.
            AddImage(locked, Look("roundedRect", s.looks.lockDim));
            // Same place and size as the tile's icon, so it lies exactly over it while the cover
            // is shown.
            auto& lockIcon =
                AddImage(Child(locked, "LockIcon", {0.0f, 0.5f}, {24.0f, 0.0f}, {96.0f, 96.0f}), {});
            AddImage(Child(locked, "Lock", {1.0f, 0.5f}, {-40.0f, 0.0f}, {60.0f, 80.0f}),
                     Look("lock", s.looks.text));
            auto& tile = root.AddComponent<BaseSkillDataUI>();
            tile.resource = &coins;
            tile.indicator = dot;
            tile.txtHeader = header;
            tile.txtLevel = level;
            tile.icon = icon;
            tile.lockIcon = lockIcon;
            tile.lockedContent = locked;
            tile.setup = &s;
            const engine::Ref<BaseSkillDataUI> ref(tile);
            press.onClick.Add([ref] {
                if (BaseSkillDataUI* t = ref.Get()) t->OnClick();
            });
        }};
}

engine::GameObject& BuildCollectionScreen(engine::GameObject& page, const MetaScreensSetup& s,
                                          QResource& coins, const BaseSkillDataHolder& weapons,
                                          BaseSkillPreviewPanel& preview) {
    engine::GameObject& screen =
        Child(page, kCollectionScreenName, {0.5f, 1.0f}, {0.0f, -kListFromTop}, kScreen);
    engine::GameObject& groups = Fill(screen, "Groups");
    AddColumn(groups, kCardGap);
    // Adds a title line and, under it, an empty column for the tiles, and returns that column. The
    // nesting lets the outer column place the second group according to how many tiles the first
    // one holds.
    auto group = [&](const std::string& name, const std::string& title) -> engine::GameObject& {
        engine::GameObject& label = ui::CreateUiObject(page.scene(), name + "Header", &groups);
        SetPreferredSize(label, {kTile.x, kGroupHeader});
        AddText(label, title, kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);
        engine::GameObject& tiles = ui::CreateUiObject(page.scene(), name, &groups);
        AddColumn(tiles, kCardGap);
        return tiles;
    };
    engine::GameObject& unlocked = group("UnlockedSkills", s.texts.unlockedGroup);
    engine::GameObject& locked = group("LockedSkills", s.texts.lockedGroup);

    auto& menu = screen.AddComponent<SkillUpgradeMenu>();
    menu.content = screen;
    menu.skillUI = TilePrefab(s, coins);
    menu.unlockedSkills = unlocked;
    menu.lockedSkills = locked;
    menu.baseSkillPreviewPanel = preview;
    menu.skillDataHolder = &weapons;
    menu.layerFitters = {engine::Ref<ui::RectTransform>(ui::RectTransform::Of(groups))};
    return screen;
}

// The tabs switch between screens of the same weapons; the card list is the one a page opens on.
void BuildTabs(engine::GameObject& page, const MetaScreensSetup& s,
               const std::vector<engine::Ref<engine::GameObject>>& screens) {
    // Names, labels and screens share one order: weapons, upgrades, collection. The handlers read
    // screens 0 to 2, so the caller has to pass three entries.
    const char* names[] = {kWeaponsTabName, kUpgradesTabName, kCollectionTabName};
    const std::string labels[] = {s.texts.weaponsTab, s.texts.upgradesTab, s.texts.collectionTab};
    std::vector<engine::Ref<ui::Image>> backgrounds;
    std::vector<ui::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        // Tabs stand 320 apart around the middle: (0 - 1) * (300 + 20) = -320 for the first, then
        // 0 and 320. The first starts in the active look, matching the screen left open below.
        auto& tab = AddButton(page, names[i], {0.5f, 1.0f},
                              {(static_cast<float>(i) - 1.0f) * (kTab.x + 20.0f), -kTabsFromTop}, kTab,
                              i == 0 ? s.looks.activeButton : s.looks.inactiveButton, labels[i], kSmallFont,
                              s.looks.text);
        backgrounds.emplace_back(*tab.gameObject().GetComponent<ui::Image>());
        buttons.push_back(&tab);
    }
    // A second loop, because each handler copies the backgrounds when it is made: inside the first
    // loop the first tab would know only its own picture, and its copy would be too short for the
    // index below.
    for (int i = 0; i < 3; ++i) {
        buttons[i]->onClick.Add([i, screens, backgrounds, &s] {
            // Every press sets all three tabs, not just the ones that change, so pressing the open
            // tab again also calls its panel's Show.
            for (int j = 0; j < 3; ++j) {
                if (ui::Image* b = backgrounds[j].Get())
                    (j == i ? s.looks.activeButton : s.looks.inactiveButton).ApplyTo(*b);
                engine::GameObject* screen = screens[j].Get();
                if (!screen) continue;
                // Null for the weapon list, which has no panel of its own because WeaponPanel sits
                // on the page; that screen is only switched on and off.
                auto* panel = screen->GetComponent<Fernwick::GameUIPanel>();
                // Hide runs before the object is switched off and Show after it is switched on, so
                // a panel closes and opens while its object is active. Hide also reaches screens
                // that were inactive already.
                if (j != i) {
                    if (panel) panel->Hide();
                    screen->SetActive(false);
                } else {
                    screen->SetActive(true);
                    if (panel) panel->Show();
                }
            }
        });
    }
    // Starts at 1, which leaves the weapon list open. The panels' Hide is not called here; only
    // their objects are switched off.
    for (size_t j = 1; j < screens.size(); ++j) {
        if (engine::GameObject* screen = screens[j].Get()) screen->SetActive(false);
    }
}

void BuildBadge(engine::GameObject& page, const ArmoryRefs& refs) {
    const MetaScreensSetup& s = *refs.setup;
    engine::GameObject& badge =
        Child(page, kUpgradeBadgeName, {1.0f, 1.0f}, {-6.0f, -6.0f}, engine::Vec2(kBadge));
    // Keeps a layout group on the badge's parent from moving or resizing it.
    badge.AddComponent<ui::LayoutElement>().ignoreLayout = true;
    // The bubble is a child, so it can be switched off while the object the indicator component
    // sits on stays active.
    engine::GameObject& bubble = Fill(badge, "Indicator");
    AddImage(bubble, Look("circle", s.looks.badge));
    auto& count = AddText(Fill(bubble, "TxtCount"), "0", kSmallFont, s.looks.text);
    auto& indicator = badge.AddComponent<BaseSkillUpgradeAvaibleIndicator>();
    indicator.upgradeResource = refs.coins;
    indicator.skillDataHolder = refs.weapons;
    indicator.indicator = bubble;
    indicator.txtCount = count;
    // Without a button name the badge stays at the page's upper right corner.
    if (!refs.barButtonName.empty()) badge.AddComponent<AttachToObject>().targetName = refs.barButtonName;
}
}  // namespace

WeaponPanel& BuildArmoryPage(engine::GameObject& page, const ArmoryRefs& refs) {
    // These three are dereferenced while the page is built; barButtonName may be empty and is
    // therefore not part of the check.
    assert(refs.setup && refs.coins && refs.weapons &&
           "BuildArmoryPage: set ArmoryRefs.setup, coins and weapons");
    const MetaScreensSetup& s = *refs.setup;
    AddImage(page, Look("", s.looks.background));
    AddText(Child(page, "Title", {0.5f, 1.0f}, {0.0f, -kTitleFromTop}, {900.0f, 130.0f}), s.texts.armoryTitle,
            kTitleFont, s.looks.title);
    AddResourceAmount(page, "Coins", {0.0f, 1.0f}, {40.0f, -60.0f}, *refs.coins, s.looks.coin, s.looks.text);

    // Height for six cards with their gaps, 6 * (178 + 14) = 1152, just under the 1180 of the
    // other two screens.
    engine::GameObject& list = Child(page, kWeaponListName, {0.5f, 1.0f}, {0.0f, -kListFromTop},
                                     {kCard.x, 6.0f * (kCard.y + kCardGap)});
    AddColumn(list, kCardGap);
    engine::GameObject& upgrades = BuildUpgradesScreen(page, s, *refs.coins, *refs.weapons);
    // Built after the other screens so the preview lies over them.
    BaseSkillPreviewPanel& preview = BuildPreview(page, s, *refs.coins);
    engine::GameObject& collection = BuildCollectionScreen(page, s, *refs.coins, *refs.weapons, preview);
    // The collection screen was added after the preview and would be drawn over it, so the preview
    // is moved to the end of the sibling order.
    preview.transform().SetAsLastSibling();
    // The order of this list must match the tab names in BuildTabs; its first entry is the screen
    // that stays open.
    BuildTabs(page, s, {list, upgrades, collection});
    BuildBadge(page, refs);

    // WeaponPanel goes on the page itself, once the list and the preview it refers to exist. Its
    // content is the page, so it stands for all tabs and not for the weapon list alone.
    auto& panel = page.AddComponent<WeaponPanel>();
    panel.content = page;
    panel.weaponsHolder = refs.weapons;
    panel.weaponDataUI = CardPrefab(s, *refs.coins);
    panel.weaponUIHolder = list;
    panel.baseSkillPreviewPanel = preview;
    return panel;
}
