#pragma once
// A fresh engine per test on a 1920 x 1080 screen, with helpers that build small widget trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace cw::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Debug::SetStderrEnabled(false);
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    canvas = Canvas::Create("Canvas");
  }
  ~UiTest() override {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Debug::SetStderrEnabled(true);
  }

  // A widget with an image, centred at `position` (reference units from the parent's
  // centre), of `size`.
  RectTransform* Box(const std::string& name, Vector2 position, Vector2 size, RectTransform* parent = nullptr) {
    RectTransform* rect = RectTransform::Create(name, parent ? parent : canvas->rectTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    rect->gameObject()->AddComponent<Image>();
    return rect;
  }
  // Screen position of a widget's centre.
  static Vector2 Centre(const Component* widget) { return widget->GetComponent<RectTransform>()->screenCenter(); }
  GameObject* HitAt(Vector2 screen) { return events().Raycast(screen).gameObject.get(); }
  EventSystem& events() { return EventSystem::current(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }

  ScopedLogCapture log;
  Engine engine;
  Canvas* canvas = nullptr;
};

}  // namespace cw::testing
