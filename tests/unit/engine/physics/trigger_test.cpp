// Trigger enter/exit delivery: when it happens, to whom, and in which order.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame
const Vec3 kFar{100.0f, 0.0f, 0.0f};

std::vector<std::string> g_log;

class TriggerRecorder : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { g_log.push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { g_log.push_back(name() + " exit " + other.name()); }
};

class TriggerTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    void SetUp() override { g_log.clear(); }

    GameObject& Zone(const std::string& name, Vec3 at, float radius) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>(radius).SetTrigger(true);
        go.AddComponent<TriggerRecorder>();
        return go;
    }
    GameObject& Walker(const std::string& name, Vec3 at) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<CapsuleCollider>(0.5f, 2.0f);
        go.AddComponent<TriggerRecorder>();
        return go;
    }
    // One frame of exactly one fixed step; returns what was delivered in it.
    std::vector<std::string> Step() {
        g_log.clear();
        engine.Tick(kStep);
        return g_log;
    }
    using Log = std::vector<std::string>;
};

TEST_F(TriggerTest, MovingInAndOutReachesBothSides) {
    Zone("zone", {0, 0, 0}, 3.0f);
    GameObject& walker = Walker("walker", kFar);
    EXPECT_EQ(Step(), Log{});

    walker.transform().SetPosition({3.2f, 0, 0});  // capsule radius 0.5 reaches into the sphere
    EXPECT_EQ(Step(), (Log{"zone enter walker", "walker enter zone"}));
    EXPECT_EQ(Step(), Log{}) << "staying inside is no news";

    walker.transform().SetPosition({3.6f, 0, 0});
    EXPECT_EQ(Step(), (Log{"zone exit walker", "walker exit zone"}));
}

// Leaving by every way a collider stops taking part: each exits at the next fixed step, once.
TEST_F(TriggerTest, LeavingWithoutMovingExitsAtNextStep) {
    struct Case {
        std::string name;
        void (*leave)(GameObject& walker);
        Log expected;
    };
    const std::vector<Case> cases = {
        {"collider disabled",
         [](GameObject& w) { w.GetComponent<Collider>()->SetEnabled(false); },
         // The walker's own recorder is still enabled and hears the exit too.
         {"zone exit walker", "walker exit zone"}},
        {"object deactivated", [](GameObject& w) { w.SetActive(false); }, {"zone exit walker"}},
        // Destroyed before the frame's fixed step: still there, so both sides hear it at that step.
        {"object destroyed", [](GameObject& w) { Destroy(w); }, {"zone exit walker", "walker exit zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Zone("zone", {0, 0, 0}, 3.0f);
        GameObject& walker = Walker("walker", {0, 0, 0});
        const Ref<GameObject> stillThere(walker);  // empty once a case destroyed it
        EXPECT_EQ(Step(), (Log{"zone enter walker", "walker enter zone"}));
        c.leave(walker);
        EXPECT_EQ(Step(), c.expected);
        EXPECT_EQ(Step(), Log{});
        Destroy(zone);
        if (stillThere) Destroy(*stillThere);
        Step();
    }
}

TEST_F(TriggerTest, ClearingTheTriggerFlagEndsTheContact) {
    GameObject& zone = Zone("zone", {0, 0, 0}, 3.0f);
    Walker("walker", {0, 0, 0});
    Step();
    zone.GetComponent<Collider>()->SetTrigger(false);
    EXPECT_EQ(Step(), (Log{"zone exit walker", "walker exit zone"}));
}

class DestroyInUpdate : public Component {
  public:
    Component* target = nullptr;  // a component to destroy, or the whole object when none
    bool armed = false;

  protected:
    void Update() override {
        if (!armed) return;
        if (target) {
            Destroy(*target);
        } else {
            Destroy(gameObject());
        }
        armed = false;
    }
};

TEST_F(TriggerTest, DestroyedInUpdateExitsWhenRemovedAtEndOfFrame) {
    Zone("zone", {0, 0, 0}, 3.0f);
    GameObject& walker = Walker("walker", {0, 0, 0});
    auto& killer = walker.AddComponent<DestroyInUpdate>();
    Step();

    // The walker is freed at the end of this frame, before any further step: its exit comes with the
    // removal, heard by the zone only (the walker's object is going away with it).
    killer.armed = true;
    EXPECT_EQ(Step(), Log{"zone exit walker"});
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(scene().Service<PhysicsWorld>().triggerContactCount(), 0u);

    // Only the collider destroyed: its object stays and hears the exit too.
    GameObject& other = Walker("other", {0, 0, 0});
    EXPECT_EQ(Step(), (Log{"zone enter other", "other enter zone"}));
    auto& remover = other.AddComponent<DestroyInUpdate>();
    remover.target = other.GetComponent<Collider>();
    remover.armed = true;
    EXPECT_EQ(Step(), (Log{"zone exit other", "other exit zone"}));
}

// Destroyed during a fixed step's callbacks while a second fixed step of the same frame is due: that
// step delivers the exit while the object is still there.
class DestroyOnEnter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        g_log.push_back(name() + " enter " + other.name());
        Destroy(gameObject());
    }
    void OnTriggerExit(Collider& other) override { g_log.push_back(name() + " exit " + other.name()); }
};

