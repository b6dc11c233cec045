// The hand-aimed gun on its own: the burst's fire-rate ramp, the magazine with its full and quick
// reloads (and what cancels them), upgrades, and shots that only go where the aim ray meets something.
#include "game/Weapons/Minigun/MiniGun.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/Helicopter/HelicopterWeaponManager.h"
#include "game/Weapons/Minigun/MiniGunPrefab.h"

#include "tests/unit/game/helicopter/helicopter_fixtures.h"

namespace {

using weapons_test::Target;
using Hub = HelicopterWeaponManager;

class MiniGunTest : public ::testing::Test {
  protected:
    MiniGunTest() {
        assets->minigun.fireRates = {0.2f, 0.15f, 0.1f};
        engine::GameObject& heli = sky.world.scene().CreateObject("Helicopter");
        heli.transform().SetPosition({0.0f, 15.0f, 0.0f});
        gun = engine::Instantiate(MakeMiniGunPrefab(skill.refs(), *assets, *looks), &heli.transform())
                  .GetComponent<MiniGun>();
        clips = engine::Action<int, int>([this](int current, int) { clipLog.push_back(current); });
        quick = engine::Action<bool, float>([this](bool on, float seconds) {
            quickLog.push_back({on, seconds});
        });
        Hub::ClipChangedEvent.Add(clips);
        Hub::QuikReloadingEvent.Add(quick);
    }
    ~MiniGunTest() override {
        Hub::ClipChangedEvent.Remove(clips);
        Hub::QuikReloadingEvent.Remove(quick);
    }
    void AimAt(engine::Vec3 world) { assets->touchInput.currentPosition = sky.ScreenOf(world); }
    static std::vector<double> Gaps(const Target& t) {
        std::vector<double> out;
        for (size_t i = 1; i < t.hits.size(); ++i) out.push_back(t.hits[i].time - t.hits[i - 1].time);
        return out;
    }

