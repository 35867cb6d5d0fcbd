/*
 * Sets up the opening scene: the menu music, the ad manager and a splash screen with a tap prompt
 * and a loading bar in the same place. The screen's two halves are handed to one CitySplashBar,
 * and a tap anywhere on the button calls its Press_Tap. The builder only creates objects and fills
 * in fields; the components wake after the whole scene exists, so they find their references set.
 */
#include "content/ads/AdUnits.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/SceneBuilders.h"
#include "content/sounds/MenuMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/CitySoundBar.h"
#include "game/menus/CitySplashBar.h"
#include "game/menus/KitArt.h"
#include "game/menus/KitFeel.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {

namespace {

// The game's name over the evening street, a full-screen tap prompt and, once tapped, the
// loading bar filling under it.
void BuildSplashScreen() {
  using namespace menus;
  BuildMenuBackdrop(BackdropView::Splash);
  Canvas* canvas = MenuCanvas("SplashCanvas", true);
  RectTransform* root = Root(canvas);
  Icon("Logo", root, icons::kCoach, {0.0f, 330.0f}, 200.0f);
  Title("Title", root, "COBBLEWAY", type::kDisplay, {0.0f, 150.0f}, {1400.0f, 200.0f}, colours::kAccent);
  Label("Subtitle", root, "CITY COACH DRIVER", type::kHeading, {0.0f, 20.0f}, {1200.0f, 90.0f},
        TextAnchor::MiddleCenter, FontStyle::Bold)
      ->color = colours::kTextDim;

  // Stands outside the canvas, so switching TapObject or LoadingObject off does not switch off the
  // component that holds them.
  GameObject* splash = GameObject::Create("CitySplashBar");
  auto* bar = splash->AddComponent<CitySplashBar>();
  bar->LoadingSquareTimes = 4.0f;

  // The whole screen is the tap button; its prompt sits low in the middle on a pill.
  Button* tap = MakeButton("TapObject", root, "", {0.0f, 0.0f}, {0.0f, 0.0f}, Color::clear);
  // The button is made with no size and takes the root's here, so it follows the screen's shape.
  tap->rectTransform()->Stretch();
  tap->transition = SelectableTransition::None;
  // The pill and its words are children of the button, so a pressed scale other than 1 would
  // shrink them and the tap area together.
  if (auto* feel = tap->GetComponent<ButtonFeel>()) feel->pressedScale = 1.0f;
  Image* prompt = Card("TapPill", tap->rectTransform(), {0.0f, -260.0f}, {760.0f, 130.0f}, colours::kPanelDeep);
  prompt->sprite = sprites::kPill;
  Title("TapText", tap->rectTransform(), "TAP TO START", type::kHeading + 8, {0.0f, -260.0f}, {700.0f, 110.0f});
  tap->onClick.AddCall(bar, CW_OPERATION(CitySplashBar, Press_Tap));
  bar->TapObject = tap->gameObject();

  // Centred at y -260 like the prompt, so the bar appears where the prompt was.
  RectTransform* loading = Area("LoadingObject", root, {0.0f, -260.0f}, {1000.0f, 160.0f});
  Label("LoadingText", loading, "LOADING...", type::kBody + 6, {0.0f, 45.0f}, {1000.0f, 70.0f},
        TextAnchor::MiddleCenter, FontStyle::Bold);
  Image* track = Box("LoadingBarBack", loading, {0.0f, -30.0f}, {1000.0f, 44.0f}, colours::kBarBack);
  track->sprite = sprites::kTrack;
  track->type = ImageType::Sliced;
  track->raycastTarget = false;
  // Sits inside the 1000 by 44 track with 12 units free at each end and 10 above and below.
  Image* squares = Box("LoadingSquares", loading, {0.0f, -30.0f}, {976.0f, 24.0f}, colours::kAccent);
  squares->raycastTarget = false;
  // The fill amount only shows on a Filled image. The rectangle keeps its full width and a share
  // of it is drawn: 0.25 shows 244 of the 976 units.
  squares->type = ImageType::Filled;
  squares->fillMethod = FillMethod::Horizontal;
  squares->fillOrigin = FillOrigin::Origin0;
  squares->SetFillAmount(0.0f);
  // Starts hidden, as the prompt occupies the same spot until the tap.
  loading->gameObject()->SetActive(false);
  bar->LoadingObject = loading->gameObject();
  bar->LoadingSquares = squares;
}

}  // namespace

// The first scene: the persistent menu music and the ad manager start here, under the splash.
void BuildSplashScene(Scene&) {
  GameObject* music = GameObject::Create("CitySoundBar");
  auto* sound = music->AddComponent<CitySoundBar>();
  GameObject* portion = GameObject::Create("SoundPortion", music->transform());
  auto* source = portion->AddComponent<AudioSource>();
  source->clip = MenuMusicClip();
  source->loop = true;
  // Playback begins when the scene wakes, not on this line, so the volume set next already applies
  // to the first sound.
  source->playOnAwake = true;
  source->volume = CitySoundBar::kMenuVolume;
  sound->SoundPortion = source;

  GameObject* ads = GameObject::Create("Ads_Code_Manager");
  ApplyShippedAdUnits(*ads->AddComponent<Ads_Code_Manager>());

  BuildSplashScreen();
}

}  // namespace cw::content
