#pragma once
// Image: a sprite drawn in its rectangle, whole or filled part-way (bars, radial timers).

#include <span>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace cw {

enum class ImageType { Simple, Sliced, Tiled, Filled };
inline constexpr std::string_view kImageTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::span<const std::string_view> EnumNames(ImageType) { return kImageTypeNames; }

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
inline constexpr std::string_view kFillMethodNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
constexpr std::span<const std::string_view> EnumNames(FillMethod) { return kFillMethodNames; }

// Where a fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial
// fills 0 bottom, 1 right (or left for Radial90's corners), 2 top, 3 left.
enum class FillOrigin { Origin0, Origin1, Origin2, Origin3 };
inline constexpr std::string_view kFillOriginNames[] = {"Origin0", "Origin1", "Origin2", "Origin3"};
constexpr std::span<const std::string_view> EnumNames(FillOrigin) { return kFillOriginNames; }

class Image final : public Graphic {
  CW_COMPONENT(Image)

 public:
  std::string sprite;  // the sprite's name in the game's sprite set; empty draws a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Origin0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The part drawn by a Filled image, 0..1; values outside are clamped.
  float fillAmount() const;
  void SetFillAmount(float amount);

  void VisitFields(FieldVisitor& v) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace cw
