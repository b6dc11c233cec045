// Object pools: growth and naming, the registry, the two return paths (deactivation for plain copies,
// Finish for particle copies), parking under the pool's node and cleaning one-time pools.
#include "game/Fernwick/PoolingSystem/Pool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/Fernwick/PoolingSystem/ParticlePool.h"

#include "tests/support/EngineFixture.h"

namespace {

using Fernwick::ParticlePool;
using Fernwick::Pool;
using Fernwick::PooledMonobehaviour;
using Fernwick::PoolTemplate;

// Global because the pool creates the copies itself, out of the test's reach; SetUp sets it back
// to zero.
int g_initiated = 0;

class Bullet : public PooledMonobehaviour {
  public:
    void ObjectInitiated() override { ++g_initiated; }
};

engine::Prefab BulletPrefab() {
    return engine::Prefab{"Bullet", [](engine::GameObject& root) { root.AddComponent<Bullet>(); }};
}

engine::Prefab SparkPrefab(float duration) {
    // Captures duration by value, since the builder runs when a pool makes its copies, long after
    // this function has returned.
    return engine::Prefab{"Spark", [duration](engine::GameObject& root) {
                              root.AddComponent<engine::ParticleSystem>();
                              root.AddComponent<ParticlePool>().ParticleDuration = duration;
                          }};
}

size_t CountNamed(engine::Scene& scene, const std::string& prefix) {
    size_t n = 0;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. Parked copies are objects of the scene too and are counted.
    for (const auto& o : scene.objects()) n += o->name().rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

class PoolTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // The registry is static and outlives a test, so pools of an earlier one would spoil the
        // exact counts expected below.
        Pool::InitPool();
        g_initiated = 0;
    }
    // Runs before the fixture's base classes are destroyed, so the registry is reset while the
    // scene still exists.
    void TearDown() override { Pool::InitPool(); }
};

TEST_F(PoolTest, FirstGetGrowsByTheInitialSizeAndHandsOutTheFirstCopy) {
    PoolTemplate bullets(BulletPrefab(), 3);
    PooledMonobehaviour* copy = bullets.Get(false);
    ASSERT_NE(copy, nullptr);
    Pool* pool = Pool::GetPool(bullets);
    EXPECT_EQ(pool->gameObject().name(), "Pool-Bullet");
    // Three were made and one is out. Get(false) takes the copy from the queue just as Get(true)
    // does, although it leaves it inactive.
    EXPECT_EQ(pool->AvailableCount(), 2u);
    EXPECT_EQ(g_initiated, 3);
    EXPECT_EQ(copy->gameObject().name(), "Bullet(Clone) 0");
    EXPECT_FALSE(copy->gameObject().activeSelf()) << "Get(false) leaves the copy parked";
    EXPECT_EQ(copy->poolTemplate(), &bullets);
    EXPECT_EQ(copy->InitialPoolSize(), 3);

    PooledMonobehaviour* second = pool->Get();
    PooledMonobehaviour* third = pool->Get();
    EXPECT_EQ(second->gameObject().name(), "Bullet(Clone) 1");
    EXPECT_EQ(third->gameObject().name(), "Bullet(Clone) 2") << "the copy's own name, a space, its index";

    // Empty again: the next Get grows by three more, numbered from 0 again.
    PooledMonobehaviour* fourth = pool->Get();
    EXPECT_EQ(fourth->gameObject().name(), "Bullet(Clone) 0");
    EXPECT_EQ(pool->AvailableCount(), 2u);
    // Two batches of three exist, so each name now occurs twice: a copy's name does not identify
    // it.
    EXPECT_EQ(CountNamed(scene(), "Bullet(Clone)"), 6u);
}

