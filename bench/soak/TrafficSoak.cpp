// The traffic soak: the story scene with its traffic runs headless for MINUTES of game time
// while the player's coach stands at its start, and every AI vehicle is watched: how long it
// stays off the road surface (most of its grounded wheels on something else than the city's
// paving: a kerb, a sidewalk, a lawn, the terrain), whether it falls below the ground, how long it stands (below 2
// km/h), and how often it runs into another AI vehicle (touching one again within 5 s is the same collision).
//
//   cobbleway_traffic_soak [MINUTES [NAME]]   (default 10) prints NAME VALUE UNIT lines; with
//                                            NAME, that vehicle's driving on stderr four times a second

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/DVS_AICarController.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

// Counts a vehicle's first contacts with other AI vehicles (each contact, not each step of it).
class TrafficContactCounter final : public Component {
  CW_COMPONENT(TrafficContactCounter)

 public:
  int contacts = 0;
  void OnCollisionEnter(const Collision& collision) override {
    // Vehicles are the bodies (the traffic's stand under one parent, "TrafficSize").
    const Transform* other = collision.rigidbody ? collision.rigidbody->transform() : nullptr;
    if (!other || other == transform() || !other->gameObject()->CompareTag("AI")) return;
    // Touching the same vehicle again within a few seconds is the same collision.
    const float now = Time::time();
    for (Recent& recent : recents) {
      if (recent.other == other && now - recent.at < kSameCollision) {
        recent.at = now;
        return;
      }
    }
    ++contacts;
    recents[next] = {other, now};
    next = (next + 1) % recents.size();
  }

 private:
  static constexpr float kSameCollision = 5.0f;
  struct Recent {
    const Transform* other = nullptr;
    float at = -1.0e9f;
  };
  std::array<Recent, 8> recents{};
  size_t next = 0;
};

CW_REGISTER_COMPONENT(TrafficContactCounter);

}  // namespace cw

namespace cw::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStandingKmh = 2.0f;

struct Watch {
  DVS_CarControllerV4* vehicle = nullptr;
  TrafficContactCounter* counter = nullptr;
  float offRoad = 0.0f, longestOffRoad = 0.0f;
  Vector3 offRoadAt;  // where the longest time off the road began
  float standing = 0.0f, longestStanding = 0.0f;
  Vector3 standingAt;  // where the longest stand began
  bool fell = false;
  double metres = 0.0;
};

// On the road: most of the wheels that touch the ground touch the paving (roads, yards, bays),
// not a kerb, a sidewalk, a lawn or the terrain. A vehicle in the air is not off the road.
bool OnRoad(DVS_CarControllerV4& vehicle) {
  int grounded = 0, paved = 0;
  for (DVS_WheelCollider* wheel : vehicle.AllWheelColliders()) {
    const WheelCollider* collider = wheel ? wheel->WheelColliderComponent() : nullptr;
    WheelHit hit;
    if (!collider || !collider->GetGroundHit(hit) || !hit.collider) continue;
    ++grounded;
    paved += hit.collider->gameObject()->name() == "City_Ground" ? 1 : 0;
  }
  return grounded == 0 || paved * 2 >= grounded;
}

