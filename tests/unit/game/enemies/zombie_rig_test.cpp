// The animated zombie body, through the real template, Animator and controller: a walking zombie's limbs
// swing at a pace that follows its ground speed, a bite lunges the body forward, and a dead zombie (a
// boss included, whose model does not tip over by itself) ends up lying down in its death material.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/PartPose.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"
#include "game/Damageable/Enemies/ZombieGait.h"
#include "game/Damageable/Enemies/ZombieGaits.h"
#include "game/Damageable/Enemies/ZombieRig.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;

// Where the limb at `path` of a model node ("Graphics") stands: its part of the pose the node's renderer
// draws the body by, read afresh at each call.
class LimbView {
  public:
    // Shares ownership of the pose but holds only a plain pointer to the node, so a view must not
    // be used after its model is destroyed. If the renderer is given another pose, this view still
    // reads the old one, and a new view is needed.
    LimbView(std::shared_ptr<const engine::PartPose> pose, size_t part, const engine::Transform& node)
        : _pose(std::move(pose)), _part(part), _node(&node) {}
    engine::Quat localRotation() const { return _pose->localRotation(_part); }
    engine::Vec3 localPosition() const { return _pose->localPosition(_part); }
    engine::Vec3 localEulerAngles() const { return engine::EulerAngles(localRotation()); }
    // The part's matrix is relative to the model node, so the node's own world matrix goes on the
    // left.
    engine::Mat4 world() const { return _node->localToWorldMatrix() * _pose->PartMatrix(_part); }
    engine::Vec3 position() const { return engine::Vec3(world()[3]); }
    // The second column is the part's up axis in world space. It is normalised because a scaled
    // model would stretch it, and the tests use its dot product as a cosine.
    engine::Vec3 up() const { return glm::normalize(engine::Vec3(world()[1])); }

  private:
    std::shared_ptr<const engine::PartPose> _pose;
    size_t _part;
    const engine::Transform* _node;
};

// Finds a limb in the pose the body is drawn by. A missing pose or path is recorded as a failure,
// and the caller still gets a view it can read, so the test runs on to its other checks instead of
// crashing.
LimbView Limb(engine::GameObject& graphics, const std::string& path) {
    const auto* body = graphics.GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(body && body->posed()) << graphics.name() << " draws no posed body";
    // Made once, on the first call, and shared after that. It has a single part, and the fallback
    // returns below read it by index 0, so its path does not matter.
    static const auto unposed = std::make_shared<engine::PartPose>(
        std::make_shared<engine::PartLayout>(std::vector<engine::PartLayout::Part>{{path}}));
    if (!body || !body->pose) return {unposed, 0, graphics.transform()};
    // Find gives a negative number for an unknown path. It has to be tested while still an int,
    // because the cast to size_t would turn it into a huge index.
    const int part = body->pose->layout().Find(path);
    EXPECT_GE(part, 0) << "no " << path << " in the pose of " << graphics.name();
    if (part < 0) return {unposed, 0, graphics.transform()};
    return {body->pose, static_cast<size_t>(part), graphics.transform()};
}

// Starts from the zombie's root and expects a child named Graphics, which it uses without a check.
LimbView Node(engine::GameObject& zombie, const std::string& path) {
    return Limb(zombie.transform().Find("Graphics")->gameObject(), path);
}

// The limbs' Animator of a model node, or nullptr while it has no limbs.
engine::Animator* LimbsAnimator(engine::GameObject& graphics) {
    return graphics.GetComponentInChildren<engine::Animator>();
}

struct KindCase {
    const char* name;
    const char* shape;
    bool boss;
    EnemyKind::Movement movement;
};

// The case's name serves as the kind's name as well as the test's suffix. Everything not set here
// comes from the common walker, body height included, even for the brute.
std::unique_ptr<EnemyKind> Kind(const KindCase& c) {
    auto kind = enemy_test::WalkerKind(c.name);
    kind->shape = c.shape;
    kind->isBoss = c.boss;
    kind->movement = c.movement;
    kind->animationRanges = {0.0f};
    return kind;
}

class ZombieRigTest : public ::testing::TestWithParam<KindCase> {
  protected:
    void SetUp() override {
        // The look is installed before a test adds its kind, an order the other tests in the file
        // keep as well. The floor is baked for the kinds that move by NavMesh.
        zombie_rig::InstallZombieLook(run.assets, /*animated=*/true);
        run.BakeFloor();
    }
    ZombieWorld run;
};

