/*
 * Sorts a vehicle's costly parts into three groups and switches them by the distance to the main
 * camera. Start only queues a coroutine; a physics step later SetUpGroups collects the parts by
 * published name or component type. Update turns the distance into a level from 0 to 2 and calls
 * ApplyLevel when it differs from lastLevel, so a steady level costs no switching. SetUpGroups
 * puts lastLevel back to -1, which makes the next Update apply the level to the freshly filled
 * groups.
 */
#include "game/effects/DVS_LOD.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_LOD);

namespace {

// Every component below `root` (itself included) whose published name is `name`, in
// hierarchy order; the lamps and camera anchors live in libraries this one does not link.
void FindBelow(GameObject* root, std::string_view name, std::vector<Component*>& out, bool firstOnly) {
  for (size_t i = 0; i < root->componentCount(); ++i) {
    Component* c = root->componentAt(i);
    if (c && c->className() == name) {
      out.push_back(c);
      if (firstOnly) return;
    }
  }
  for (Transform* child : root->transform()->children()) {
    if (firstOnly && !out.empty()) return;
    FindBelow(child->gameObject(), name, out, firstOnly);
  }
}

Coroutine SetUpAfterAStep(DVS_LOD* lod) {
  co_await WaitForFixedUpdate{};
  lod->SetUpGroups();
}

}  // namespace

// Null and repeated objects are dropped, so lookup results can be passed straight in: an object
// holding two particle systems is listed once.
void DVS_LOD::LODGroup::Add(GameObject* object) {
  if (!object) return;
  if (std::find(group.begin(), group.end(), object) == group.end()) group.emplace_back(object);
}

void DVS_LOD::LODGroup::Activate() {
  if (active) return;
  for (const Ptr<GameObject>& object : group) {
    if (object) object->SetActive(true);
  }
  for (const Ptr<DVS_WheelCollider>& wheel : wheels) {
    if (!wheel) continue;
    wheel->alignWheel = true;
    wheel->drawSkid = true;
  }
  active = true;
}

void DVS_LOD::LODGroup::Deactivate() {
  if (!active) return;
  for (const Ptr<GameObject>& object : group) {
    if (object) object->SetActive(false);
  }
  // Wheels lose only their alignment and skid marks; their objects are not deactivated here.
  for (const Ptr<DVS_WheelCollider>& wheel : wheels) {
    if (!wheel) continue;
    wheel->alignWheel = false;
    wheel->drawSkid = false;
  }
  active = false;
}

void DVS_LOD::LODGroup::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, group);
  CW_FIELD(v, active);
}

void DVS_LOD::Start() { StartCoroutine(SetUpAfterAStep(this)); }

void DVS_LOD::SetUpGroups() {
  GameObject* vehicle = gameObject();
  std::vector<Component*> found;
  LODGroup& near = lodGroups[1];
  if (Transform* audio = transform()->Find("All Audio Sources")) near.Add(audio->gameObject());
  FindBelow(vehicle, "DVS_HoodCamera", found, true);
  FindBelow(vehicle, "DVS_WheelCamera", found, true);
  for (Component* anchor : found) near.Add(anchor->gameObject());
  for (ParticleSystem* particles : vehicle->GetComponentsInChildren<ParticleSystem>()) near.Add(particles->gameObject());

  LODGroup& base = lodGroups[0];
  found.clear();
  FindBelow(vehicle, "DVS_Light", found, false);
  for (Component* lamp : found) base.Add(lamp->gameObject());
  // Wheels are appended without the duplicate check that Add makes, so a second run would list
  // them twice.
  for (DVS_WheelCollider* wheel : vehicle->GetComponentsInChildren<DVS_WheelCollider>(true)) base.wheels.emplace_back(wheel);

  // The parts are on as the vehicle was built, so a group that holds any counts as on: a
  // vehicle that starts far away switches them off at once rather than only after it has
  // once come near. The next frame applies the level afresh.
  for (LODGroup& g : lodGroups) g.active = !g.group.empty() || !g.wheels.empty();
  lastLevel = -1;
}

void DVS_LOD::Update() {
  // With no manager or main camera the last distance stands; it starts at 0, which gives level 2.
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  if (const Camera* main = manager ? manager->activeMainCamera.get() : nullptr) {
    distanceToCamera = Vector3::Distance(transform()->position(), main->transform()->position());
  }
  // With lodBias 2, 40 m gives level 2, 70 m level 1 and 150 m level 0. From 200 m on no branch
  // matches and level_ keeps its value.
  if (distanceToCamera < kNearDistance * lodBias) {
    level_ = 2;
  } else if (distanceToCamera < kMidDistance * lodBias) {
    level_ = 1;
  } else if (distanceToCamera < kFarDistance * lodBias) {
    level_ = 0;
  }
  if (level_ != lastLevel) ApplyLevel();
  lastLevel = level_;
}

void DVS_LOD::ApplyLevel() {
  // Level 1 switches groups 1 and 0 on and group 2 off. The second loop starts at group 1 at the
  // lowest, so group 0 is never switched off here.
  for (int i = level_; i >= 0; --i) lodGroups[static_cast<size_t>(i)].Activate();
  for (int i = level_ + 1; i < kGroupCount; ++i) lodGroups[static_cast<size_t>(i)].Deactivate();
}

void DVS_LOD::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, distanceToCamera);
  CW_FIELD(v, lodBias);
  CW_FIELD(v, lodGroups);
  v("level", level_);
  CW_FIELD(v, lastLevel);
}

}  // namespace cw
