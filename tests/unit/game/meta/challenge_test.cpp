// Challenge ladders against a real store: claims with the excess carried over, the card's texts and
// claim button, and the step rows that fold away around the current step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/Qorv/ChallengeSystem/ChallengeData.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUIManager.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardUI.h"
#include "game/Qorv/ChallengeSystem/ChallengeStepInfoUI.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

namespace ui = engine::ui;
using namespace Qorv::ChallengeSystem;

// Both looks name the same sprite and differ in colour alone, which is why the card test can tell
// an active claim button from an inactive one by comparing colours.
const ImageLook kActive{"roundedRect", ui::Color(1.0f, 0.7f, 0.2f, 1.0f)};
const ImageLook kInactive{"roundedRect", ui::Color(0.2f, 0.2f, 0.2f, 1.0f)};

// Logs each payout as "<name>x<amount>".
class RecordingReward : public ChallengeReward {
  public:
    // The log is held by reference and shared between rewards, so payouts of different currencies
    // land in one list in the order they were paid. The log must outlive every reward that writes
    // to it.
    RecordingReward(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void Claim(int value) override { _log.push_back(_name + "x" + std::to_string(value)); }

  private:
    std::string _name;
    std::vector<std::string>& _log;
};

// The reward entries are built from the addresses of reward objects, so those objects have to stay
// in place for as long as the step can be claimed.
ChallengeRewardPack Step(std::string info, int target, std::vector<ChallengeRewardData> rewards) {
    ChallengeRewardPack step;
    step.challengeInfo = std::move(info);
    step.maxAmount = target;
    step.rewards = std::move(rewards);
    return step;
}

// Builds a step row in code with every reference the row script uses already wired. The Rewards
// container starts empty: the row fills it from the nested reward prefab, one child per reward of
// its step.
engine::Prefab RowPrefab() {
    return {"Row", [](engine::GameObject& root) {
                auto& row = root.AddComponent<ChallengeStepInfoUI>();
                // The template is drawn extended; the rows that are not current fold on their first frame.
                ui::RectTransform::Of(root).sizeDelta.y = ChallengeStepInfoUI::kExtendedHeight;
                row.rect = engine::Ref<ui::RectTransform>(ui::RectTransform::Of(root));
                row.canvasGroup = engine::Ref<ui::CanvasGroup>(root.AddComponent<ui::CanvasGroup>());
                engine::GameObject& info = ui::CreateUiObject(root.scene(), "Info", &root);
                row.txtInfo = engine::Ref<ui::Text>(info.AddComponent<ui::Text>());
                engine::GameObject& check = ui::CreateUiObject(root.scene(), "Check", &root);
                row.claimedCheck = engine::Ref<engine::GameObject>(check);
                engine::GameObject& rewards = ui::CreateUiObject(root.scene(), "Rewards", &root);
                row.rewardParent = engine::Ref<engine::GameObject>(rewards);
                // The reward script sits on the root of this nested prefab and not on its Value
                // child, because the fold test looks for it directly on the children of the
                // Rewards container.
                row.rewardUI = {"Reward", [](engine::GameObject& r) {
                                    auto& reward = r.AddComponent<ChallengeRewardUI>();
                                    reward.icon = engine::Ref<ui::Image>(r.AddComponent<ui::Image>());
                                    engine::GameObject& value = ui::CreateUiObject(r.scene(), "Value", &r);
                                    reward.txtValue = engine::Ref<ui::Text>(value.AddComponent<ui::Text>());
                                }};
            }};
}

engine::Prefab CardPrefab() {
    return {"Card", [](engine::GameObject& root) {
                auto& layout = root.AddComponent<ui::VerticalLayoutGroup>();
                // Rows fold by changing their own sizeDelta.y. With height control and forced
                // expansion off, the layout stacks the rows without taking that value over.
                layout.childControlHeight = false;
                layout.childForceExpandHeight = false;
                auto& card = root.AddComponent<ChallengeDataUI>();
                card.layoutGroup = engine::Ref<ui::VerticalLayoutGroup>(layout);
                // The card root doubles as the parent of the step rows, so the rows sit under the
                // same vertical layout as the progress text, bar and buttons.
                card.stepParents = engine::Ref<engine::GameObject>(root);
                card.challengeStepInfoUI = RowPrefab();
                card.sprActiveClaimButton = kActive;
                card.sprInactiveClaimButton = kInactive;
                // The helper captures the root by reference, which holds because it is called just
                // while this builder runs and is not stored.
                auto child = [&root](const char* name) -> engine::GameObject& {
                    return ui::CreateUiObject(root.scene(), name, &root);
                };
                card.txtProgress = engine::Ref<ui::Text>(child("Progress").AddComponent<ui::Text>());
                card.imgProgress = engine::Ref<ui::Image>(child("Bar").AddComponent<ui::Image>());
                engine::GameObject& claim = child("Claim");
                card.imgClaimButton = engine::Ref<ui::Image>(claim.AddComponent<ui::Image>());
                // The label hangs under the claim button and not under the card root, so it can't
                // go through the child helper.
                card.txtClaimButton = engine::Ref<ui::Text>(
                    ui::CreateUiObject(root.scene(), "Label", &claim).AddComponent<ui::Text>());
                card.stepsToggle = engine::Ref<engine::GameObject>(child("Steps"));
            }};
}

// Holds a three-step ladder with targets 10, 20 and 30, backed by a store of its own. Tests drive
// the ladder directly through its amount and level, or through a card from MakeCard, and read the
// payouts from the shared log.
class ChallengeTest : public ::testing::Test {
  protected:
    ChallengeTest() {
        // The key is a prefix: the ladder stores its state under ChallengeKillsAmount and
        // ChallengeKillsLevel. The name is separate and ends up in the card's object name,
        // Challenge_Kills.
        challenge.prefKey = "ChallengeKills";
        challenge.challengeName = "Kills";
        challenge.steps.push_back(Step("Defeat 10", 10, {{&coins, 100}}));
        // Two rewards in one step show that a claim pays each entry in order and that the row
        // draws two reward lines. The 1500 is large enough to be shortened on screen, while the
        // 250 of the last step is not.
        challenge.steps.push_back(Step("Defeat 20", 20, {{&coins, 1500}, {&stars, 3}}));
        challenge.steps.push_back(Step("Defeat 30", 30, {{&stars, 250}}));
    }

