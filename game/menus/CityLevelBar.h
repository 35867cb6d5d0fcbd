#pragma once
// The level select of all three modes: opens the entries the mode's counter allows, stores
// the chosen one and loads the mode's gameplay scene.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class CityLevelBar final : public Component {
  CW_COMPONENT(CityLevelBar)

 public:
  Ptr<GameObject> City_Mission_Cover;
  Ptr<GameObject> City_Load_Cover;
  // Set at start from the stored mode; a mode that is none of the three keeps these.
  std::string City_Mission_Name_Cover;
  std::string City_Mission_Unlock_Cover;
  std::string City_Mission_Next_Scene;
  // One lock overlay per level button, in button order.
  std::vector<Ptr<GameObject>> City_Locks_Cover;

  void City_Level_Inside(int Index);
  void City_Level_One();
  void City_Level_Two();
  void City_Back_Inside();
  void City_Back_One();
  void City_Back_Two();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
