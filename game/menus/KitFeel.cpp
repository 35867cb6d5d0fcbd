/*
 * Turns presses, enabling and the stored balance into what a widget shows. For a button, the
 * pointer handlers only set flags and play the tap, while Update eases the scale and keeps the
 * chosen mark in step with the button. A fade restarts in OnEnable and moves in Update, on
 * unscaled time like the button's spring, so both run while the time scale is 0. The coin label is
 * filled by reading the stored balance every frame.
 */
#include "game/menus/KitFeel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/audio/AudioSource.h"
#include "game/flow/CitySoundBar.h"
#include "game/flow/GameKeys.h"

namespace cw {

CW_REGISTER_COMPONENT(ButtonFeel);
CW_REGISTER_COMPONENT(KitFade);
CW_REGISTER_COMPONENT(CoinCounter);

Selectable* ButtonFeel::selectable() const {
  if (!selectable_) selectable_ = GetComponent<Selectable>();
  return selectable_.get();
}

void ButtonFeel::Awake() {
  if (chosenMark) {
    const Selectable* s = selectable();
    chosenMark->SetActive(s && !s->interactable);
  }
}

void ButtonFeel::OnDisable() {
  held_ = false;
  scale_ = 1.0f;
  transform()->SetLocalScale(Vector3::one);
}

void ButtonFeel::Update() {
  const Selectable* s = selectable();
  // The mark must be the opposite of interactable, so equal values mean that it is out of date.
  if (chosenMark && s && chosenMark->activeSelf() == s->interactable) chosenMark->SetActive(!s->interactable);
  // Once the button leaves the Pressed state held_ is cleared, and only a new press can sink it
  // again.
  const bool pressed = held_ && s && s->currentSelectionState() == SelectionState::Pressed;
  if (!pressed) held_ = false;
  const float target = pressed ? pressedScale : 1.0f;
  if (scale_ == target) return;
  // The exponential keeps the spring's speed independent of the frame rate: a 1/60 s frame covers
  // 1 - e^(-28/60), about 37% of the gap.
  const float step = 1.0f - std::exp(-kSpringRate * Time::unscaledDeltaTime());
  scale_ += (target - scale_) * step;
  if (std::abs(target - scale_) < 0.002f) scale_ = target;
  transform()->SetLocalScale(Vector3(scale_, scale_, 1.0f));
}

void ButtonFeel::OnPointerDown(PointerEventData&) {
  const Selectable* s = selectable();
  held_ = armed_ = s && s->IsInteractable();
}

void ButtonFeel::OnPointerClick(PointerEventData&) {
  // Armed at the press: the click itself may have made the button the chosen one by now.
  if (!armed_) return;
  armed_ = false;
  const CitySoundBar* music = CitySoundBar::instance.get();
  if (tapClip && music && music->SoundPortion) music->SoundPortion->PlayOneShot(tapClip.get(), kTapVolume);
}

void ButtonFeel::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, tapClip);
  CW_FIELD(v, chosenMark);
  CW_FIELD(v, pressedScale);
}

void KitFade::OnEnable() {
  elapsed_ = 0.0f;
  if (group) group->alpha = fromAlpha;
}

void KitFade::Update() {
  if (!group || elapsed_ >= seconds) return;
  elapsed_ += Time::unscaledDeltaTime();
  const float t = seconds > 0.0f ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  // Smoothstep, slow at both ends: t = 0.25 gives about 0.16.
  const float eased = t * t * (3.0f - 2.0f * t);
  group->alpha = fromAlpha + (toAlpha - fromAlpha) * eased;
  if (t >= 1.0f && hideWhenDone) gameObject()->SetActive(false);
}

void KitFade::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, group);
  CW_FIELD(v, fromAlpha);
  CW_FIELD(v, toAlpha);
  CW_FIELD(v, seconds);
  CW_FIELD(v, hideWhenDone);
}

void CoinCounter::Start() { Update(); }

void CoinCounter::Update() {
  const int coins = PlayerPrefs::GetInt(keys::CityCoin_Cover);
  // shown_ starts at -1, so a balance of 0 is written too. Without a label shown_ stays as it is,
  // and the text follows once there is one.
  if (coins == shown_ || !label) return;
  label->text = std::to_string(coins);
  shown_ = coins;
}

void CoinCounter::VisitFields(FieldVisitor& v) { CW_FIELD(v, label); }

}  // namespace cw