// The car stands 25 units away, so the zombie is still on its way to it for the whole test and has
// no reason to stop walking.
TEST_P(ZombieRigTest, AWalkingZombieSwingsItsLimbs) {
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 25.0f));
    EnemyKind& kind = run.AddKind(Kind(GetParam()));
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f), &car, 100.0f, 1.0f);
    // Time to settle into the walk before the starting rotations are taken.
    run.Seconds(0.5f);
    auto* animator = LimbsAnimator(enemy.gameObject().transform().Find("Graphics")->gameObject());
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(zombie_rig::kWalkState));

    // Legs swing back and forth and the arms jolt with every step, for as long as it walks.
    const LimbView leg = Node(enemy.gameObject(), "LeftLeg");
    const LimbView arm = Node(enemy.gameObject(), "Hips/LeftArm");
    const engine::Quat legStart = leg.localRotation();
    const engine::Quat armStart = arm.localRotation();
    float legSwing = 0.0f, armSwing = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        run.Frames(1);
        // The inverse of the start times the present rotation is the turn made since, and its
        // angle is the swing about whatever axis the limb uses. Only the largest value in two
        // seconds counts, since a leg passes its start again and again.
        legSwing = std::max(legSwing, glm::degrees(glm::angle(glm::inverse(legStart) * leg.localRotation())));
        armSwing = std::max(armSwing, glm::degrees(glm::angle(glm::inverse(armStart) * arm.localRotation())));
    }
    EXPECT_GT(legSwing, 10.0f) << "the legs stay still";
    EXPECT_GT(armSwing, 4.0f) << "the arms stay still";
}

