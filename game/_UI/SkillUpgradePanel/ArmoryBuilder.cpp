#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"

#include <cassert>

#include "engine/anim/Animation.h"
#include "game/Meta/Screens/MetaScreenParts.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillUpgradeAvaibleIndicator.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"
#include "game/_UI/SkillUpgradePanel/WeaponPanel.h"
#include "game/_UI/SkillUpgradePanel/WeaponStataUI.h"

namespace {
using namespace meta_parts;

constexpr float kTitleFromTop = 90.0f;
constexpr float kListFromTop = 260.0f;
constexpr engine::Vec2 kCard{980.0f, 178.0f};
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

// Puts the badge on its bar button once the bar exists (the pages are built before it).
class AttachToObject : public engine::Component {
  public:
    std::string targetName;

  protected:
    void Start() override {
        if (engine::GameObject* target = ui::FindActiveObject(gameObject().scene(), targetName))
            transform().SetParent(&target->transform(), false);
    }
};

engine::Prefab CardPrefab(const MetaScreensSetup& s, QResource& coins) {
    return {"WeaponDataUI", [&s, &coins](engine::GameObject& root) {
                ui::RectTransform::Of(root).sizeDelta = kCard;
                auto& size = root.AddComponent<ui::LayoutElement>();
                size.preferredWidthValue = kCard.x;
                size.preferredHeightValue = kCard.y;
                AddImage(root, Look("roundedRect", s.looks.card), true);
                auto& press = root.AddComponent<ui::Button>();
                auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {24.0f, 0.0f}, {120.0f, 120.0f}), {});
                auto& name =
                    AddText(Child(root, "TxtWeaponName", {0.0f, 1.0f}, {170.0f, -22.0f}, {320.0f, 64.0f}), "",
                            kNameFont, s.looks.text, ui::TextAnchor::MiddleLeft);
                auto& level = AddText(Child(root, "TxtLevel", {0.0f, 0.0f}, {170.0f, 26.0f}, {300.0f, 56.0f}),
                                      "", kBodyFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);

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

BaseSkillPreviewPanel& BuildPreview(engine::GameObject& page, const MetaScreensSetup& s, QResource& coins) {
    engine::GameObject& root = Fill(page, kWeaponPreviewName);
    engine::GameObject& content = Fill(root, "Content");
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
    engine::GameObject& stats = Child(card, "Stats", {0.5f, 1.0f}, {0.0f, -470.0f}, {kStatRow.x, 420.0f});
    auto& column = stats.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 8.0f;
    column.childAlignment = ui::TextAnchor::UpperCenter;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    auto& upgrade = AddButton(card, kPreviewUpgradeName, {0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 130.0f},
                              s.looks.activeButton, "", kNameFont, s.looks.text);
    auto& coinIcon =
        AddImage(Child(upgrade.gameObject(), "ResourceIcon", {0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}),
                 s.looks.coin);
    auto* cost = upgrade.gameObject().GetComponentInChildren<ui::Text>();
    auto& close = AddButton(card, kPreviewCloseName, {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f},
                            Look("circle", s.looks.card), "", kNameFont, s.looks.text);
    AddImage(Child(close.gameObject(), "Cross", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}),
             Look("cross", s.looks.text));

    auto& preview = root.AddComponent<BaseSkillPreviewPanel>();
    preview.resource = &coins;
    preview.content = content;
    preview.statsUI = StatRowPrefab(s);
    preview.txtUpgradeCost = cost;
    preview.txtHeader = header;
    preview.txtLevelNumber = levelNumber;
    preview.txtWeaponInfo = info;
    preview.icon = icon;
    preview.resourceIcon = coinIcon;
    preview.statsHolder = stats;
    preview.setup = &s;
    const engine::Ref<BaseSkillPreviewPanel> ref(preview);
    upgrade.onClick.Add([ref] {
        if (BaseSkillPreviewPanel* p = ref.Get()) p->UpgradeWeapon();
    });
    close.onClick.Add([ref] {
        if (BaseSkillPreviewPanel* p = ref.Get()) p->CloseButton();
    });
    content.SetActive(false);
    return preview;
}

void BuildBadge(engine::GameObject& page, const ArmoryRefs& refs) {
    const MetaScreensSetup& s = *refs.setup;
    engine::GameObject& badge =
        Child(page, kUpgradeBadgeName, {1.0f, 1.0f}, {-6.0f, -6.0f}, engine::Vec2(kBadge));
    badge.AddComponent<ui::LayoutElement>().ignoreLayout = true;
    engine::GameObject& bubble = Fill(badge, "Indicator");
    AddImage(bubble, Look("circle", s.looks.badge));
    auto& count = AddText(Fill(bubble, "TxtCount"), "0", kSmallFont, s.looks.text);
    auto& indicator = badge.AddComponent<BaseSkillUpgradeAvaibleIndicator>();
    indicator.upgradeResource = refs.coins;
    indicator.skillDataHolder = refs.weapons;
    indicator.indicator = bubble;
    indicator.txtCount = count;
    if (!refs.barButtonName.empty()) badge.AddComponent<AttachToObject>().targetName = refs.barButtonName;
}
}  // namespace

WeaponPanel& BuildArmoryPage(engine::GameObject& page, const ArmoryRefs& refs) {
    assert(refs.setup && refs.coins && refs.weapons &&
           "BuildArmoryPage: set ArmoryRefs.setup, coins and weapons");
    const MetaScreensSetup& s = *refs.setup;
    AddImage(page, Look("", s.looks.background));
    AddText(Child(page, "Title", {0.5f, 1.0f}, {0.0f, -kTitleFromTop}, {900.0f, 130.0f}), s.texts.armoryTitle,
            kTitleFont, s.looks.title);
    AddResourceAmount(page, "Coins", {0.0f, 1.0f}, {40.0f, -60.0f}, *refs.coins, s.looks.coin, s.looks.text);

    engine::GameObject& list = Child(page, "WeaponList", {0.5f, 1.0f}, {0.0f, -kListFromTop},
                                     {kCard.x, 6.0f * (kCard.y + kCardGap)});
    auto& column = list.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = kCardGap;
    column.childAlignment = ui::TextAnchor::UpperCenter;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = column.childForceExpandHeight = false;

    BaseSkillPreviewPanel& preview = BuildPreview(page, s, *refs.coins);
    BuildBadge(page, refs);

    auto& panel = page.AddComponent<WeaponPanel>();
    panel.content = page;
    panel.weaponsHolder = refs.weapons;
    panel.weaponDataUI = CardPrefab(s, *refs.coins);
    panel.weaponUIHolder = list;
    panel.baseSkillPreviewPanel = preview;
    return panel;
}
