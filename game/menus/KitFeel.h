#pragma once
// The menu kit's behaviour: what makes its widgets answer a player. A button sinks while it is
// held and springs back, clicks with the tap sound and, for a choice of a group, shows its
// chosen mark while it is the chosen one (the one that cannot be pressed); a cover fades in or
// out; a coin balance follows the stored coins.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace cw {

class Selectable;

class ButtonFeel final : public Component, public IPointerDownHandler, public IPointerClickHandler {
  CW_COMPONENT(ButtonFeel)

 public:
  static constexpr float kPressedScale = 0.92f;
  static constexpr float kSpringRate = 28.0f;  // 1/s: how fast the scale follows the press
  static constexpr float kTapVolume = 1.6f;    // of the menu music's volume

  // Played once per click as an extra voice of the menu music's source, so the tap needs no
  // source of its own and is not cut when the click loads another scene.
  Ptr<AudioClip> tapClip;
  Ptr<GameObject> chosenMark;   // shown while the button is not interactable; may be empty
  float pressedScale = kPressedScale;

  // The button's scale now (1 at rest).
  float scale() const { return scale_; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Selectable* selectable() const;
  float scale_ = 1.0f;
  bool held_ = false;
  bool armed_ = false;
  mutable Ptr<Selectable> selectable_;
};

// Fades its canvas group from `fromAlpha` to `toAlpha` over `seconds` of unscaled time each
// time its object is shown; with hideWhenDone the object hides itself at the end.
class KitFade final : public Component {
  CW_COMPONENT(KitFade)

 public:
  Ptr<CanvasGroup> group;
  float fromAlpha = 0.0f;
  float toAlpha = 1.0f;
  float seconds = 0.25f;
  bool hideWhenDone = false;

  void OnEnable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float elapsed_ = 0.0f;
};

// Shows the stored coin balance ("CityCoin_Cover") in its label, updated when it changes.
class CoinCounter final : public Component {
  CW_COMPONENT(CoinCounter)

 public:
  Ptr<Text> label;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  int shown_ = -1;
};

}  // namespace cw