TEST_F(TriggerTest, DestroyedBetweenStepsOfOneFrameExitsAtTheNextStep) {
    Zone("zone", {0, 0, 0}, 3.0f);
    GameObject& bullet = scene().CreateObject("bullet");
    bullet.AddComponent<SphereCollider>(0.1f);
    bullet.AddComponent<DestroyOnEnter>();
    g_log.clear();
    engine.Tick(2 * kStep);  // two fixed steps in one frame
    EXPECT_EQ(g_log, (Log{"zone enter bullet", "bullet enter zone", "zone exit bullet", "bullet exit zone"}));
}

TEST_F(TriggerTest, ObjectsRemovedTogetherOrWithTheSceneHearNothing) {
    GameObject& car = scene().CreateObject("car");
    GameObject& range = Zone("range", {0, 0, 0}, 3.0f);
    range.transform().SetParent(&car.transform());
    Walker("walker", {0, 0, 0});
    Walker("rider", {0, 0, 0}).transform().SetParent(&car.transform());
    Step();
    Destroy(car);  // the range and the rider go with it; the walker stays
    EXPECT_EQ(Step(), (Log{"walker exit range"}));

    Zone("zone", {0, 0, 0}, 3.0f);
    Walker("other", {0, 0, 0});
    Step();
    g_log.clear();
    engine.LoadSceneNow("Test");  // unloading tears everything down at once
    EXPECT_EQ(g_log, Log{});
}

TEST_F(TriggerTest, DeliveryOrderIsExitsThenEntersByCreation) {
    Zone("zoneA", {0, 0, 0}, 2.0f);
    GameObject& c = Walker("c", kFar);
    GameObject& b = Walker("b", kFar);
    Zone("zoneB", {20, 0, 0}, 2.0f);
    GameObject& a = Walker("a", {0, 0, 0});
    EXPECT_EQ(Step(), (Log{"zoneA enter a", "a enter zoneA"}));

    // In one step: a leaves zoneA while c, b enter it and b, a enter zoneB.
    a.transform().SetPosition({20, 0, 0});
    b.transform().SetPosition({20, 0, 1});
    c.transform().SetPosition({0, 0, 1});
    const Log expected = {
        "zoneA exit a",  "a exit zoneA",   // exits first
        "zoneA enter c", "c enter zoneA",  // then (zoneA, c)
        "b enter zoneB", "zoneB enter b",  // (b, zoneB): b is older
        "zoneB enter a", "a enter zoneB",  // (zoneB, a)
    };
    EXPECT_EQ(Step(), expected);
}

TEST_F(TriggerTest, TwoTriggersPairOnceAndColliderSiblingsNever) {
    GameObject& one = Zone("one", {0, 0, 0}, 1.0f);
    Zone("two", {1.5f, 0, 0}, 1.0f);
    one.AddComponent<BoxCollider>(Vec3(1.0f));  // a second collider on the zone's own object
    // Pairs (one's sphere, two), then (two, one's box): each of one's colliders pairs with two, never with
    // its sibling.
    EXPECT_EQ(Step(), (Log{"one enter two", "two enter one", "two enter one", "one enter two"}));
}

TEST_F(TriggerTest, CollidersFollowScaleAndParent) {
    Zone("zone", {0, 0, 0}, 1.2f);
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<BoxCollider>(Vec3(1.0f));
    child.AddComponent<TriggerRecorder>();
    child.transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Step(), Log{});
    parent.transform().SetLocalScale(Vec3(0.5f));  // child at x = 1.5, half size 0.25: 1.25 away
    EXPECT_EQ(Step(), Log{});
    child.transform().SetLocalScale(Vec3(2.0f));  // half size 0.5: 1.0 away
    EXPECT_EQ(Step(), (Log{"zone enter child", "child enter zone"}));
}

