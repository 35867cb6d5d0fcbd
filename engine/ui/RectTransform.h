#pragma once
// RectTransform: the layout of a widget, beside its object's Transform. The rectangle is
// placed inside the parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of its own size), an anchored position (pivot relative to the anchors) and a
// size delta (size beyond the anchors' span). Layout writes the pivot's place into the
// Transform's local position, so a widget's world position is its screen position in pixels
// (a screen-overlay canvas sits at the screen's centre, scaled to the screen), and rotation
// and scale stay the Transform's own. A widget moved through its Transform keeps the new
// place: the next layout takes it as the new anchored position.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace cw {

class Canvas;
class GameObject;

class RectTransform final : public Component {
  CW_COMPONENT(RectTransform)

 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  // A new object with a RectTransform under `parent` (the usual way to make a widget).
  static RectTransform* Create(std::string_view name, Transform* parent);
  static RectTransform* Create(std::string_view name, RectTransform* parent);

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  const Vector2& sizeDelta() const { return sizeDelta_; }
  // The lower-left and upper-right corners relative to the anchors' corners.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(const Vector2& anchorMin);
  void SetAnchorMax(const Vector2& anchorMax);
  void SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax);
  void SetPivot(const Vector2& pivot);
  void SetAnchoredPosition(const Vector2& anchoredPosition);
  void SetSizeDelta(const Vector2& sizeDelta);
  void SetOffsetMin(const Vector2& offsetMin);
  void SetOffsetMax(const Vector2& offsetMax);
  // Everything at once, as a scene builder sets a widget.
  void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot, const Vector2& anchoredPosition,
           const Vector2& sizeDelta);
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);

  // The rectangle in this object's own space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Corners in world (screen) space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The screen-aligned bounds of the corners, in screen pixels.
  Rect screenRect() const;
  Vector2 screenCenter() const;
  // Whether a screen position lies inside the rectangle (rotation and scale included).
  bool ContainsScreenPoint(const Vector2& screenPosition) const;

  // Places this widget and everything below it from the current settings.
  void ForceLayout();

  // Counts the changes the setters do not lay out at once (a widget added to a tree, its
  // settings written wholesale): a canvas lays its tree out again when it moved.
  static unsigned settingsVersion() { return settingsVersion_; }

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class Canvas;
  static inline unsigned settingsVersion_ = 0;
  Rect ParentRect() const;
  void LayoutSubtree(const Rect& parentRect);
  static void LayoutChildren(Transform* parent, const Rect& parentRect);
  void Place(const Rect& parentRect);
  void Changed(bool sizeChanged);
  Vector2 AnchorReference(const Rect& parentRect) const;
  Vector2 SizeIn(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};

  // Set by a root canvas: its rectangle is the screen's, not the anchors'.
  Ptr<Canvas> drivenBy_;
  Vector2 drivenSize_;
  // The local position layout last wrote, to notice moves made through the Transform.
  Vector3 placed_;
  bool hasPlaced_ = false;
};

}  // namespace cw
