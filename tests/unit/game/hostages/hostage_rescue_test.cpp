// Hostages on the road: the kinds' saved level and rescue count, the rescue timer that halts the path,
// the counts after a rescue, the stand points on the car, and the riders' choice of target.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Hostages/Hostage.h"
#include "game/Hostages/HostageAttacker.h"
#include "game/Hostages/HostageHolder.h"
#include "game/Hostages/HostageHolderUI.h"
#include "game/Hostages/HostageMover.h"
#include "game/Hostages/HostageStandPoints.h"
#include "game/Hostages/HostageTargetFinder.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"
#include "game/_UI/Gameplay/HostageCounterUI.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"

#include "tests/unit/game/hostages/HostageFixtures.h"
#include "tests/unit/game/world/WorldFixtures.h"

namespace {
using hostage_test::HostageWorld;

// Follows a hostage from its saved kind through the rescue to riding and shooting on the car. The
// wave loop loads a path whose spawner places a holder; the holder's timer halts the path, and
// when it is full the rescue is counted, the holder goes and the survivor takes a stand point. The
// rescue event also opens the survivor's target range. Time advances in frames at 60 per second,
// so a check often depends on the frames run just before it.
TEST(HostageKindTest, EachLevelCostsMoreAndTheStoreKeepsLevelAndRescues) {
    HostageWorld w;
    HostageData& kind = *w.assets->kinds[0];
    const struct {
        int level;
        int cost;
    } costs[] = {{0, 3}, {1, 5}, {2, 7}};
    for (const auto& c : costs) EXPECT_EQ(kind.GetUpgradeCost(c.level), c.cost) << c.level;

    int raised = 0;
    // Attached before either setter runs, so the counter shows which of the two raises the event.
    kind.LevelChangedEvent.Add([&raised] { ++raised; });
    kind.SetRescueCount(4);
    EXPECT_EQ(raised, 0) << "a rescue count raises nothing";
    kind.SetLevel(1);
    EXPECT_EQ(raised, 1);
    // The store keys are the kind's prefKey, HostageA, with Level or RescueCount added; the
    // default of -1 tells a missing entry from a stored one.
    EXPECT_EQ(w.world.store.store().GetInt("HostageALevel", -1), 1);
    EXPECT_EQ(w.world.store.store().GetInt("HostageARescueCount", -1), 4);
    // At level 1 the next upgrade costs 3 + 2 x 1 = 5, one more than the four rescues counted.
    EXPECT_EQ(kind.UpgradeCost(), 5);
    EXPECT_FALSE(kind.CanUpgrade()) << "4 of 5";
}

TEST(HostageKindTest, HoldersDrawOnlyAmongTheKindsTheProgressUnlocked) {
    HostageWorld w;
    // Progress 2 lies between the unlock chapters of B (1) and C (3), while progress 3 meets C's
    // exactly, which shows that the limit itself counts as unlocked.
    const struct {
        int progress;
        std::vector<std::string> allowed;
    } cases[] = {{0, {"A"}}, {2, {"A", "B"}}, {3, {"A", "B", "C"}}};
    for (const auto& c : cases) {
        Fernwick::Cash::SetValue(c.progress);
        std::vector<std::string> seen;
        // Draws are random, so the loop repeats them often: with even chances among three kinds,
        // the odds of missing one in 200 draws are far below one in a billion.
        for (int i = 0; i < 200; ++i) {
            const std::string name = w.assets->holder.GetHostage()->hostageName;
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), name), c.allowed.end())
                << name << " at progress " << c.progress;
            if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
        }
        EXPECT_EQ(seen.size(), c.allowed.size()) << "every unlocked kind comes up, progress " << c.progress;
    }
    // This holder knows only kind C, which opens at 3, so progress 2 leaves it no candidate.
    HostageDataHolder none;
    none.hostageDatas = {w.assets->kinds[2].get()};
    Fernwick::Cash::SetValue(2);
    EXPECT_THROW(none.GetHostage(), std::invalid_argument) << "nothing unlocked to pick from";
}

