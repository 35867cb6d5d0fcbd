#pragma once
// The home menu: play, settings (controls and graphics), share, rate, more games, privacy
// and exit. Offers the app-open ad on the first visit of a launch.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace cw {

class CityHomeBar final : public Component {
  CW_COMPONENT(CityHomeBar)

 public:
  // The indices the choice buttons pass.
  static constexpr int kSteering = 0, kArrows = 1, kTilt = 2;
  static constexpr int kLow = 0, kMedium = 3, kHigh = 5;

  Ptr<GameObject> City_Cover_Menu;
  Ptr<GameObject> City_Cover_Setting;
  Ptr<GameObject> City_Cover_Exit;
  Ptr<GameObject> City_Cover_Loading;
  Ptr<Button> City_Cover_Low;
  Ptr<Button> City_Cover_Medium;
  Ptr<Button> City_Cover_High;
  Ptr<Button> City_Cover_Steering;
  Ptr<Button> City_Cover_Arrow;
  Ptr<Button> City_Cover_Tilt;

  void City_Play_Cover();
  void Play_Cover_Two();
  void Play_Cover_Three();
  void City_Settings_Cover();
  void City_Exit_Cover();
  void City_Back_Cover();
  void City_Yeah_Cover();
  void City_Share_Cover();
  void City_Rate_Cover();
  void City_MoreGames_Cover();
  void City_PrivacyPolicy_Cover();
  void Cover_Controls(int ControlsIndex);
  void Cover_Graphics(int GraphicsIndex);

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void MarkControls(int index);
  void MarkGraphics(int index);
};

}  // namespace cw
