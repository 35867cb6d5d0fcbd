#pragma once
// AdScreen: what the ad network puts on the phone's screen, drawn with the engine's own
// widgets on one canvas that sorts above every game canvas and outlives scene loads. It
// reads the network's state and shows:
//   - each shown banner that holds an ad, at its position and size ("AdBanner320x50",
//     "AdBanner300x250"); a tap on it is the banner's click;
//   - the full-screen ad on screen ("AdFullScreen"): a card with the "Ad" badge, the house
//     ad's title, picture and text and its "AdActionButton" (the ad's click); the
//     "AdCloseButton" at the top right, with "AdCountdown" in its place until an
//     interstitial lets it show; a rewarded ad's "AdRewardBar" and "AdRewardText";
//   - the consent form ("ConsentForm") with "ConsentAgreeButton" and "ConsentDeclineButton".
// The full-screen ad and the form fill the screen with an opaque (or shading) backdrop that
// takes every tap not on their own buttons. The phone's Back (the Escape key) goes to the
// network while something of the network's is up (AdNetwork::Back).
//
// The app makes one with AdScreen::Create() once the engine runs and lets the event system's
// screen cover pass taps on root() through.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace cw {

class BannerView;
class GameObject;
class InputControl;
class Image;
class RectTransform;
class Text;

class AdScreen final : public Component {
  CW_COMPONENT(AdScreen)

 public:
  // Above every canvas of the game.
  static constexpr int kSortingOrder = 32000;
  // Reference pixels (of the 1080-high canvas) per density-independent pixel of a banner
  // size: the canvas stands for a phone screen 480 dp high.
  static constexpr float kReferencePixelsPerDp = 2.25f;
  // Banner views drawn at once; later ones are left off.
  static constexpr size_t kMaxBanners = 4;

  static inline Ptr<AdScreen> instance;

  // The screen's canvas object, made (and kept across loads) on the first call.
  static AdScreen* Create();
  // The object under which the ad screen's widgets sit; null before Create.
  static GameObject* root();

  // ---- bound to its buttons ----
  void CloseAd();
  void OpenAd();
  void OpenBanner(int slot);
  void AgreeToConsent();
  void DeclineConsent();

  // Shows what the network has on screen now (it runs on the network's changes and every
  // frame).
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct BannerSlot {
    Ptr<GameObject> object;
    Ptr<RectTransform> rect;
    Ptr<Text> title;
    Ptr<Text> body;
    Ptr<GameObject> picture;
    std::weak_ptr<const BannerView> view;
    uint64_t shownResponse = 0;  // the response whose ad the slot is laid out for
  };
  struct FullScreenWidgets {
    Ptr<GameObject> panel;
    Ptr<Text> title;
    Ptr<Text> body;
    Ptr<GameObject> closeButton;
    Ptr<GameObject> countdown;
    Ptr<Text> countdownText;
    Ptr<GameObject> rewardBar;
    Ptr<Image> rewardFill;
    Ptr<Text> rewardText;
  };

  void Build();
  void BuildFullScreen(RectTransform* parent);
  void BuildConsent(RectTransform* parent);
  void RefreshFullScreen();
  void RefreshBanners();
  void LayOut(BannerSlot& slot, const BannerView& view);
  void ReadBack();

  std::array<BannerSlot, kMaxBanners> banners_;
  FullScreenWidgets ad_;
  Ptr<GameObject> consent_;
  uint64_t shownResponse_ = 0;  // the full-screen ad the card shows
  int shownCountdown_ = -1;     // whole seconds on the countdown and the reward text
  int shownRewardSeconds_ = -1;
  const InputControl* escape_ = nullptr;  // the keyboard's key, found once
};

}  // namespace cw
