// The damage contract: the registry's lists and order, the destroyed announcement that lets handlers
// drop themselves mid-raise, the vehicle's relay and its defeat sequence, the breakable decoration, and
// the chapter assets' reward formula and hostage total.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/SimpleDamageables.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

#include "tests/unit/game/world/WorldFixtures.h"

namespace {

using world_test::FakeDamageable;

// Shared ground for the tests below: the damageables are components on objects of `run`'s scene,
// while the registry is reached through its singleton. Tests therefore pass pointers to the
// registry and read the outcome back as object names, which makes order, duplicates and dead
// entries visible in one comparison.
class DamageContractTest : public ::testing::Test {
  protected:
    // Creating a damageable does not list it in the registry. Tests call AddDamageable themselves,
    // so a list holds only what the test put there.
    FakeDamageable& Make(const std::string& name, const std::string& type) {
        return run.scene().CreateObject(name).AddComponent<FakeDamageable>(type);
    }
    // Reads the list front to back and keeps one name per entry. An entry whose object has been
    // destroyed tests false and becomes "<gone>" instead of being skipped, so the list's length
    // and positions still show.
    std::vector<std::string> Names(const std::string& type) {
        std::vector<std::string> out;
        for (const DamageableRef& entry : DamageablesManager::Instance()->GetDamageable(type)) {
            out.push_back(entry ? entry->SceneObject().name() : "<gone>");
        }
        return out;
    }