TEST_F(TriggerTest, LargeAndManyTriggersAgreeWithABruteForceCount) {
    // A zone far larger than the grid's reach plus many small ones, against a row of walkers.
    Zone("huge", {0, 0, 0}, 500.0f);
    for (int i = 0; i < 10; ++i) Zone("small" + std::to_string(i), {i * 10.0f, 0, 0}, 1.5f);
    for (int i = 0; i < 40; ++i) Walker("w" + std::to_string(i), {i * 2.5f, 0, 0});
    Step();
    size_t expected = 40 + 10;  // the huge zone holds every walker and every small zone
    for (int z = 0; z < 10; ++z) {
        for (int w = 0; w < 40; ++w) {
            if (std::abs(w * 2.5f - z * 10.0f) <= 2.0f) ++expected;
        }
    }
    EXPECT_EQ(scene().Service<PhysicsWorld>().triggerContactCount(), expected);
}

// Every pair of enabled colliders that touch with a trigger among them, by (lower, higher) creation
// sequence, tested one by one.
std::set<std::pair<uint64_t, uint64_t>> TouchingPairs(const std::vector<Collider*>& colliders) {
    std::set<std::pair<uint64_t, uint64_t>> touching;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            const Collider& a = *colliders[i];
            const Collider& b = *colliders[j];
            if (!a.enabled() || !b.enabled() || (!a.isTrigger() && !b.isTrigger())) continue;
            if (ShapesOverlap(a.worldShape(), b.worldShape())) {
                touching.emplace(std::min(a.creationSequence(), b.creationSequence()),
                                 std::max(a.creationSequence(), b.creationSequence()));
            }
        }
    }
    return touching;
}

// Keeps the set of pairs it was told about, as a weapon keeps its targets.
std::set<std::pair<uint64_t, uint64_t>> g_touching;

class PairKeeper : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Update(other, true); }
    void OnTriggerExit(Collider& other) override { Update(other, false); }

  private:
    void Update(Collider& other, bool enter) {
        // Only the lower side of each pair records, so every pair is kept once.
        for (Collider* mine : gameObject().GetComponents<Collider>()) {
            if (mine->creationSequence() > other.creationSequence()) continue;
            const auto key = std::make_pair(mine->creationSequence(), other.creationSequence());
            if (enter) {
                EXPECT_TRUE(g_touching.insert(key).second) << "entered twice";
            } else {
                g_touching.erase(key);
            }
        }
    }
};