// One wave of a straight 20-unit road at 5 units/s with a cage at 40% of it, driven by the wave loop,
// with the hostage builders installed as the game installs them.
class HostageRescueTest : public ::testing::Test {
  protected:
    HostageRescueTest() {
        // The builders are shared by the whole process, so leftovers of an earlier test are
        // cleared before this fixture's own are installed.
        LevelContentBuilders::Current() = {};
        InstallHostageContent(*w.assets, explosive, &w.world.types, w.bullet, &w.rescued);
        chapter = world_test::StraightChapter(1, 20.0f, 5.0f);
        auto definition = world_test::StraightPath("road", 20.0f, 5.0f);
        definition->hostageSpawners = {{{0.0f, 0.0f, 0.0f}, {0.4f}}};
        chapter->waveDatas[0].pathDefinition = definition;
        // The path template is made again from the new definition, so that the path the wave loads
        // has the cage the chapter's data counts.
        chapter->waveDatas[0].path = MakePathTemplate(definition);
        current.chapterData = chapter.get();
        engine::GameObject& car = w.world.MakeCar();
        // The stand points are on the car before the waves run, so a rescued survivor finds a
        // place to go to.
        InstallHostageStandPoints(car, *w.assets);
        auto& waves = w.scene().CreateObject("WaveManager").AddComponent<WaveManager>();
        waves.currentChapterData = &current;
        // Keeps the loaded path for the tests and counts its station events: true is a halt, false
        // a resume.
        waves.LoadPathEvent.Add([this](PathData* loaded) {
            path = engine::Ref<PathData>(loaded);
            loaded->workingOnStationEvent.Add([this](bool working) { working ? ++halts : ++resumes; });
        });
    }
    // The destructor's body runs before the members are destroyed, so the shared builders are
    // dropped while the assets and settings they were given still exist.
    ~HostageRescueTest() override { LevelContentBuilders::Current() = {}; }

    HostageHolder* Holder() { return engine::FindFirstObjectByType<HostageHolder>(); }

    ExplosiveSettings explosive;
    std::unique_ptr<LoadedChapterData> chapter;
    CurrentChapterData current;
    // Declared after the settings and the chapter data, so that the scene is torn down before the
    // data its objects point to.
    HostageWorld w;
    engine::Ref<PathData> path;
    int halts = 0;
    int resumes = 0;
};

