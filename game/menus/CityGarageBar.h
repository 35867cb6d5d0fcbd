#pragma once
// The garage: steps through the roster of three coaches, buys the two paid ones with coins,
// earns coins through a rewarded ad, and chooses the shown coach.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GarageChoice.h"

namespace cw {

class CityGarageBar final : public Component {
  CW_COMPONENT(CityGarageBar)

 public:
  static constexpr int kCoachCount = flow::kCoachCount;
  // Coins a coach costs (coach 0 is free and always owned).
  static constexpr std::array<int, kCoachCount> kPrices = {0, 3500, 7000};

  int BarProfile = 0;
  Ptr<GameObject> City_Garage_Cover;
  Ptr<GameObject> City_Load_Cover;
  Ptr<GameObject> City_Next_Cover;
  Ptr<GameObject> City_Prev_Cover;
  Ptr<GameObject> City_Buy_Cover;
  Ptr<GameObject> City_Drive_Cover;
  Ptr<Text> City_Price;
  Ptr<Text> City_Reward_Cover;
  std::vector<std::string> City_Prices_List_Cover;
  std::vector<Ptr<GameObject>> City_Models_Cover;
  Ptr<Image> Cover_Specify_One;
  Ptr<Image> Cover_Specify_Two;
  Ptr<Image> Cover_Specify_Three;
  std::vector<float> Cover_Values_One;
  std::vector<float> Cover_Values_Two;
  std::vector<float> Cover_Values_Three;
  Ptr<GameObject> LowInventory;

  // Whether coach `index` belongs to the player.
  static bool IsOwned(int index);

  void City_Next_Press();
  void City_Prev_Press();
  void City_Purchase_Cover();
  void GetCoins();
  void City_Select_Cover();
  void City_Select_One();
  void City_Select_Two();
  void City_Back_Cover();
  void City_Back_One();
  void City_Back_Two();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Step(int by);
  void FillStatBars();
  bool TryBuy(int index);

  int shownCoins_ = -1;
};

}  // namespace cw
