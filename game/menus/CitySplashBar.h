#pragma once
// The splash screen: waits for a tap, fills the loading bar, then opens the home menu.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace cw {

class CitySplashBar final : public Component {
  CW_COMPONENT(CitySplashBar)

 public:
  Ptr<GameObject> LoadingObject;
  Ptr<GameObject> TapObject;
  bool ContinueLoading = false;
  Ptr<Image> LoadingSquares;
  float LoadingSquareTimes = 4.0f;

  void Press_Tap();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
