#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"

namespace cw {
namespace {

TEST(AudioClipTest, MeasuresInterleavedSamples) {
  // Two channels at 1000 Hz, with one stray value that makes no whole frame.
  auto clip = AudioClip::Create("horn", std::vector<float>(3001, 0.5f), 2, 1000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "horn");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 1000);
  EXPECT_EQ(clip->samples(), 1500);
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->data().size(), 3000u);

  Debug::SetStderrEnabled(false);
  ScopedLogCapture log;
  EXPECT_EQ(AudioClip::Create("none", {0.0f}, 0, 1000), nullptr);
  EXPECT_EQ(AudioClip::Create("none", {0.0f}, 1, 0), nullptr);
  EXPECT_EQ(log.sink().entries().size(), 2u);
  Debug::SetStderrEnabled(true);
}

TEST(AudioMixerGroupTest, VolumeMultipliesUpTheChain) {
  auto master = AudioMixerGroup::Create("Master", 0.5f);
  auto effects = AudioMixerGroup::Create("Effects", 2.0f, master.get());  // clamped to 1
  auto horn = AudioMixerGroup::Create("Horn", 0.5f, effects.get());
  EXPECT_FLOAT_EQ(horn->effectiveVolume(), 0.25f);
  master.reset();  // a parent that goes away counts no more
  EXPECT_FLOAT_EQ(horn->effectiveVolume(), 0.5f);
  // A loop of parents is a content mistake; it must not hang.
  effects->parent = horn.get();
  EXPECT_LT(effects->effectiveVolume(), 0.5f);
}

}  // namespace
}  // namespace cw
