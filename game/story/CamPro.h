#pragma once
// The opening camera show: the crowd cheers while four views follow one another every 3.5 s,
// then the walking player takes over. 14 s in all; the last view and the crowd stay.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AudioSource;

class CamPro final : public Component {
  CW_COMPONENT(CamPro)

 public:
  Ptr<AudioSource> CrowdSound;
  std::vector<Ptr<GameObject>> ProSides;
  Ptr<GameObject> Theone;
  Ptr<GameObject> Theother;

  static constexpr float kViewSeconds = 3.5f;

  void ProSide_first();
  void ProSide_second();
  void ProSide_third();
  void Closure();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
