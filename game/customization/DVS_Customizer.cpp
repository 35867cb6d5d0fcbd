/*
 * Carries a vehicle's loadout between the progress store and the managers below the customizer.
 * Awake reads the stored text, then one of the start-up callbacks, picked by initializeMethod, has
 * the managers apply it; loading has to come first because they take their values from the
 * loadout. Changes flow the other way: a manager updates its own fields, Commit copies them into
 * the loadout, and Save writes that out as JSON. The manager pointers are looked up lazily, and a
 * missing manager is simply skipped.
 */
#include "game/customization/DVS_Customizer.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/customization/DVS_Customizer_CustomizationManager.h"
#include "game/customization/DVS_Customizer_DecalManager.h"
#include "game/customization/DVS_Customizer_NeonManager.h"
#include "game/customization/DVS_Customizer_PaintManager.h"
#include "game/customization/DVS_Customizer_SirenManager.h"
#include "game/customization/DVS_Customizer_SpoilerManager.h"
#include "game/customization/DVS_Customizer_UpgradeManager.h"
#include "game/customization/DVS_Customizer_WheelManager.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer);

namespace {

// Searches the children only while the cache is empty. A failed search leaves it empty, so a
// manager added later is still found, at the price of a new search on each call until then.
template <class T>
T* Find(const DVS_Customizer& customizer, Ptr<T>& cache) {
  if (T* cached = cache.get()) return cached;
  cache = customizer.GetComponentInChildren<T>(true);
  return cache.get();
}

}  // namespace

DVS_Customizer_PaintManager* DVS_Customizer::PaintManager() { return Find(*this, managers.paint); }
DVS_Customizer_WheelManager* DVS_Customizer::WheelManager() { return Find(*this, managers.wheel); }
DVS_Customizer_UpgradeManager* DVS_Customizer::UpgradeManager() { return Find(*this, managers.upgrade); }
DVS_Customizer_SpoilerManager* DVS_Customizer::SpoilerManager() { return Find(*this, managers.spoiler); }
DVS_Customizer_SirenManager* DVS_Customizer::SirenManager() { return Find(*this, managers.siren); }
DVS_Customizer_CustomizationManager* DVS_Customizer::CustomizationManager() {
  return Find(*this, managers.customization);
}
DVS_Customizer_DecalManager* DVS_Customizer::DecalManager() { return Find(*this, managers.decal); }
DVS_Customizer_NeonManager* DVS_Customizer::NeonManager() { return Find(*this, managers.neon); }

