#pragma once
// The mode menu: story, time challenge or parking challenge; the story goes straight to the
// level select, the challenges through the garage.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class CityModeBar final : public Component {
  CW_COMPONENT(CityModeBar)

 public:
  Ptr<GameObject> City_Mode_Cover;
  Ptr<GameObject> City_Load_Cover;

  void City_Mode_Point(int PointIndex);
  void City_Mode_Two();
  void City_Mode_Three();
  void City_Back_Point();
  void City_Back_Two();
  void City_Back_Three();
  void DavurozUriz_Ad();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