    world_test::RunWorld run;
};

TEST_F(DamageContractTest, RegistryKeepsRegistrationOrderPerType) {
    struct Op {
        bool add;
        const char* who;
        std::vector<std::string> zombiesAfter;
    };
    FakeDamageable& a = Make("a", "Zombie");
    FakeDamageable& b = Make("b", "Zombie");
    FakeDamageable& c = Make("c", "Zombie");
    FakeDamageable& car = Make("car", "Car");
    std::map<std::string, FakeDamageable*> byName = {{"a", &a}, {"b", &b}, {"c", &c}, {"car", &car}};
    // Each row is one call followed by the whole Zombie list expected after it. The car goes under
    // its own type, so its row leaves the zombies unchanged.
    const std::vector<Op> ops = {
        {true, "a", {"a"}},           {true, "b", {"a", "b"}},
        {true, "car", {"a", "b"}},    {true, "a", {"a", "b", "a"}},  // listed twice
        {false, "a", {"b", "a"}},                                    // the first occurrence goes
        {true, "c", {"b", "a", "c"}}, {false, "b", {"a", "c"}},      // the next zombie becomes element 0
        {false, "b", {"a", "c"}},                                    // not listed: nothing
        {false, "a", {"c"}},          {false, "c", {}},              // an emptied list stays
    };
    DamageablesManager* registry = DamageablesManager::Instance();
    ASSERT_NE(registry, nullptr);
    for (size_t i = 0; i < ops.size(); ++i) {
        // The map's operator[] would insert a null pointer for an unknown name, so a new row also
        // needs its object in `byName`.
        if (ops[i].add) {
            registry->AddDamageable(byName[ops[i].who]);
        } else {
            registry->RemoveDamageable(byName[ops[i].who]);
        }
        EXPECT_EQ(Names("Zombie"), ops[i].zombiesAfter) << "after step " << i;
    }
    // The last rows removed every zombie, so this tells an emptied list apart from one that was
    // never made.
    EXPECT_TRUE(registry->HasList("Zombie"));
    EXPECT_EQ(Names("Car"), std::vector<std::string>{"car"});
}

TEST_F(DamageContractTest, LookingUpAnUnknownTypeMakesNoList) {
    DamageablesManager* registry = DamageablesManager::Instance();
    // The lookup comes before the HasList check on purpose: a lookup that inserted an empty list
    // would be caught by the next line.
    EXPECT_TRUE(registry->GetDamageable("LevelDrone").empty());
    EXPECT_FALSE(registry->HasList("LevelDrone"));
    FakeDamageable& drone = Make("drone", "LevelDrone");
    registry->RemoveDamageable(&drone);  // no list: nothing happens
    EXPECT_FALSE(registry->HasList("LevelDrone"));
}

TEST_F(DamageContractTest, AnEntryReadsEmptyOnceItsObjectIsGone) {
    FakeDamageable& a = Make("a", "Zombie");
    DamageablesManager::Instance()->AddDamageable(&a);
    engine::Destroy(a.gameObject());
    // The destroy request needs a frame to be carried out. No one removes the entry, so the list
    // still has one element, and it must read as empty rather than dangle.
    run.Frames(1);
    EXPECT_EQ(Names("Zombie"), std::vector<std::string>{"<gone>"});
}

TEST_F(DamageContractTest, DestroyedHandlersMayRemoveThemselvesDuringTheRaise) {
    FakeDamageable& target = Make("target", "Zombie");
    std::vector<std::string> calls;
    engine::Action<IDamageable*> first = [&calls](IDamageable*) { calls.push_back("first"); };
    engine::Action<IDamageable*> third = [&calls](IDamageable*) { calls.push_back("third"); };
    // Declared apart from its assignment so that the lambda can capture it by reference and hand
    // itself to Remove.
    engine::Action<IDamageable*> second;
    second = [&](IDamageable* who) {
        calls.push_back("second");
        EXPECT_EQ(who, &target);
        EXPECT_EQ(who->SceneObject().name(), "target") << "the target is still readable in the raise";
        // Removes the handler that is running and one that has not run yet, the two cases that
        // would upset a plain walk over the handler list.
        who->DamageableDestroyedEvent.Remove(second);
        who->DamageableDestroyedEvent.Remove(third);
    };
    target.DamageableDestroyedEvent.Add(first);
    target.DamageableDestroyedEvent.Add(second);
    target.DamageableDestroyedEvent.Add(third);

    target.DestroyDamageable();
    // "third" still runs although "second" has just removed it: a removal leaves the current raise
    // alone and takes effect from the next one, where only "first" is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    target.DestroyDamageable();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

class RunnerTest : public DamageContractTest {
  protected:
    // Returns a car that is already in the registry. The type holder is set before the frame
    // because that frame is when the runner registers.
    Runner& MakeCar() {
        engine::GameObject& object = run.scene().CreateObject("Car");
        Runner& runner = object.AddComponent<Runner>();
        runner.typeHolder = &run.types;
        run.Frames(1);  // first run: registered
        return runner;
    }
};

TEST_F(RunnerTest, RelaysTheSamePackToItsListenersInOrderWithoutTheHitCallback) {
    Runner& car = MakeCar();
    std::vector<std::string> calls;
    // Changes the pack for whoever comes next: 3 is logged, then doubled, so the second listener
    // sees 6. With a copy per listener it would log 3 again.
    car.TakeDamageEvent.Add([&calls](DamagePack& pack) {
        calls.push_back("health " + std::to_string(static_cast<int>(pack.Damage)));
        pack.Damage *= 2.0f;
    });
    car.TakeDamageEvent.Add([&calls](DamagePack& pack) {
        calls.push_back("shield " + std::to_string(static_cast<int>(pack.Damage)));
    });
    DamagePack pack;
    pack.Damage = 3.0f;
    // Would add a third entry to `calls` if the vehicle invoked it, so the exact comparison below
    // also proves that it stays silent.
    pack.HitEvent = [&calls] { calls.push_back("hit callback"); };
    car.TakeDamage(pack);
    EXPECT_EQ(calls, (std::vector<std::string>{"health 3", "shield 6"}));
    EXPECT_EQ(pack.Damage, 6.0f) << "the pack is passed on, not copied";
    EXPECT_FALSE(car.IsActive());
    EXPECT_EQ(car.DamageableType(), "Car");
}

TEST_F(RunnerTest, DestructionAnnouncesLeavesTheRegistryEndsTheRunThenGoes) {
    Runner& car = MakeCar();
    ASSERT_EQ(Names("Car"), std::vector<std::string>{"Car"});
    std::vector<std::string> calls;
    // Records whether the car is still listed at the moment of the announcement, which fixes the
    // order of the two steps and not just that both happen.
    car.DamageableDestroyedEvent.Add([&](IDamageable*) {
        calls.push_back(Names("Car").empty() ? "destroyed, unlisted" : "destroyed, listed");
    });
    Fernwick::GameFinishedEvent::Register([&](int code) {
        calls.push_back("finished " + std::to_string(code) +
                        (Names("Car").empty() ? ", unlisted" : ", listed"));
        EXPECT_NE(Runner::Instance(), nullptr) << "listeners can still read the vehicle";
    });
    car.DestroyDamageable();
    // No frame has run since the call, so the announcement, the removal from the registry and the
    // end of the run all happen inside DestroyDamageable. Only the object itself needs the next
    // frame to go.
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyed, listed", "finished 0, unlisted"}));
    run.Frames(1);
    EXPECT_EQ(Runner::Instance(), nullptr);
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Car").empty());
}

TEST_F(DamageContractTest, DecorationBreaksOnceWhenTheCarDrivesThrough) {
    engine::GameObject& decor = run.scene().CreateObject("Hydrant");
    decor.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& collider = decor.AddComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    collider.SetTrigger(true);
    engine::GameObject& whole = run.scene().CreateObject("Whole", &decor.transform());
    engine::GameObject& broken = run.scene().CreateObject("Broken", &decor.transform());
    broken.SetActive(false);
    auto& breakable = decor.AddComponent<SimpleDamageables>();
    breakable.decorCollider = engine::Ref<engine::Collider>(collider);
    breakable.graphics = engine::Ref<engine::GameObject>(whole);
    breakable.destroyedGraphics = engine::Ref<engine::GameObject>(broken);
    int effects = 0;
    // The prefab's build function counts the copies made, so `effects` is the number of times the
    // decoration broke.
    breakable.electricExplostion = engine::Prefab{"Sparks", [&effects](engine::GameObject&) { ++effects; }};

    // Stands exactly on the decoration with a collider of its own, so the tag is what keeps it
    // from breaking anything.
    engine::GameObject& walker = run.scene().CreateObject("Walker");
    walker.SetTag("Damageable");
    walker.AddComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    walker.transform().SetPosition({0.0f, 0.0f, 5.0f});
    run.Frames(3);
    EXPECT_TRUE(whole.activeSelf()) << "only the car breaks it";

    engine::GameObject& car = run.scene().CreateObject("Car");
    car.SetTag("Car");
    car.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f));
    // Moves the car from z = 0 to z = 10 in steps of 0.1, reaching the decoration's centre at i =
    // 50. The small steps keep the two overlapping for many frames, which is what makes a single
    // effect worth checking.
    for (int i = 0; i <= 100; ++i) {
        car.transform().SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        run.Frames(1);
    }
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(whole.activeSelf());
    EXPECT_TRUE(broken.activeSelf());
    EXPECT_FALSE(collider.enabled());

