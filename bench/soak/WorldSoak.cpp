// The long soak: hours of random driving in the story city and on the proving ground, with a
// jump to a random place in the world every two minutes (hills, the edge, off the roads). It
// counts the frames that find the player's vehicle below the ground or not finite, the
// times the world's bounds put it back, and the memory at start and end.
//
//   cobbleway_soak [HOURS]   (default 1) prints NAME VALUE UNIT lines, one figure each

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <stdlib.h>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Telemetry.h"
#include "content/city/CityGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/WorldBounds.h"

namespace cw::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kInputHold = 3.0f;    // seconds each random input is held
constexpr float kJumpEvery = 120.0f;  // seconds between jumps to a random place

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

struct SoakFigures {
  long frames = 0;  // frames that found the player's vehicle, each checked once
  long belowGround = 0;
  long notFinite = 0;
  int recoveries = 0;
  double kilometres = 0.0;  // driven, jumps left out
};

// The ground under (x, z): the city's terrain (flat and paved in town), else the pad at 0.
float GroundAt(bool city, float x, float z) {
  if (!city) return 0.0f;
  const TerrainData* terrain = content::city::CityTerrainData();
  const float size = content::city::kWorldHalf * 2.0f;
  return terrain->GetInterpolatedHeight((x + content::city::kWorldHalf) / size, (z + content::city::kWorldHalf) / size);
}

SoakFigures Soak(const std::string& scene, float hours, unsigned seed, const std::string& dataDir) {
  Options options;
  options.headless = true;
  options.dataDir = dataDir;
  options.frameTime = kFrame;
  options.scene = scene;
  Game game(options);
  SoakFigures figures;
  if (!game.Start()) return figures;
  const bool city = scene != "ProvingGround";
  const float half = city ? content::city::kWorldHalf - 5.0f : 1495.0f;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const long frames = static_cast<long>(hours * 3600.0f / kFrame);
  float nextInput = 0.0f, nextJump = kJumpEvery;
  for (long frame = 0; frame < frames; ++frame) {
    DVS_CarControllerV4* vehicle = FindPlayerVehicle();
    const float now = Time::time();
    if (vehicle && now >= nextInput) {
      nextInput = now + kInputHold;
      const float throttle = unit(random) < 0.8f ? 0.4f + 0.6f * unit(random) : 0.0f;
      const float brake = unit(random) < 0.15f ? unit(random) : 0.0f;
      const float lock = unit(random) * 2.0f - 1.0f;
      const float steer = unit(random) < 0.2f ? lock : lock * lock * lock;
      const float handbrake = unit(random) < 0.05f ? 1.0f : 0.0f;
      vehicle->OverrideInputs(DVS_Inputs::Driving(throttle, brake, steer, handbrake));
    }
    if (vehicle && now >= nextJump) {
      nextJump = now + kJumpEvery;
      const float x = (unit(random) * 2.0f - 1.0f) * half, z = (unit(random) * 2.0f - 1.0f) * half;
      const Vector3 at(x, GroundAt(city, x, z) + 1.5f, z);
      if (DVS_SceneManager* manager = DVS_SceneManager::Existing()) {
        manager->Transport(vehicle, at, Quaternion::Euler(0.0f, unit(random) * 360.0f, 0.0f));
      }
    }
    game.Frame();
    if (!vehicle) continue;
    ++figures.frames;
    figures.kilometres += vehicle->speed / 3.6 * kFrame / 1000.0;
    const Rigidbody* body = vehicle->Rigidbody();
    const Vector3 p = body ? body->position() : vehicle->transform()->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      ++figures.notFinite;
    } else if (p.y < GroundAt(city, p.x, p.z) - 1.0f) {
      ++figures.belowGround;
    }
  }
  if (const auto* bounds = FindObjectOfType<WorldBounds>()) figures.recoveries = bounds->recoveries;
  return figures;
}

}  // namespace
}  // namespace cw::app

int main(int argc, char** argv) {
  const float hours = argc > 1 ? std::strtof(argv[1], nullptr) : 1.0f;
  if (!(hours > 0.0f)) {
    std::fprintf(stderr, "usage: cobbleway_soak [HOURS]   (hours of game time per scene, > 0)\n");
    return 2;
  }
  cw::Debug::SetStderrEnabled(false);
  char pattern[] = "/tmp/cobbleway-soak-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::printf("soak_memory_start %ld kB\n", cw::app::ResidentKilobytes());
  struct {
    const char* name;
    const char* scene;
  } const runs[] = {{"story", "0.5_City_StorySeason"}, {"proving", "ProvingGround"}};
  for (const auto& run : runs) {
    const cw::app::SoakFigures f = cw::app::Soak(run.scene, hours, 7u, dir);
    std::printf("soak_%s_hours %.3g h\n", run.name, hours);
    std::printf("soak_%s_frames %ld frames\n", run.name, f.frames);
    std::printf("soak_%s_below_ground %ld frames\n", run.name, f.belowGround);
    std::printf("soak_%s_not_finite %ld frames\n", run.name, f.notFinite);
    std::printf("soak_%s_recoveries %d times\n", run.name, f.recoveries);
    std::printf("soak_%s_driven %.1f km\n", run.name, f.kilometres);
    std::printf("soak_memory_after_%s %ld kB\n", run.name, cw::app::ResidentKilobytes());
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
