#pragma once
// The customization screen: one category button per manager kind (interactable only when the
// player vehicle's customizer has that manager), one panel per category, the way out, and
// the view: the scene's showroom camera turning on its own or set to a turn and tilt.

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_CarControllerV4;
class DVS_Customizer;
class DVS_ShowroomCamera;

class DVS_UI_Canvas_Customizer final : public DVS_Core {
  CW_COMPONENT(DVS_UI_Canvas_Customizer)

 public:
  // Category panels.
  Ptr<GameObject> colorClass;
  Ptr<GameObject> wheelClass;
  Ptr<GameObject> modificationClass;
  Ptr<GameObject> upgradesClass;
  Ptr<GameObject> spoilerClass;
  Ptr<GameObject> sirenClass;
  Ptr<GameObject> decalsClass;
  Ptr<GameObject> neonsClass;
  // Category buttons.
  Ptr<Button> bodyPaintButton;
  Ptr<Button> rimButton;
  Ptr<Button> customizationButton;
  Ptr<Button> upgradeButton;
  Ptr<Button> spoilersButton;
  Ptr<Button> sirensButton;
  Ptr<Button> decalsButton;
  Ptr<Button> neonsButton;

  static constexpr Color kHighlight{0.0f, 1.0f, 0.0f, 1.0f};

  void ChooseClass(GameObject* activeClass);
  // A category button's click: category i (in the order of the panels above) shown, its
  // button highlighted.
  void ShowCategory(int category);
  void HighlightButton(Button* button);
  void CloseCustomization();
  // The scene's first showroom camera turns on its own, or stops; is set to a turn round the
  // vehicle (degrees of yaw) or a tilt over it (degrees of pitch, held to its limits).
  void SetOrbiting(bool state);
  void SetOrbitX(float value);
  void SetOrbitY(float value);

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Color normalColor = Color::white;
  Ptr<DVS_CarControllerV4> watchedVehicle;
  Ptr<DVS_Customizer> watchedCustomizer;
  DVS_ShowroomCamera* Showroom();  // looked up again once gone
  Ptr<DVS_ShowroomCamera> showroomCamera;
};

}  // namespace cw
