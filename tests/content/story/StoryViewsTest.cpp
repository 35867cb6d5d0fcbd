// The story's screen helpers: still views draw instead of the chase camera while any is shown
// (however they come and go), and the subtitles follow the line being spoken.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/story/ChaseCameraCover.h"
#include "content/story/StorySubtitles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// The log capture is declared ahead of the engine, so it is built first and destroyed last and can
// still take what the engine logs while shutting down. The constructor body runs after both exist.
class StoryViewsTest : public ::testing::Test {
 protected:
  StoryViewsTest() { Debug::SetStderrEnabled(false); }
  ~StoryViewsTest() override { Debug::SetStderrEnabled(true); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }
  // The view is switched off before the cover is added, so chaseCamera is already set when a test
  // first shows the view. It comes back hidden, covering nothing yet.
  GameObject* Cover(Camera* chase) {
    GameObject* view = GameObject::Create("View");
    view->SetActive(false);
    view->AddComponent<ChaseCameraCover>()->chaseCamera = chase;
    return view;
  }
  ScopedLogCapture log;
  Engine engine;
};

TEST_F(StoryViewsTest, TheChaseCameraDrawsOnlyWhileNoViewCoversIt) {
  Camera* chase = GameObject::Create("Chase")->AddComponent<Camera>();
  GameObject* a = Cover(chase);
  GameObject* b = Cover(chase);
  EXPECT_TRUE(chase->enabled());
  a->SetActive(true);
  b->SetActive(true);
  EXPECT_FALSE(chase->enabled());
  a->SetActive(false);
  EXPECT_FALSE(chase->enabled()) << "one view still covers it";
  // Destroy is called while b is still shown, so no SetActive(false) comes first. The frame after
  // it lets the destruction take effect before the camera is checked.
  Object::Destroy(b);
  Frames(1);
  EXPECT_TRUE(chase->enabled()) << "a destroyed view covers nothing";
  // Showing a view already shown must not count twice: a tally raised on each call would stand at
  // 1 after the single hide, and the chase camera would stay off.
  a->SetActive(true);
  a->SetActive(true);
  a->SetActive(false);
  EXPECT_TRUE(chase->enabled()) << "shown twice, hidden once";
}

TEST_F(StoryViewsTest, TheSubtitleShowsTheLineBeingSpoken) {
  // The clips are owned here and must outlive the sources' use of them. Holding them by unique_ptr
  // keeps each clip at its address when the vector grows.
  std::vector<std::unique_ptr<AudioClip>> clips;
  auto voice = [&](float seconds) {
    clips.push_back(AudioClip::Create("line", std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000));
    auto* source = GameObject::Create("Voice")->AddComponent<AudioSource>();
    source->clip = clips.back().get();
    return source;
  };
  auto* subtitles = GameObject::Create("StoryHud")->AddComponent<StorySubtitles>();
  subtitles->subtitle = GameObject::Create("Subtitle")->AddComponent<Text>();
  AudioSource* first = voice(0.5f);
  AudioSource* second = voice(2.0f);
  subtitles->lines = {{first, "Board the bus."}, {second, "Mind the doors."}};
  Frames(1);
  EXPECT_EQ(subtitles->subtitle->text, "");
  second->Play();
  Frames(1);
  EXPECT_EQ(subtitles->subtitle->text, "Mind the doors.");
  first->Play();
  Frames(1);
  EXPECT_EQ(subtitles->subtitle->text, "Board the bus.") << "the first listed of those speaking";
  // With the frame before, this makes 46 frames, or about 0.77 s, since the first line started.
  // Its 0.5 s clip is over while the 2 s one still runs, so the subtitle falls back to the second
  // line.
  Frames(45);
  EXPECT_EQ(subtitles->subtitle->text, "Mind the doors.");
  second->Stop();
  Frames(1);
  EXPECT_EQ(subtitles->subtitle->text, "");
}

}  // namespace
}  // namespace cw
