// The particle effect's emission cycle and its CPU simulation.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

#include "tests/support/EngineFixture.h"

namespace {

// Make hands each test the same effect: a one-second cycle at ten particles a second, so ten in a
// cycle, each living half a second and moving at 2 units a second. Tests then change just the
// values they are about.
class ParticleSystemTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    engine::ParticleSystem& Make() {
        auto& ps = scene().CreateObject("Fx").AddComponent<engine::ParticleSystem>();
        ps.duration = 1.0f;
        ps.rateOverTime = 10.0f;
        ps.startLifetime = 0.5f;
        ps.startSpeed = 2.0f;
        ps.maxParticles = 100;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilTheCycleEnds) {
    auto& ps = Make();
    // Outlasts the test, so no particle dies and the count equals the number emitted.
    ps.startLifetime = 10.0f;
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    // Ten a second for 0.55 s is 5.5: five are out, and the half left over carries into the next
    // step, where the full second makes ten.
    ps.Simulate(0.55f);
    EXPECT_EQ(ps.particleCount(), 5u);
    ps.Simulate(0.55f);  // the cycle ends inside this step: only its first 0.45 s emit
    EXPECT_EQ(ps.particleCount(), 10u);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "particles outlive the emission";
}

TEST_F(ParticleSystemTest, LoopingKeepsEmitting) {
    auto& ps = Make();
    ps.loop = true;
    ps.startLifetime = 100.0f;
    ps.Play();
    for (int i = 0; i < 30; ++i) ps.Simulate(0.1f);
    EXPECT_TRUE(ps.isPlaying());
    // Three seconds at ten a second make 30; the tolerance of one absorbs float rounding over
    // thirty small steps.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 30.0, 1.0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAtTheirSpeedAndDieAtTheirLifetime) {
    auto& ps = Make();
    ps.transform().SetPosition({1.0f, 2.0f, 3.0f});
    // Without gravity the start speed alone moves a particle: 2 × 0.25 s puts it 0.5 from the
    // emitter, whatever its direction.
    ps.gravity = {0.0f, 0.0f, 0.0f};
    ps.Emit(4);
    ps.Simulate(0.25f);
    ASSERT_EQ(ps.particleCount(), 4u);
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(glm::length(p.position - engine::Vec3(1.0f, 2.0f, 3.0f)), 0.5f, 1e-4f);
        EXPECT_EQ(p.color, ps.startColor);
    }
    // Brings the age to 0.55 s, past the 0.5 s lifetime.
    ps.Simulate(0.3f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutUnlessCleared) {
    auto& ps = Make();
    ps.Play();
    ps.Simulate(0.3f);
    ASSERT_EQ(ps.particleCount(), 3u);
    ps.Stop();
    // The oldest particle is at most 0.4 s old after this, below its 0.5 s lifetime, so a drop in
    // the count could only come from Stop.
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 3u) << "no new ones, old ones live on";
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitNeverExceedsTheCap) {
    auto& ps = Make();
    ps.maxParticles = 7;
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 7u);
}

TEST_F(ParticleSystemTest, UpdateSimulatesWithGameTimeAndDrawsOnlyCosmeticRandomness) {
    // Frames move only the systems a renderer lists, so drawing has to start before Frames can
    // simulate this one.
    scene().Service<engine::RenderRegistry>().StartDrawing();
    auto& ps = Make();
    ps.startLifetime = 10.0f;
    engine::Random::SeedAll(11);
    // Draws from a copy of the stream, so the real one stays where it was. If the effect took
    // nothing from it, the draw at the end gives this same number.
    const uint64_t simBefore = engine::RandomStream(engine::Random::Sim()).NextU64();
    ps.Play();
    Frames(30, 0.02f);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 6.0, 1.0);
    EXPECT_EQ(engine::Random::Sim().NextU64(), simBefore) << "effects must not disturb the simulation stream";
}

// Headless runs have no renderer: their systems must not spend frames moving particles nobody sees,
// and a renderer that starts drawing the scene later lists and moves the systems enabled before it.
TEST_F(ParticleSystemTest, OnlySystemsARendererListsAreMoved) {
    auto& ps = Make();
    ps.startLifetime = 0.1f;
    ps.Emit(3);
    const engine::Vec3 from = ps.particles().front().position;
    Frames(30, 0.02f);
    ASSERT_EQ(ps.particleCount(), 3u) << "nothing draws the scene: the particles neither age nor move";
    EXPECT_EQ(ps.particles().front().position, from);
    scene().Service<engine::RenderRegistry>().StartDrawing();
    Frames(1, 0.02f);
    EXPECT_NE(ps.particles().front().position, from) << "listed once drawing starts";
    // With the frame before, 0.22 s have been simulated, past the 0.1 s lifetime; the 0.6 s run
    // before drawing started did not count.
    Frames(10, 0.02f);
    EXPECT_EQ(ps.particleCount(), 0u);
}

}  // namespace