// Runs for each kind, so the body must end up flat both for models that fall by themselves and for
// the boss. The same hips are measured before and after the kill.
TEST_P(ZombieRigTest, ADeadZombieLiesDownInItsDeathMaterial) {
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 25.0f));
    EnemyKind& kind = run.AddKind(Kind(GetParam()));
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f), &car, 10.0f, 1.0f);
    run.Seconds(0.5f);
    // Taken while the zombie lives and read again after its death, which works because a corpse
    // goes on using the same pose.
    const LimbView hips = Node(enemy.gameObject(), "Hips");
    const std::vector<engine::MeshRenderer*> renderers =
        enemy.gameObject()
            .transform()
            .Find("Graphics")
            ->gameObject()
            .GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u) << "one renderer draws every level, the limbs' jointed body included";
    // Remembered before the kill, as the test only asks that the material is a different one
    // afterwards.
    const auto living = renderers.front()->sharedMaterial();
    EXPECT_GT(glm::dot(hips.up(), engine::Vec3(0.0f, 1.0f, 0.0f)), 0.8f) << "it walks upright";

    DamagePack kill{nullptr, 50.0f};
    enemy.TakeDamage(kill);
    run.Seconds(1.5f);
    // The dot product is the cosine of the angle to the vertical, so below 0.35 means within about
    // 20 degrees of level. The sign is dropped so that a fall in any direction counts.
    EXPECT_LT(std::fabs(glm::dot(hips.up(), engine::Vec3(0.0f, 1.0f, 0.0f))), 0.35f)
        << "the body still stands";
    // Lying flat is not enough, as a body could do that in mid-air. For a height of 2 the hips
    // have to be lower than 0.7.
    EXPECT_LT(hips.position().y, kind.bodyHeight * 0.35f) << "the body does not reach the ground";
    for (engine::MeshRenderer* renderer : renderers)
        EXPECT_NE(renderer->sharedMaterial(), living)
            << renderer->gameObject().name() << " keeps the living look";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieRigTest,
                         ::testing::Values(KindCase{"walker", "walker", false, EnemyKind::Movement::NavMesh},
                                           KindCase{"runner", "runner", false, EnemyKind::Movement::NavMesh},
                                           KindCase{"crawler", "crawler", false,
                                                    EnemyKind::Movement::Straight},
                                           KindCase{"boss", "brute", true, EnemyKind::Movement::NavMesh}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pace keeper alone: a model carried along by hand at half and at full chase speed.
TEST(ZombieGaitTest, StridesFollowTheGroundCovered) {
    // Four models are moved by hand at half, full, zero and four times the kind's speed. The pace
    // is the ground speed divided by the kind's speed, kept within kMinPace and kMaxPace: 0.5 and
    // 1 come out as they are, while 0 and 4 land on the limits.
    ZombieWorld run;
    zombie_rig::InstallZombieLook(run.assets, true);
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    struct Model {
        float speed;
        engine::GameObject* object;
        // Counts how often the leg passes from one side to the other, which measures the strides
        // without knowing the length of the clip.
        int crossings = 0;
        float last = 0.0f;
    };
    // The checks at the end go by index, so the order of these four must stay as it is.
    std::vector<Model> models = {
        {kind.speed * 0.5f, nullptr}, {kind.speed, nullptr}, {0.0f, nullptr}, {kind.speed * 4.0f, nullptr}};
    for (Model& m : models) {
        m.object = &run.scene().CreateObject("Graphics");
        run.assets.buildLook(*m.object, kind);
    }
    run.Frames(1);  // awake, with the controller's defaults
    for (Model& m : models) LimbsAnimator(*m.object)->SetBool("Moving", true);
    // Half a second with Moving set but no ground covered lets the walk begin before any stride is
    // counted.
    run.Frames(30);
    for (int frame = 0; frame < 360; ++frame) {
        for (Model& m : models) {
            engine::Transform& t = m.object->transform();
            // Speeds are per second and a frame is a sixtieth of one, so a speed of 3 moves the
            // model 0.05 a frame. The move comes before the frame is run, so the gait sees it on
            // that same frame.
            t.SetPosition(t.position() + engine::Vec3(0.0f, 0.0f, m.speed / 60.0f));
        }
        run.Frames(1);
        for (Model& m : models) {
            float swing = Limb(*m.object, zombie_rig::kLeftLeg).localEulerAngles().x;
            // Turns 350 into -10. Without this a backward swing would read as a large positive
            // angle and the sign would never change.
            if (swing > 180.0f) swing -= 360.0f;  // angles read back in 0..360
            if ((swing > 0.0f) != (m.last > 0.0f)) ++m.crossings;
            m.last = swing;
        }
    }
    EXPECT_NEAR(models[0].object->GetComponent<ZombieGait>()->pace(), 0.5f, 0.05f);
    EXPECT_NEAR(models[1].object->GetComponent<ZombieGait>()->pace(), 1.0f, 0.05f);
    EXPECT_NEAR(models[2].object->GetComponent<ZombieGait>()->pace(), ZombieGait::kMinPace, 0.01f)
        << "a zombie stuck in place still shuffles";
    EXPECT_NEAR(models[3].object->GetComponent<ZombieGait>()->pace(), ZombieGait::kMaxPace, 0.01f)
        << "a zombie knocked along strides past a sprint";
    // Twice the speed should give about twice the crossings. Asking for more than one and a half
    // times leaves room for strides cut off at the ends: 20 at half speed need over 30 at full.
    EXPECT_GT(models[1].crossings, models[0].crossings * 3 / 2) << "full speed strides no faster than half";
    EXPECT_GT(models[0].crossings, models[2].crossings);
}

// Limbs are posed only where they show: a zombie behind the camera keeps its limbs as they were, while
// its gait's clock runs on, and back in view it is mid-stride where a zombie seen all along is; one so
// far off that it is drawn as a still block never gets limbs at all.
TEST(ZombieGaitTest, OnlyLimbsInSightArePosedAndTheyComeBackInStep) {
    ZombieWorld run;
    zombie_rig::InstallZombieLook(run.assets, true);
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    engine::GameObject& eye = run.scene().CreateObject("Camera");
    eye.AddComponent<engine::Camera>();  // looking along +z
    // From z = -30 all three models are ahead of the camera. From the origin the one that stands
    // at z = -8 is behind it, and the one at z = 400 is far away from either place.
    const engine::Vec3 back(0.0f, 0.0f, -30.0f), front(0.0f);
    eye.transform().SetPosition(back);
    struct Model {
        const char* where;
        engine::Vec3 at;
        // Two separate questions: whether the model is in view from the second camera place, and
        // whether it should have limbs at all.
        bool seenFromTheFront;
        bool limbed;
        engine::GameObject* object = nullptr;
        // The leg's rotation just after the camera has moved, against which later movement is
        // measured.
        engine::Quat leg{};
    };
    std::vector<Model> models = {{"near, in front", {0.0f, 0.0f, 8.0f}, true, true},
                                 {"behind the camera", {0.0f, 0.0f, -8.0f}, false, true},
                                 {"far off in front", {0.0f, 0.0f, 400.0f}, false, false}};
    for (Model& m : models) {
        m.object = &run.scene().CreateObject("Graphics");
        m.object->transform().SetPosition(m.at);
        run.assets.buildLook(*m.object, kind);
    }
    run.Frames(1);
    for (Model& m : models) {
        SCOPED_TRACE(m.where);
        // Compared for equality, so a far model that has limbs fails just like a near one without
        // them. It comes after a frame has run, since the limbs are given by then.
        ASSERT_EQ(LimbsAnimator(*m.object) != nullptr, m.limbed);
        if (m.limbed) LimbsAnimator(*m.object)->SetBool("Moving", true);
    }
    // Moves all models sideways by the same step, so their gaits run at the same pace and stay
    // comparable, and their distance along the camera's view does not change.
    auto walk = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (Model& m : models) {
                engine::Transform& t = m.object->transform();
                t.SetPosition(t.position() + engine::Vec3(kind.speed / 60.0f, 0.0f, 0.0f));
            }
            run.Frames(1);
        }
    };
    auto legTurn = [](const Model& m) {
        const engine::Quat now = Limb(*m.object, zombie_rig::kLeftLeg).localRotation();
        return glm::degrees(glm::angle(glm::inverse(m.leg) * now));
    };

    // From the back the two near ones show; step up, and the middle one is behind the camera (for less
    // than the limbs are kept).
    walk(40);
    eye.transform().SetPosition(front);
    // One frame passes with the camera in its new place before the legs are noted, so a last pose
    // from the old view is not mistaken for movement later.
    run.Frames(1);
    for (Model& m : models)
        if (m.limbed) m.leg = Limb(*m.object, zombie_rig::kLeftLeg).localRotation();
    walk(50);
    for (const Model& m : models) {
        SCOPED_TRACE(m.where);
        if (!m.limbed) {
            EXPECT_EQ(LimbsAnimator(*m.object), nullptr) << "a still block grew limbs";
            continue;
        }
        if (m.seenFromTheFront) {
            EXPECT_GT(legTurn(m), 5.0f) << "a zombie in sight stands still";
        } else {
            // The limit is practically zero, since an unseen limb must not be posed even once. The
            // state check below still expects the walk, so the limbs are frozen but the zombie has
            // not stopped walking.
            EXPECT_LT(legTurn(m), 1e-3f) << "limbs nobody sees were posed";
        }
        EXPECT_TRUE(LimbsAnimator(*m.object)->GetCurrentAnimatorStateInfo(0).IsName(zombie_rig::kWalkState));
    }

    // Unseen zombies are looked at in turn, so give it the frames of one round.
    eye.transform().SetPosition(back);
    walk(static_cast<int>(ZombieGaits::kUnseenStride));
    for (const char* path : {zombie_rig::kHips, zombie_rig::kLeftArm, zombie_rig::kRightArm,
                             zombie_rig::kLeftLeg, zombie_rig::kRightLeg}) {
        SCOPED_TRACE(path);
        // The first model was in view all along and serves as the measure. Both started together
        // and covered the same ground, so if the hidden one's clock had paused, its limbs would
        // now lag behind by the frames it missed.
        const LimbView along = Limb(*models[0].object, path);
        const LimbView again = Limb(*models[1].object, path);
        EXPECT_LT(glm::degrees(glm::angle(glm::inverse(along.localRotation()) * again.localRotation())), 0.5f)
            << "out of step after coming back into view";
        EXPECT_NEAR(glm::distance(along.localPosition(), again.localPosition()), 0.0f, 1e-3f);
    }
}

