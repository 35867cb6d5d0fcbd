#pragma once
// The opening phone call: the terminal calls after 2 s, the player answers 10 s later, and 6 s
// after that the cut-scene closes and the walking player takes over. 18 s in all.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AudioSource;

class CutScene_SpaceOne final : public Component {
  CW_COMPONENT(CutScene_SpaceOne)

 public:
  Ptr<AudioSource> TerminalCall;
  Ptr<AudioSource> PlayerResponse;
  Ptr<GameObject> Cutsceneelement;
  Ptr<GameObject> AfterPoint;

  void TerminalCallMessage();
  void PlayerResponseMessage();
  void SeasonClose();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