    std::unique_ptr<WeaponLooks> looks = weapons_test::ShippedLooks();
    std::unique_ptr<HelicopterAssets> assets = helicopter_test::ShippedAssets();
    helicopter_test::MiniGunSkill skill;
    SkillDataHolder registry;
    helicopter_test::Sky sky;
    MiniGun* gun = nullptr;
    engine::Action<int, int> clips;
    engine::Action<bool, float> quick;
    std::vector<int> clipLog;
    struct Quick {
        bool on;
        float seconds;
    };
    std::vector<Quick> quickLog;
};

TEST_F(MiniGunTest, ABurstFiresFasterEachSecondAndTheNextBurstStartsSlowAgain) {
    skill.Learn(registry, "ClipSize");  // a 20-round magazine: one burst of 3 s never runs dry
    Target& zombie = sky.Zombie({0.0f, 0.5f, 0.0f});
    AimAt({0.0f, 0.5f, 0.0f});
    sky.world.Frames(2);
    ASSERT_EQ(gun->maxClip(), 20);
    Hub::ShootingStartEvent.Invoke();
    sky.world.Seconds(2.6f);
    Hub::ShootingEndEvent.Invoke();
    const std::vector<double> gaps = Gaps(zombie);
    ASSERT_GE(gaps.size(), 14u);
    // A shot waits its interval and then the end of a frame: each gap is the rate plus under a frame.
    auto near = [](double gap, double rate) { return gap >= rate - 1e-3 && gap <= rate + 1.0 / 60 + 1e-3; };
    EXPECT_TRUE(near(gaps[0], 0.2)) << gaps[0];
    EXPECT_TRUE(near(gaps[6], 0.15)) << gaps[6];
    EXPECT_TRUE(near(gaps.back(), 0.1)) << gaps.back();
    EXPECT_EQ(zombie.hits.front().damage, 6.0f);

    sky.world.Seconds(2.0f);  // the quick reload refills
    zombie.hits.clear();
    Hub::ShootingStartEvent.Invoke();
    sky.world.Seconds(0.5f);
    Hub::ShootingEndEvent.Invoke();
    ASSERT_GE(zombie.hits.size(), 2u);
    EXPECT_TRUE(near(Gaps(zombie)[0], 0.2)) << "a new burst starts from the slowest rate";
}

TEST_F(MiniGunTest, AnEmptyMagazineReloadsInFullAndAHeldFingerFiresOnAfterIt) {
    Target& zombie = sky.Zombie({0.0f, 0.5f, 0.0f});
    AimAt({0.0f, 0.5f, 0.0f});
    sky.world.Frames(2);
    ASSERT_EQ(gun->currentClip(), 10);
    EXPECT_FLOAT_EQ(gun->reloadDuration(), 1.5f) << "2 s less the 0.5 s talent";
    Hub::ShootingStartEvent.Invoke();
    sky.world.Seconds(1.8f);  // 10 shots, the last ~1.65 s in (the rate steps up after a second)
    EXPECT_EQ(zombie.hits.size(), 10u);
    EXPECT_TRUE(gun->isReloading());
    EXPECT_FALSE(gun->isQuickReloading()) << "an empty magazine takes the full reload only";
    const size_t during = zombie.hits.size();
    sky.world.Seconds(1.0f);
    EXPECT_EQ(zombie.hits.size(), during) << "no shot while reloading, finger down or not";
    sky.world.Seconds(0.5f);
    EXPECT_FALSE(gun->isReloading());
    EXPECT_GT(zombie.hits.size(), during) << "the held finger fires again after the reload";
    EXPECT_EQ(clipLog.back(), gun->currentClip());
}

TEST_F(MiniGunTest, LiftingEarlyRefillsAfterThreeQuartersOfAReloadUnlessTheFingerComesBack) {
    sky.Zombie({0.0f, 0.5f, 0.0f});
    AimAt({0.0f, 0.5f, 0.0f});
    sky.world.Frames(2);
    Hub::ShootingStartEvent.Invoke();
    sky.world.Seconds(0.5f);
    Hub::ShootingEndEvent.Invoke();
    const int left = gun->currentClip();
    ASSERT_LT(left, 10);
    ASSERT_EQ(quickLog.size(), 1u);
    EXPECT_TRUE(quickLog[0].on);
    EXPECT_FLOAT_EQ(quickLog[0].seconds, 0.75f * 1.5f);

    // Touching again before it ends cancels the refill and says so.
    sky.world.Seconds(0.5f);
    Hub::ShootingStartEvent.Invoke();
    ASSERT_EQ(quickLog.size(), 2u);
    EXPECT_FALSE(quickLog[1].on);
    Hub::ShootingEndEvent.Invoke();

    sky.world.Seconds(0.75f * 1.5f + 0.1f);
    EXPECT_EQ(gun->currentClip(), 10) << "a quick reload left to run fills the magazine";
    EXPECT_FALSE(gun->isQuickReloading());
}

TEST_F(MiniGunTest, AMagazineUpgradeRaisesTheSizeButNotTheRoundsLeft) {
    sky.world.Frames(2);
    skill.Learn(registry, "ClipSize");
    EXPECT_EQ(gun->maxClip(), 20);
    EXPECT_EQ(gun->currentClip(), 10);
    EXPECT_EQ(clipLog.back(), 10);
}

TEST_F(MiniGunTest, AimOverEmptySkyFiresNothingAndKeepsItsRounds) {
    Target& zombie = sky.Zombie({0.0f, 0.5f, 0.0f});
    assets->touchInput.currentPosition = {540.0f, 1900.0f, 0.0f};  // above the horizon
    sky.world.Frames(2);
    Hub::ShootingStartEvent.Invoke();
    sky.world.Seconds(1.0f);
    EXPECT_TRUE(zombie.hits.empty());
    EXPECT_EQ(gun->currentClip(), 10);
    // Swinging the aim onto the zombie mid-burst starts the shots.
    AimAt({0.0f, 0.5f, 0.0f});
    sky.world.Seconds(0.5f);
    EXPECT_FALSE(zombie.hits.empty());
}

// A zombie body as the game's are: it answers the pack's hit callback on arrival.
class ReportingTarget : public Target {
  public:
    void TakeDamage(DamagePack& damage) override {
        if (damage.HitEvent) damage.HitEvent();
        Target::TakeDamage(damage);
    }
};

TEST_F(MiniGunTest, MultishotFiresTwoBulletsForOneRoundAndOnlyTheFirstReportsItsHit) {
    skill.Learn(registry, "MultiShot");
    int reported = 0;
    engine::Action<> hit([&reported] { ++reported; });
    Hub::HitCompleteEvent.Add(hit);
    // A wide body: both bullets land in it.
    engine::GameObject& body = sky.world.scene().CreateObject("zombie");
    body.SetTag("Damageable");
    body.AddComponent<engine::BoxCollider>(engine::Vec3(4.0f, 2.0f, 4.0f));
    auto& zombie = body.AddComponent<ReportingTarget>();
    AimAt({0.0f, 1.0f, 0.0f});
    sky.world.Frames(2);
    Hub::ShootingStartEvent.Invoke();
    Hub::ShootingEndEvent.Invoke();
    EXPECT_EQ(gun->currentClip(), 9) << "one round";
    EXPECT_EQ(zombie.hits.size(), 2u) << "two bullets";
    EXPECT_EQ(reported, 1) << "only the first reports its hit";
    Hub::HitCompleteEvent.Remove(hit);
}

}  // namespace