TEST_F(PoolTest, WarmUpCountOnlyShapesANewPool) {
    PoolTemplate bullets(BulletPrefab(), 2);
    // The count given here wins over the template's own 2, but only because this call creates the
    // pool.
    Pool* warmed = Pool::GetPool(bullets, 5);
    EXPECT_EQ(warmed->AvailableCount(), 5u);
    const size_t objects = scene().ObjectCount();

    // The pool exists by now, so asking for ten is a plain lookup: the same pool comes back and is
    // not topped up.
    EXPECT_EQ(Pool::GetPool(bullets, 10), warmed);
    bullets.PreLoad(10);
    bullets.PreLoad();
    Pool::MakePool(bullets, true);
    EXPECT_EQ(scene().ObjectCount(), objects) << "an existing pool makes no copies";
    EXPECT_EQ(warmed->AvailableCount(), 5u);
    EXPECT_EQ(Pool::RegisteredCount(), 1u);
}

TEST_F(PoolTest, PoolsAreKeyedByTemplateNotByName) {
    // Both templates carry the name "Bullet" and build the same objects, so only their identity
    // tells them apart.
    PoolTemplate a(BulletPrefab());
    PoolTemplate b(BulletPrefab());
    EXPECT_NE(Pool::GetPool(a), Pool::GetPool(b));
    EXPECT_EQ(Pool::RegisteredCount(), 2u);
}

TEST_F(PoolTest, APlainCopyReturnsWhenDeactivatedAndIsParkedNextFrame) {
    PoolTemplate bullets(BulletPrefab(), 1);
    auto& holder = scene().CreateObject("Gun");
    // Away from the origin, so that a copy left at world zero cannot pass for one reset to the
    // holder's local zero.
    holder.transform().SetPosition({5.0f, 0.0f, 0.0f});
    PooledMonobehaviour* copy = bullets.Get(&holder.transform(), true);
    Pool* pool = Pool::GetPool(bullets);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->gameObject().activeInHierarchy());
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(5.0f, 0.0f, 0.0f)) << "reset to local zero";
    EXPECT_EQ(pool->AvailableCount(), 0u);

    copy->SetEnabled(false);  // disabling the component returns it too: it deactivates its object
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(pool->AvailableCount(), 1u);
    EXPECT_EQ(copy->transform().parent(), &holder.transform()) << "parked only at the next frame";
    Frames(1);
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
    EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(0.0f)) << "local placement kept";

    copy->SetEnabled(true);
    // The queue holds just this copy, so any other pointer would mean the pool grew while one was
    // free.
    EXPECT_EQ(pool->Get(), copy) << "the returned copy is handed out again";
}

TEST_F(PoolTest, GetWithPlacementSetsTheLocalPose) {
    PoolTemplate bullets(BulletPrefab(), 1);
    auto& holder = scene().CreateObject("Gun");
    const engine::Quat turn = engine::Euler(0.0f, 90.0f, 0.0f);
    PooledMonobehaviour* copy = bullets.Get(&holder.transform(), engine::Vec3(1.0f, 2.0f, 3.0f), turn, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(copy->gameObject().activeSelf());
    // The pool's single copy is already out, so this Get has to grow the pool, and the new copy
    // must still carry the same template.
    PooledMonobehaviour* sibling = copy->Get(true);
    EXPECT_NE(sibling, copy);
    EXPECT_EQ(sibling->poolTemplate(), &bullets) << "a copy asks its own template's pool";
}

TEST_F(PoolTest, ADestroyedCopyIsNeverHandedOut) {
    PoolTemplate bullets(BulletPrefab(), 2);
    Pool* pool = Pool::GetPool(bullets);
    PooledMonobehaviour* copy = pool->Get();
    // Active when destroyed: the case where an object shutting down could be mistaken for the
    // deactivation that returns a copy.
    copy->gameObject().SetActive(true);
    engine::Destroy(copy->gameObject());
    Frames(1);
    EXPECT_EQ(pool->AvailableCount(), 1u) << "destruction is not a return";

    engine::Ref<PooledMonobehaviour> waiting = pool->Get();
    waiting->gameObject().SetActive(true);
    waiting->gameObject().SetActive(false);  // back in the queue
    engine::Destroy(waiting->gameObject());
    Frames(1);
    // The queue's one entry is now a destroyed copy, so Get has to pass over it and grow the pool
    // rather than hand out a dead object.
    PooledMonobehaviour* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(waiting) << "the destroyed copy is gone";
}

TEST_F(PoolTest, AParticleCopyReturnsOnFinishWhileStayingActive) {
    PoolTemplate sparks(SparkPrefab(0.5f), 1);
    // The last argument is the countdown; with false the copy comes back only when Finish is
    // called.
    ParticlePool* copy = ParticlePool::Play(sparks, {1.0f, 2.0f, 3.0f}, 2.0f, false);
    ASSERT_NE(copy, nullptr);
    Pool* pool = Pool::GetPool(sparks);
    ASSERT_TRUE(copy->Particle);
    EXPECT_TRUE(copy->Particle->isPlaying());
    EXPECT_EQ(copy->transform().localScale(), engine::Vec3(2.0f));
    EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pool->AvailableCount(), 0u);

    copy->Finish();
    EXPECT_FALSE(copy->Particle->isPlaying());
    EXPECT_TRUE(copy->gameObject().activeSelf()) << "the effect plays out";
    EXPECT_EQ(pool->AvailableCount(), 1u);
    Frames(1);
    EXPECT_EQ(copy->transform().parent(), nullptr) << "an active copy is not parked";
    // A copy may be handed out while still active and outside the pool's node, so activeSelf does
    // not tell whether a particle copy is in use.
    EXPECT_EQ(ParticlePool::Play(sparks, {}, 1.0f, false), copy) << "handed out again by the next Get";
}

