/*
 * Finds or creates the four upgrade objects below the manager and moves their levels. Initialize
 * pushes the loadout's levels into them, the Upgrade methods go through Raise for one step and a
 * Commit, and Restore passes the reset on to each object. A level takes effect in two steps,
 * SetLevel and then Apply. The pointers in parts are a cache, and copying a Parts copies none of
 * them, so a copied manager looks up its own objects.
 */
#include "game/customization/DVS_Customizer_UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/customization/DVS_Customizer_Brake.h"
#include "game/customization/DVS_Customizer_Engine.h"
#include "game/customization/DVS_Customizer_Handling.h"
#include "game/customization/DVS_Customizer_Speed.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_UpgradeManager);

// Tries the cache, then a search below the manager, and last makes a child at the manager's own
// position and rotation. The name is used just for that new child; an existing object is found by
// type, whatever it is called. Even a level getter can therefore add an object.
template <class T>
T* DVS_Customizer_UpgradeManager::FindOrMake(Ptr<T>& cache, std::string_view name) {
  if (T* cached = cache.get()) return cached;
  T* found = GetComponentInChildren<T>(true);
  if (!found) {
    GameObject* holder = GameObject::Create(name, transform());
    holder->transform()->SetLocalPosition(Vector3::zero);
    holder->transform()->SetLocalRotation(Quaternion::identity);
    found = holder->AddComponent<T>();
  }
  cache = found;
  return found;
}

DVS_Customizer_Engine* DVS_Customizer_UpgradeManager::Engine() { return FindOrMake(parts.engine, "Engine"); }
DVS_Customizer_Brake* DVS_Customizer_UpgradeManager::Brake() { return FindOrMake(parts.brake, "Brake"); }
DVS_Customizer_Handling* DVS_Customizer_UpgradeManager::Handling() { return FindOrMake(parts.handling, "Handling"); }
DVS_Customizer_Speed* DVS_Customizer_UpgradeManager::Speed() { return FindOrMake(parts.speed, "Speed"); }

int DVS_Customizer_UpgradeManager::EngineLevel() { return Engine()->Level(); }
int DVS_Customizer_UpgradeManager::BrakeLevel() { return Brake()->Level(); }
int DVS_Customizer_UpgradeManager::HandlingLevel() { return Handling()->Level(); }
int DVS_Customizer_UpgradeManager::SpeedLevel() { return Speed()->Level(); }

void DVS_Customizer_UpgradeManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  // Leaves before the getters run, so without a loadout no upgrade object is made here.
  if (!loadout) return;
  const std::pair<DVS_Customizer_Upgrade*, int> levels[] = {
      {Engine(), loadout->engineLevel}, {Brake(), loadout->brakeLevel},
      {Handling(), loadout->handlingLevel}, {Speed(), loadout->speedLevel}};
  for (auto [upgrade, level] : levels) {
    upgrade->SetLevel(level);  // a stored level above 5 leaves the upgrade where it is
    upgrade->Apply();
  }
}

void DVS_Customizer_UpgradeManager::Raise(DVS_Customizer_Upgrade* upgrade) {
  // From level 4 a call goes to 5; at 5 a further call neither applies nor commits anything.
  if (upgrade->Level() >= DVS_Customizer_Upgrade::kMaxLevel) return;
  upgrade->SetLevel(upgrade->Level() + 1);
  upgrade->Apply();
  Commit();
}

void DVS_Customizer_UpgradeManager::UpgradeEngine() { Raise(Engine()); }
void DVS_Customizer_UpgradeManager::UpgradeBrake() { Raise(Brake()); }
void DVS_Customizer_UpgradeManager::UpgradeHandling() { Raise(Handling()); }
void DVS_Customizer_UpgradeManager::UpgradeSpeed() { Raise(Speed()); }

void DVS_Customizer_UpgradeManager::SetEngineLevel(int level) {
  if (level > DVS_Customizer_Upgrade::kMaxLevel - 1) return;
  Engine()->SetLevel(level);
  Engine()->Apply();
}

// Calls no Commit itself, unlike Raise.
void DVS_Customizer_UpgradeManager::Restore() {
  Engine()->Restore();
  Brake()->Restore();
  Handling()->Restore();
  Speed()->Restore();
}

}  // namespace cw
