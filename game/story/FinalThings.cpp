/*
 * Ties a repeating sound to the enabled state of its object.
 */
#include "game/story/FinalThings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(FinalThings);

void FinalThings::OnEnable() {
  // The repeat first fires after 1 s, so this call supplies the play at 0 s.
  Sequence();
  InvokeRepeating(&FinalThings::Sequence, 1.0f, 1.0f);
}

void FinalThings::OnDisable() {
  // Without this, enabling again would add a second repeat to the first.
  CancelInvoke(&FinalThings::Sequence);
  if (GettingStarted) GettingStarted->Stop();
}

void FinalThings::Sequence() {
  if (GettingStarted) GettingStarted->Play();
}

void FinalThings::VisitFields(FieldVisitor& v) { CW_FIELD(v, GettingStarted); }

}  // namespace cw
