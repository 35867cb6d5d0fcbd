// Effects a frame costs: the skid strip of four sliding wheels once its ring is full, and the
// lamps of 40 vehicles (eleven to a coach) following their switches.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/DVS_Light.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Skidmarks.h"

namespace cw {
namespace {

void BM_SkidmarksFrame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  Engine engine;
  GameObject* object = GameObject::Create("Skidmarks");
  object->AddComponent<MeshFilter>();
  object->AddComponent<MeshRenderer>();
  auto* strip = object->AddComponent<DVS_Skidmarks>();
  int last[4] = {-1, -1, -1, -1};
  float z = 0.0f;
  // Four wheels of a coach sliding straight on at 50 km/h: a mark each a physics step (0.28 m).
  const auto frame = [&] {
    z += 0.28f;
    for (int w = 0; w < 4; ++w) {
      const float x = (w & 1) ? 1.05f : -1.05f, back = (w & 2) ? -5.85f : 0.0f;
      last[w] = strip->AddMark(Vector3(x, 0.0f, z + back), Vector3::up, 0.8f, 0.315f, last[w]);
    }
    strip->RebuildMesh();
  };
  for (int i = 0; i < 400; ++i) frame();  // the ring of 1024 is full
  for (auto _ : state) frame();
  state.counters["skidmarks_frame_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_SkidmarksFrame)->Unit(benchmark::kMicrosecond);

void BM_LightsFrame(benchmark::State& state) {
  constexpr int kVehicles = 40;
  Debug::SetStderrEnabled(false);
  Engine engine;
  content::RegisterVehicleAssets();
  std::vector<DVS_Light*> lamps;
  std::vector<DVS_CarControllerV4*> vehicles;
  for (int i = 0; i < kVehicles; ++i) {
    GameObject* coach = Instantiate(content::GarageCoachTemplate(i % content::kGarageCoachCount),
                                    Vector3(static_cast<float>(i % 8) * 20.0f, 0.0f, static_cast<float>(i / 8) * 30.0f),
                                    Quaternion::identity);
    auto* controller = coach->GetComponent<DVS_CarControllerV4>();
    controller->lowBeamHeadLightsOn = true;
    controller->indicatorsOn = DVS_CarControllerV4::IndicatorsOn::All;
    vehicles.push_back(controller);
    for (DVS_Light* lamp : coach->GetComponentsInChildren<DVS_Light>()) lamps.push_back(lamp);
  }
  engine.Frame(1.0f / 60.0f);
  int frame = 0;
  for (auto _ : state) {
    // Half the vehicles braking, the other half not, changing every half second.
    const bool braking = (++frame / 30) % 2 == 0;
    for (size_t i = 0; i < vehicles.size(); ++i) {
      vehicles[i]->brakeInput = (i % 2 == 0) == braking ? 1.0f : 0.0f;
      vehicles[i]->indicatorTimer += 1.0f / 60.0f;
    }
    for (DVS_Light* lamp : lamps) lamp->Update();
  }
  state.counters["lights_frame_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["lamps"] = static_cast<double>(lamps.size());
  Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_LightsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