TEST_F(HostageRescueTest, TheCarWaitsOutTheTimerThenTheRescueCountsAndTheSurvivorRides) {
    w.Frames(10);
    ASSERT_TRUE(path);
    HostageHolder* holder = Holder();
    ASSERT_NE(holder, nullptr) << "the spawner put the cage on the road";
    // 0.4 x 20 units = 8 along the road.
    EXPECT_NEAR(holder->transform().position().z, 8.0f, 0.05f) << "at 40% of the curve";
    EXPECT_EQ(path->HostagesCount(), 1);
    // Holder and cage are destroyed during this test. A Ref turns false when that happens, whereas
    // the plain pointers must not be used afterwards.
    engine::Ref<HostageHolder> holderRef(*holder);
    engine::Ref<Hostage> hostage(holder->hostage());
    ASSERT_TRUE(hostage);
    EXPECT_EQ(holder->hostageData(), w.assets->kinds[0].get()) << "the only kind unlocked at progress 0";
    WorldFillBar* bar = holder->progressSlider.Get();
    engine::Ref<engine::GameObject> cage(*holder->inactiveOnRescue[0].Get());
    EXPECT_FALSE(holder->silderContent->activeSelf()) << "no bar before the rescue";

    // The whole road takes 20 / 5 = 4 s, so the limit of 600 frames, or 10 s, only keeps a failing
    // test from looping forever.
    int frames = 0;
    while (halts == 0 && frames++ < 600) w.Frames(1);
    ASSERT_EQ(halts, 1) << "the cage stops the car";
    EXPECT_TRUE(holder->silderContent->activeSelf()) << "the bar shows with the timer";
    const float haltedAt = path->PathProgress;
    std::vector<float> fills;
    int haltedFrames = 0;
    while (resumes == 0 && haltedFrames < 600) {
        // The bar is a plain pointer obtained from the holder, so it is read only while the holder
        // is alive.
        if (holderRef) fills.push_back(bar->fillAmount());
        w.Frames(1);
        ++haltedFrames;
        // Checked only while the halt lasts: the path may move again in the very frame that
        // resumes it.
        if (resumes == 0)
            EXPECT_FLOAT_EQ(path->PathProgress, haltedAt) << "no progress while the timer fills";
    }
    // 3 s are 180 frames, and the tolerance of 0.05 s allows three frames either way.
    EXPECT_NEAR(haltedFrames / 60.0f, 3.0f, 0.05f) << "rescueDuration 3 holds the path 3 s";
    ASSERT_FALSE(fills.empty());
    // Sorted samples mean that the bar never ran backwards. The last one is taken before the final
    // frame, so it need only be close to full.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.95f);

    // A single rescue shows in both readings of the run's counter and in the kind's own saved
    // count.
    EXPECT_FLOAT_EQ(w.rescued.LocalValue(), 1.0f);
    EXPECT_FLOAT_EQ(w.rescued.Value(), 1.0f);
    EXPECT_EQ(w.world.store.store().GetInt("HostageARescueCount", 0), 1);
    // One more frame lets the destruction take effect before the Refs are tested.
    w.Frames(1);
    EXPECT_FALSE(holderRef) << "the holder goes with its rescue";
    EXPECT_FALSE(cage) << "and its cage";

    // Gives the survivor, who outlives the holder, time to reach its place on the car.
    w.Seconds(0.5f);
    ASSERT_TRUE(hostage);
    auto* mover = hostage->GetComponent<HostageMover>();
    EXPECT_TRUE(mover->IsRiding());
    EXPECT_EQ(mover->standPoint(), HostageStandPoints::Instance()->standPoint[0].standPoint.Get());
    const engine::Transform& pointer = path->progressPointer->transform();
    // The offset is taken from the path's moving pointer and not from the world, so a rider
    // carried along keeps it constant.
    const engine::Vec3 offset = hostage->transform().position() - pointer.position();
    const float progress = path->PathProgress;
    w.Seconds(0.5f);
    // Without this the offset check would also pass for a car that stands still.
    EXPECT_GT(path->PathProgress, progress) << "the car drives on";
    EXPECT_NEAR(glm::distance(hostage->transform().position() - pointer.position(), offset), 0.0f, 1e-3f)
        << "the rider keeps its place on the car";
}

TEST_F(HostageRescueTest, TheHelpCallGoesWhenTheRescueStarts) {
    // Ten frames are a sixth of a second, enough to spawn the holder but too short for the car to
    // cover the 8 units to it.
    w.Frames(10);
    ASSERT_NE(Holder(), nullptr);
    HostageHolder& holder = *Holder();
    auto* ui = holder.GetComponent<HostageHolderUI>();
    // Called directly in place of the engine's visibility callback.
    ui->OnBecameVisible();
    EXPECT_TRUE(ui->isHelpActive());
    EXPECT_TRUE(ui->helpAnim->IsPlaying(HostageHolderUI::kPopUp));
    // Raised by hand with no timer running: true opens the rescue display and false closes it, so
    // the display depends on the event alone.
    holder.OnRescueEvent.Invoke(true);
    EXPECT_FALSE(ui->isHelpActive());
    EXPECT_TRUE(ui->helpAnim->IsPlaying(HostageHolderUI::kPopDown));
    EXPECT_TRUE(ui->rescueAnim->IsPlaying(HostageHolderUI::kPopUp));
    holder.OnRescueEvent.Invoke(false);
    EXPECT_TRUE(ui->rescueAnim->IsPlaying(HostageHolderUI::kPopDown));
}

