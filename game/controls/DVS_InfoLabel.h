#pragma once
// A short message on the driving screen: ShowInfo puts it up for 1.5 s (a new message starts
// the time again). The label is the text on the same object; reach it as
// DVS_InfoLabel::Instance().

#include <string_view>

#include "engine/ui/Text.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_InfoLabel final : public DVS_Singleton<DVS_InfoLabel> {
  CW_COMPONENT(DVS_InfoLabel)

 public:
  static constexpr float kShowSeconds = 1.5f;

  void ShowInfo(std::string_view message);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Clear();

  Ptr<Text> label;
  float timer = kShowSeconds;  // seconds since the message went up (scaled time)
};

}  // namespace cw