// Random shapes wandering (over negative coordinates too): what the callbacks told must match an
// all-pairs check of the same shapes after every step. Pairs of two colliders that did not move are
// carried over from the step before, so the patterns include standing still, switching off and on
// (which moves other colliders around in the world's table) and turning into a trigger or out of it.
TEST_F(TriggerTest, CallbacksAgreeWithAllPairsWhileShapesWander) {
    enum class Pattern { AllWander, AThirdWander, SwitchOffAndOn, TriggerFlagFlips };
    const struct {
        const char* name;
        Pattern pattern;
    } cases[] = {{"all wander", Pattern::AllWander},
                 {"a third wander, the rest stand", Pattern::AThirdWander},
                 {"some switch off and on", Pattern::SwitchOffAndOn},
                 {"some turn into triggers and back", Pattern::TriggerFlagFlips}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        g_touching.clear();
        RandomStream random(7);
        std::vector<Collider*> colliders;
        constexpr int kCount = 60;
        constexpr float kArea = 20.0f;
        for (int i = 0; i < kCount; ++i) {
            GameObject& go = scene().CreateObject("c" + std::to_string(i));
            go.transform().SetPosition(
                {random.Range(-kArea, kArea), random.Range(-1.0f, 1.0f), random.Range(-kArea, kArea)});
            go.transform().SetRotation(Euler(0, random.Range(0.0f, 360.0f), random.Range(0.0f, 30.0f)));
            Collider* c = nullptr;
            switch (i % 3) {
                case 0:
                    c = &go.AddComponent<SphereCollider>(random.Range(0.3f, 6.0f));
                    break;
                case 1:
                    c = &go.AddComponent<CapsuleCollider>(random.Range(0.2f, 1.0f), random.Range(1.0f, 4.0f));
                    break;
                default:
                    c = &go.AddComponent<BoxCollider>(
                        Vec3(random.Range(0.5f, 9.0f), 1.0f, random.Range(0.5f, 3.0f)));
                    break;
            }
            c->SetTrigger(i % 4 == 0);
            go.AddComponent<PairKeeper>();
            colliders.push_back(c);
        }
        constexpr int kSteps = 40;
        for (int step = 0; step < kSteps; ++step) {
            for (size_t i = 0; i < colliders.size(); ++i) {
                Collider& c = *colliders[i];
                Transform& t = c.transform();
                const bool walks = k.pattern != Pattern::AThirdWander || (i + step) % 3 == 0;
                if (walks) {
                    t.SetPosition(t.position() +
                                  Vec3(random.Range(-1.5f, 1.5f), 0.0f, random.Range(-1.5f, 1.5f)));
                }
                if (k.pattern == Pattern::SwitchOffAndOn && random.Range(0, 6) == 0) {
                    c.SetEnabled(!c.enabled());
                }
                if (k.pattern == Pattern::TriggerFlagFlips && random.Range(0, 8) == 0) {
                    c.SetTrigger(!c.isTrigger());
                }
            }
            engine.Tick(kStep);
            const std::set<std::pair<uint64_t, uint64_t>> expected = TouchingPairs(colliders);
            ASSERT_EQ(g_touching, expected) << "step " << step;
        }
        EXPECT_GT(g_touching.size(), 0u) << "the fixture should keep some pairs touching";
        for (Collider* c : colliders) Destroy(c->gameObject());
        engine.Tick(kStep);
    }
}

// A crowd far from a few triggers (each trigger then asks the tree), walking into them (one pass over
// the table serves them all) and away again: what the callbacks told must match an all-pairs check
// after every step, whichever way the hits were found.
TEST_F(TriggerTest, CallbacksAgreeWithAllPairsAsACrowdGathersAndScatters) {
    g_touching.clear();
    RandomStream random(5);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 5; ++i) {
        GameObject& go = scene().CreateObject("t" + std::to_string(i));
        go.transform().SetPosition({i * 12.0f - 24.0f, 0.0f, 0.0f});
        go.transform().SetRotation(Euler(0, i * 20.0f, 0));
        auto& box = go.AddComponent<BoxCollider>(Vec3(5.0f, 2.0f, 8.0f));
        box.SetTrigger(true);
        go.AddComponent<PairKeeper>();
        colliders.push_back(&box);
    }
    constexpr int kCrowd = 300;
    std::vector<Vec3> homes;
    for (int i = 0; i < kCrowd; ++i) {
        GameObject& go = scene().CreateObject("w" + std::to_string(i));
        homes.push_back({random.Range(-300.0f, 300.0f), 0.0f, random.Range(200.0f, 300.0f)});
        go.transform().SetPosition(homes.back());
        colliders.push_back(&go.AddComponent<CapsuleCollider>(0.4f, 1.8f));
        go.AddComponent<PairKeeper>();
    }
    size_t most = 0;
    constexpr int kSteps = 30;
    for (int step = 0; step < kSteps; ++step) {
        // Gathering around the triggers for the first two thirds, then home again.
        const bool gathering = step < kSteps * 2 / 3;
        for (int i = 0; i < kCrowd; ++i) {
            const Vec3 spot{random.Range(-30.0f, 30.0f), 0.0f, random.Range(-6.0f, 6.0f)};
            colliders[5 + i]->transform().SetPosition(gathering && step > 2 ? spot : homes[i]);
        }
        engine.Tick(kStep);
        ASSERT_EQ(g_touching, TouchingPairs(colliders)) << "step " << step;
        most = std::max(most, g_touching.size());
    }
    EXPECT_GT(most, 100u) << "the gathered crowd should fill the triggers";
    EXPECT_TRUE(g_touching.empty()) << "the crowd is home again";
    for (Collider* c : colliders) Destroy(c->gameObject());
    engine.Tick(kStep);
}

// Every callback of a step, as (hearing collider, other collider, enter) by creation sequence.
struct Heard {
    uint64_t self;
    uint64_t other;
    bool enter;
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> g_heard;

class HearingLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Log(other, true); }
    void OnTriggerExit(Collider& other) override { Log(other, false); }

  private:
    void Log(Collider& other, bool enter) {
        g_heard.push_back(
            {gameObject().GetComponent<Collider>()->creationSequence(), other.creationSequence(), enter});
    }
};

