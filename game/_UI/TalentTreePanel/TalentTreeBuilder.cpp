/*
 * Builds the talent page in code: title, star amount, summary row, scrolling chain and purchase
 * pop-up, then the TalentTreePanel that ties them together. The prefab functions return a name and
 * a builder that lays out the objects first and wires the component to them last. The builders
 * capture the setup and the stars by reference, so both must outlive the page and its prefabs.
 * Nodes and summary lines are not created here; the panel gets their prefabs and parents.
 */
#include "game/_UI/TalentTreePanel/TalentTreeBuilder.h"

#include <cassert>

#include "engine/anim/Animation.h"
#include "game/Meta/Screens/MetaScreenParts.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentDataUI.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeSkillLockUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

namespace {
using namespace meta_parts;

// The title and the summary are placed somewhat higher than these two values: at -150 + 60 = -90
// and -300 + 80 = -220 from the page's top.
constexpr float kTitleFromTop = 150.0f;
constexpr float kSummaryFromTop = 300.0f;
// Four lines with the row's gaps of 14 take 4 * 240 + 3 * 14 = 1002 of the summary's 1040 units; a
// fifth would not fit.
constexpr engine::Vec2 kSummaryLine{240.0f, 150.0f};
constexpr float kViewTop = 400.0f;     // from the page's top
constexpr float kViewBottom = 250.0f;  // above the bar
constexpr engine::Vec2 kNode{640.0f, 170.0f};
constexpr float kNodeGap = 30.0f;  // node height + gap = the chain's scroll step (200)
constexpr float kMarker = 120.0f;
constexpr engine::Vec2 kMenu{660.0f, 340.0f};
constexpr int kTitleFont = 96;
constexpr int kBodyFont = 54;
constexpr int kSmallFont = 38;
constexpr int kValueFont = 72;

engine::Prefab SummaryLinePrefab(const MetaScreensSetup& s) {
    return {"TalentDataUI", [&s](engine::GameObject& root) {
                ui::RectTransform::Of(root).sizeDelta = kSummaryLine;
                // The row controls the size of its children and goes by these preferred values, so
                // a change to sizeDelta alone would have no effect there.
                auto& size = root.AddComponent<ui::LayoutElement>();
                size.preferredWidthValue = kSummaryLine.x;
                size.preferredHeightValue = kSummaryLine.y;
                AddImage(root, Look("roundedRect", s.looks.card));
                auto& icon = AddImage(Child(root, "Icon", {0.5f, 1.0f}, {0.0f, -12.0f}, {56.0f, 56.0f}), {});
                auto& name = AddText(Child(root, "TxtName", {0.5f, 0.5f}, {0.0f, -8.0f}, {230.0f, 40.0f}), "",
                                     30, s.looks.textDim);
                auto& value = AddText(Child(root, "TxtValue", {0.5f, 0.0f}, {0.0f, 10.0f}, {230.0f, 50.0f}),
                                      "", 44, s.looks.text);
                auto& line = root.AddComponent<TalentDataUI>();
                // LoadTalentData skips a part whose Ref is empty, so one that is not wired here
                // simply stays blank.
                line.icon = icon;
                line.txtName = name;
                line.txtValue = value;
                // The nodes of the chain use the same format, so a talent's value is written alike
                // in the summary and on its node.
                line.valueFormat = s.texts.nodeValue;
                line.iconLook = [&s](const std::string& n) { return s.Icon(n); };
            }};
}

// Builds a node of the chain: a card that is also a button, with a progress bar, icon, level,
// value and price, and two overlays for the locked and the completed state.
engine::Prefab NodePrefab(const MetaScreensSetup& s, const QResource& stars) {
    return {
        "TalentTreeUpgradeUI", [&s, &stars](engine::GameObject& root) {
            ui::RectTransform::Of(root).sizeDelta = kNode;
            auto& size = root.AddComponent<ui::LayoutElement>();
            size.preferredWidthValue = kNode.x;
            size.preferredHeightValue = kNode.y;
            // The node has its own canvas so that BuyMenuUI can lift it alone, without the rest of
            // the chain. It starts with the same layer and order that SetNodeLayer puts back after
            // a purchase.
            auto& layer = root.AddComponent<ui::Canvas>();
            layer.SetSortingLayerName(BuyMenuUI::kRestLayer);
            layer.sortingOrder = BuyMenuUI::kRestOrder;
            AddImage(root, Look("roundedRect", s.looks.card), true);
            auto& press = root.AddComponent<ui::Button>();

            // The bar is 640 - 40 = 600 units wide, which leaves 20 free on each side of the node.
            auto& fillObject = Child(root, "Filler", {0.5f, 0.0f}, {0.0f, 0.0f}, {kNode.x - 40.0f, 14.0f});
            auto& filler = AddImage(fillObject, Look("white", s.looks.accent));
            // A filled image shows progress by drawing only part of itself, so the bar's rect
            // never has to be resized.
            filler.type = ui::Image::Type::Filled;
            filler.fillMethod = ui::Image::FillMethod::Horizontal;
            auto& icon = AddImage(Child(root, "Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {110.0f, 110.0f}), {});
            auto& level = AddText(Child(root, "TxtLevel", {0.0f, 1.0f}, {170.0f, -14.0f}, {200.0f, 44.0f}),
                                  "", kSmallFont, s.looks.textDim, ui::TextAnchor::MiddleLeft);
            auto& value = AddText(Child(root, "TxtValue", {0.0f, 0.5f}, {170.0f, -14.0f}, {260.0f, 90.0f}),
                                  "", kValueFont, s.looks.text, ui::TextAnchor::MiddleLeft);
            auto& costGroup = Child(root, "Cost", {1.0f, 0.5f}, {-24.0f, 0.0f}, {200.0f, 80.0f});
            auto& starIcon = AddImage(
                Child(costGroup, "ResourceIcon", {0.0f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}), s.looks.star);
            auto& cost =
                AddText(Child(costGroup, "TxtUpgradeCost", {1.0f, 0.5f}, {0.0f, 0.0f}, {130.0f, 80.0f}), "",
                        kBodyFont, s.looks.text, ui::TextAnchor::MiddleRight);

            // The two overlays fill the whole node and are added after the icon, texts and price,
            // so that they lie over them.
            auto& lock = Fill(root, "LockContent");
            AddImage(lock, Look("roundedRect", s.looks.lockDim));
            AddImage(Child(lock, "Lock", {1.0f, 1.0f}, {-12.0f, -12.0f}, {44.0f, 56.0f}),
                     Look("lock", s.looks.textDim));
            auto& done = Fill(root, "CompleteContent");
            AddImage(done, Look("roundedRect", s.looks.cardDone));
            AddImage(Child(done, "Check", {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}),
                     Look("check", s.looks.text));

            auto& anim = root.AddComponent<engine::Animation>();
            // The kick must wait for code to start it; playing automatically, it would run as soon
            // as the node appears.
            anim.playAutomatically = false;
            anim.AddClip(KickClip(TalentTreeUpgradeUI::kBuyCompleteClip));

            auto& node = root.AddComponent<TalentTreeUpgradeUI>();
            // The same resource the pop-up charges, but here it comes as const: a node can read
            // the amount, and paying is left to BuyMenuUI.
            node.upgradeResource = &stars;
            node.resourceLook = s.looks.star;
            node.lockContent = lock;
            node.completeContent = done;
            node.anim = anim;
            node.icon = icon;
            node.resourceIcon = starIcon;
            node.filler = filler;
            node.txtUpgradeCost = cost;
            node.txtLevel = level;
            node.txtValue = value;
            // This is the rect of the cost group, which holds the star and the number, not the
            // node's own.
            node.fitter = ui::RectTransform::Of(costGroup);
            node.canvas = layer;
            node.levelFormat = s.texts.nodeLevel;
            node.valueFormat = s.texts.nodeValue;
            node.costFormat = s.texts.cost;
            node.iconLook = [&s](const std::string& n) { return s.Icon(n); };
            // The handler keeps a Ref instead of a plain reference, so a press that arrives after
            // the node is destroyed finds null.
            const engine::Ref<TalentTreeUpgradeUI> ref(node);
            press.onClick.Add([ref] {
                if (TalentTreeUpgradeUI* n = ref.Get()) n->OnClicked();
            });
        }};
}

// Builds the round marker that sits next to a node. Its offset is -120 - 20 = -140, the marker's
// own width plus a gap of 20, so a change of kMarker keeps the gap.
engine::Prefab SkillLockPrefab(const MetaScreensSetup& s) {
    return {"TalentTreeSkillLockUI", [&s](engine::GameObject& root) {
                // Beside the node's left edge, clear of its texts.
                Place(root, {0.0f, 0.5f}, {-kMarker - 20.0f, 0.0f}, engine::Vec2(kMarker));
                // Keeps a layout group on the parent from treating the marker as one of its items
                // and moving or resizing it.
                root.AddComponent<ui::LayoutElement>().ignoreLayout = true;
                AddImage(root, Look("circle", s.looks.card));
                auto& active =
                    AddImage(Child(root, "ActiveIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f}), {});
                // The dimmed icon and the padlock share this object, so hiding it removes both at
                // once and leaves only the active icon.
                auto& lock = Fill(root, "LockContent");
                auto& inactive =
                    AddImage(Child(lock, "InactiveIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f}),
                             Look("", s.looks.textDim));
                AddImage(Child(lock, "Lock", {1.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 52.0f}),
                         Look("lock", s.looks.text));
                auto& marker = root.AddComponent<TalentTreeSkillLockUI>();
                marker.activeIcon = active;
                marker.inactiveIcon = inactive;
                marker.lockContent = lock;
                marker.iconLook = [&s](const std::string& n) { return s.Icon(n); };
            }};
}

// Builds the pop-up once, hidden, and returns its component. BuyMenuUI sits on the root while only
// Content is switched on and off; on Content itself, the component would be disabled together with
// the menu and could not run its close coroutine to the end.
BuyMenuUI& BuildBuyMenu(engine::GameObject& page, const MetaScreensSetup& s, QResource& stars) {
    engine::GameObject& root = Fill(page, kTalentBuyMenuName);
    auto& layer = root.AddComponent<ui::Canvas>();
    layer.overrideSorting = true;
    layer.SetSortingLayerName(BuyMenuUI::kLiftedLayer);
    // One above the lifted node, 7 + 1 = 8, so the menu draws over the node it belongs to on their
    // shared layer.
    layer.sortingOrder = BuyMenuUI::kLiftedOrder + 1;
    engine::GameObject& content = Fill(root, "Content");
    // The card's parent is Content, which fills the page; BuyMenuUI::LateUpdate converts the
    // node's position into that parent's rect and moves the card within it.
    engine::GameObject& card = Child(content, "BuyMenu", {0.5f, 0.5f}, {0.0f, 0.0f}, kMenu);
    card.AddComponent<ui::CanvasGroup>();
    AddImage(card, Look("roundedRect", s.looks.background), true);
    auto& header = AddText(Child(card, "TxtHeader", {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 70.0f}), "",
                           kBodyFont, s.looks.title);
    auto& oldValue = AddText(Child(card, "TxtOldValue", {0.5f, 1.0f}, {-140.0f, -100.0f}, {220.0f, 80.0f}),
                             "", kValueFont, s.looks.textDim);
    AddImage(Child(card, "Arrow", {0.5f, 1.0f}, {0.0f, -112.0f}, {60.0f, 60.0f}),
             Look("arrow", s.looks.text));
    auto& newValue = AddText(Child(card, "TxtNewValue", {0.5f, 1.0f}, {140.0f, -100.0f}, {220.0f, 80.0f}), "",
                             kValueFont, s.looks.text);
    auto& buy = AddButton(card, kTalentBuyButtonName, {0.5f, 0.0f}, {0.0f, 24.0f}, {400.0f, 120.0f},
                          s.looks.activeButton, "", kBodyFont, s.looks.text);
    auto& buyIcon = AddImage(
        Child(buy.gameObject(), "ResourceIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, {64.0f, 64.0f}), s.looks.star);
    // The button's own label serves as the price text, so it is looked up here and handed to
    // txtUpgradeCost below.
    auto* buyLabel = buy.gameObject().GetComponentInChildren<ui::Text>();
    // The positive offsets from the top right corner push the close button 20 units outwards, over
    // the card's edge.
    auto& close = AddButton(card, kTalentBuyCloseName, {1.0f, 1.0f}, {20.0f, 20.0f}, {90.0f, 90.0f},
                            Look("circle", s.looks.card), "", kBodyFont, s.looks.text);
    AddImage(Child(close.gameObject(), "Cross", {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f}),
             Look("cross", s.looks.text));

    // The clips run on the same card that BuyMenuUI::LateUpdate positions, so a clip that moved
    // the card would have its position overwritten while a node is loaded.
    auto& anim = card.AddComponent<engine::Animation>();
    anim.playAutomatically = false;
    anim.AddClip(ShowClip(BuyMenuUI::kShowClip));
    anim.AddClip(HideClip(BuyMenuUI::kHideClip));

    auto& menu = root.AddComponent<BuyMenuUI>();
    menu.content = content;
    menu.resource = &stars;
    menu.resourceIcon = buyIcon;
    menu.txtHeader = header;
    menu.txtOldValue = oldValue;
    menu.txtNewValue = newValue;
    menu.txtUpgradeCost = buyLabel;
    menu.buyMenu = card;
    menu.anim = anim;
    menu.upgradeContent = card;
    menu.upgradeButton = buy.gameObject();
    menu.notEnoughFormat = s.texts.notEnough;
    const engine::Ref<BuyMenuUI> ref(menu);
    buy.onClick.Add([ref] {
        if (BuyMenuUI* m = ref.Get()) m->BuyItem();
    });
    close.onClick.Add([ref] {
        if (BuyMenuUI* m = ref.Get()) m->UnloadUpgrade();
    });
    content.SetActive(false);
    return menu;
}
}  // namespace

TalentTreePanel& BuildTalentTreePage(engine::GameObject& page, const TalentTreeRefs& refs) {
    assert(refs.setup && refs.stars && "BuildTalentTreePage: set TalentTreeRefs.setup and stars");
    const MetaScreensSetup& s = *refs.setup;
    AddImage(page, Look("", s.looks.background));
    AddText(Child(page, "Title", {0.5f, 1.0f}, {0.0f, -kTitleFromTop + 60.0f}, {900.0f, 130.0f}),
            s.texts.talentTitle, kTitleFont, s.looks.title);
    AddResourceAmount(page, "Stars", {0.0f, 1.0f}, {40.0f, -60.0f}, *refs.stars, s.looks.star, s.looks.text);

    engine::GameObject& summary =
        Child(page, "Summary", {0.5f, 1.0f}, {0.0f, -kSummaryFromTop + 80.0f}, {1040.0f, kSummaryLine.y});
    auto& row = summary.AddComponent<ui::HorizontalLayoutGroup>();
    row.spacing = 14.0f;
    row.childAlignment = ui::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = true;
    // Without forced expansion the lines keep their preferred 240 by 150 units and spare width is
    // left at both ends of the row.
    row.childForceExpandWidth = row.childForceExpandHeight = false;

    engine::GameObject& view = ui::CreateUiObject(page.scene(), "ChainView", &page);
    auto& viewRect = ui::RectTransform::Of(view);
    // Stretched over the page and then inset at both ends: on a page 1920 units high, the view
    // gets 1920 - 250 - 400 = 1270.
    viewRect.Stretch();
    viewRect.SetOffsetMin({0.0f, kViewBottom});
    viewRect.SetOffsetMax({0.0f, -kViewTop});
    // With an alpha of 0 this image is not visible; it gives the view a surface that can take a
    // drag where no node lies.
    AddImage(view, Look("", ui::Color(0.0f, 0.0f, 0.0f, 0.0f)), true);
    // Cuts off the nodes scrolled past the view's edges, so they do not run into the summary above
    // or the bar below.
    view.AddComponent<ui::RectMask2D>();
    engine::GameObject& chain = ui::CreateUiObject(page.scene(), "Chain", &view);
    auto& chainRect = ui::RectTransform::Of(chain);
    // The chain spans the view's width and hangs on its bottom edge. With the pivot at the bottom
    // too, added height extends upwards and the first node stays at the fixed end.
    chainRect.anchorMin = {0.0f, 0.0f};
    chainRect.anchorMax = {1.0f, 0.0f};
    chainRect.pivot = {0.5f, 0.0f};
    // A width of 0 here means exactly as wide as the view, because the anchors are stretched; the
    // height of 0 is replaced by the size fitter below.
    chainRect.sizeDelta = {0.0f, 0.0f};
    auto& column = chain.AddComponent<ui::VerticalLayoutGroup>();
    // Node 0 at the bottom: the chain climbs.
    column.reverseArrangement = true;
    column.spacing = kNodeGap;
    column.padding.bottom = static_cast<int>(kNodeGap);
    column.padding.top = static_cast<int>(kNodeGap);
    column.childAlignment = ui::TextAnchor::LowerCenter;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    // The height follows from the nodes, so the scroll range grows with the chain: ten nodes take
    // 10 * 170 + 9 * 30 + 2 * 30 = 2030 units, the last term being the padding.
    chain.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    scroll.content = chainRect;
    scroll.horizontal = false;
    scroll.vertical = true;
    // The chain stops dead at its ends instead of being pulled past them and springing back.
    scroll.movementType = ui::ScrollRect::MovementType::Clamped;

    BuyMenuUI& menu = BuildBuyMenu(page, s, *refs.stars);

    // The panel comes last because it refers to the objects built above. It gets the summary as
    // parent for the lines and the chain as parent for the nodes; under any other parent they
    // would miss the layout groups set up here.
    auto& panel = page.AddComponent<TalentTreePanel>();
    panel.content = page;
    panel.buyMenuUI = menu;
    panel.talentDataUI = SummaryLinePrefab(s);
    panel.talentDataUIParnet = summary;
    panel.contentRect = chainRect;
    panel.allUpgrades = s.allUpgrades;
    panel.updateTalents = s.updateTalents;
    panel.updateTalentsLoop = s.updateTalentsLoop;
    panel.selectedUpgrade = NodePrefab(s, *refs.stars);
    panel.upgradeParent = chain;
    panel.skillLockUI = SkillLockPrefab(s);
    panel.skillUnlockData = s.skillUnlockData;
    panel.miniBarButtonName = refs.barButtonName;
    return panel;
}