TEST(HostageCounterTest, TheCounterReadsTheRunsRescuesAgainstTheChapterTotal) {
    HostageWorld w;
    auto chapter = world_test::StraightChapter(2, 10.0f, 5.0f);
    for (WaveData& wave : chapter->waveDatas) {
        auto definition = world_test::StraightPath("p", 10.0f, 5.0f);
        // Two entries in each of two waves give the total of 4 in the counter's text.
        definition->hostageSpawners = {{{0.0f, 0.0f, 0.0f}, {0.3f, 0.6f}}};
        wave.pathDefinition = definition;
    }
    CurrentChapterData current;
    current.chapterData = chapter.get();
    engine::GameObject& canvas = engine::ui::CreateUiObject(w.scene(), "Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    RunScreensSettings look;
    HostageCounterUI& counter =
        BuildHostageCounter(w.scene(), canvas, look, w.assets->counter, &w.rescued, &current);
    w.Frames(1);
    EXPECT_EQ(counter.txtValue->text, "0/4");
    // No frame runs between this and the check, so the text has to follow the change of value
    // directly.
    w.rescued.AddValue(1.0f);
    EXPECT_EQ(counter.txtValue->text, "1/4");
}

TEST(HostageStandPointsTest, PointsGoFirstFreeFirstAndAreNotGivenBack) {
    HostageWorld w;
    engine::GameObject& car = w.world.MakeCar();
    InstallHostageStandPoints(car, *w.assets);
    HostageStandPoints& points = *HostageStandPoints::Instance();
    ASSERT_EQ(points.standPoint.size(), 3u);
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy.
    auto rider = [&w](const char* name) -> Hostage& {
        return w.scene().CreateObject(name).AddComponent<Hostage>();
    };
    Hostage& first = rider("first");
    EXPECT_EQ(points.GetStandPoint(first), points.standPoint[0].standPoint.Get());
    engine::Destroy(first.gameObject());
    // The frame completes the destruction, so the next request comes when the first rider no
    // longer exists.
    w.Frames(1);
    EXPECT_EQ(points.GetStandPoint(rider("second")), points.standPoint[1].standPoint.Get())
        << "the first rider's place stays taken though it is gone";
    EXPECT_EQ(points.FreeCount(), 1);
    // A default object id marks a free record; a record whose rider was destroyed does not return
    // to that state.
    EXPECT_EQ(points.standPoint[2].Hostage.Id(), engine::ObjectId{}) << "the third record stays free";
    EXPECT_NE(points.GetStandPoint(rider("third")), nullptr);
    // All three places are taken by now, and the answer is null, which a caller has to expect.
    EXPECT_EQ(points.GetStandPoint(rider("fourth")), nullptr) << "more riders than places";
}

// Places one survivor of kind A at the origin with no cage and no path, so the tests raise the
// rescue event themselves. The three pointers refer to components of that one object in the
// world's scene, and one frame runs before a test begins.
class HostageShootingTest : public ::testing::Test {
  protected:
    HostageShootingTest() {
        engine::GameObject& object =
            engine::Instantiate(w.assets->kinds[0]->hostage, engine::Vec3(0.0f), engine::IdentityQuat());
        hostage = object.GetComponent<Hostage>();
        finder = object.GetComponent<HostageTargetFinder>();
        attacker = object.GetComponent<HostageAttacker>();
        attacker->attackSpeed = 0.5f;
        w.Frames(1);
    }
    weapons_test::Target& Zombie(const char* name, engine::Vec3 at) { return w.world.MakeTarget(name, at); }

    HostageWorld w;
    Hostage* hostage = nullptr;
    HostageTargetFinder* finder = nullptr;
    HostageAttacker* attacker = nullptr;
};

TEST_F(HostageShootingTest, ACagedSurvivorHoldsFireTheRescuedOneShootsTheNearest) {
    // The farther target, 5 units away against 3, is created first, so choosing by order and
    // choosing by distance give different answers.
    weapons_test::Target& far = Zombie("far", {5.0f, 0.5f, 0.0f});
    weapons_test::Target& near = Zombie("near", {0.0f, 0.5f, 3.0f});
    // Both targets stand near the survivor for half a second, which shows that being close is not
    // enough before the rescue.
    w.Seconds(0.5f);
    EXPECT_TRUE(finder->Targets().empty()) << "the range opens with the rescue";
    EXPECT_FALSE(hostage->IsAttacking);

    hostage->HostageRescuedEvent.Invoke();
    w.Frames(3);
    EXPECT_EQ(finder->Targets().size(), 2u);
    EXPECT_TRUE(hostage->IsAttacking);
    EXPECT_TRUE(attacker->IsFiring());
    EXPECT_EQ(attacker->ChooseTarget(), &near);
    // Within these 1.2 s and the three frames before them at least three shots have to land: one
    // on the far target and two or more on the near one.
    w.Seconds(1.2f);
    EXPECT_GE(near.hits.size(), 2u);
    // Both came into range in one step, "far" first: the first shot left when it alone was listed.
    EXPECT_EQ(far.hits.size(), 1u);

    // The damageable ends before its object is destroyed, and the list is read with no frame in
    // between, so the entry cannot wait for the object to go.
    near.DestroyDamageable();
    engine::Destroy(near.gameObject());
    EXPECT_EQ(finder->Targets().size(), 1u) << "dropped at once";
    w.Seconds(1.0f);
    EXPECT_GE(far.hits.size(), 2u) << "the next shots go to the other";

    // The object itself stays in the scene this time, so the end of the damageable alone empties
    // the list and stops the gun.
    far.DestroyDamageable();
    EXPECT_TRUE(finder->Targets().empty());
    EXPECT_FALSE(hostage->IsAttacking);
    EXPECT_FALSE(attacker->IsFiring()) << "an empty range stops the gun";
}

TEST_F(HostageShootingTest, ATargetEnteredTwiceStaysUntilItLeftTwiceAndTiesGoToTheFirst) {
    hostage->HostageRescuedEvent.Invoke();
    // The two stand 3 units to either side of the survivor, so distance cannot decide and the list
    // order does.
    weapons_test::Target& a = Zombie("a", {3.0f, 0.5f, 0.0f});
    weapons_test::Target& b = Zombie("b", {-3.0f, 0.5f, 0.0f});
    w.Frames(3);
    ASSERT_EQ(finder->Targets().size(), 2u);
    EXPECT_EQ(attacker->ChooseTarget(), &a) << "equal distances: the earlier one";

    auto* collider = a.GetComponent<engine::Collider>();
    finder->trigger->OnTriggerEnter(*collider);  // a second enter without an exit
    EXPECT_EQ(finder->Targets().size(), 3u);
    // The list was a, b, a. The exit takes out the first a and leaves b, a, so the tie now goes to
    // b.
    finder->trigger->OnTriggerExit(*collider);
    ASSERT_EQ(finder->Targets().size(), 2u) << "still listed once";
    EXPECT_TRUE(finder->Targets()[1].Is(&a)) << "the first entry went; the later one stays";
    EXPECT_EQ(attacker->ChooseTarget(), &b) << "now listed first of the two";
    // The second exit removes the remaining entry of a, so enters and exits balance and only b is
    // left.
    finder->trigger->OnTriggerExit(*collider);
    ASSERT_EQ(finder->Targets().size(), 1u);
    EXPECT_EQ(attacker->ChooseTarget(), &b);
}

}  // namespace
