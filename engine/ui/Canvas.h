#pragma once
// Canvas: the root of a widget tree drawn over the screen. A root canvas covers the whole
// screen: its rectangle is the screen's size divided by the canvas scaler's factor, and its
// object sits at the screen's centre scaled by that factor, so the widgets below lay out in
// reference units while their world positions are screen pixels. Canvases draw (and take
// pointers) in sorting order, higher on top; equal orders in the order they were enabled.
// A canvas below another canvas is part of that one's tree.
//
// Root canvases are root objects (or sit under objects without placement), since the
// canvas places its own object in screen space.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace cw {

class CanvasScaler;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay };
inline constexpr std::string_view kRenderModeNames[] = {"ScreenSpaceOverlay"};
constexpr std::span<const std::string_view> EnumNames(RenderMode) { return kRenderModeNames; }

class Canvas final : public Component {
  CW_COMPONENT(Canvas)

 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  // A new root canvas object with its RectTransform and a scaler from the reference
  // resolution (1920 x 1080, matched on height).
  static Canvas* Create(std::string_view name, int sortingOrder = 0, Transform* parent = nullptr);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Reference units to screen pixels (1 without an enabled scaler).
  float scaleFactor() const;
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself for a root canvas).
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;

  // Fits the canvas to the screen and places every widget below it.
  void ForceUpdateLayout();
  static void ForceUpdateCanvases();
  // Fits the root canvas's own rectangle and placement to the screen.
  void RefitToScreen();
  // Lays the tree out again when the screen changed size since its last layout (pointers
  // may arrive between a resize and the next frame's layout).
  void UpdateLayoutIfScreenChanged();

  // The enabled canvases, bottom first (sorted on each call; the list is short).
  static std::span<Canvas* const> SortedCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Widgets settle after the game's updates, before drawing: the tree is laid out again
  // only when something a setter did not lay out at once changed (the screen, the scaler's
  // factor, the hierarchy, a widget added or written wholesale).
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class CanvasScaler;
  mutable Ptr<RectTransform> rect_;
  Ptr<CanvasScaler> scaler_;
  bool LayoutStale();
  // What the last layout was made for.
  unsigned laidOutForScreen_ = ~0u;
  unsigned laidOutForHierarchy_ = ~0u;
  unsigned laidOutForSettings_ = ~0u;
  Vector2 laidOutSize_;
};

}  // namespace cw