int Run(float minutes, const std::string& trace) {
  char pattern[] = "/tmp/cobbleway-traffic-soak-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  Options options;
  options.headless = true;
  options.dataDir = dir;
  options.frameTime = kFrame;
  options.scene = "0.5_City_StorySeason";
  int status = 0;
  {
    Game game(options);
    if (!game.Start()) return 1;
    game.Frame();
    std::vector<Watch> watches;
    for (DVS_AICarController* ai : FindObjectsOfType<DVS_AICarController>()) {
      Watch watch;
      watch.vehicle = ai->CarController();
      watch.counter = ai->gameObject()->AddComponent<TrafficContactCounter>();
      watches.push_back(watch);
    }
    const std::shared_ptr<NavMesh> mesh = NavMesh::active();
    if (!mesh || watches.empty()) {
      std::fprintf(stderr, "traffic soak: %s\n", mesh ? "no traffic in the story scene" : "no navigation mesh");
      return 1;
    }
    const long frames = static_cast<long>(minutes * 60.0f / kFrame);
    for (long frame = 0; frame < frames; ++frame) {
      game.Frame();
      for (Watch& w : watches) {
        const Vector3 p = w.vehicle->transform()->position();
        if (!trace.empty() && frame % 15 == 0 && w.vehicle->gameObject()->name() == trace) {
          const auto* ai = w.vehicle->GetComponent<DVS_AICarController>();
          std::fprintf(stderr,
                       "%.2f %.2f %.2f speed %.1f steer %.2f thr %.2f brk %.2f hb %.2f wp %d road %d obst %.2f\n",
                       Time::time(), p.x, p.z, w.vehicle->speed, ai->steerInput, ai->throttleInput, ai->brakeInput,
                       ai->handbrakeInput, ai->currentWaypointIndex, OnRoad(*w.vehicle) ? 1 : 0, ai->obstacleSteer());
        }
        const bool onRoad = OnRoad(*w.vehicle);
        if (!onRoad && w.offRoad == 0.0f && w.longestOffRoad == 0.0f) w.offRoadAt = p;
        w.offRoad = onRoad ? 0.0f : w.offRoad + kFrame;
        if (w.offRoad > w.longestOffRoad) {
          if (w.offRoad <= kFrame * 1.5f) w.offRoadAt = p;
          w.longestOffRoad = w.offRoad;
        }
        w.standing = std::fabs(w.vehicle->speed) < kStandingKmh ? w.standing + kFrame : 0.0f;
        if (w.standing > w.longestStanding) {
          if (w.standing <= kFrame * 1.5f) w.standingAt = p;
          w.longestStanding = w.standing;
        }
        w.fell = w.fell || !std::isfinite(p.y) || p.y < -1.0f;
        w.metres += std::fabs(w.vehicle->speed) / 3.6 * kFrame;
      }
    }
    int offRoad = 0, fell = 0, stood = 0, contacts = 0;
    float longestOffRoad = 0.0f, longestStanding = 0.0f;
    double kilometres = 0.0;
    for (const Watch& w : watches) {
      if (w.longestOffRoad > 5.0f) {
        ++offRoad;
        std::fprintf(stderr, "%s off the road for %.1f s from (%.1f, %.1f, %.1f)\n",
                     w.vehicle->gameObject()->name().c_str(), w.longestOffRoad, w.offRoadAt.x, w.offRoadAt.y,
                     w.offRoadAt.z);
      }
      fell += w.fell ? 1 : 0;
      if (w.longestStanding > 20.0f) {
        ++stood;
        std::fprintf(stderr, "%s stood for %.1f s at (%.1f, %.1f, %.1f)\n", w.vehicle->gameObject()->name().c_str(),
                     w.longestStanding, w.standingAt.x, w.standingAt.y, w.standingAt.z);
      }
      contacts += w.counter->contacts;
      longestOffRoad = std::max(longestOffRoad, w.longestOffRoad);
      longestStanding = std::max(longestStanding, w.longestStanding);
      kilometres += w.metres / 1000.0;
    }
    // Each contact between two AI vehicles is heard by both.
    const double collisions = contacts / 2.0;
    std::printf("traffic_soak_minutes %.3g min\n", minutes);
    std::printf("traffic_soak_vehicles %zu vehicles\n", watches.size());
    std::printf("traffic_soak_driven %.1f km\n", kilometres);
    std::printf("traffic_soak_off_road_over_5s %d vehicles\n", offRoad);
    std::printf("traffic_soak_longest_off_road %.1f s\n", longestOffRoad);
    std::printf("traffic_soak_below_ground %d vehicles\n", fell);
    std::printf("traffic_soak_standing_over_20s %d vehicles\n", stood);
    std::printf("traffic_soak_longest_standing %.1f s\n", longestStanding);
    std::printf("traffic_soak_ai_collisions %.0f collisions\n", collisions);
    std::printf("traffic_soak_ai_collisions_per_minute %.2f per_min\n", collisions / minutes);
    status = offRoad == 0 && fell == 0 && stood == 0 ? 0 : 3;
  }
  std::filesystem::remove_all(dir);
  return status;
}

}  // namespace
}  // namespace cw::app

int main(int argc, char** argv) {
  const float minutes = argc > 1 ? std::strtof(argv[1], nullptr) : 10.0f;
  if (!(minutes > 0.0f)) {
    std::fprintf(stderr, "usage: cobbleway_traffic_soak [MINUTES]   (minutes of game time, > 0)\n");
    return 2;
  }
  cw::Debug::SetStderrEnabled(false);
  return cw::app::Run(minutes, argc > 2 ? argv[2] : "");
}
