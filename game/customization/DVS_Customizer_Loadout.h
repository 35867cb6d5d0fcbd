#pragma once
// The choices a player made for one vehicle: paint, add-ons by index, upgrade levels and the
// tuning record. The customizer keeps it in the progress store as JSON, its members in the
// order of the fields below.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "game/customization/DVS_CustomizationData.h"

namespace cw {

struct DVS_Customizer_Loadout {
  // (1, 1, 1, 0) means no paint was chosen.
  static constexpr Color kNoPaint{1.0f, 1.0f, 1.0f, 0.0f};

  Color paint = kNoPaint;
  int spoiler = -1;  // index into the spoiler manager's spoilers, -1 none
  int siren = -1;    // index into the siren manager's sirens, -1 none
  int wheel = -1;    // index into the changeable wheels, -1 the vehicle's own
  int engineLevel = 0;  // upgrade levels 0..5
  int handlingLevel = 0;
  int brakeLevel = 0;
  int speedLevel = 0;
  int decalIndexFront = -1;  // index into the decal manager's decals, -1 none
  int decalIndexBack = -1;
  int decalIndexLeft = -1;
  int decalIndexRight = -1;
  int neonIndex = -1;  // index into the neon manager's neons, -1 none
  DVS_CustomizationData customizationData;

  // Whether `paint` holds a chosen colour (it differs from kNoPaint).
  bool PaintChosen() const;

  // The loadout as one JSON object, members in field order; colours as {r, g, b, a}.
  std::string ToJson() const;
  // Reads what ToJson wrote. Members that are missing keep their defaults (a loadout saved by
  // an older build); anything else that is not a loadout (bad JSON, another shape, a number
  // that is not finite or out of range) gives nothing and says why in `error`.
  static std::optional<DVS_Customizer_Loadout> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const DVS_Customizer_Loadout&) const = default;
  void VisitFields(FieldVisitor& v);
};

}  // namespace cw
