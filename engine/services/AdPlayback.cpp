/*
 * Works out, from an ad's format and its seconds on screen, what its countdowns and progress bar
 * show; the format that does not use a value gets the finished one.
 */
#include "engine/services/AdPlayback.h"

#include <algorithm>

namespace cw {
namespace {
// Seconds left of `length` after `elapsed`, 0 within the clock's margin.
double Left(double length, double elapsed) {
  const double left = length - elapsed;
  return left <= AdPlayback::kClockMargin ? 0.0 : left;
}
}  // namespace

double AdPlayback::closeCountdown() const {
  return format == AdFormat::Interstitial ? Left(kInterstitialCloseDelay, elapsed) : 0.0;
}

double AdPlayback::rewardCountdown() const {
  return format == AdFormat::Rewarded ? Left(kRewardedLength, elapsed) : 0.0;
}

double AdPlayback::progress() const {
  if (format != AdFormat::Rewarded) return 1.0;
  // Asking rewardEarned first fills the bar in the frame the reward is earned, where 4.99995 / 5
  // would stop at 0.99999.
  return rewardEarned() ? 1.0 : std::clamp(elapsed / kRewardedLength, 0.0, 1.0);
}

}  // namespace cw