TEST_F(PoolTest, ANewParticleCopyIsAvailableAtOnceAndDeactivationDoesNotReturnIt) {
    PoolTemplate sparks(SparkPrefab(0.5f), 2);
    Pool* pool = Pool::GetPool(sparks);
    EXPECT_EQ(pool->AvailableCount(), 2u) << "ObjectInitiated queues the copy";
    auto* copy = pool->Get<ParticlePool>();
    ASSERT_NE(copy, nullptr);
    // Switching a plain copy on and off like this would return it and give 2. Particle copies come
    // back through Finish alone, so the count stays at 2 − 1 = 1.
    copy->gameObject().SetActive(true);
    copy->gameObject().SetActive(false);
    EXPECT_EQ(pool->AvailableCount(), 1u);
}

TEST_F(PoolTest, CountDownFinishesAfterTheDuration) {
    PoolTemplate sparks(SparkPrefab(0.5f), 1);
    ParticlePool* copy = ParticlePool::Play(sparks, {}, 1.0f, true);
    // The half-second duration lies between the two checks below, so the copy has to return in the
    // ten frames that separate them.
    Pool* pool = Pool::GetPool(sparks);
    Frames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(pool->AvailableCount(), 0u);
    Frames(10, 0.02f);  // 0.6 s
    EXPECT_EQ(pool->AvailableCount(), 1u);
    EXPECT_FALSE(copy->Particle->isPlaying());
}

TEST_F(PoolTest, AttachAndSetForwardPlaceTheCopy) {
    PoolTemplate sparks(SparkPrefab(0.5f), 1);
    auto& target = scene().CreateObject("Muzzle");
    target.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Starts off-centre and at scale 3, so Attach visibly has to reset both position and scale.
    ParticlePool* copy = ParticlePool::Play(sparks, {4.0f, 4.0f, 4.0f}, 3.0f, false);
    copy->Attach(target.transform());
    EXPECT_EQ(copy->transform().parent(), &target.transform());
    EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(copy->transform().localScale(), engine::Vec3(1.0f));
    copy->SetForward({1.0f, 0.0f, 0.0f});
    // Forward has length one, so an x of 1 leaves nothing for y and z.
    EXPECT_NEAR(copy->transform().forward().x, 1.0f, 1e-5f);

    copy->PlayOneTimeUse();
    EXPECT_TRUE(copy->Particle->isPlaying());
}