// Limbs out of sight for longer than they are kept go, and the still figure draws in their place; back
// in sight a zombie gets limbs again that take up what its components set (walking, mid-stride). A dead
// zombie keeps its limbs wherever it lies, and a boss keeps them from its first frame, seen or not.
TEST(ZombieGaitTest, LimbsComeWithTheViewAndGoWhenLongOutOfIt) {
    // Follows one walker through the whole life of its limbs: none, given, kept for a while,
    // returned to the pool, taken back, and held on to after death. The boss next to it shows that
    // the rule about sight does not apply to bosses.
    ZombieWorld run;
    zombie_rig::InstallZombieLook(run.assets, true);
    run.BakeFloor();
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 25.0f));
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    auto bossKind = enemy_test::WalkerKind("boss");
    bossKind->isBoss = true;
    EnemyKind& boss = run.AddKind(std::move(bossKind));
    engine::GameObject& eye = run.scene().CreateObject("Camera");
    eye.AddComponent<engine::Camera>();  // looking along +z
    // The camera looks along +z, so from z = 60 it has both zombies at its back and from z = -10
    // it has them in front.
    const engine::Vec3 seeing(0.0f, 2.0f, -10.0f), away(0.0f, 2.0f, 60.0f);
    eye.transform().SetPosition(away);
    Enemy& walker = run.Spawn(kind, engine::Vec3(0.0f), &car, 100.0f, 1.0f);
    Enemy& big = run.Spawn(boss, engine::Vec3(3.0f, 0.0f, 0.0f), &car, 100.0f, 1.0f);
    auto gaitOf = [](Enemy& e) {
        return e.gameObject().transform().Find("Graphics")->gameObject().GetComponent<ZombieGait>();
    };
    run.Seconds(0.2f);
    EXPECT_EQ(gaitOf(walker)->rigNode(), nullptr) << "limbs for a zombie behind the camera";
    EXPECT_NE(gaitOf(big)->rigNode(), nullptr) << "a boss waits for the view to get its limbs";

    auto* body =
        walker.gameObject().transform().Find("Graphics")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The gait sits on the model node and not on the limbs, so this reference stays good while
    // limbs come and go.
    ZombieGait& gait = *gaitOf(walker);
    // Kept for later: once the limbs are gone, the renderer must be back on this very mesh.
    const std::shared_ptr<engine::Mesh> still = body->mesh;
    EXPECT_EQ(still, gait.rig->still);
    EXPECT_FALSE(body->posed()) << "a body posed without limbs";
    eye.transform().SetPosition(seeing);
    run.Seconds(0.2f);
    ASSERT_NE(gait.rigNode(), nullptr) << "no limbs for a zombie in sight";
    // The zombie's animator must point at the new limbs, or the values its components set would
    // not reach them.
    EXPECT_EQ(walker.GetComponent<EnemyAnimator>()->model.Get(), gait.animator());
    EXPECT_TRUE(gait.animator()->GetCurrentAnimatorStateInfo(0).IsName(zombie_rig::kWalkState))
        << "new limbs do not take up the walk";
    {
        // The near level is the jointed body, each part posed by the limbs' animator.
        ASSERT_TRUE(body->posed()) << "the limbs are not the near level";
        EXPECT_EQ(body->mesh, gait.rig->jointed);
        EXPECT_EQ(body->pose, gait.animator()->partPose());
        ASSERT_EQ(body->pose->size(), std::size(zombie_rig::kPartPaths));
        // The part counts of mesh and pose have to agree, because the two are matched by index.
        // The loop below pins that order to kPartPaths.
        ASSERT_EQ(body->mesh->partCount(), body->pose->size());
        for (size_t i = 0; i < body->pose->size(); ++i)
            EXPECT_EQ(body->pose->layout().part(i).path, zombie_rig::kPartPaths[i]) << "part " << i;
    }

    eye.transform().SetPosition(away);
    // Half the keeping time leaves the limbs in place. The full time added further down makes one
    // and a half in all, well past the limit.
    run.Seconds(ZombieGait::kRigKeepSeconds * 0.5f);
    EXPECT_NE(gait.rigNode(), nullptr) << "a glance away loses the limbs";
    // Taken while the zombie still has its limbs, because rigNode() is null after they go. It
    // shows later that the node was put away, not destroyed, and that the same one comes back.
    const engine::Ref<engine::GameObject> limbs(*gait.rigNode());
    run.Seconds(ZombieGait::kRigKeepSeconds);
    EXPECT_EQ(gait.rigNode(), nullptr) << "limbs long out of sight are kept";
    // The pool belongs to the scene's ZombieGaits service and counts separately for each rig, so
    // the number is asked for with this walker's rig.
    const ZombieRigPool& pool = run.scene().FindService<ZombieGaits>()->rigs();
    EXPECT_EQ(pool.kept(*gait.rig), 1u) << "the limbs let go are not kept for the next zombie";
    ASSERT_TRUE(limbs);
    // Limbs in the pool are switched off but still exist, so taking them out again builds nothing
    // new.
    EXPECT_FALSE(limbs->activeSelf()) << "kept limbs still draw";
    EXPECT_FALSE(walker.GetComponent<EnemyAnimator>()->model);
    EXPECT_EQ(body->mesh, still) << "nothing still draws the zombie up close";
    EXPECT_FALSE(body->posed());
    EXPECT_NE(gaitOf(big)->rigNode(), nullptr) << "a boss loses its limbs";

    eye.transform().SetPosition(seeing);
    run.Seconds(0.2f);
    ASSERT_NE(gait.rigNode(), nullptr) << "no limbs on coming back into view";
    // Compares the node itself, so freshly built limbs would fail here even if they looked the
    // same. The pool must then be empty again.
    EXPECT_EQ(gait.rigNode(), limbs.Get()) << "the kept limbs were not taken";
    EXPECT_EQ(pool.kept(*gait.rig), 0u);
    // The limbs taken back have to hang under this zombie's model node, or they would not move
    // along with it.
    EXPECT_EQ(&gait.rigNode()->transform().parent()->gameObject(), &gait.gameObject());
    EXPECT_TRUE(body->posed()) << "the kept limbs are not drawn";
    EXPECT_EQ(body->pose, gait.animator()->partPose());
    EXPECT_TRUE(gait.animator()->GetCurrentAnimatorStateInfo(0).IsName(zombie_rig::kWalkState));
    DamagePack kill{nullptr, 500.0f};
    walker.TakeDamage(kill);
    eye.transform().SetPosition(away);
    // Just as long out of sight as cost the living walker its limbs, so what keeps them now is
    // that the zombie is dead.
    run.Seconds(ZombieGait::kRigKeepSeconds * 1.5f);
    EXPECT_NE(gait.rigNode(), nullptr) << "a corpse lost the limbs its fall plays on";
}

