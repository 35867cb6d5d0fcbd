/*
 * Feeds one camera picture to two framed overlays and hangs icons above objects in the world.
 * BuildMinimap makes the camera first, because the overlays need its texture, and then lists both
 * overlays in the camera's views. AddMinimapMarker needs nothing from that result: its icons are
 * tied to the map only by the layer they are put on.
 */
#include "content/scenes/Minimap.h"

#include <string>

#include "content/city/CityMesh.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RawImage.h"
#include "engine/services/MinimapCamera.h"
#include "engine/services/MinimapMarker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

namespace colours = menus::colours;

// Reference units (1920 x 1080), from the right edge: between the HUD's gauges above and the
// pedals below.
constexpr Vector2 kCorner{1.0f, 0.0f};
// With its frame the map is 246 across, so its right edge lies at -150 + 123 = -27. The route map,
// 326 across at -190, ends at -27 too; a new size needs a new centre to keep that margin.
constexpr Vector2 kCornerMapCentre{-150.0f, 640.0f};
constexpr float kCornerMapSize = 230.0f;
constexpr Vector2 kRouteMapCentre{-190.0f, 660.0f};
constexpr float kRouteMapSize = 310.0f;
constexpr float kFrame = 8.0f;
constexpr int kMinimapSortingOrder = 48;  // under the driving HUD's 50, over the on-foot screen
constexpr float kIconAbove = 60.0f;       // m over the marked object: above the roofs, under the camera

// A map: the camera's picture in a frame, the player's arrow in its middle (the map turns
// with the player, so the arrow always points up), an optional caption strip.
GameObject* Overlay(std::string_view name, RectTransform* root, Vector2 centre, float size, RenderTexture* picture,
                    std::string_view caption) {
  // The frame is the map's size plus a border on both sides, so the `size` passed in is that of
  // the picture alone.
  RectTransform* frame = menus::AnchoredArea(name, root, kCorner, centre, {size + 2 * kFrame, size + 2 * kFrame});
  Image* back = frame->gameObject()->AddComponent<Image>();
  back->color = colours::kPanelDeep;
  back->raycastTarget = false;
  RectTransform* mapArea = menus::Area("Map", frame, {0.0f, 0.0f}, {size, size});
  RawImage* map = mapArea->gameObject()->AddComponent<RawImage>();
  map->texture = picture;
  map->raycastTarget = false;
  // Added after the picture as a child of the same area, so it draws over it.
  Image* arrow = menus::Box("PlayerArrow", mapArea, {0.0f, 0.0f}, {26.0f, 34.0f}, colours::kButton);
  arrow->sprite = menus::sprites::kPill;
  arrow->raycastTarget = false;
  menus::Box("PlayerArrowTip", mapArea, {0.0f, 20.0f}, {10.0f, 14.0f}, colours::kText)->raycastTarget = false;
  if (!caption.empty()) {
    // The strip's lower edge rests on the frame: for the route map its centre is 155 + 8 + 22 =
    // 185 up, and half its height of 44 brings it back to 163, the frame's top.
    Image* strip = menus::Box("Caption", frame, {0.0f, size * 0.5f + kFrame + 22.0f}, {size + 2 * kFrame, 44.0f},
                              colours::kPanelDeep);
    strip->raycastTarget = false;
    Text* text = menus::Label("CaptionText", strip->rectTransform(), caption, menus::type::kSmall, {0.0f, 0.0f},
                              {size, 44.0f}, TextAnchor::MiddleCenter, FontStyle::Bold);
    text->color = colours::kAccent;
    text->raycastTarget = false;
  }
  frame->gameObject()->SetActive(false);
  return frame->gameObject();
}

}  // namespace

Minimap BuildMinimap() {
  menus::RegisterKitArt();
  Minimap minimap;
  GameObject* rig = GameObject::Create("MinimapCamera");
  rig->AddComponent<Camera>();
  minimap.camera = rig->AddComponent<MinimapCamera>();
  Canvas* canvas = Canvas::Create("MinimapCanvas", kMinimapSortingOrder);
  // Both overlays show this same texture; they differ only in place, size and caption.
  RenderTexture* picture = minimap.camera->Picture();
  minimap.overlays[0] = Overlay("TotalMaps[0]", canvas->rectTransform(), kCornerMapCentre, kCornerMapSize, picture, "");
  minimap.overlays[1] =
      Overlay("TotalMaps[1]", canvas->rectTransform(), kRouteMapCentre, kRouteMapSize, picture, "ROUTE");
  for (GameObject* overlay : minimap.overlays) minimap.camera->views.push_back(overlay);
  return minimap;
}

MinimapMarker* AddMinimapMarker(GameObject& object, const Color& colour, float size) {
  // A child of the marked object, so it moves along with it and needs no update of its own.
  GameObject* icon = GameObject::Create("MinimapIcon", object.transform());
  icon->SetLayer(kMinimapLayer);
  icon->transform()->SetLocalPosition({0.0f, kIconAbove, 0.0f});
  Mesh* mesh = icon->AddComponent<MeshFilter>()->mesh();
  // A square turned by 45 degrees is as wide as its diagonal, so the side is the size divided by
  // the square root of two: 9 gives a side of about 6.36 and a diamond 9 across.
  city::AddTurnedBox(*mesh, Vector3::zero, {size * 0.7071f, 0.2f, size * 0.7071f}, 45.0f, colour);
  // The box was just added to the mesh, so the bounds must be worked out again to enclose it.
  mesh->RecalculateBounds();
  icon->AddComponent<MeshRenderer>()->castShadows = false;
  // The marker goes on the object and not on the icon, so it stays active while the icon is
  // hidden.
  auto* marker = object.AddComponent<MinimapMarker>();
  marker->icon = icon;
  return marker;
}

}  // namespace cw::content
