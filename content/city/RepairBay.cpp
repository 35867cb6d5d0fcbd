/*
 * Builds the bay as one object carrying a single mesh, a trigger box and the repair station.
 * Everything is laid out in local space around the ground-level centre, so the object's position
 * and yaw place it all together. The trigger is the only collider added, so the posts and beams
 * are purely visual.
 */
#include "content/city/RepairBay.h"

#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/DVS_RepairStation.h"

namespace cw::content {

namespace {
const Color kPad{0.16f, 0.3f, 0.55f, 1.0f};
const Color kLine{0.95f, 0.95f, 0.92f, 1.0f};
const Color kSteel{0.55f, 0.57f, 0.6f, 1.0f};
const Color kBand{0.98f, 0.78f, 0.1f, 1.0f};
const Color kBandDark{0.08f, 0.08f, 0.09f, 1.0f};
}  // namespace

GameObject* AddRepairBay(std::string_view name, const Vector3& centre, float yaw, Transform* parent) {
  GameObject* bay = GameObject::Create(name, parent);
  bay->transform()->SetPositionAndRotation(centre, Quaternion::Euler(0.0f, yaw, 0.0f));
  const Vector3 s = kRepairBaySize;
  const float hx = s.x * 0.5f, hz = s.z * 0.5f;

  Mesh* mesh = bay->AddComponent<MeshFilter>()->mesh();
  bay->AddComponent<MeshRenderer>();
  // The pad, its white edges and a chevron band at each end.
  AppendGridBox(*mesh, Vector3(0.0f, 0.012f, 0.0f), Vector3(s.x, 0.01f, s.z), 2.0f, kPad);
  for (float side : {-1.0f, 1.0f}) {
    // The edges' tops reach 0.025 m and the pad's 0.017 m, which keeps the two surfaces from
    // flickering.
    AppendGridBox(*mesh, Vector3(side * (hx - 0.1f), 0.02f, 0.0f), Vector3(0.2f, 0.01f, s.z), 2.0f, kLine);
    AppendGridBox(*mesh, Vector3(0.0f, 0.02f, side * (hz - 0.1f)), Vector3(s.x, 0.01f, 0.2f), 2.0f, kLine);
  }
  // The gantry: a post at each corner, a beam across each end in yellow and black bands.
  for (float end : {-1.0f, 1.0f}) {
    const float z = end * (hz - 0.3f);
    for (float side : {-1.0f, 1.0f}) {
      // Posts stand outside the volume: centred 2.8 m from the middle, with inner faces at 2.675 m
      // against the trigger's 2.5 m.
      AppendGridBox(*mesh, Vector3(side * (hx + 0.3f), s.y * 0.5f, z), Vector3(0.25f, s.y, 0.25f), 1.0f, kSteel);
    }
    const int bands = 9;
    // The extra 0.85 m brings the beam flush with the posts' outer faces: 5.85 m in nine bands of
    // 0.65 m, centred from -2.6 to 2.6.
    const float width = (s.x + 0.85f) / static_cast<float>(bands);
    for (int b = 0; b < bands; ++b) {
      const float x = -(s.x + 0.85f) * 0.5f + width * (static_cast<float>(b) + 0.5f);
      AppendGridBox(*mesh, Vector3(x, s.y + 0.2f, z), Vector3(width, 0.4f, 0.3f), 1.0f, b % 2 == 0 ? kBand : kBandDark);
    }
  }
  // Must follow the last box, since both results cover the whole mesh.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();

  auto* trigger = bay->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  // Raised by half its height, so the volume runs from the ground to 4.2 m, where the beams begin.
  trigger->center = Vector3(0.0f, s.y * 0.5f, 0.0f);
  trigger->size = s;
  bay->AddComponent<DVS_RepairStation>();
  return bay;
}

}  // namespace cw::content