    /// The list screen with this one challenge, its card built and its rows started.
    ChallengeDataUI& MakeCard() {
        engine::GameObject& list = ui::CreateUiObject(engine.scene(), "List");
        // The list is switched off while the manager is being wired, so the manager comes to life
        // with its pack already in place. Adding it to an active object could start it with an
        // empty list.
        list.SetActive(false);
        auto& manager = list.AddComponent<ChallengeDataUIManager>();
        ChallengePack pack;
        pack.challengeParent = engine::Ref<engine::GameObject>(list);
        pack.challengeUIPack = CardPrefab();
        pack.challengeDatas = {&challenge};
        manager.challengeDatas.push_back(std::move(pack));
        list.SetActive(true);
        // The second frame gives the rows made by the card a first frame of their own, in which
        // the rows that are not current fold. Heights read before that could still show the
        // template's full height.
        engine.Frames(2);
        auto* card = engine::ui::FindActiveObject(engine.scene(), "Challenge_Kills");
        EXPECT_NE(card, nullptr) << "the card is named after its challenge";
        return *card->GetComponent<ChallengeDataUI>();
    }

    // Reads the value that the fold animates: 0 when folded, kExtendedHeight when open, and
    // something between while a row is easing.
    static float Height(const engine::Ref<ChallengeStepInfoUI>& row) { return row->rect->sizeDelta.y; }

