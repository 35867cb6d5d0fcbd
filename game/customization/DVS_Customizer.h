#pragma once
// A vehicle's customizer: owns the loadout (the player's choices for this vehicle), loads it
// from the progress store under `saveFileName` and saves it there as JSON, and has the
// managers below it (paint, wheels, upgrades, spoilers, sirens, tuning, decals, neon) apply
// their part of it. A stored text that is not a loadout is kept under BrokenKey() and the
// vehicle keeps its authored state.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/customization/DVS_Customizer_Loadout.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_Customizer_PaintManager;
class DVS_Customizer_WheelManager;
class DVS_Customizer_UpgradeManager;
class DVS_Customizer_SpoilerManager;
class DVS_Customizer_SirenManager;
class DVS_Customizer_CustomizationManager;
class DVS_Customizer_DecalManager;
class DVS_Customizer_NeonManager;

class DVS_Customizer final : public DVS_Core {
  CW_COMPONENT(DVS_Customizer)

 public:
  enum class InitializeMethod { AtCreation = 0, WhenEnabled = 1, BeforeFirstFrame = 2, Delayed = 3, None = 4 };

  // ================================================================ settings
  std::string saveFileName;  // progress-store key of the loadout: the vehicle's object name
  bool autoLoadLoadout = true;
  bool autoSave = true;  // save after every change made through a manager
  InitializeMethod initializeMethod = InitializeMethod::BeforeFirstFrame;

  // ================================================================ state
  DVS_Customizer_Loadout loadout;

  static std::string BrokenKey(std::string_view key) { return std::string(key) + ".broken"; }

  // The managers below the customizer (inactive ones included), found on first use.
  DVS_Customizer_PaintManager* PaintManager();
  DVS_Customizer_WheelManager* WheelManager();
  DVS_Customizer_UpgradeManager* UpgradeManager();
  DVS_Customizer_SpoilerManager* SpoilerManager();
  DVS_Customizer_SirenManager* SirenManager();
  DVS_Customizer_CustomizationManager* CustomizationManager();
  DVS_Customizer_DecalManager* DecalManager();
  DVS_Customizer_NeonManager* NeonManager();

  // The object whose parts are customized: the vehicle's, or (on a display copy without a
  // controller) the customizer's parent.
  GameObject* VehicleObject();

  void Load();
  void Initialize();
  // Only the looks: paint, wheels, spoilers, sirens, decals and neon, at once (a display copy
  // in the garage, which never drives).
  void InitializeLooks();
  DVS_Customizer_Loadout& GetLoadout() { return loadout; }
  void Save();
  void Delete();
  // Copies what `manager` holds into the loadout, by the manager's kind.
  void UpdateLoadout(Component* manager);
  // The last step of every change a manager makes: the loadout learns it, and is saved.
  void Commit(Component* manager);
  void HideAllCustomizations();
  void ShowAllCustomizations();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Coroutine InitializeTuningAtEndOfFrame();
  Coroutine InitializeAfterPhysicsStep();

  // Found on first use; a copy finds its own.
  struct Managers {
    Ptr<DVS_Customizer_PaintManager> paint;
    Ptr<DVS_Customizer_WheelManager> wheel;
    Ptr<DVS_Customizer_UpgradeManager> upgrade;
    Ptr<DVS_Customizer_SpoilerManager> spoiler;
    Ptr<DVS_Customizer_SirenManager> siren;
    Ptr<DVS_Customizer_CustomizationManager> customization;
    Ptr<DVS_Customizer_DecalManager> decal;
    Ptr<DVS_Customizer_NeonManager> neon;
    Managers() = default;
    Managers(const Managers&) {}
    Managers& operator=(const Managers&) { return *this; }
  };
  Managers managers;
};

inline constexpr std::string_view kInitializeMethodNames[] = {"AtCreation", "WhenEnabled", "BeforeFirstFrame",
                                                              "Delayed", "None"};
constexpr std::span<const std::string_view> EnumNames(DVS_Customizer::InitializeMethod) {
  return kInitializeMethodNames;
}

}  // namespace cw
