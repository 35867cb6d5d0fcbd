// Particles: their step (ageing, falling, moving) and the systems the frame passes over
// because a step would change nothing in them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystems.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystem* System(float rate, bool loop = true) {
    auto* system = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
    system->main.loop = loop;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.3f;
    system->main.startSpeed = 3.0f;
    system->main.gravityModifier = 0.7f;
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    system->emission.rateOverTime = rate;
    return system;
  }
};

// The step against the plain formulas, to the bit: lifetime less dt, then velocity plus the
// fall, then position plus velocity × dt, and the particle gone when its time is up.
TEST_F(ParticleSystemTest, ParticlesAgeFallAndMoveBySemiImplicitEulerToTheBit) {
  ParticleSystem* system = System(0.0f);
  system->transform()->SetPosition(Vector3(1.5f, 2.0f, -3.0f));
  system->Emit(5);
  std::vector<Particle> expected(system->particles().begin(), system->particles().end());
  const float dts[] = {0.016f, 0.021f, 0.0333f, 0.05f, 0.1f, 0.02f, 0.07f};
  for (float dt : dts) {
    const Vector3 fall = Vector3(0.0f, -9.81f, 0.0f) * (system->main.gravityModifier * dt);
    for (size_t i = 0; i < expected.size();) {
      Particle& p = expected[i];
      p.remainingLifetime -= dt;
      if (p.remainingLifetime <= 0.0f) {
        p = expected.back();
        expected.pop_back();
        continue;
      }
      p.velocity += fall;
      p.position += p.velocity * dt;
      ++i;
    }
    system->Simulate(dt);
    ASSERT_EQ(system->particleCount(), static_cast<int>(expected.size())) << "after a step of " << dt;
    for (size_t i = 0; i < expected.size(); ++i) {
      const Particle& p = system->particles()[i];
      EXPECT_EQ(p.position, expected[i].position);
      EXPECT_EQ(p.velocity, expected[i].velocity);
      EXPECT_EQ(p.remainingLifetime, expected[i].remainingLifetime);
    }
  }
  EXPECT_EQ(system->particleCount(), 0);  // 0.3 s of life is over after 0.33 s
}

TEST_F(ParticleSystemTest, AnIdleSystemIsPassedOverUntilItHasSomethingToEmitOrToTime) {
  ParticleSystem* looping = System(120.0f);
  looping->emission.enabled = false;
  ParticleSystem* burst = System(0.0f, false);  // plays its half second once, emitting nothing
  Run(1.0f);
  EXPECT_TRUE(looping->idle());
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_EQ(looping->particleCount(), 0);
  EXPECT_FALSE(burst->isPlaying()) << "its clock ran although it had nothing to emit";

  // Switched on however long it idled: it emits from the next frame, at its rate.
  looping->emission.enabled = true;
  EXPECT_FALSE(looping->idle());
  Frames(1, 0.05f);
  EXPECT_EQ(looping->particleCount(), 6);
  looping->emission.enabled = false;
  EXPECT_FALSE(looping->idle()) << "its particles still live";
  Run(0.4f);
  EXPECT_EQ(looping->particleCount(), 0);
  EXPECT_TRUE(looping->idle());
}

}  // namespace
}  // namespace cw::testing