    // Searches the scene afresh on each call instead of keeping a pointer, which would dangle
    // after the effect is removed. Objects already marked for destruction count as gone.
    auto sparks = [this] {
        for (const auto& object : run.scene().objects()) {
            if (object->name() == "Sparks(Clone)" && !object->IsDestroyRequested()) return object.get();
        }
        return static_cast<engine::GameObject*>(nullptr);
    };
    // At least 50 frames of the drive have passed since the hit, so kEffectLifetime has to be
    // longer than that for the effect to be found here.
    ASSERT_NE(sparks(), nullptr);
    EXPECT_NEAR(sparks()->transform().position().y, SimpleDamageables::kEffectHeight, 1e-5f);
    run.Seconds(SimpleDamageables::kEffectLifetime);
    EXPECT_EQ(sparks(), nullptr) << "the effect is removed after its lifetime";
}

// One call to the calculator and both expected results; `stars` is checked against the values set
// through the screws fields.
struct RewardCase {
    int worldIndex;
    int currentRound;
    int maxRounds;
    float coins;
    float stars;
};

// The reward is (max + perWorld * worldIndex) * currentRound / maxRounds. For world 1, round 2 of
// 3, coins are (100 + 20) * 2 / 3 = 80 and stars (10 + 2) * 2 / 3 = 8. Round 0 gives nothing.
TEST(ChapterRewardCalculatorTest, RewardIsTheReachedShareOfTheChapterBase) {
    ChapterRewardCalculator calculator;
    calculator.maxCoinReward = 100.0f;
    calculator.coinPerWorld = 20.0f;
    calculator.maxScrewsReward = 10.0f;
    calculator.screwsPerWorld = 2.0f;
    const std::vector<RewardCase> cases = {
        {0, 3, 3, 100.0f, 10.0f},                // a victory: the whole base
        {2, 3, 3, 140.0f, 14.0f},                // later chapters add per world
        {1, 2, 3, 80.0f, 8.0f},                  // defeat in the second of three waves: 2/3 of the base
        {0, 1, 3, 100.0f / 3.0f, 10.0f / 3.0f},  // the fraction is kept
        {0, 0, 3, 0.0f, 0.0f},
        {3, 1, 4, 40.0f, 4.0f},
    };
    for (const RewardCase& c : cases) {
        EXPECT_FLOAT_EQ(calculator.CalculateCoinReward(c.worldIndex, c.currentRound, c.maxRounds), c.coins)
            << c.worldIndex << " " << c.currentRound << "/" << c.maxRounds;
        EXPECT_FLOAT_EQ(calculator.CalculateStarsReward(c.worldIndex, c.currentRound, c.maxRounds), c.stars)
            << c.worldIndex << " " << c.currentRound << "/" << c.maxRounds;
    }
}

