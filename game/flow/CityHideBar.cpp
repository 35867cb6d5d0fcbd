#include "game/flow/CityHideBar.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace cw {

CW_REGISTER_COMPONENT(CityHideBar);

void CityHideBar::Start() {
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
}

void CityHideBar::OnEnable() {
  // A notice shown again before it hid counts its delay from the new showing.
  CancelInvoke(&CityHideBar::Hide);
  Invoke(&CityHideBar::Hide, kHideDelay);
}

void CityHideBar::Hide() { gameObject()->SetActive(false); }

}  // namespace cw
