#pragma once
// MinimapMarker: marks an object on the minimap by an icon object (a flat shape on the
// "Minimap" layer, which only the minimap's camera draws). The icon shows while the marker
// is enabled and hides while it is disabled; HideItem hides it for good, until ShowItem.
// A marker without an icon says so ("There is no item to disable.") and goes on.

#include <string_view>

#include "engine/core/Component.h"

namespace cw {

class GameObject;

// The layer of the minimap's icons: drawn by the minimap camera and by no other.
inline constexpr int kMinimapLayer = 30;
inline constexpr std::string_view kMinimapLayerName = "Minimap";

class MinimapMarker final : public Component {
  CW_COMPONENT(MinimapMarker)

 public:
  // ---- settings ----
  Ptr<GameObject> icon;

  void HideItem();
  void ShowItem();
  bool isIconHidden() const { return iconHidden; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Refresh();
  bool iconHidden = false;  // by HideItem
};

}  // namespace cw
