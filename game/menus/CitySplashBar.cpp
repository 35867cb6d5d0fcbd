/*
 * Holds the splash until Press_Tap sets a flag, after which Update fills the bar frame by frame
 * and loads the home scene when it is full.
 */
#include "game/menus/CitySplashBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/TimeAndSound.h"
#include "game/menus/MenuSteps.h"

namespace cw {

CW_REGISTER_COMPONENT(CitySplashBar);

void CitySplashBar::Start() {
  flow::ResumeTimeAndSound();
  // A new launch: the home menu may offer its app-open ad again.
  PlayerPrefs::SetInt(keys::TheLoadedApp, 0);
}

void CitySplashBar::Press_Tap() {
  if (TapObject) TapObject->SetActive(false);
  if (LoadingObject) LoadingObject->SetActive(true);
  ContinueLoading = true;
}

void CitySplashBar::Update() {
  if (!ContinueLoading || !LoadingSquares) return;
  // With a duration of 4 seconds, a frame of 0.02 seconds adds 0.005. A duration of zero or less
  // adds a whole bar at once, which also avoids dividing by zero.
  const float step = LoadingSquareTimes > 0.0f ? Time::deltaTime() / LoadingSquareTimes : 1.0f;
  LoadingSquares->SetFillAmount(LoadingSquares->fillAmount() + step);
  if (LoadingSquares->fillAmount() >= 1.0f) {
    // Cleared so that a further Update does not ask for the scene again.
    ContinueLoading = false;
    SceneManager::LoadScene(flow::kHomeScene);
  }
}

void CitySplashBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, LoadingObject);
  CW_FIELD(v, TapObject);
  CW_FIELD(v, ContinueLoading);
  CW_FIELD(v, LoadingSquares);
  CW_FIELD(v, LoadingSquareTimes);
}

}  // namespace cw
