/*
 * Visibility follows from the timer alone: ShowInfo and Clear just set the text and timer, and the
 * next Update enables or disables the label to match.
 */
#include "game/controls/DVS_InfoLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_InfoLabel);

void DVS_InfoLabel::Awake() {
  Announce(this);
  label = gameObject()->GetComponent<Text>();
  if (label) label->SetEnabled(false);
}

void DVS_InfoLabel::ShowInfo(std::string_view message) {
  timer = 0.0f;
  if (label) label->text.assign(message.data(), message.size());
}

void DVS_InfoLabel::Update() {
  if (label) {
    const bool shown = timer < kShowSeconds;
    if (label->enabled() != shown) label->SetEnabled(shown);
  }
  // Added after the test, so a new message gets one Update as shown even if that frame lasts over
  // 1.5 s.
  timer += Time::deltaTime();
}

void DVS_InfoLabel::Clear() {
  if (label) label->text.clear();
  // The limit itself counts as expired, as 1.5 < 1.5 is false.
  timer = kShowSeconds;
}

void DVS_InfoLabel::OnEnable() { Clear(); }
void DVS_InfoLabel::OnDisable() { Clear(); }

void DVS_InfoLabel::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, label);
  CW_FIELD(v, timer);
}

}  // namespace cw