    // Members are built from top to bottom and destroyed in reverse. The store comes first so that
    // it is there before the ladder is used and goes away after the scene.
    testing_support::TempStore store;
    // Must be declared before the two rewards, since both bind a reference to it in their
    // constructors.
    std::vector<std::string> paid;
    RecordingReward coins{"coins", paid};
    RecordingReward stars{"stars", paid};
    // Outlives the scene, as the game's assets outlive the engine.
    ChallengeData challenge;
    testing_support::EngineFixture engine;
};

TEST_F(ChallengeTest, ClaimPaysTheStepAndCarriesTheExcessOver) {
    // Both events write to one list, so the test checks their order relative to each other as well
    // as their values.
    std::vector<std::string> events;
    challenge.ChallengeAmountEvent.Add(
        engine::Action<int>([&](int v) { events.push_back("amount " + std::to_string(v)); }));
    challenge.ChallengeCompleteEvent.Add(
        engine::Action<ChallengeData*>([&](ChallengeData*) { events.push_back("complete"); }));
    // 13 against a target of 10 leaves 3 over. Setting the amount raises the first event, the
    // claim's subtraction raises the second, and completion is raised last, once the new amount is
    // in.
    challenge.CurrentAmount(13);
    ASSERT_TRUE(challenge.CanClaim());
    challenge.Claim();
    EXPECT_EQ(paid, std::vector<std::string>{"coinsx100"});
    EXPECT_EQ(challenge.CurrentAmount(), 3);
    EXPECT_EQ(challenge.Level(), 1);
    // The fallback of -1 can't be a result of this claim, so a key that was never written fails
    // the check instead of passing as a plausible number.
    EXPECT_EQ(engine::Prefs::Store().GetInt("ChallengeKillsAmount", -1), 3);
    EXPECT_EQ(engine::Prefs::Store().GetInt("ChallengeKillsLevel", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"amount 13", "amount 3", "complete"}));
    EXPECT_TRUE(challenge.steps[0].IsClaimed());
    EXPECT_FALSE(challenge.steps[0].IsActive());
    EXPECT_TRUE(challenge.steps[1].IsActive());
    EXPECT_FALSE(challenge.steps[2].IsActive());
    EXPECT_EQ(challenge.Info(), "Defeat 20");
    EXPECT_FALSE(challenge.CanClaim());

    challenge.CurrentAmount(45);
    challenge.Claim();
    // The first claim leaves 25, short of the 30 needed, yet this one pays all the same. Claim
    // makes no check of its own, so a caller has to ask CanClaim first.
    challenge.Claim();
    EXPECT_EQ(paid, (std::vector<std::string>{"coinsx100", "coinsx1500", "starsx3", "starsx250"}));
    EXPECT_EQ(challenge.CurrentAmount(), -5) << "45 - 20 - 30: the second claim was the caller's to refuse";
    EXPECT_TRUE(challenge.IsCompleted());
    EXPECT_EQ(challenge.MaxAmount(), 30) << "past the last step reads the last";
}

TEST_F(ChallengeTest, CardShowsEachStateOfTheLadder) {
    const struct {
        // Progress is amount over target of the current step: 7/10 fills 0.7 and 3/20 fills 0.15.
        // The ratio isn't capped, so 13/10 gives 1.3. At level 3 no step is left, and the fill is
        // a fixed 1 although the amount is 0.
        int level, amount;
        const char* progress;
        float fill;
        const char* button;
        bool active;
    } cases[] = {
        {0, 0, "0/10", 0.0f, "Claim", false},  // a fresh profile
        {0, 7, "7/10", 0.7f, "Claim", false},
        {0, 13, "Completed", 1.3f, "Claim", true},  // the bar draws full
        {1, 3, "3/20", 0.15f, "Claim", false},
        {3, 0, "Fully Completed", 1.0f, "Done", false},
    };
    // One card goes through all the states, so a text or colour left over from the state before
    // would show up as a failure in the next one.
    ChallengeDataUI& card = MakeCard();
    for (const auto& c : cases) {
        challenge.Level(c.level);
        challenge.CurrentAmount(c.amount);
        card.UpdateUI();
        EXPECT_EQ(card.txtProgress->text, c.progress) << c.level << "/" << c.amount;
        EXPECT_NEAR(card.imgProgress->fillAmount, c.fill, 1e-5f) << c.level << "/" << c.amount;
        EXPECT_EQ(card.txtClaimButton->text, c.button) << c.level << "/" << c.amount;
        EXPECT_EQ(card.imgClaimButton->color, (c.active ? kActive : kInactive).color)
            << c.level << "/" << c.amount;
    }
}

