/*
 * Checks, from a format and a time on screen alone, when an ad may be closed, how far it has
 * played and whether its reward is earned. No engine or frames are needed, since a playback is
 * built directly from the two values.
 */
#include "engine/services/AdPlayback.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(AdPlaybackTest, TheCloseButtonAndTheRewardFollowTheFormatAndTheTimeOnScreen) {
  struct Case {
    const char* name;
    AdFormat format;
    double elapsed;  // seconds on screen
    bool closeShown;
    // Seconds left until the close button: an interstitial at 2.98 s has 3 - 2.98 = 0.02 left.
    double closeCountdown;
    // Only rewarded ads fill up, as in 4.98 / 5 = 0.996; the other formats report 1 from the
    // start.
    double progress;
    bool rewardEarned;
  };
  // Summed frame times can fall just short of a limit, so 2.99999 and 4.99999 count as reached,
  // while a whole frame short does not.
  const Case cases[] = {
      {"app-open: closable at once", AdFormat::AppOpen, 0.0, true, 0.0, 1.0, false},
      {"interstitial: counting down", AdFormat::Interstitial, 0.0, false, 3.0, 1.0, false},
      {"interstitial: a frame short", AdFormat::Interstitial, 2.98, false, 0.02, 1.0, false},
      {"interstitial: summed frames a hair short of 3 s", AdFormat::Interstitial, 2.99999, true, 0.0, 1.0, false},
      {"interstitial: long after", AdFormat::Interstitial, 30.0, true, 0.0, 1.0, false},
      {"rewarded: closable from the start", AdFormat::Rewarded, 0.0, true, 0.0, 0.0, false},
      {"rewarded: half way", AdFormat::Rewarded, 2.5, true, 0.0, 0.5, false},
      {"rewarded: a frame short", AdFormat::Rewarded, 4.98, true, 0.0, 0.996, false},
      {"rewarded: summed frames a hair short of 5 s", AdFormat::Rewarded, 4.99999, true, 0.0, 1.0, true},
      {"rewarded: after its end", AdFormat::Rewarded, 7.0, true, 0.0, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdPlayback playback{c.format, c.elapsed};
    EXPECT_EQ(playback.closeShown(), c.closeShown);
    EXPECT_NEAR(playback.closeCountdown(), c.closeCountdown, 1e-9);
    EXPECT_NEAR(playback.progress(), c.progress, 1e-9);
    EXPECT_EQ(playback.rewardEarned(), c.rewardEarned);
  }
}

}  // namespace
}  // namespace cw
