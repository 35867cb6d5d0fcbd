/*
 * Works out widget rectangles and local positions from anchors, pivot, anchored position and size
 * delta, measured against the parent's rectangle. Setters store their values and call Changed,
 * which places this widget and, if its rectangle may differ, lays out the subtree. Place writes
 * the position to the Transform and remembers it in placed_; a later mismatch means the Transform
 * was moved directly, and the anchored position is then derived from it. A rectangle driven by a
 * root canvas takes drivenSize_ instead and is not placed here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace cw {
// Reads the source through anchoredPosition(), so a direct move of its Transform is carried over.
// The placement record and the driving canvas are not copied.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition()),
      sizeDelta_(other.sizeDelta_) {
  ++settingsVersion_;
}

RectTransform* RectTransform::Create(std::string_view name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string_view name, RectTransform* parent) {
  return Create(name, parent ? parent->transform() : nullptr);
}

Rect RectTransform::ParentRect() const {
  Transform* parent = transform()->parent();
  if (!parent) return {};
  const RectTransform* parentRect = parent->gameObject()->GetComponent<RectTransform>();
  return parentRect ? parentRect->rect() : Rect{};
}

// The point in the parent's space from which the anchored position counts. For a parent from x =
// -400 with width 800 and anchors 0.25 and 0.75, low is -200 and high 200; a pivot of 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 low = parentRect.min() + Vector2::Scale(anchorMin_, parentRect.size());
  const Vector2 high = parentRect.min() + Vector2::Scale(anchorMax_, parentRect.size());
  return low + Vector2::Scale(high - low, pivot_);
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
  // With equal anchors sizeDelta_ is the size itself. With anchors 0 and 1 in a parent 800 wide, a
  // delta of -20 gives 780.
  return Vector2::Scale(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 size;
  Canvas* canvas = drivenBy_.get();
  if (canvas && canvas->isRootCanvas()) {
    // Has to come before drivenSize_ is read, so that the size reflects the refit.
    canvas->RefitToScreen();
    size = drivenSize_;
  } else {
    size = SizeIn(ParentRect());
  }
  // Local space has its origin at the pivot: width 200 with pivot 0.5 starts at x = -100.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& local = transform()->localPosition();
  // Exact comparison works because placed_ holds the very values Place last worked out for the
  // Transform.
  if (hasPlaced_ && (local.x != placed_.x || local.y != placed_.y)) {
    const Vector2 reference = AnchorReference(ParentRect());
    return {local.x - reference.x, local.y - reference.y};
  }
  return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::Place(const Rect& parentRect) {
  Canvas* canvas = drivenBy_.get();
  if (canvas && canvas->isRootCanvas()) return;  // the canvas places itself on the screen
  Transform* t = transform();
  const Vector3 local = t->localPosition();
  const Vector2 reference = AnchorReference(parentRect);
  if (hasPlaced_ && (local.x != placed_.x || local.y != placed_.y)) {
    anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
  }
  const Vector3 wanted{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
  // Depth stays as it was, and an unchanged position is not written again.
  if (wanted.x != local.x || wanted.y != local.y) t->SetLocalPosition(wanted);
  placed_ = wanted;
  hasPlaced_ = true;
}

void RectTransform::LayoutSubtree(const Rect& parentRect) {
  Place(parentRect);
  Canvas* canvas = drivenBy_.get();
  // The size comes from the rectangle handed down; calling rect() here would climb through the
  // ancestors again at every level.
  const Vector2 size = canvas && canvas->isRootCanvas() ? drivenSize_ : SizeIn(parentRect);
  LayoutChildren(transform(), {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y});
}

void RectTransform::ForceLayout() { LayoutSubtree(ParentRect()); }

void RectTransform::Changed(bool sizeChanged) {
  if (sizeChanged) {
    ForceLayout();
  } else {
    // Children are laid out against this rectangle, which depends on size and pivot but not on
    // position, so a plain move leaves their local positions valid.
    Place(ParentRect());
  }
}

void RectTransform::SetAnchorMin(const Vector2& anchorMin) { SetAnchors(anchorMin, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& anchorMax) { SetAnchors(anchorMin_, anchorMax); }

void RectTransform::SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax) {
  anchoredPosition_ = anchoredPosition();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  Changed(true);
}

void RectTransform::SetPivot(const Vector2& pivot) {
  anchoredPosition_ = anchoredPosition();
  pivot_ = pivot;
  Changed(true);
}

void RectTransform::SetAnchoredPosition(const Vector2& anchoredPosition) {
  anchoredPosition_ = anchoredPosition;
  hasPlaced_ = false;  // the new value wins over any move made through the Transform
  Changed(false);
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
  anchoredPosition_ = anchoredPosition();
  sizeDelta_ = sizeDelta;
  Changed(true);
}

void RectTransform::SetOffsetMin(const Vector2& offsetMin) {
  const Vector2 offset = offsetMin - this->offsetMin();
  // Moves the lower-left edges and keeps the upper-right ones. With pivot 0.5, position 0 and
  // delta 100, raising offsetMin from -50 to -30 gives position 10 and delta 80, so offsetMax
  // stays 10 + 40 = 50.
  anchoredPosition_ = anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot_);
  sizeDelta_ -= offset;
  hasPlaced_ = false;
  Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& offsetMax) {
  const Vector2 offset = offsetMax - this->offsetMax();
  // The mirror case: weighting by the pivot keeps offsetMin where it was.
  anchoredPosition_ = anchoredPosition() + Vector2::Scale(offset, pivot_);
  sizeDelta_ += offset;
  hasPlaced_ = false;
  Changed(true);
}

void RectTransform::Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                        const Vector2& anchoredPosition, const Vector2& sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  hasPlaced_ = false;
  // One layout after all five values are in, instead of one for each setter.
  Changed(true);
}

void RectTransform::Stretch(float inset) {
  // An inset of 10 with pivot 0.5 gives a delta of -20 and position 10 - 10 = 0, leaving a margin
  // of 10 on each side.
  const Vector2 size{-2.0f * inset, -2.0f * inset};
  Set(Vector2::zero, Vector2::one, pivot_, Vector2{inset, inset} + Vector2::Scale(size, pivot_), size);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  const Transform* t = transform();
  // Corners go from lower left to upper left, upper right and lower right, as seen in local space.
  corners[0] = t->TransformPoint({r.x, r.y, 0.0f});
  corners[1] = t->TransformPoint({r.x, r.y + r.height, 0.0f});
  corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
  corners[3] = t->TransformPoint({r.x + r.width, r.y, 0.0f});
}

Rect RectTransform::screenRect() const {
  Vector3 corners[4];
  GetWorldCorners(corners);
  Vector2 low{corners[0].x, corners[0].y}, high = low;
  // For a rotated widget this is the upright box around it, larger than the widget itself.
  for (const Vector3& c : corners) {
    low = Vector2::Min(low, {c.x, c.y});
    high = Vector2::Max(high, {c.x, c.y});
  }
  return Rect::MinMax(low, high);
}

Vector2 RectTransform::screenCenter() const {
  const Vector3 c = transform()->TransformPoint({rect().center().x, rect().center().y, 0.0f});
  return {c.x, c.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPosition) const {
  // Tested in local space, so a rotated or scaled widget is hit by its true shape, not by its
  // screenRect box.
  const Vector3 local = transform()->InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
  return rect().Contains({local.x, local.y});
}

void RectTransform::Awake() { ++settingsVersion_; }

void RectTransform::VisitFields(FieldVisitor& v) {
  ++settingsVersion_;
  // Brought up to date first, so a visitor that only reads sees where the widget is now.
  anchoredPosition_ = anchoredPosition();
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
  hasPlaced_ = false;  // a written anchored position wins at the next layout
}

// A plain Transform between widgets has no rectangle: its children lay out in a zero one.
void RectTransform::LayoutChildren(Transform* parent, const Rect& parentRect) {
  for (Transform* child : parent->children()) {
    if (RectTransform* rect = child->gameObject()->GetComponent<RectTransform>()) {
      rect->LayoutSubtree(parentRect);
    } else {
      LayoutChildren(child, Rect{});
    }
  }
}

CW_REGISTER_COMPONENT(RectTransform);

}  // namespace cw
