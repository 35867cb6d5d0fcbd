#pragma once
// Tuning: camber, ride height, suspension travel, springs and dampers per axle, and the
// headlight and tyre-smoke colours. It captures the vehicle's authored tuning once (to put
// it back when the loadout is deleted) and applies the loadout's record.
//
// Ride height is kept as the player sees it (1 highest) while the wheel's spring target runs
// the other way (1 fully compressed); capturing turns the authored target round too, so that
// applying a captured record leaves the vehicle exactly as authored.

#include "engine/math/Color.h"
#include "game/customization/CustomizerManagerBase.h"
#include "game/customization/DVS_CustomizationData.h"

namespace cw {

class DVS_Customizer_CustomizationManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_CustomizationManager)

 public:
  DVS_CustomizationData customizationData;
  DVS_CustomizationData customizationDataDefault;

  // Fills `data` from the vehicle. With `lastWins`, every wheel of an axle contributes (the
  // last one read wins); otherwise the left wheel, when both wheels of the axle exist.
  void Capture(DVS_CustomizationData& data, bool lastWins = false);
  void Initialize();
  void Restore();

  void SetHeadlightColor(const Color& color);
  void SetWheelSmokeColor(const Color& color);
  void SetFrontCamber(float value);
  void SetRearCamber(float value);
  void SetFrontSuspensionTarget(float value);
  void SetRearSuspensionTarget(float value);
  void SetFrontSuspensionDistance(float value);
  void SetRearSuspensionDistance(float value);
  void SetFrontSpringForce(float value);
  void SetRearSpringForce(float value);
  void SetFrontDamper(float value);
  void SetRearDamper(float value);

  void VisitFields(FieldVisitor& v) override;

 private:
  // Applies a record's twelve values through the setters, in the documented order.
  void Apply(const DVS_CustomizationData& data);
};

}  // namespace cw
