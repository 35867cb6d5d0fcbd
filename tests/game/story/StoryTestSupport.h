/*
 * Builds the story scene around City_Season_Dealers and drives it frame by frame. The constructor
 * gives PlayerPrefs a store of its own and loads the story scene; a test then calls Manager, which
 * saves the level, places ground and vehicles, fills the manager's fields while it is inactive and
 * wakes it last. Objects a test adds come after that, and Frames or Seconds moves time on. Visitor
 * makes colliders to hand straight to OnTriggerEnter, and Shown reads the outcome. A further
 * Manager call replaces the vehicles and manager kept in the fields.
 */
#pragma once
// A small story scene per test: the manager with every object it shows and hides (plain
// objects, all hidden), ten levels of missions, starts and on-foot points, two coaches and
// the small car (box bodies with controllers), in a fresh engine and an in-memory store.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/story/City_Season_Dealers.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw::testing {

class StoryTest : public VehicleTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  StoryTest() {
    PlayerPrefs::Use(&store);
    SceneCatalogue::Clear();
    for (const flow::SceneEntry& entry : flow::kScenes) {
      // Every scene is known by name and build index but has an empty builder, so loading one
      // succeeds and leaves the test to make its own objects.
      SceneCatalogue::Add(std::string(entry.name), entry.buildIndex, [](Scene&) {});
    }
    engine.LoadSceneNow(flow::kStoryScene);
  }
  // This body runs before the members are destroyed, so PlayerPrefs lets go of the store while it
  // still exists.
  ~StoryTest() override {
    SceneCatalogue::Clear();
    PlayerPrefs::Use(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // Rounds to the nearest whole frame. Plain truncation could lose a frame when the division lands
  // just under a whole number, as 3.5 s must give 210 frames and not 209.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  GameObject* Hidden(std::string_view name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
  }

  // The manager for `level`, set up as the scene would set it up.
  City_Season_Dealers* Manager(int level) {
    // Saved before the manager is created, so the level is already in place when it wakes.
    PlayerPrefs::SetInt(keys::CityLvlNo, level);
    Ground(Material(content::kAsphaltMaterialPath));
    car = Vehicle({-10.0f, figures.restHeight(), 0.0f});
    car.object->SetName("CityCar");
    for (int i = 0; i < 2; ++i) {
      // The coaches stand at x = 0 and x = 10 on z = 10, and the car at x = -10 on z = 0, so the
      // bodies begin clear of one another.
      coaches[static_cast<size_t>(i)] = Vehicle({10.0f * static_cast<float>(i), figures.restHeight(), 10.0f});
      coaches[static_cast<size_t>(i)].object->SetName(Str("City_Vehicle_Part[", i, "]"));
    }
    GameObject* root = GameObject::Create("City_Season_Dealers");
    // Inactive until its fields are filled, or the manager would wake with empty references.
    root->SetActive(false);
    auto* m = root->AddComponent<City_Season_Dealers>();
    m->CityCar = car.object;
    m->CityCam = Hidden("CityCam");
    m->CityPlayerBox = Hidden("CityPlayerBox");
    m->CityPlayerSkeleton = GameObject::Create("CityPlayerSkeleton");
    for (int i = 0; i < 10; ++i) {
      m->City_Missions_Part.push_back(Hidden(Str("City_Missions_Part[", i, "]")));
      GameObject* start = GameObject::Create(Str("City_MissionStarter_Part[", i, "]"));
      // Starts run from x = 100 to 190 in steps of ten, and the on-foot points from x = 0 to 9, so
      // a position tells which level's point was used.
      start->transform()->SetPosition({100.0f + 10.0f * static_cast<float>(i), figures.restHeight(), 50.0f});
      m->City_MissionStarter_Part.push_back(start);
      GameObject* foot = GameObject::Create(Str("CityPlayerPos[", i, "]"));
      foot->transform()->SetPosition({static_cast<float>(i), 0.0f, -30.0f});
      m->CityPlayerPos.push_back(foot);
    }
    for (int i = 0; i < 2; ++i) {
      m->City_Camera_Part.push_back(Hidden(Str("City_Camera_Part[", i, "]")));
      m->City_Vehicle_Part.push_back(coaches[static_cast<size_t>(i)].object);
      m->TotalMaps.push_back(Hidden(Str("TotalMaps[", i, "]")));
    }
    // Addresses of the manager's fields, so that one loop can fill them. A new panel has to be
    // listed here or its field stays unset.
    Ptr<GameObject>* panels[] = {&m->City_Finish_Cover,
                                 &m->City_Fail_Cover,
                                 &m->City_Pause_Cover,
                                 &m->City_Load_Cover,
                                 &m->BusCanvas,
                                 &m->InstantCanvas,
                                 &m->FaderScreen,
                                 &m->OnEngineScreen,
                                 &m->OffEngineScreen,
                                 &m->TrafficSize,
                                 &m->TheInstructions_VeryFirst,
                                 &m->PassengerCoachEngineOn,
                                 &m->VanDoorOpen,
                                 &m->VanDoorClose,
                                 &m->FadeOutScr,
                                 &m->FuelingScreen,
                                 &m->StepsOneScr,
                                 &m->StepTwoScr,
                                 &m->StepThreeScr,
                                 &m->InstructionConnect,
                                 &m->RaceText};
    for (Ptr<GameObject>* panel : panels) *panel = Hidden("Panel");
    m->LoadingBar = GameObject::Create("LoadingBar")->AddComponent<Image>();
    m->LoadingBar->SetFillAmount(0.0f);
    root->SetActive(true);
    manager = m;
    return m;
  }

  // A missing object counts as not shown. It reads the object's own flag, so a hidden parent makes
  // no difference.
  static bool Shown(const Ptr<GameObject>& object) { return object && object->activeSelf(); }

  // A trigger's visitor: a box collider on an object of that tag.
  Collider& Visitor(std::string_view tag) {
    GameObject* object = GameObject::Create(Str(tag, " visitor"));
    object->SetTag(tag);
    return *object->AddComponent<BoxCollider>();
  }

  // Must outlive its use by PlayerPrefs, which holds a plain pointer to it.
  KeyValueStore store;
  TestVehicle car;
  std::array<TestVehicle, 2> coaches;
  City_Season_Dealers* manager = nullptr;
};

}  // namespace cw::testing
