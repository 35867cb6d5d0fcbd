#pragma once
// A fresh world per case: an engine with the game's scene catalogue (empty scenes), an
// in-memory store, and an ad manager with its own unit per ad made in the splash scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Network.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/SceneFlow.h"

namespace cw::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::string Unit(std::string_view name) { return "cw-app-pub-9/" + std::string(name); }
inline std::string TierUnit(size_t tier) {
  return Unit("interstitial-" + std::string(Ads_Code_Manager::kInterstitialTiers[tier]));
}

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    Debug::SetStderrEnabled(false);
    SceneCatalogue::Clear();
    for (const flow::SceneEntry& entry : flow::kScenes) {
      SceneCatalogue::Add(std::string(entry.name), entry.buildIndex, [](Scene&) {});
    }
    NewWorld();
  }
  ~AdsTest() override {
    engine.reset();
    PlayerPrefs::Use(nullptr);
    SceneCatalogue::Clear();
    Network::SetReachable(true);
    Debug::SetStderrEnabled(true);
  }

  void NewWorld() {
    engine.reset();
    store = std::make_unique<KeyValueStore>();
    PlayerPrefs::Use(store.get());
    Network::SetReachable(true);
    engine = std::make_unique<Engine>();
    engine->LoadSceneNow(0);
    log.sink().Clear();
  }

  AdNetwork& network() { return AdNetwork::current(); }

  // Makes a manager in the active scene and runs the frame in which it starts.
  Ads_Code_Manager* StartManager(bool testMode = false) {
    auto* manager = GameObject::Create("Ads_Code_Manager")->AddComponent<Ads_Code_Manager>();
    manager->largeBannerId = Unit("large");
    manager->smallBannerId = Unit("small");
    manager->rewardAdId = Unit("rewarded");
    manager->appOpenAdId = Unit("appopen");
    for (size_t tier = 0; tier < Ads_Code_Manager::kInterstitialTierCount; ++tier) {
      manager->interstitialIds[tier] = TierUnit(tier);
    }
    manager->isTestMode = testMode;
    Frames(1);
    return manager;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(kFrame);
  }
  // Long enough for every load at the default latency to come back.
  void Settle() { Frames(30); }
  void Enter(int buildIndex) {
    engine->LoadSceneNow(buildIndex);
    Frames(1);
  }
  size_t Lines() const { return log.sink().entries().size(); }
  bool Logged(std::string_view text, size_t from = 0) const { return log.sink().Contains(text, from); }

  // Declared before the engine so that they outlive it.
  ScopedLogCapture log;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Engine> engine;
};

}  // namespace cw::testing