// A dense crowd inside large triggers, the way a horde fills a car's weapon ranges: the order of every
// callback must be exits then enters, each by (lower, higher) creation sequence, lower side first,
// whether the triggers are older than the crowd, newer, or both, while colliders switch off and on (and
// come back to their place in the world's table) and many drop out at once.
TEST_F(TriggerTest, DenseCrowdDeliversInCreationOrder) {
    enum class Triggers { Older, Newer, Both };
    const struct {
        const char* name;
        Triggers triggers;
        bool switching;
    } cases[] = {{"triggers older than the crowd", Triggers::Older, false},
                 {"triggers newer than the crowd", Triggers::Newer, false},
                 {"triggers on both sides, colliders switching off and on", Triggers::Both, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RandomStream random(11);
        std::vector<Collider*> colliders;
        auto addTriggers = [&](int count) {
            for (int i = 0; i < count; ++i) {
                GameObject& go = scene().CreateObject("t");
                go.transform().SetPosition({random.Range(-4.0f, 4.0f), 0.0f, random.Range(-4.0f, 4.0f)});
                go.transform().SetRotation(Euler(0, random.Range(0.0f, 90.0f), 0));
                auto& box = go.AddComponent<BoxCollider>(
                    Vec3(random.Range(4.0f, 14.0f), 3.0f, random.Range(4.0f, 14.0f)));
                box.SetTrigger(true);
                go.AddComponent<HearingLog>();
                colliders.push_back(&box);
            }
        };
        if (k.triggers != Triggers::Newer) addTriggers(3);
        constexpr int kCrowd = 300;
        for (int i = 0; i < kCrowd; ++i) {
            GameObject& go = scene().CreateObject("z");
            go.transform().SetPosition({random.Range(-9.0f, 9.0f), 0.0f, random.Range(-9.0f, 9.0f)});
            colliders.push_back(&go.AddComponent<CapsuleCollider>(0.4f, 1.8f));
            go.AddComponent<HearingLog>();
        }
        if (k.triggers != Triggers::Older) addTriggers(3);

        std::set<std::pair<uint64_t, uint64_t>> before;
        constexpr int kSteps = 12;
        for (int step = 0; step < kSteps; ++step) {
            for (Collider* c : colliders) {
                Transform& t = c->transform();
                if (c->isTrigger()) {
                    t.SetPosition(t.position() + Vec3(0.4f, 0.0f, 0.0f));
                } else {
                    t.SetPosition(t.position() +
                                  Vec3(random.Range(-0.6f, 0.6f), 0.0f, random.Range(-0.6f, 0.6f)));
                }
                if (k.switching && random.Range(0, 10) == 0) c->SetEnabled(!c->enabled());
            }
            if (step == kSteps / 2) {
                // A third of the crowd drops out together, leaving the world's table full of gaps.
                for (size_t i = 0; i < colliders.size(); i += 3) {
                    if (!colliders[i]->isTrigger()) colliders[i]->SetEnabled(false);
                }
            }
            g_heard.clear();
            engine.Tick(kStep);

            const std::set<std::pair<uint64_t, uint64_t>> now = TouchingPairs(colliders);
            std::vector<Heard> expected;
            auto hear = [&](const std::pair<uint64_t, uint64_t>& p, bool enter) {
                expected.push_back({p.first, p.second, enter});
                expected.push_back({p.second, p.first, enter});
            };
            for (const auto& p : before) {
                if (!now.count(p)) hear(p, false);
            }
            for (const auto& p : now) {
                if (!before.count(p)) hear(p, true);
            }
            ASSERT_EQ(g_heard.size(), expected.size()) << "step " << step;
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_TRUE(g_heard[i] == expected[i])
                    << "step " << step << " callback " << i << ": got " << g_heard[i].self << " hears "
                    << g_heard[i].other << (g_heard[i].enter ? " enter" : " exit") << ", expected "
                    << expected[i].self << " hears " << expected[i].other;
            }
            before = now;
        }
        EXPECT_GT(before.size(), 100u) << "the crowd should fill the triggers";
        for (Collider* c : colliders) Destroy(c->gameObject());
        engine.Tick(kStep);
    }
}

}  // namespace
