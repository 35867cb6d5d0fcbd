#pragma once
// Shared by the audio tests: an engine, a one-second clip, and sources set up before they
// are enabled, as a scene builder does.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace cw::testing {

// A silent mono clip of `seconds` at 1000 Hz.
inline std::unique_ptr<AudioClip> MakeClip(std::string_view name, float seconds) {
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000);
}

class AudioTest : public ::testing::Test {
 protected:
  // A power of two, so sums of frames land exactly on clip ends.
  static constexpr float kFrame = 0.125f;

  AudioTest() {
    Debug::SetStderrEnabled(false);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
  }
  ~AudioTest() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    Debug::SetStderrEnabled(true);
  }

  // A source on a new object, with `clip` and playOnAwake off unless `setup` says otherwise;
  // enabled after the setup.
  AudioSource* MakeSource(const std::function<void(AudioSource&)>& setup = {}) {
    GameObject* object = GameObject::Create("Source");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->playOnAwake = false;
    if (setup) setup(*source);
    object->SetActive(true);
    return source;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  // Declared before the engine, so they outlive the scene's sources.
  std::unique_ptr<AudioClip> clip = MakeClip("one-second", 1.0f);
  std::unique_ptr<AudioClip> half = MakeClip("half-second", 0.5f);
  Engine engine;
};

}  // namespace cw::testing
