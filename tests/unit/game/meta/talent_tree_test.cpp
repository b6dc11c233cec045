// The talent tree: the chain's shape (head once, tail 30 times), only the next node buyable, one
// payment and one design event per purchase, weapons unlocked at their node, the end of the chain,
// and the lock blocks with their pillars.
#include <algorithm>

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentDataUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeBuilder.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradePillar.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

#include "tests/unit/game/meta/MetaScreensFixture.h"

namespace meta_test {
namespace {

// The tests open the page that BuildTalentTreePage makes from three small talents and drive it by
// node clicks, named buttons and frames. A purchase runs from a node through the pop-up to the
// star payment, then raises the talent's own level and the saved chain level, queues an event and
// may unlock a weapon. The chain level counts bought nodes, which makes it the zero-based index of
// the next one, and the helpers rely on that. Node, Menu and Tree need an open page.
class TalentTreeTest : public MetaScreensFixture {
  protected:
    // The numbers after each name are base value, value per level, first price and price rise per
    // level. A therefore shows 1, then 3 after one purchase, and costs 10, then 15, while C stays
    // at 6.
    TalentTreeTest() {
        // Head [A, B], tail [A, C]: 2 + 30 × 2 = 62 nodes.
        a = Talent("A", 1.0f, 2.0f, 10, 5);
        b = Talent("B", 0.0f, 1.0f, 4, 1);
        c = Talent("C", 0.0f, 3.0f, 6, 0);
        setup.updateTalents = {a.get(), b.get()};
        setup.updateTalentsLoop = {a.get(), c.get()};
        setup.allUpgrades = {a.get(), b.get(), c.get()};
        blades.skillName = "Blades";
        drones.skillName = "Drones";
        drones.isUnlocked = true;
        // The numbers are zero-based nodes: Blades waits for node 2, the third purchase, and
        // Drones for node 3.
        setup.skillUnlockData = {{&blades, 2}, {&drones, 3}};
    }
    // The page points at talents and skills owned by this class. This body runs before those
    // members are destroyed, so the scene is closed while they still exist.
    ~TalentTreeTest() override { CloseScene(); }
    void OpenTree() {
        Open([this](engine::GameObject& page) {
            TalentTreeRefs refs;
            refs.setup = &setup;
            refs.stars = &stars;
            BuildTalentTreePage(page, refs);
        });
    }
    TalentTreePanel& Tree() { return *TalentTreePanel::Instance(); }
    TalentTreeUpgradeUI& Node(int i) { return *Tree().LoadedUpgrades()[static_cast<size_t>(i)].Get(); }
    BuyMenuUI& Menu() { return *Tree().buyMenuUI.Get(); }
    // Calls the handler directly, so the node itself has to refuse when it is not for sale.
    void ClickNode(int i) { Node(i).OnClicked(); }
    /// Opens the pop-up on the next node and presses Buy; lets the pop-up close.
    void BuyNext() {
        // Needs a node that is still unbought; with the whole chain bought this index would lie
        // past the end.
        ClickNode(TalentTreePanel::TalentTreeLevel());
        Click(kTalentBuyButtonName);
        Frames(30);
    }
    // Names are compared whole, so "Level_1" does not count "Level_10".
    int DesignEvents(const std::string& name) {
        const auto outbox = engine::Prefs::Store().ReadOutbox();
        return static_cast<int>(std::count(outbox.begin(), outbox.end(), name));
    }

