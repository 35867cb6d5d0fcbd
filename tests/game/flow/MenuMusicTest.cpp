/*
 * Checks menu music that outlives scene loads and a notice that hides itself after a delay. The
 * fixture registers two scenes, a menu that builds a looping music object and an empty game scene,
 * and the tests load them by name on a real engine. Loading only builds the objects; their
 * start-up work shows after a frame has run, so the tests step frames before checking results. The
 * instance pointer, time scale and listener pause are static state that outlasts a single scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/CityHideBar.h"
#include "game/flow/CitySoundBar.h"

namespace cw {
namespace {

class MenuMusicTest : public ::testing::Test {
 protected:
  MenuMusicTest() {
    Debug::SetStderrEnabled(false);
    clip = AudioClip::Create("Tune", std::vector<float>(22050 * 2, 0.1f), 1, 22050);
    AudioClip* tune = clip.get();
    // The builder runs again at each load of "Menu", so a repeat load makes a second music object
    // sharing the same clip.
    SceneCatalogue::Add("Menu", 0, [tune](Scene&) {
      GameObject* music = GameObject::Create("CitySoundBar");
      auto* bar = music->AddComponent<CitySoundBar>();
      auto* source = GameObject::Create("SoundPortion", music->transform())->AddComponent<AudioSource>();
      source->clip = tune;
      source->loop = true;
      source->volume = CitySoundBar::kMenuVolume;
      bar->SoundPortion = source;
    });
    SceneCatalogue::Add("Game", 1, [](Scene&) {});
  }
  ~MenuMusicTest() override {
    SceneCatalogue::Clear();
    Debug::SetStderrEnabled(true);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }

  // Declared before the engine so that it is destroyed after it: sources in the engine's scenes
  // point at this clip without owning it.
  std::unique_ptr<AudioClip> clip;
  Engine engine;
};

TEST_F(MenuMusicTest, TheFirstMusicSurvivesLoadsAndLaterCopiesGo) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Frames(1);
  Ptr<CitySoundBar> first = CitySoundBar::instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->SoundPortion->isPlaying());

  ASSERT_TRUE(engine.LoadSceneNow("Game"));
  Frames(1);
  EXPECT_EQ(CitySoundBar::instance.get(), first.get());
  // The game scene builds nothing, so the one object counted must have come through from the menu.
  EXPECT_EQ(engine.CountByName("CitySoundBar"), 1);

  // Coming back to the first scene makes a second copy, which destroys itself at its start.
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  EXPECT_EQ(engine.CountByName("CitySoundBar"), 2);
  Frames(1);
  EXPECT_EQ(engine.CountByName("CitySoundBar"), 1);
  EXPECT_EQ(CitySoundBar::instance.get(), first.get());
  EXPECT_TRUE(first->SoundPortion->isPlaying()) << "the music goes on across loads";
}

TEST_F(MenuMusicTest, GameplayMutesAndMenusRestore) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Frames(1);
  CitySoundBar::instance->MuteMenuMusic();
  EXPECT_FLOAT_EQ(CitySoundBar::instance->SoundPortion->volume, 0.0f);
  CitySoundBar::instance->RestoreMenuMusic();
  EXPECT_FLOAT_EQ(CitySoundBar::instance->SoundPortion->volume, 0.5f);
}

TEST_F(MenuMusicTest, StartUnfreezesTimeAndAudio) {
  Time::SetTimeScale(0.0f);
  AudioListener::SetPause(true);
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(MenuMusicTest, NoticeHidesTwelveTenthsOfASecondAfterEachShowing) {
  constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so the count is exact too
  GameObject* notice = GameObject::Create("Notice");
  notice->AddComponent<CityHideBar>();
  auto framesUntilHidden = [&] {
    int frames = 0;
    // The cap turns a notice that never hides into a failed count of 600 instead of an endless
    // loop.
    while (notice->activeSelf() && frames < 600) {
      engine.Frame(kFrame);
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(framesUntilHidden(), 77);  // the first frame at or past 1.2 s of 1/64 s frames
  notice->SetActive(true);
  EXPECT_EQ(framesUntilHidden(), 77);

  // Shown again before it hid: the delay counts from the new showing.
  notice->SetActive(true);
  // 40 frames use up 0.625 s of the 1.2 s. Had the old countdown carried on, the notice would hide
  // after 37 more frames, not 77.
  for (int i = 0; i < 40; ++i) engine.Frame(kFrame);
  notice->SetActive(false);
  notice->SetActive(true);
  EXPECT_EQ(framesUntilHidden(), 77);
}

}  // namespace
}  // namespace cw
