#pragma once
// How a full-screen ad plays once it is on screen, as a phone's ad does, counted on the
// unscaled frame clock (a result panel freezes the game's time, never the ad's):
//   app-open      its close button is there at once;
//   interstitial  the close button shows after kInterstitialCloseDelay, counted down on the card;
//   rewarded      it plays for kRewardedLength with a progress bar and earns its reward at the
//                 end; the close button is there throughout, and closing before the end gives
//                 the reward up.
// The phone's Back closes exactly what the close button would close at that moment.

#include "engine/services/AdTypes.h"

namespace cw {

struct AdPlayback {
  static constexpr double kInterstitialCloseDelay = 3.0;  // seconds on screen
  static constexpr double kRewardedLength = 5.0;          // seconds on screen
  // Frame times summed as floats fall a hair short of a whole second.
  static constexpr double kClockMargin = 1e-4;  // seconds

  AdFormat format = AdFormat::Interstitial;
  double elapsed = 0.0;  // seconds on screen

  // Seconds until the close button shows; 0 once it is there.
  double closeCountdown() const;
  bool closeShown() const { return closeCountdown() <= 0.0; }
  // The rewarded ad's progress, 0 to 1 (1 for the other formats).
  double progress() const;
  // Seconds until the reward is earned; 0 once it is (and for the other formats).
  double rewardCountdown() const;
  bool rewardEarned() const { return format == AdFormat::Rewarded && rewardCountdown() <= 0.0; }
};

}  // namespace cw
