// The level-up drone: the first hit (of any size) shoots it down once and grants one upgrade menu after
// the crash; it follows the vehicle until then; the spawner brings one a fixed time after a listed wave
// begins; the explanation panel shows for the first drone ever only.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiDriver.h"
#include "game/Damageable/Car/Runner.h"
#include "game/LevelUpDrone/LevelUPDroneSpawner.h"
#include "game/LevelUpDrone/LevelUpDrone.h"
#include "game/LevelUpDrone/LevelUpDroneBuilder.h"
#include "game/LevelUpDrone/LevelUpDroneCrash.h"
#include "game/LevelUpDrone/LevelUpDroneHealth.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"

#include "tests/unit/game/levelups/LevelUpFixtures.h"

namespace levelups_test {
namespace {

// Makes drones away from a parked car, hits them or advances frames, and checks their movement,
// crash, upgrade menu and explanation panel. A hit switches a drone from following the car to
// falling, and the menu is granted after the fall. Times are counted in frames at 60 per second,
// and the waits are chosen to land just before or just after the moment under test. The spawner
// test announces waves by hand, and the explanation test clears the flag that the constructor sets
// for the others.
class LevelUpDroneTest : public LevelUpWorld {
  protected:
    // The upgrade skill gives the granted menu something to offer; with no offer left a grant is
    // skipped. The car stands at z = 50, away from where drones are made, so there is a gap to
    // close.
    LevelUpDroneTest() {
        pool.Upgrade("Armour", 9);
        car = &scene().CreateObject("Car");
        car->AddComponent<Runner>().typeHolder = &types;
        car->transform().SetPosition({0.0f, 0.0f, 50.0f});
        // Most cases are about drones after the first one ever.
        LevelUpDrone::SetIsPreviewd(true);
    }
    // The reference is good until the crash removes the drone; a test that looks past that moment
    // keeps a Ref to the object instead.
    LevelUpDrone& MakeDrone(engine::Vec3 at = engine::Vec3(0.0f, 20.0f, 0.0f)) {
        auto& object =
            engine::Instantiate(LevelUpDronePrefab(progression.drone, &types), at, engine::Quat(1, 0, 0, 0));
        return *object.GetComponent<LevelUpDrone>();
    }
    engine::GameObject* car = nullptr;
};

TEST_F(LevelUpDroneTest, TwoHitsInOneFrameShootItDownOnceAndGrantOneMenu) {
    LevelUpDrone& drone = MakeDrone();
    const engine::Ref<engine::GameObject> object(drone.gameObject());
    Frames(1);
    EXPECT_EQ(drone.DamageableType(), "LevelDrone");
    EXPECT_EQ(object->tag(), "Damageable");
    int announced = 0;
    drone.DamageableDestroyedEvent.Add([&announced](IDamageable*) { ++announced; });

    DamagePack tiny;
    tiny.Damage = 0.01f;
    DamagePack big;
    big.Damage = 1000.0f;
    drone.TakeDamage(tiny);
    // No frame runs between the two hits, so the second meets a drone that is already shot down,
    // and neither damage size shows in Hit.
    drone.TakeDamage(big);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(drone.IsActive());
    EXPECT_FLOAT_EQ(object->GetComponent<LevelUpDroneHealth>()->Hit, -1.0f);
    EXPECT_TRUE(object->GetComponent<LevelUpDroneCrash>()->IsCrashing());

    Seconds(0.9f);
    EXPECT_TRUE(object) << "still falling";
    EXPECT_FALSE(manager->IsActive()) << "the menu comes once the drone is down";
    // 0.9 s plus 0.4 s is 1.3 s after the hit, past the removal at about 1.1 s.
    Seconds(0.4f);
    EXPECT_FALSE(object) << "gone about 1.1 s after the hit";
    Frames(2);
    EXPECT_TRUE(upgradeMenu->IsShown());
    upgradeMenu->SkipSelection();
    Seconds(1.0f);
    EXPECT_FALSE(upgradeMenu->IsShown());
    EXPECT_FALSE(manager->IsActive()) << "exactly one menu was queued";
}

TEST_F(LevelUpDroneTest, TheCrashLandsOnTheGroundNearBelowIt) {
    LevelUpDrone& drone = MakeDrone({4.0f, 25.0f, 0.0f});
    const engine::Ref<engine::GameObject> object(drone.gameObject());
    Frames(1);
    const engine::Vec3 start = object->transform().position();
    DamagePack hit;
    drone.TakeDamage(hit);
    // This is 61 frames, about 1.02 s: the drone has reached the ground but is not yet removed.
    Seconds(1.02f);
    ASSERT_TRUE(object);
    const engine::Vec3 landed = object->transform().position();
    EXPECT_NEAR(landed.y, 0.0f, 1e-3f);
    EXPECT_LE(glm::length(engine::Vec2(landed.x - start.x, landed.z - start.z)),
              progression.drone.crashSpread + 1e-3f);
}

TEST_F(LevelUpDroneTest, ItClosesASixthOfTheGapToItsStationEachFrameWhileActiveTurningWithTheCar) {
    LevelUpDrone& drone = MakeDrone();
    Frames(1);  // first run: the target is taken
    const engine::Vec3 station = car->transform().position() + progression.drone.followOffset;
    const engine::Vec3 before = drone.transform().position();
    Frames(1);
    const engine::Vec3 after = drone.transform().position();
    // One frame leaves five sixths of the gap, so a gap of 60 becomes 50.
    EXPECT_NEAR(glm::length(station - after), glm::length(station - before) * (5.0f / 6.0f), 1e-3f);

    // The station turns with the car, as the weapons' areas do: after a U-turn it is ahead again.
    car->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    // After 120 frames (5/6)^120 of the gap is left, about 3e-10 of it, so the drone is
    // practically at its station.
    Seconds(2.0f);
    const engine::Vec3 turned =
        car->transform().position() + car->transform().rotation() * progression.drone.followOffset;
    EXPECT_LT(glm::distance(drone.transform().position(), turned), 0.05f);
    EXPECT_LT(drone.transform().position().z, car->transform().position().z) << "ahead of the turned car";

    DamagePack hit;
    drone.TakeDamage(hit);
    car->transform().SetPosition({100.0f, 0.0f, 0.0f});
    const engine::Vec3 crashing = drone.transform().position();
    Frames(1);
    EXPECT_LT(drone.transform().position().y, crashing.y) << "falls instead of following";
    EXPECT_GT(glm::length(engine::Vec3(100.0f, 0.0f, 0.0f) - drone.transform().position()), 50.0f);
}

TEST_F(LevelUpDroneTest, TheSpawnerBringsADroneTenSecondsAfterAListedWaveBegins) {
    // An inactive wave manager: found by the spawner, but its own loop never runs.
    auto& wavesObject = scene().CreateObject("WaveManager");
    auto& waves = wavesObject.AddComponent<WaveManager>();
    wavesObject.SetActive(false);
    ChapterDroneSpawns spawns{0, {2}, {5.0f, 1.0f, 7.0f}};
    auto& spawner = BuildLevelUpDroneSpawner(scene(), progression.drone, &spawns, &types);
    std::vector<engine::Vec3> spawned;
    spawner.DroneSpawnedEvent.Add(
        [&spawned](engine::GameObject& d) { spawned.push_back(d.transform().position()); });
    Frames(1);

    // Wave 1 is not in the list {2}, so waiting past ten seconds brings nothing.
    waves.WaveChangedEvent.Invoke(1, 4);
    Seconds(11.0f);
    EXPECT_TRUE(spawned.empty());

    waves.WaveChangedEvent.Invoke(2, 4);
    spawner.transform().SetPosition({50.0f, 0.0f, 0.0f});  // the point was noted at the announcement
    // Waiting 9.9 s and then 0.2 s puts the spawn between 9.9 and 10.1 s after the announcement.
    Seconds(9.9f);
    EXPECT_TRUE(spawned.empty());
    Seconds(0.2f);
    ASSERT_EQ(spawned.size(), 1u);
    // x = 5 and z = 7 are those of the spawn entry; had the spawner's later move to x = 50
    // counted, x would be 55.
    EXPECT_EQ(spawned[0], engine::Vec3(5.0f, 21.0f, 7.0f));
    EXPECT_EQ(engine::FindObjectsByType<LevelUpDrone>().size(), 1u);
}

TEST_F(LevelUpDroneTest, TheExplanationShowsForTheFirstDroneEverAndWaitsForATap) {
    LevelUpDrone::SetIsPreviewd(false);
    MiniTutorialPanel* panel = MiniTutorialPanel::Instance();
    ASSERT_NE(panel, nullptr);
    MakeDrone();
    Frames(1);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(time->IsFreezed());
    // The flag is already set while the panel is open, before any tap closes it.
    EXPECT_TRUE(LevelUpDrone::IsPreviewd());

    Seconds(1.5f);
    Press(kMiniTutorialContinueName);  // too early: ignored
    EXPECT_TRUE(panel->IsShowing());
    // With the waits above, the next tap comes about 2.5 s after the panel opened, against 1.5 s
    // for the ignored one.
    Seconds(1.0f);
    Press(kMiniTutorialContinueName);
    Frames(1);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(time->IsFreezed());

    MakeDrone();
    Frames(2);
    EXPECT_FALSE(panel->IsShowing()) << "later drones say nothing";
    store.Reopen();
    EXPECT_TRUE(LevelUpDrone::IsPreviewd()) << "remembered across runs";
}

}  // namespace
}  // namespace levelups_test