TEST(ChapterDataTest, TotalHostageSumsThePathsHostageSpawners) {
    auto chapter = world_test::StraightChapter(3, 10.0f, 5.0f);
    EXPECT_EQ(chapter->TotalHostage(), 0);
    // Builds a path with two spawners holding `a` and `b` entries. The parentheses matter:
    // vector<float>(a, 0.5f) is `a` copies of 0.5, and each entry counts as one hostage.
    auto withHostages = [](int a, int b) {
        auto definition = world_test::StraightPath("p", 10.0f, 5.0f);
        definition->hostageSpawners = {{{0.0f, 0.0f, 1.0f}, std::vector<float>(a, 0.5f)},
                                       {{0.0f, 0.0f, 2.0f}, std::vector<float>(b, 0.5f)}};
        return definition;
    };
    chapter->waveDatas[0].pathDefinition = withHostages(2, 1);
    chapter->waveDatas[2].pathDefinition = withHostages(0, 3);
    // 2 + 1 from the first wave and 0 + 3 from the last. The middle wave keeps its path without
    // spawners and adds nothing.
    EXPECT_EQ(chapter->TotalHostage(), 6);
    EXPECT_EQ(chapter->WaveCount(), 3);
    // Three waves have the indices 0 to 2, so 3 is the first one past the end. The loaded chapter
    // throws there, while the base class below answers with null.
    EXPECT_THROW(chapter->GetPath(3), std::out_of_range);
    EXPECT_THROW(chapter->GetSpawner(-1), std::out_of_range);

    const ChapterData base;
    EXPECT_EQ(base.WaveCount(), 0);
    EXPECT_EQ(base.TotalHostage(), 0);
    EXPECT_EQ(base.GetPath(0), nullptr);
    EXPECT_EQ(base.GetSpawner(0), nullptr);
    EXPECT_EQ(base.GetCameraAngel(0), nullptr);
}

}  // namespace