// The bar is made by the first hit and used again by the second. Health falls from 40 to 30 and
// then 20, for fills of 0.75 and 0.5.
TEST(ZombieHealthBarTest, TheBarShowsFromTheFirstHitAndFillsToWhatIsLeft) {
    ZombieWorld run;
    zombie_rig::InstallZombieLook(run.assets, true);
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f), nullptr, 40.0f, 1.0f);
    run.Frames(2);
    EXPECT_EQ(enemy.transform().Find("HealthBar"), nullptr) << "an unhurt zombie carries a bar";
    DamagePack hit{nullptr, 10.0f};
    enemy.TakeDamage(hit);
    ASSERT_NE(enemy.transform().Find("HealthBar"), nullptr) << "no bar after the first hit";
    engine::GameObject& bar = enemy.transform().Find("HealthBar")->gameObject();
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_NEAR(bar.transform().localPosition().y, kind.bodyHeight + 0.3f, 1e-5f) << "not over the head";
    auto* fill = bar.GetComponent<WorldFillBar>();
    ASSERT_NE(fill, nullptr) << "the bar has nothing to draw";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    // The amount stored and the width drawn are checked separately, as the bar could know the
    // right value and still show the old one.
    EXPECT_NEAR(fill->filler->transform().localScale().x, 0.75f, 1e-5f) << "the drawn fill lags the health";
    // The same pack serves twice, since a hit on the zombie itself, unlike one on its head, leaves
    // the damage in it at 10.
    enemy.TakeDamage(hit);
    // The argument true includes inactive objects, so a second bar that is merely hidden would be
    // counted too.
    EXPECT_EQ(bar.GetComponentsInChildren<WorldFillBar>(true).size(), 1u) << "a bar per hit";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

TEST(ZombieBiteTest, EachBiteLungesTheBodyForward) {
    ZombieWorld run;
    zombie_rig::InstallZombieLook(run.assets, true);
    run.BakeFloor();
    // Too far away to be bitten during the test, so the only bite is the one raised by hand below.
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 30.0f));
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f), &car, 100.0f, 1.0f);
    run.Seconds(0.5f);
    const LimbView hips = Node(enemy.gameObject(), "Hips");
    // The hips' forward offset in the middle of the walk. The lunge is measured from here, in the
    // model's own space, so the ground covered in the meantime does not count.
    const float upright = hips.localPosition().z;
    // Raises the attack event directly, which shows that the lunge hangs on the event alone and
    // needs no target within reach.
    enemy.GetComponent<EnemyAttacker>()->EnemyAttackEvent.Invoke();
    // Short enough to catch the body while it is still leaning in. A longer wait could find it
    // upright again.
    run.Seconds(0.15f);
    EXPECT_GT(hips.localPosition().z - upright, 0.1f) << "no lunge at the bite";
    EXPECT_GT(hips.localEulerAngles().x, 15.0f) << "the body does not tip into the bite";
}

}  // namespace
