/*
 * Keeps the enabled canvases in one static list and fits each widget tree to the screen. A layout
 * request on any canvas climbs to the outermost one, which sizes its own rectangle, notes the
 * version counters it worked from and then places everything below. LateUpdate compares those
 * notes with the current counters, so an unchanged tree is not laid out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace cw {
namespace {
// Holds raw pointers, so a canvas must leave the list before its memory goes: OnDisable and the
// destructor both unlist it.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
void Unlist(Canvas* canvas) { std::erase(Enabled(), canvas); }
}  // namespace

// Copies the settings only. The cached components and layout notes start fresh, since the copy
// must find its own rectangle and scaler and not those of the source.
Canvas::Canvas(const Canvas& other)
    : Component(other), renderMode(other.renderMode), sortingOrder(other.sortingOrder) {}

Canvas::~Canvas() { Unlist(this); }

Canvas* Canvas::Create(std::string_view name, int sortingOrder, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>();
  Canvas* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  object->AddComponent<CanvasScaler>();
  canvas->ForceUpdateLayout();
  return canvas;
}

RectTransform* Canvas::rectTransform() const {
  if (!rect_) rect_ = GetComponent<RectTransform>();
  return rect_.get();
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = scaler_.get();
  if (!scaler || !scaler->isActiveAndEnabled()) return 1.0f;
  return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (Canvas* above = t->gameObject()->GetComponent<Canvas>()) root = above;
  }
  return root;
}

// The size is in reference units, the position and scale in pixels. With the default scaler, a
// 1280 x 720 screen gives scale 720 / 1080 = 0.667, size 1920 x 1080 and position (640, 360).
void Canvas::RefitToScreen() {
  RectTransform* rect = rectTransform();
  if (!rect || !isRootCanvas()) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float scale = scaleFactor();
  rect->drivenBy_ = this;
  rect->drivenSize_ = {width / scale, height / scale};
  rect->pivot_ = {0.5f, 0.5f};
  Transform* t = transform();
  const Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
  const Vector3 scaling{scale, scale, 1.0f};
  // LayoutStale() comes through here on frames where nothing changed, so the setters are called
  // only for a real difference.
  if (t->localPosition() != position) t->SetLocalPosition(position);
  if (t->localScale() != scaling) t->SetLocalScale(scaling);
}

void Canvas::ForceUpdateLayout() {
  Canvas* root = rootCanvas();
  root->RefitToScreen();
  // Noted before the subtree is placed: a counter that moves during the placement leaves the
  // layout stale, and the next LateUpdate repeats it.
  root->laidOutForScreen_ = Screen::version();
  root->laidOutForHierarchy_ = Transform::hierarchyVersion();
  root->laidOutForSettings_ = RectTransform::settingsVersion();
  if (RectTransform* rect = root->rectTransform()) {
    root->laidOutSize_ = rect->drivenSize_;
    rect->LayoutSubtree(Rect{});
  }
}

void Canvas::UpdateLayoutIfScreenChanged() {
  if (isRootCanvas() && laidOutForScreen_ != Screen::version()) ForceUpdateLayout();
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* canvas : Enabled()) {
    if (canvas->isRootCanvas()) canvas->ForceUpdateLayout();
  }
}

// The span views the static list itself, so it holds only until a canvas is enabled or disabled.
std::span<Canvas* const> Canvas::SortedCanvases() {
  std::vector<Canvas*>& canvases = Enabled();
  // Insertion sort: stable, in place, and the list is nearly always sorted already.
  for (size_t i = 1; i < canvases.size(); ++i) {
    Canvas* moving = canvases[i];
    size_t j = i;
    // Strictly greater, so equal orders keep their enabling order. For orders 0, 5, 2 the 2 passes
    // the 5 and stops at the 0.
    while (j > 0 && canvases[j - 1]->sortingOrder > moving->sortingOrder) {
      canvases[j] = canvases[j - 1];
      --j;
    }
    canvases[j] = moving;
  }
  return canvases;
}

void Canvas::Awake() {
  if (!scaler_) scaler_ = GetComponent<CanvasScaler>();
}

void Canvas::OnEnable() {
  // The search keeps a canvas from being listed, and so drawn, twice.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
  ForceUpdateLayout();
}

void Canvas::OnDisable() { Unlist(this); }

bool Canvas::LayoutStale() {
  if (laidOutForScreen_ != Screen::version() || laidOutForHierarchy_ != Transform::hierarchyVersion() ||
      laidOutForSettings_ != RectTransform::settingsVersion()) {
    return true;
  }
  // Runs after the cheap counter checks and overwrites drivenSize_, which is why the size of the
  // last layout is kept apart in laidOutSize_. A scale going from 1 to 2 on a 1920 x 1080 screen
  // shrinks the size to 960 x 540 and makes the layout stale.
  RefitToScreen();  // the scaler's settings may have changed the canvas's size
  const RectTransform* rect = rectTransform();
  return rect && rect->drivenSize_ != laidOutSize_;
}

void Canvas::LateUpdate() {
  if (isRootCanvas() && LayoutStale()) ForceUpdateLayout();
}

void Canvas::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, renderMode);
  CW_FIELD(v, sortingOrder);
}

CW_REGISTER_COMPONENT(Canvas);

}  // namespace cw
