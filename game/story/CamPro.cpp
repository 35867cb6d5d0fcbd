/*
 * Plays the show as a chain of timed calls: Start shows view 0, and each step swaps one view for
 * the next and books its successor. Closure ends the chain by calling the story manager, then
 * swaps Theone for Theother.
 */
#include "game/story/CamPro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(CamPro);

namespace {
// A short list is tolerated: with two views, from = 1 hides the second and shows nothing, while
// the timing runs on.
void Swap(const std::vector<Ptr<GameObject>>& views, size_t from) {
  if (from < views.size()) story::Hide(views[from]);
  if (from + 1 < views.size()) story::Show(views[from + 1]);
}
}  // namespace

void CamPro::Start() {
  story::ResumeTimeAndSound();
  if (CrowdSound) CrowdSound->Play();
  if (!ProSides.empty()) story::Show(ProSides[0]);
  Invoke(&CamPro::ProSide_first, kViewSeconds);
}

void CamPro::ProSide_first() {
  Swap(ProSides, 0);
  Invoke(&CamPro::ProSide_second, kViewSeconds);
}

void CamPro::ProSide_second() {
  Swap(ProSides, 1);
  Invoke(&CamPro::ProSide_third, kViewSeconds);
}

void CamPro::ProSide_third() {
  Swap(ProSides, 2);
  Invoke(&CamPro::Closure, kViewSeconds);
}

void CamPro::Closure() {
  if (City_Season_Dealers::instance) City_Season_Dealers::instance->AfterCameraShow();
  story::Show(Theother);
  story::Hide(Theone);
}

void CamPro::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, CrowdSound);
  CW_FIELD(v, ProSides);
  CW_FIELD(v, Theone);
  CW_FIELD(v, Theother);
}

}  // namespace cw
