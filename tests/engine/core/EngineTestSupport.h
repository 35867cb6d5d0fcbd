#pragma once
// A fresh engine per test, with a recorder component that writes each hook it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace cw::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Debug::SetStderrEnabled(false); }
  ~EngineTest() override { Debug::SetStderrEnabled(true); }

  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }
  // Runs frames for `seconds` of frame time.
  void Run(float seconds, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  // Declared before the engine so that it outlives the components writing to it.
  std::vector<std::string> journal;
  ScopedLogCapture log;
  Engine engine;
};

// Writes "<name>.<Hook>" into a shared journal.
class Recorder : public Component {
  CW_COMPONENT(Recorder)

 public:
  Recorder() = default;
  Recorder(std::vector<std::string>* journal, std::string label, bool recordFrames)
      : journal(journal), label(std::move(label)), recordFrames(recordFrames) {}

  std::vector<std::string>* journal = nullptr;
  std::string label;
  bool recordFrames = true;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

inline Recorder* AddRecorder(GameObject* object, std::vector<std::string>& journal, std::string label,
                             bool recordFrames = false) {
  return object->AddComponent<Recorder>(&journal, std::move(label), recordFrames);
}

}  // namespace cw::testing