TEST_F(PoolTest, CleanPoolRemovesOnlyOneTimePools) {
    // The trailing true marks this template as one-time, and kept goes without it. Both make
    // Bullets, so that flag and not the kind of copy decides which pool CleanPool removes.
    PoolTemplate once(engine::Prefab{"Blast", [](engine::GameObject& r) { r.AddComponent<Bullet>(); }}, 2,
                      true);
    PoolTemplate kept(BulletPrefab(), 2);
    Pool* oncePool = Pool::GetPool(once);
    Pool* keptPool = Pool::GetPool(kept);
    Frames(1);  // the new copies are parked under their pools' objects
    auto& holder = scene().CreateObject("Launcher");
    engine::Ref<PooledMonobehaviour> out(once.Get(&holder.transform(), true));  // in use elsewhere
    PooledMonobehaviour* returned = once.Get(&holder.transform(), true);
    returned->gameObject().SetActive(false);  // returned this frame, not parked yet
    // Both copies of the one-time pool now sit under the launcher, so destroying the pool's own
    // node would reach neither. CleanPool has to destroy the queued one itself and leave the
    // active one alone.
    engine::Ref<PooledMonobehaviour> returnedRef(returned);
    engine::Ref<Pool> onceRef(oncePool);

    engine::Log::Capture log;
    Pool::CleanPool();
    EXPECT_TRUE(log.Contains("Cleaning : Blast"));
    EXPECT_FALSE(log.Contains("Cleaning : Bullet"));
    EXPECT_EQ(Pool::RegisteredCount(), 1u);
    // Destruction takes effect at the end of a frame, so the refs can be tested only after one has
    // run.
    Frames(1);
    EXPECT_FALSE(onceRef);
    EXPECT_FALSE(returnedRef) << "returned copies not yet parked are destroyed too";
    ASSERT_TRUE(out) << "a copy in use survives";
    EXPECT_TRUE(out->gameObject().activeSelf());
    EXPECT_EQ(Pool::GetPool(kept), keptPool);
    // The pool that stays must also keep its contents, both copies still free.
    EXPECT_EQ(keptPool->AvailableCount(), 2u);

    Pool* again = Pool::GetPool(once);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(Pool::RegisteredCount(), 2u) << "a cleaned template gets a fresh pool";
}

TEST_F(PoolTest, APoolDestroyedWithItsSceneIsReplacedOnTheNextLookup) {
    PoolTemplate bullets(BulletPrefab(), 1);
    engine::Ref<Pool> first(Pool::GetPool(bullets));
    // Here engine is the fixture's member, not the namespace; names before :: skip variables, so
    // engine::Ref above still resolves.
    engine.LoadSceneNow("Test");
    EXPECT_FALSE(first);
    // The entry of the dead pool stays registered until the next lookup replaces it, so the count
    // is 1 both here and at the end.
    EXPECT_EQ(Pool::RegisteredCount(), 1u);
    Pool* second = Pool::GetPool(bullets);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->gameObject().scene(), &scene());
    EXPECT_EQ(Pool::RegisteredCount(), 1u);
}

TEST_F(PoolTest, APoolCleanedThisFrameIsNotHandedOutAgain) {
    PoolTemplate bullets(BulletPrefab(), 1);
    Pool* first = Pool::GetPool(bullets);
    // Until the frame ends the cleaned pool is still a live object, so a lookup that only asked
    // whether it exists would return it.
    first->Clean();  // its object goes at the end of the frame
    Pool* second = Pool::GetPool(bullets);
    EXPECT_NE(second, first);
    PooledMonobehaviour* copy = second->Get();
    ASSERT_NE(copy, nullptr);
    // The old pool's object goes in this frame, and its going must not take the new pool's entry
    // with it.
    Frames(1);
    EXPECT_EQ(Pool::GetPool(bullets), second);
    EXPECT_EQ(copy->poolTemplate(), &bullets);
}

TEST_F(PoolTest, ATemplateWithoutAPoolableRootIsReported) {
    // The builder adds nothing, so the root has no PooledMonobehaviour for the pool to hand out.
    PoolTemplate broken(engine::Prefab{"Rock", [](engine::GameObject&) {}}, 2);
    engine::Log::Capture log;
    EXPECT_EQ(broken.Get(true), nullptr);
    EXPECT_TRUE(log.Contains("PoolTemplate 'Rock'"));
    // Play passes the failure on as null instead of placing a copy it never got, so callers have
    // to check the result.
    EXPECT_EQ(ParticlePool::Play(broken, {}, 1.0f, false), nullptr);
}

}  // namespace
