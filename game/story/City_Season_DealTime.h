#pragma once
// The level clock of a timed level: counts a random 120 to 150 s down on scaled time, shows
// what is left as "MM:SS:hh", turns blue in the last 10 s, and fails the level once when it
// runs out. Triggers stop it (the role and marker triggers hide it, the station keeps it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace cw {

class Text;

class City_Season_DealTime final : public Component {
  CW_COMPONENT(City_Season_DealTime)

 public:
  static inline Ptr<City_Season_DealTime> instance;

  static constexpr float kShortestTime = 120.0f;  // seconds
  static constexpr float kLongestTime = 150.0f;
  static constexpr float kWarningTime = 10.0f;  // the text turns blue at or below this
  static inline const Color kWarningColor{0.0f, 0.0f, 1.0f, 1.0f};

  // ---- settings ----
  Ptr<GameObject> TimeBoxOne;    // the clock's box on screen
  Ptr<Text> City_TimeContainer;  // the clock's text

  // ---- state ----
  bool Season_Time_Count = true;    // counting
  bool Current_Time_Mover = false;  // has failed the level already
  float OfferTimeRate = 0.0f;       // seconds left

  // Stops counting and hides the clock's box.
  void StopClock();
  // "{minutes:00}:{seconds:00}:{hundredths:00}", each truncated toward zero.
  static std::string FormatTime(float t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