TEST_F(ChallengeTest, ClaimButtonClaimsOnlyAReachedTarget) {
    ChallengeDataUI& card = MakeCard();
    // 9 is one short of the target. The click must leave both the payouts and the level as they
    // were.
    challenge.CurrentAmount(9);
    card.ClaimClicked();
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(challenge.Level(), 0);

    challenge.CurrentAmount(13);
    // The click also redraws the card: the progress text below moves on to 3/20 without the test
    // calling UpdateUI.
    card.ClaimClicked();
    EXPECT_EQ(challenge.Level(), 1);
    EXPECT_EQ(challenge.CurrentAmount(), 3);
    EXPECT_EQ(card.txtProgress->text, "3/20");

    // Level 3 is one past the last index, where MaxAmount still reads 30. An amount of 500 would
    // pass a bare comparison with that target, so the refusal has to come from the ladder being
    // complete.
    challenge.Level(3);
    challenge.CurrentAmount(500);
    card.ClaimClicked();
    EXPECT_EQ(challenge.Level(), 3) << "a finished ladder claims nothing more";
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(ChallengeTest, StepRowsFoldAroundTheCurrentStep) {
    // 12 reaches the first target but doesn't claim it, so step 0 is still the current one when
    // the rows fold, and the claim further down can succeed.
    challenge.CurrentAmount(12);
    ChallengeDataUI& card = MakeCard();
    const auto& rows = card.loadedSteps();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->txtInfo->text, "Defeat 20");
    EXPECT_FLOAT_EQ(Height(rows[0]), ChallengeStepInfoUI::kExtendedHeight) << "the current step shows";
    EXPECT_FLOAT_EQ(Height(rows[1]), 0.0f);
    EXPECT_FLOAT_EQ(rows[2]->canvasGroup->alpha, 0.0f);
    ASSERT_EQ(rows[1]->rewardParent->transform().children().size(), 2u);
    auto* bigReward =
        rows[1]->rewardParent->transform().children()[0]->gameObject().GetComponent<ChallengeRewardUI>();
    EXPECT_EQ(bigReward->txtValue->text, "1.5K");
    auto* smallReward =
        rows[2]->rewardParent->transform().children()[0]->gameObject().GetComponent<ChallengeRewardUI>();
    EXPECT_EQ(smallReward->txtValue->text, "250");

    card.OnStepsClicked();
    // Ten frames must fall short of the easing time and forty in all must pass it. At 60 frames a
    // second that is about 0.17 s and 0.67 s.
    engine.Frames(10);
    EXPECT_GT(Height(rows[1]), 0.0f);
    EXPECT_LT(Height(rows[1]), ChallengeStepInfoUI::kExtendedHeight) << "opening eases over 0.45 s";
    engine.Frames(30);
    for (const auto& row : rows) EXPECT_FLOAT_EQ(Height(row), ChallengeStepInfoUI::kExtendedHeight);
    EXPECT_FALSE(card.isCollapsed());

    card.OnStepsClicked();
    engine.Frames(40);
    EXPECT_FLOAT_EQ(Height(rows[0]), ChallengeStepInfoUI::kExtendedHeight);
    EXPECT_FLOAT_EQ(Height(rows[1]), 0.0f);

    // No frame runs between this click and the height checks, so a claim moves the open row at
    // once, unlike the steps toggle, which eases.
    card.ClaimClicked();
    EXPECT_TRUE(rows[0]->claimedCheck->activeSelf()) << "the claimed step is checked";
    EXPECT_FLOAT_EQ(Height(rows[0]), 0.0f) << "collapsed, the list follows the current step";
    EXPECT_FLOAT_EQ(Height(rows[1]), ChallengeStepInfoUI::kExtendedHeight);

    // Enough for both remaining steps: 100 - 20 leaves 80, and 80 - 30 leaves 50. After the second
    // click no step is current any more.
    challenge.CurrentAmount(100);
    card.ClaimClicked();
    card.ClaimClicked();
    EXPECT_EQ(card.txtProgress->text, "Fully Completed");
    EXPECT_FLOAT_EQ(Height(rows[2]), ChallengeStepInfoUI::kExtendedHeight)
        << "the finished ladder keeps its last row";
    EXPECT_FLOAT_EQ(Height(rows[1]), 0.0f);
}

}  // namespace
