// One collision denting a 20,000-vertex coach body through its vertex index (deform_hit_us),
// and the same hit 2 m above the roof, which the index turns away before any vertex loop
// (deform_far_hit_us). The index is built by the first hit (deform_first_hit_us); the dents
// are undone between hits, outside the timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "content/vehicle/VehicleAssets.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "game/damage/DVS_Damage.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr int kHits = 2000;

double Microseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

void BM_DeformHit(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  {
    Engine engine;
    content::RegisterVehicleAssets();
    // A coach-sized body (2.55 × 3 × 12 m) gridded every 8.6 cm: 20,000 vertices or so.
    GameObject* coach = GameObject::Create("Coach");
    coach->AddComponent<Rigidbody>()->SetMass(13000.0f);
    GameObject* body = GameObject::Create("Body", coach->transform());
    auto* filter = body->AddComponent<MeshFilter>();
    content::AppendGridBox(*filter->mesh(), Vector3(0.0f, 1.85f, 0.0f), Vector3(2.55f, 3.0f, 12.0f), 0.086f, Color::white);
    auto* controller = coach->AddComponent<DVS_CarControllerV4>();
    DVS_Damage& damage = controller->damage;
    damage.damageRadius = 1.4f;  // a coach's, as the garage coaches have it
    damage.Initialize(controller);

    RaycastHit near, far;
    near.point = Vector3(0.3f, 1.6f, 6.0f);   // the middle of the front
    far.point = Vector3(0.0f, 5.35f, 0.0f);   // 2 m above the roof
    const bool front = state.range(0) == 0;
    const RaycastHit& hit = front ? near : far;

    auto start = std::chrono::steady_clock::now();
    damage.ApplyRayHit(hit, 5.0f);
    const double firstUs = Microseconds(start);
    double totalUs = 0.0;
    for (auto _ : state) {
      double iterationUs = 0.0;
      for (int i = 0; i < kHits; ++i) {
        damage.damagedMeshData[0].meshVerts = damage.originalMeshData[0].meshVerts;
        start = std::chrono::steady_clock::now();
        damage.ApplyRayHit(hit, 5.0f);
        iterationUs += Microseconds(start);
      }
      totalUs += iterationUs;
      state.SetIterationTime(iterationUs / kHits / 1.0e6);
    }
    std::printf("%s %.2f us\n", front ? "deform_hit_us" : "deform_far_hit_us", totalUs / kHits);
    if (front) {
      std::printf("deform_first_hit_us %.2f us\n", firstUs);
      std::printf("deform_body_vertices %d vertices\n", filter->sharedMesh->vertexCount());
    }
    std::fflush(stdout);
  }
  Debug::SetStderrEnabled(true);
}

BENCHMARK(BM_DeformHit)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
