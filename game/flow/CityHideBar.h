#pragma once
// Makes a transient notice hide itself a moment after each time it is shown.

#include "engine/core/Component.h"

namespace cw {

class CityHideBar final : public Component {
  CW_COMPONENT(CityHideBar)

 public:
  static constexpr float kHideDelay = 1.2f;

  void Start() override;
  void OnEnable() override;

 private:
  void Hide();
};

}  // namespace cw
