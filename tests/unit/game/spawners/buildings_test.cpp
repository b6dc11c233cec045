// Buildings: health without a clamp and its bar, the fall, a house's release timer (once, cancelled by
// destruction), and the blocking barricade that holds a path segment until it falls.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "game/ChapterData/LevelDefinition.h"
#include "game/Damageable/Buildings/Building.h"
#include "game/Damageable/Buildings/BuildingHealth.h"
#include "game/Damageable/Buildings/BuildingHealthUI.h"
#include "game/Damageable/Buildings/BuildingZombieSpawner.h"
#include "game/Damageable/Buildings/LevelContent.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Buildings/buildingDeath.h"
#include "game/Damageable/Enemies/Zombie/TriggerEnemySpawner.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/PathTemplates.h"

#include "tests/unit/game/spawners/SpawnerFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;
using spawner_test::Hit;
using spawner_test::MakeCollidingCar;

// Shared ground for the building tests: a zombie world in which a test places an object, turns it
// into a building and then lets frames or seconds pass.
class BuildingTest : public ::testing::Test {
  protected:
    // The house's stream below asks for "walker" by name, so the kind has to be registered before
    // a house is built.
    BuildingTest() { run.AddKind(enemy_test::WalkerKind()); }

    // Returns a bare object. The caller adds the building parts, so one helper serves plain
    // buildings and houses with a release.
    engine::GameObject& Place(engine::Vec3 at) {
        engine::GameObject& object = run.scene().CreateObject("House");
        object.transform().SetPosition(at);
        return object;
    }

    ZombieWorld run;
};