GameObject* DVS_Customizer::VehicleObject() {
  if (DVS_CarControllerV4* vehicle = CarController()) return vehicle->gameObject();
  // A customizer with neither a controller nor a parent stands for itself, so callers still get an
  // object to work on.
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

// With None nothing happens by itself, not even loading: the owner calls Load and then Initialize.
// The other modes load here, and all but AtCreation leave the applying to OnEnable or Start.
void DVS_Customizer::Awake() {
  if (initializeMethod == InitializeMethod::None) return;
  if (autoLoadLoadout) Load();
  if (initializeMethod == InitializeMethod::AtCreation) Initialize();
}

// Applies the loadout as it stands in memory and does not read the store again, so changes
// committed but not saved are kept.
void DVS_Customizer::OnEnable() {
  if (initializeMethod == InitializeMethod::WhenEnabled) Initialize();
}

void DVS_Customizer::Start() {
  if (initializeMethod == InitializeMethod::BeforeFirstFrame) Initialize();
  // Delayed puts the work off until a physics step has passed, instead of doing it within Start.
  if (initializeMethod == InitializeMethod::Delayed) StartCoroutine(InitializeAfterPhysicsStep());
}

Coroutine DVS_Customizer::InitializeAfterPhysicsStep() {
  co_await WaitForFixedUpdate{};
  Initialize();
}

Coroutine DVS_Customizer::InitializeTuningAtEndOfFrame() {
  co_await WaitForEndOfFrame{};
  // The manager is looked up after the wait rather than before it, because it may have gone away
  // in the meantime.
  if (DVS_Customizer_CustomizationManager* tuning = CustomizationManager()) tuning->Initialize();
}

void DVS_Customizer::Load() {
  // With no key or no stored entry the loadout keeps the values it already holds, such as those
  // set on the component.
  if (saveFileName.empty() || !PlayerPrefs::HasKey(saveFileName)) return;
  const std::string text = PlayerPrefs::GetString(saveFileName);
  std::string error;
  if (auto read = DVS_Customizer_Loadout::FromJson(text, &error)) {
    loadout = *read;
    return;
  }
  // The text stays readable beside the key: the next save under the key must not be the
  // only trace of what was there.
  PlayerPrefs::SetString(BrokenKey(saveFileName), text);
  Debug::LogError("The customization loadout under \"" + saveFileName + "\" " + error + "; kept under \"" +
                  BrokenKey(saveFileName) + "\", the vehicle keeps its authored look.");
  // Unlike the early return above, a failed read also drops what the field held before, so the
  // managers start from an empty loadout.
  loadout = DVS_Customizer_Loadout();
}

// Leaves out the upgrade and tuning managers, and with them the end-of-frame coroutine, so the
// listed managers have been called by the time this returns.
void DVS_Customizer::InitializeLooks() {
  if (auto* m = PaintManager()) m->Initialize();
  if (auto* m = WheelManager()) m->Initialize();
  if (auto* m = SpoilerManager()) m->Initialize();
  if (auto* m = SirenManager()) m->Initialize();
  if (auto* m = DecalManager()) m->Initialize();
  if (auto* m = NeonManager()) m->Initialize();
}

void DVS_Customizer::Initialize() {
  if (auto* m = PaintManager()) m->Initialize();
  if (auto* m = WheelManager()) m->Initialize();
  if (auto* m = UpgradeManager()) m->Initialize();
  if (auto* m = SpoilerManager()) m->Initialize();
  if (auto* m = SirenManager()) m->Initialize();
  // Tuning waits for the end of the frame when the customizer can run a coroutine, and is applied
  // on the spot when it is inactive or disabled. In the first case decals and neon below are
  // therefore initialized before the tuning, although they come later in the text.
  if (CustomizationManager()) {
    if (isActiveAndEnabled()) {
      StartCoroutine(InitializeTuningAtEndOfFrame());
    } else {
      CustomizationManager()->Initialize();
    }
  }
  if (auto* m = DecalManager()) m->Initialize();
  if (auto* m = NeonManager()) m->Initialize();
}

void DVS_Customizer::Save() {
  // An empty name switches saving off without an error; the loadout then lives only in memory.
  if (saveFileName.empty()) return;
  PlayerPrefs::SetString(saveFileName, loadout.ToJson());
}

void DVS_Customizer::Delete() {
  if (!saveFileName.empty()) PlayerPrefs::DeleteKey(saveFileName);
  // Cleared before the managers restore, because the tuning manager reads the loadout again at the
  // end of its Restore and must not find the old choices there.
  loadout = DVS_Customizer_Loadout();
  if (auto* m = PaintManager()) m->Restore();
  if (auto* m = WheelManager()) m->Restore();
  if (auto* m = UpgradeManager()) m->Restore();
  if (auto* m = SpoilerManager()) m->Restore();
  if (auto* m = SirenManager()) m->Restore();
  if (auto* m = CustomizationManager()) m->Restore();
  if (auto* m = DecalManager()) m->Restore();
  if (auto* m = NeonManager()) m->Restore();
}

// The casts pick the branch by the manager's real type, and a null or unrelated component matches
// none and changes nothing. Values are read from the manager's own fields, so it must set those
// before it commits: a decal manager that has just put 2 into index_decalLeft makes decalIndexLeft
// 2, and its other three places are copied along.
void DVS_Customizer::UpdateLoadout(Component* manager) {
  if (auto* m = dynamic_cast<DVS_Customizer_WheelManager*>(manager)) {
    loadout.wheel = m->wheelIndex;
  } else if (auto* m = dynamic_cast<DVS_Customizer_UpgradeManager*>(manager)) {
    loadout.engineLevel = m->EngineLevel();
    loadout.brakeLevel = m->BrakeLevel();
    loadout.handlingLevel = m->HandlingLevel();
    loadout.speedLevel = m->SpeedLevel();
  } else if (auto* m = dynamic_cast<DVS_Customizer_PaintManager*>(manager)) {
    loadout.paint = m->color;
  } else if (auto* m = dynamic_cast<DVS_Customizer_SpoilerManager*>(manager)) {
    loadout.spoiler = m->spoilerIndex;
  } else if (auto* m = dynamic_cast<DVS_Customizer_SirenManager*>(manager)) {
    loadout.siren = m->sirenIndex;
  } else if (auto* m = dynamic_cast<DVS_Customizer_CustomizationManager*>(manager)) {
    loadout.customizationData = m->customizationData;
  } else if (auto* m = dynamic_cast<DVS_Customizer_DecalManager*>(manager)) {
    loadout.decalIndexFront = m->index_decalFront;
    loadout.decalIndexBack = m->index_decalBack;
    loadout.decalIndexLeft = m->index_decalLeft;
    loadout.decalIndexRight = m->index_decalRight;
  } else if (auto* m = dynamic_cast<DVS_Customizer_NeonManager*>(manager)) {
    loadout.neonIndex = m->index;
  }
}

// The loadout must be updated before saving, since Save writes the loadout and not the manager.
// With autoSave off the change stays in memory until someone calls Save.
void DVS_Customizer::Commit(Component* manager) {
  UpdateLoadout(manager);
  if (autoSave) Save();
}

// Only the four managers with parts to switch off are asked; paint, wheels, upgrades and tuning
// stay as they are, and this call commits nothing to the loadout.
void DVS_Customizer::HideAllCustomizations() {
  if (auto* m = SpoilerManager()) m->HideAll();
  if (auto* m = SirenManager()) m->HideAll();
  if (auto* m = DecalManager()) m->HideAll();
  if (auto* m = NeonManager()) m->HideAll();
}

void DVS_Customizer::ShowAllCustomizations() {
  if (auto* m = SpoilerManager()) m->ShowAll();
  if (auto* m = SirenManager()) m->ShowAll();
  if (auto* m = DecalManager()) m->ShowAll();
  if (auto* m = NeonManager()) m->ShowAll();
}

// The manager cache is left out on purpose of no field: it holds nothing that Find cannot look up
// again.
void DVS_Customizer::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, saveFileName);
  CW_FIELD(v, autoLoadLoadout);
  CW_FIELD(v, autoSave);
  CW_FIELD(v, initializeMethod);
  CW_FIELD(v, loadout);
}

}  // namespace cw
