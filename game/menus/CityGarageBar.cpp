/*
 * Step is the centre of the garage: it moves BarProfile and brings the model, price label, stat
 * bars and buttons into line with it. Start uses it to reach the stored coach, and the Next and
 * Prev handlers move it by one. Purchases go through TryBuy to the shared garage rules, while
 * Update picks up balance changes from the store. Leaving, by selecting or going back, runs as a
 * chain of delayed calls: cover, interstitial, scene load.
 */
#include "game/menus/CityGarageBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/TimeAndSound.h"
#include "game/menus/MenuSteps.h"

namespace cw {

CW_REGISTER_COMPONENT(CityGarageBar);

namespace {

void SetShown(const Ptr<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// An index outside the list gives 0, an empty bar, so stat lists may be shorter than the roster.
float ValueAt(const std::vector<float>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0.0f;
}

}  // namespace

bool CityGarageBar::IsOwned(int index) { return flow::IsCoachOwned(index); }

void CityGarageBar::Start() {
  flow::ResumeTimeAndSound();
  menus::HideSmallBanner();
  // The roster opens on the coach chosen last time, when that one is still owned.
  const int chosen = PlayerPrefs::GetInt(keys::CityCoach_Profile);
  // Equal indexes must not reach Step: it would show the model and then hide the same one. From 0
  // with coach 2 stored, it steps by 2.
  if (chosen != BarProfile && chosen > 0 && chosen < kCoachCount && IsOwned(chosen)) {
    Step(chosen - BarProfile);
    return;
  }
  FillStatBars();
}

void CityGarageBar::Update() {
  const int coins = PlayerPrefs::GetInt(keys::CityCoin_Cover);
  // shownCoins_ starts at -1, so even a balance of 0 is written once; after that the text is
  // rebuilt only when the balance changes.
  if (coins != shownCoins_ && City_Reward_Cover) {
    City_Reward_Cover->text = std::to_string(coins);
    shownCoins_ = coins;
  }
}

void CityGarageBar::City_Next_Press() { Step(+1); }

void CityGarageBar::City_Prev_Press() { Step(-1); }

void CityGarageBar::Step(int by) {
  // Kept so the model being left can be hidden after the new one is shown. Each list has its own
  // bounds check, because its length is independent of the roster's.
  const int previous = BarProfile;
  BarProfile += by;
  const auto models = static_cast<int>(City_Models_Cover.size());
  if (BarProfile >= 0 && BarProfile < models && City_Models_Cover[static_cast<size_t>(BarProfile)]) {
    City_Models_Cover[static_cast<size_t>(BarProfile)]->SetActive(true);
  }
  if (previous >= 0 && previous < models && City_Models_Cover[static_cast<size_t>(previous)]) {
    City_Models_Cover[static_cast<size_t>(previous)]->SetActive(false);
  }
  if (City_Price && BarProfile >= 0 && BarProfile < static_cast<int>(City_Prices_List_Cover.size())) {
    City_Price->text = City_Prices_List_Cover[static_cast<size_t>(BarProfile)];
  }
  FillStatBars();
  // The hidden Next at the last coach and Prev at the first keep the index in the roster.
  if (BarProfile < 0 || BarProfile >= kCoachCount) return;
  const bool owned = IsOwned(BarProfile);
  // With three coaches, Next shows for 0 and 1, and Prev for 1 and 2.
  SetShown(City_Next_Cover, BarProfile < kCoachCount - 1);
  SetShown(City_Prev_Cover, BarProfile > 0);
  SetShown(City_Buy_Cover, !owned);
  SetShown(City_Drive_Cover, owned);
}

void CityGarageBar::FillStatBars() {
  if (Cover_Specify_One) Cover_Specify_One->SetFillAmount(ValueAt(Cover_Values_One, BarProfile));
  if (Cover_Specify_Two) Cover_Specify_Two->SetFillAmount(ValueAt(Cover_Values_Two, BarProfile));
  if (Cover_Specify_Three) Cover_Specify_Three->SetFillAmount(ValueAt(Cover_Values_Three, BarProfile));
}

bool CityGarageBar::TryBuy(int index) {
  // Checked here as well as in BuyCoach, because kPrices is indexed before that call is made.
  if (index <= 0 || index >= kCoachCount) return false;
  return flow::BuyCoach(index, kPrices[static_cast<size_t>(index)]);
}

void CityGarageBar::City_Purchase_Cover() {
  // Only the buttons need switching on success, as Update notices the lower balance. The else
  // branch answers every refusal from TryBuy, including a commit the store did not accept.
  if (TryBuy(BarProfile)) {
    SetShown(City_Buy_Cover, false);
    SetShown(City_Drive_Cover, true);
  } else {
    SetShown(LowInventory, true);
  }
}

void CityGarageBar::GetCoins() {
  // The ad manager pays the garage's reward when the ad is watched in this scene.
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowRewardedAd();
}

void CityGarageBar::City_Select_Cover() {
  // Ownership is not tested at this point: the Drive button is shown for owned coaches, and
  // ApplyGarageChoice falls back to coach 0 for any other stored value.
  PlayerPrefs::SetInt(keys::CityCoach_Profile, BarProfile);
  menus::ShowCover(City_Load_Cover, City_Garage_Cover);
  // The cover stays up for 2 seconds before the interstitial is requested, and the levels scene
  // loads 1 second after that request.
  Invoke(&CityGarageBar::City_Select_One, 2.0f);
}

void CityGarageBar::City_Select_One() {
  menus::ShowInterstitial();
  Invoke(&CityGarageBar::City_Select_Two, 1.0f);
}

void CityGarageBar::City_Select_Two() { SceneManager::LoadScene(flow::kLevelsScene); }

// Same timing as selecting, but BarProfile is not stored, so browsing and going back keeps the
// earlier choice.
void CityGarageBar::City_Back_Cover() {
  menus::ShowCover(City_Load_Cover, City_Garage_Cover);
  Invoke(&CityGarageBar::City_Back_One, 2.0f);
}

void CityGarageBar::City_Back_One() {
  menus::ShowInterstitial();
  Invoke(&CityGarageBar::City_Back_Two, 1.0f);
}

void CityGarageBar::City_Back_Two() { SceneManager::LoadScene(flow::kModeScene); }

void CityGarageBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, BarProfile);
  CW_FIELD(v, City_Garage_Cover);
  CW_FIELD(v, City_Load_Cover);
  CW_FIELD(v, City_Next_Cover);
  CW_FIELD(v, City_Prev_Cover);
  CW_FIELD(v, City_Buy_Cover);
  CW_FIELD(v, City_Drive_Cover);
  CW_FIELD(v, City_Price);
  CW_FIELD(v, City_Reward_Cover);
  CW_FIELD(v, City_Prices_List_Cover);
  CW_FIELD(v, City_Models_Cover);
  CW_FIELD(v, Cover_Specify_One);
  CW_FIELD(v, Cover_Specify_Two);
  CW_FIELD(v, Cover_Specify_Three);
  CW_FIELD(v, Cover_Values_One);
  CW_FIELD(v, Cover_Values_Two);
  CW_FIELD(v, Cover_Values_Three);
  CW_FIELD(v, LowInventory);
}

}  // namespace cw