    std::unique_ptr<TalentTreeUpgradeData> a, b, c;
    SkillData blades, drones;
};

TEST_F(TalentTreeTest, TheChainIsTheHeadThenTheTailThirtyTimesWithLocalLevelsPerTalent) {
    OpenTree();
    const auto& nodes = Tree().LoadedUpgrades();
    ASSERT_EQ(nodes.size(), 62u);
    int aCount = 0;
    for (int i = 0; i < 62; ++i) {
        TalentTreeUpgradeUI& node = Node(i);
        EXPECT_EQ(node.txtLevel->text, "LV " + std::to_string(i + 1));
        EXPECT_EQ(node.gameObject().name(), TalentTreePanel::NodeName(i));
        // A sits at index 0 and at each even index after it, and its level counts its own
        // appearances, not the position in the chain. Node 2 is its second, so it shows level 2
        // and the value 1 + 2 × 2 = 5.
        if (node.Data() == a.get()) {
            ++aCount;
            EXPECT_EQ(node.Level(), aCount) << "node " << i;
            // The n-th node of a talent shows the value at level n.
            EXPECT_EQ(node.txtValue->text, engine::Format("+{0}", a->GetValue(aCount)));
        }
    }
    // One appearance in the head plus thirty in the tail.
    EXPECT_EQ(aCount, 31);
    EXPECT_EQ(Node(1).Data(), b.get());
    EXPECT_EQ(Node(3).Data(), c.get());
    EXPECT_EQ(Node(61).Data(), c.get());
    EXPECT_EQ(Node(61).Level(), 30);
}

TEST_F(TalentTreeTest, OnlyTheNextNodeOpensThePopUp) {
    OpenTree();
    EXPECT_TRUE(Node(0).CanBeBought());
    EXPECT_FALSE(Node(0).lockContent->activeSelf());
    // Node 2 belongs to the same talent as the buyable node 0 and is still locked: the position in
    // the chain decides, not the talent.
    for (int i : {1, 2, 61}) {
        EXPECT_FALSE(Node(i).CanBeBought()) << i;
        EXPECT_TRUE(Node(i).lockContent->activeSelf()) << i;
        ClickNode(i);
        EXPECT_FALSE(Menu().IsActive()) << "node " << i << " is not the next one";
    }
    ClickNode(0);
    EXPECT_TRUE(Menu().IsActive());
    EXPECT_EQ(Menu().Node(), &Node(0));
    // A fresh profile: the pop-up shows the talent now and after one purchase.
    EXPECT_EQ(Menu().txtHeader->text, "A");
    EXPECT_EQ(Menu().txtOldValue->text, "1");
    EXPECT_EQ(Menu().txtNewValue->text, "3");
    EXPECT_EQ(Menu().txtUpgradeCost->text, "10");
    // Lifted above the page while it is being bought, back on its rest layer afterwards.
    EXPECT_EQ(Node(0).canvas->sortingLayerName(), BuyMenuUI::kLiftedLayer);
    EXPECT_EQ(Node(0).canvas->sortingOrder, BuyMenuUI::kLiftedOrder);
    Click(kTalentBuyCloseName);
    // Closing takes time, so the checks wait for it to finish.
    Frames(30);
    EXPECT_FALSE(Menu().IsActive());
    EXPECT_EQ(Node(0).canvas->sortingLayerName(), BuyMenuUI::kRestLayer);
    EXPECT_EQ(Node(0).canvas->sortingOrder, BuyMenuUI::kRestOrder);
    EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), 0) << "closing buys nothing";
}

TEST_F(TalentTreeTest, ABuyPaysOnceRaisesTheTalentAndTheChainAndSendsOneEvent) {
    stars.SetValue(10.0f);  // exactly the first price
    OpenTree();
    ClickNode(0);
    Click(kTalentBuyButtonName);
    // This tap must neither pay again nor raise a level; the counts below expect a single
    // purchase.
    Click(kTalentBuyButtonName);  // a second tap while the pop-up closes
    Frames(30);
    EXPECT_FLOAT_EQ(stars.Value(), 0.0f);
    EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), 1);
    EXPECT_EQ(engine::Prefs::Store().GetInt("TalentTreeLevel", -1), 1);
    // The talent and the chain keep separate levels. Both are 1 after this purchase, but they
    // drift apart as soon as B is bought.
    EXPECT_EQ(a->Level(), 1);
    EXPECT_EQ(b->Level(), 0);
    // The event carries the chain level after the purchase, so the first node sends 1 rather than
    // 0.
    EXPECT_EQ(DesignEvents("TalentTree:Level_1"), 1);
    EXPECT_EQ(DesignEvents("TalentTree:Level_2"), 0);
    EXPECT_TRUE(Node(0).IsComplete());
    EXPECT_TRUE(Node(0).completeContent->activeSelf());
    EXPECT_TRUE(Node(1).CanBeBought());
    EXPECT_EQ(&*Tree().GetCurrentUpgrade(), &Node(1));
    // The summary line follows the talent's level.
    EXPECT_EQ(engine::FindFirstObjectByType<TalentDataUI>()->txtValue->text, "+3");

    stars.SetValue(100.0f);
    BuyNext();  // B at 4
    BuyNext();  // A again, now at 10 + 1 × 5
    EXPECT_FLOAT_EQ(stars.Value(), 100.0f - 4.0f - 15.0f);
    EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), 3);
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(DesignEvents("TalentTree:Level_2"), 1);
    EXPECT_EQ(DesignEvents("TalentTree:Level_3"), 1);
}