TEST_F(BuildingTest, HitsWithoutAClampFellItAtZeroAndTheBarShowsWhatIsLeft) {
    engine::GameObject& object = Place({0.0f, 2.0f, 0.0f});
    Building& building = BuildHittableBuilding(object, {6.0f, 4.0f, 6.0f}, 100.0f, false, &run.types);
    // A first frame runs before the components are read, so the checks see the building as it
    // stands in play, with its bar still hidden.
    run.Frames(1);
    auto* health = object.GetComponent<BuildingHealth>();
    auto* ui = object.GetComponent<BuildingHealthUI>();
    auto* death = object.GetComponent<buildingDeath>();
    EXPECT_FALSE(building.IsActive()) << "attackers that pick among active targets never pick a building";
    EXPECT_EQ(building.DamageableType(), "Building");
    EXPECT_EQ(ui->alpha(), 0.0f);

    int destroyed = 0;
    // Counts announcements instead of setting a flag, because the last hit of this test has to
    // show a second one.
    building.DamageableDestroyedEvent.Add([&destroyed](IDamageable*) { ++destroyed; });
    Hit(building, 60.0f);
    // 60 of 100 points are gone, so 40 / 100 = 0.4 of the bar is left. The bar is updated within
    // the hit itself, with no frame in between.
    EXPECT_FLOAT_EQ(ui->filler.Get()->fillAmount(), 0.4f);
    EXPECT_EQ(ui->alpha(), 1.0f);
    EXPECT_EQ(destroyed, 0);
    run.Seconds(2.0f);
    EXPECT_EQ(ui->alpha(), 0.0f) << "the bar shows for a moment after each hit";

    Hit(building, 40.0f);  // exactly 0 destroys it
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(death->IsDestroyed());
    // Falling switches the collider off and swaps the whole graphic for the ruined one. The extra
    // hit below still lands because it calls the building directly and needs no collider.
    EXPECT_FALSE(object.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(death->completeGraphic.Get()->activeSelf());
    EXPECT_TRUE(death->destroyedGraphic.Get()->activeSelf());
    Hit(building, 5.0f);  // no clamp: each further hit announces again
    EXPECT_FLOAT_EQ(health->CurrentHealth, -5.0f);
    // Listeners of the destroyed event must bear being called again for the same building: 40 - 40
    // = 0 announces once, 0 - 5 = -5 announces a second time.
    EXPECT_EQ(destroyed, 2);
}

// Adds a house whose bar fills while a vehicle is near and which then lets out a stream of three
// walkers.
class ReleaseTest : public BuildingTest {
  protected:
    // Builds the hittable building first, since AddBuildingRelease attaches to it. The returned
    // spawner is taken from the same object, so the release must put it there and not on a child.
    BuildingZombieSpawner& House(engine::GameObject& object) {
        BuildingDefinition definition;
        definition.kind = "zombieHouse";
        definition.volume = {{0.0f, 2.0f, 0.0f}, {6.0f, 4.0f, 6.0f}, 0.0f};
        definition.health = 100.0f;
        BuildingReleaseDefinition release;
        // The bar needs two seconds to fill. The waits in the tests below are chosen around this
        // value, so change them together.
        release.spawnDuration = 2.0f;
        // Reaches 10 units each way from its centre: a car at z = -8 is inside, one at z = -60
        // well outside.
        release.approachSize = {20.0f, 4.0f, 20.0f};
        release.stream.position = {5.0f, 0.0f, 0.0f};
        release.stream.spawnCount = 3;
        release.stream.spawnRate = 0.1f;
        release.stream.enemyPrefab = {"walker"};
        definition.release = release;
        Building& building =
            BuildHittableBuilding(object, definition.volume.size, definition.health, false, &run.types);
        AddBuildingRelease(object, building, definition, run.assets, &run.types);
        return *object.GetComponent<BuildingZombieSpawner>();
    }
    // The stream's spawner is looked up among the children. front() needs at least one, so call
    // this after House has built the release.
    TriggerEnemySpawner& Stream(engine::GameObject& object) {
        return *object.GetComponentsInChildren<TriggerEnemySpawner>(true).front();
    }
    // Shared by the two tests about an early fall. It returns void because the fatal ASSERT macros
    // can be used only in functions that return nothing.
    void FallBeforeRelease(bool approachFirst);
};

TEST_F(ReleaseTest, TheVehicleComingNearFillsTheBarOnceThenTheZombiesComeOut) {
    FakeTarget& car = MakeCollidingCar(run, {0.0f, 0.0f, -60.0f});
    engine::GameObject& object = Place({0.0f, 2.0f, 0.0f});
    BuildingZombieSpawner& release = House(object);
    run.Frames(1);
    EXPECT_FLOAT_EQ(release.fillerImage.Get()->fillAmount(), 0.0f);

    car.transform().SetPosition({0.0f, 0.0f, -8.0f});
    // Contacts are noticed while frames run, so moving the car has no effect until a few have
    // passed.
    run.Frames(2);
    ASSERT_TRUE(release.IsTiming());
    run.Seconds(1.0f);
    const float half = release.fillerImage.Get()->fillAmount();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    // Out and in again: the timer keeps its pace, it does not start twice.
    car.transform().SetPosition({0.0f, 0.0f, -60.0f});
    run.Frames(2);
    car.transform().SetPosition({0.0f, 0.0f, -8.0f});
    run.Frames(2);
    // About 1.0 + 1.1 seconds have now passed, just over the two the bar needs. A timer started
    // afresh on the second approach would be only a little past half, and the next check would
    // fail.
    run.Seconds(1.1f);
    EXPECT_TRUE(release.HasReleased());
    // Gives the stream time to put out its three walkers before they are counted.
    run.Seconds(1.0f);
    EXPECT_EQ(Stream(object).ReleaseCount(), 1);
    EXPECT_EQ(Stream(object).spawnedDamageables().size(), 3u);
}

// The house falls (half-way through its bar, or before the vehicle ever came near): no release.
void ReleaseTest::FallBeforeRelease(bool approachFirst) {
    FakeTarget& car = MakeCollidingCar(run, {0.0f, 0.0f, -60.0f});
    engine::GameObject& object = Place({0.0f, 2.0f, 0.0f});
    BuildingZombieSpawner& spawner = House(object);
    run.Frames(1);
    if (approachFirst) {
        car.transform().SetPosition({0.0f, 0.0f, -8.0f});
        run.Seconds(1.0f);
        ASSERT_TRUE(spawner.IsTiming());
    }
    // Takes the full 100 points in one hit, so the house falls here in both variants.
    Hit(*object.GetComponent<Building>(), 100.0f);
    EXPECT_FALSE(spawner.IsTiming());
    // In the variant without an earlier approach this is the first time the car comes near, so it
    // shows that a fallen house no longer starts its timer.
    car.transform().SetPosition({0.0f, 0.0f, -8.0f});
    // Longer than the two-second bar, so a timer that had survived the fall, or started after it,
    // would have released by now.
    run.Seconds(3.0f);
    EXPECT_FALSE(spawner.HasReleased());
    EXPECT_TRUE(Stream(object).spawnedDamageables().empty());
}

TEST_F(ReleaseTest, AHouseDestroyedHalfWayThroughItsBarReleasesNothing) {
    FallBeforeRelease(true);
}

TEST_F(ReleaseTest, AHouseDestroyedBeforeTheVehicleCameNearReleasesNothing) {
    FallBeforeRelease(false);
}

TEST_F(BuildingTest, ABlockingBarricadeHoldsItsSegmentUntilItFalls) {
    // Declared before the builders are installed, so they are emptied again on each way out of the
    // test, including a failed ASSERT.
    spawner_test::BuildersGuard guard;
    // The builders are process-wide and MakePathTemplate gets no reference to them, so they must
    // be in place before the path is made. Otherwise the obstacle definition would yield no
    // barricade.
    InstallLevelContentBuilders(run.assets, run.types);
    auto definition = std::make_shared<PathSegmentDefinition>();
    definition->name = "blocked";
    definition->anchors = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}};
    // The segment is 50 units long, so at speed 10 an open path takes about five seconds. Two
    // seconds without progress therefore mean it is held.
    definition->speed = 10.0f;
    ObstacleDefinition barricade;
    barricade.kind = "barricade";
    barricade.volume = {{0.0f, 1.5f, 14.0f}, {10.0f, 3.0f, 1.5f}, 0.0f};
    barricade.health = 50.0f;
    definition->obstacles.push_back(barricade);
    engine::GameObject& root = engine::Instantiate(MakePathTemplate(definition));
    auto& path = *root.GetComponent<PathData>();
    ASSERT_EQ(path.obstacles.size(), 1u);
    IDamageable* building = path.obstacles.front().Get();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->SceneObject().tag(), PathData::kObstacleTag);

    bool done = false;
    path.StartPath([&done] { done = true; });
    run.Seconds(2.0f);
    EXPECT_FLOAT_EQ(path.PathProgress, 0.0f) << "held while the barricade stands";
    EXPECT_FALSE(path.CanProgress());
    // 50 - 30 leaves 20, so the barricade still stands and the path stays at zero. The second hit
    // takes it to -10 and brings it down.
    Hit(*building, 30.0f);
    run.Seconds(1.0f);
    EXPECT_FLOAT_EQ(path.PathProgress, 0.0f);
    Hit(*building, 30.0f);
    // Checked with no frame in between: the path is free as soon as the barricade falls.
    EXPECT_TRUE(path.CanProgress());
    run.Seconds(1.0f);
    EXPECT_GT(path.PathProgress, 0.1f);
    // Together with the second above this makes six seconds of travel, enough for the five that
    // the segment takes, so the callback must have run.
    run.Seconds(5.0f);
    EXPECT_TRUE(done);
}

}  // namespace