// One star short of the price of 10. A refusal must leave the stars, both levels and the outbox as
// they were.
TEST_F(TalentTreeTest, TooFewStarsRefusesWithAToastAndKeepsThePopUp) {
    stars.SetValue(9.0f);
    OpenTree();
    ClickNode(0);
    Click(kTalentBuyButtonName);
    Frames(30);
    EXPECT_EQ(Toast(), "Not enough <color=red>Stars</color>");
    EXPECT_TRUE(Menu().IsActive());
    EXPECT_FLOAT_EQ(stars.Value(), 9.0f);
    EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), 0);
    EXPECT_EQ(a->Level(), 0);
    EXPECT_TRUE(engine::Prefs::Store().ReadOutbox().empty());
}

TEST_F(TalentTreeTest, AWeaponUnlocksWhenItsNodeIsBoughtAndAnUnlockedOneIsNotWrittenAgain) {
    int dronesWrites = 0;
    // Drones starts unlocked, so reaching its node should raise no event and leave no saved key.
    drones.UnlockedEvent.Add(engine::Action<bool>([&dronesWrites](bool) { ++dronesWrites; }));
    stars.SetValue(1000.0f);
    OpenTree();
    BuyNext();
    BuyNext();
    EXPECT_FALSE(blades.IsUnlocked()) << "node 2 is not bought yet";
    BuyNext();
    EXPECT_TRUE(blades.IsUnlocked());
    // The saved key is the skill's name followed by "IsUnlocked".
    EXPECT_TRUE(engine::Prefs::Store().GetInt("BladesIsUnlocked", 0) == 1);
    BuyNext();
    EXPECT_TRUE(drones.IsUnlocked());
    EXPECT_EQ(dronesWrites, 0);
    EXPECT_FALSE(engine::Prefs::Store().HasKey("DronesIsUnlocked"));
}

TEST_F(TalentTreeTest, AProfileWithEveryNodeBoughtHasNothingLeftToBuy) {
    // The last index is 61, so a chain level of 62 points past the end. The current upgrade is
    // then null rather than the last node.
    engine::Prefs::Store().SetInt("TalentTreeLevel", 62);
    stars.SetValue(1000.0f);
    OpenTree();
    EXPECT_EQ(Tree().GetCurrentUpgrade(), nullptr);
    for (int i = 0; i < 62; ++i) EXPECT_FALSE(Node(i).CanBeBought()) << i;
    EXPECT_TRUE(Node(61).IsComplete());
    ClickNode(61);
    EXPECT_FALSE(Menu().IsActive());
}

// A screen carrying lock blocks: the block sells its weapons once every pillar under it is complete.
TEST_F(TalentTreeTest, ALockBlockOpensWhenItsPillarsAreCompleteAndSellsOnce) {
    stars.SetValue(100.0f);
    TalentTreeLockBlocke* block = nullptr;
    OpenTree();
    engine::Scene& scene = engine.scene();
    engine::GameObject& blockObject = scene.CreateObject("Block");
    block = &blockObject.AddComponent<TalentTreeLockBlocke>();
    engine::GameObject& pillarObject = scene.CreateObject("Pillar");
    // Pillar and block refer to each other: the block asks its pillars whether it may open, and
    // the pillar asks the block whether it has been bought.
    auto& pillar = pillarObject.AddComponent<TalentTreeUpgradePillar>();
    pillar.presKey = "Pillar0";
    pillar.lockBlock = *block;
    // The pillar uses live nodes, so the page has to be open before this is wired up.
    pillar.upgrades = {Node(0), Node(1)};
    block->presKey = "Block0";
    block->resource = &stars;
    block->unlockPrice = 30;
    block->targetSkills = {&blades};
    block->upgradePillars = {pillar};
    Frames(1);

    block->OnClicked();
    EXPECT_EQ(Toast(), "Unlock <color=red>Perks</color> first");
    EXPECT_FALSE(pillar.IsBlockComplete());
    BuyNext();
    BuyNext();
    // The pillar saves how many of its own nodes are complete, here both.
    EXPECT_EQ(engine::Prefs::Store().GetInt("Pillar0", 0), 2);
    EXPECT_TRUE(pillar.IsComplete());
    EXPECT_TRUE(block->IsUnlock());
    const float before = stars.Value();
    block->Buy();
    // After the first purchase 86 - 30 = 56 stars remain, enough to pay again, so it is the
    // completed state that stops a second charge.
    block->Buy();
    EXPECT_FLOAT_EQ(stars.Value(), before - 30.0f) << "bought once";
    EXPECT_TRUE(block->IsComplete());
    EXPECT_TRUE(pillar.IsBlockComplete());
    // Two nodes have been bought, so the chain has not reached Blades at node 2; the unlock comes
    // from the block's targetSkills.
    EXPECT_TRUE(blades.IsUnlocked());
}

}  // namespace
}  // namespace meta_test
