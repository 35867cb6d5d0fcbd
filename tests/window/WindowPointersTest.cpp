// The mouse and fingers as SDL delivers them to the game's window (pushed into SDL's queue and
// read by the window's poll at the frame's start) reach the touch list and the UI's event
// system under one id, so the garage's swipe, which asks the event system whether the touch
// it reads is over a widget, leaves the coach alone for a drag that begins on a button.

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cmath>
#include <memory>

#include "app/Game.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/menus/CityCamSwipe.h"
#include "game/menus/CityGarageBar.h"
#include "tests/app/GameRunTest.h"

namespace cw::app::testing {
namespace {

class WindowPointersTest : public GameRunTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);  // this test hears nothing
    options.headless = false;
    options.scene = "0.3_City_Garage_Season";
    game = std::make_unique<Game>(options);
    game->OpenDisplay();
    ASSERT_NE(game->renderer(), nullptr) << "no offscreen window";
    window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game->Start());
    game->Frame();
    swipe = FindObjectOfType<CityCamSwipe>();
    ASSERT_NE(swipe, nullptr);
    ASSERT_NE(swipe->cameraTarget.get(), nullptr);
    GameObject* next = GameObject::Find("City_Next_Cover");
    ASSERT_NE(next, nullptr);
    onNext = next->GetComponent<RectTransform>()->screenCenter();
    open = {Screen::width() * 0.5f, Screen::height() * 0.5f};
  }
  void TearDown() override { game.reset(); }

  // Screen pixels from the bottom left to the window's points from the top left.
  SDL_Point WindowPoint(Vector2 screen) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<int>(std::lround(screen.x * width / Screen::width())),
            static_cast<int>(std::lround((Screen::height() - screen.y) * height / Screen::height()))};
  }
  static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void MouseButton(bool down, Vector2 at) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    const SDL_Point point = WindowPoint(at);
    event.button.x = point.x;
    event.button.y = point.y;
    Push(event);
  }
  void MouseMove(Vector2 from, Vector2 to, bool leftHeld) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    const SDL_Point a = WindowPoint(from), b = WindowPoint(to);
    event.motion.x = b.x;
    event.motion.y = b.y;
    event.motion.xrel = b.x - a.x;
    event.motion.yrel = b.y - a.y;
    Push(event);
  }
  void Finger(Uint32 type, SDL_FingerID finger, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.windowID = SDL_GetWindowID(window);
    event.tfinger.x = at.x / static_cast<float>(Screen::width());
    event.tfinger.y = 1.0f - at.y / static_cast<float>(Screen::height());
    event.tfinger.pressure = 1.0f;
    Push(event);
  }

  // The coach's turn about the vertical axis, in degrees (-180..180).
  float Yaw() const {
    const Vector3 forward = swipe->cameraTarget->rotation() * Vector3::forward;
    return std::atan2(forward.x, forward.z) * 57.29578f;
  }
  // This frame's touch of that id, or null.
  static const Touch* TouchOf(int id) {
    for (int i = 0; i < Touches::touchCount(); ++i) {
      if (Touches::GetTouch(i).fingerId == id) return &Touches::GetTouch(i);
    }
    return nullptr;
  }
  static EventSystem& events() { return EventSystem::current(); }

  std::unique_ptr<Game> game;
  SDL_Window* window = nullptr;
  CityCamSwipe* swipe = nullptr;
  Vector2 onNext;  // the centre of the garage's ">" button
  Vector2 open;    // no widget there
};

TEST_F(WindowPointersTest, AMouseDragTurnsTheCoachOnlyWhenItBeginsOffTheButtons) {
  // Pressed on ">" and dragged off it to the open middle: no turn, and no step either.
  const float before = Yaw();
  MouseButton(true, onNext);
  game->Frame();
  ASSERT_EQ(Touches::touchCount(), 1) << "the mouse acts as a finger";
  const Touch& mouse = Touches::GetTouch(0);
  EXPECT_EQ(mouse.fingerId, EventSystem::kMousePointerId);
  EXPECT_EQ(mouse.phase, TouchPhase::Began);
  EXPECT_TRUE(events().IsPointerOverGameObject(mouse.fingerId));
  const Vector2 off = onNext - Vector2(400.0f, 0.0f);
  MouseMove(onNext, onNext - Vector2(200.0f, 0.0f), true);
  game->Frame();
  MouseMove(onNext - Vector2(200.0f, 0.0f), off, true);
  game->Frame();
  MouseButton(false, off);
  game->Frame();
  EXPECT_NEAR(Yaw(), before, 0.01f) << "a drag that began on a button turns nothing";
  EXPECT_FALSE(swipe->isDragging);
  EXPECT_EQ(FindObjectOfType<CityGarageBar>()->BarProfile, 0) << "released off the button: no click";
  game->Frame();

  // The same drag from the open middle: 50 pixels to the right turn the coach by 10 degrees.
  MouseButton(true, open);
  game->Frame();
  EXPECT_TRUE(swipe->isDragging);
  MouseMove(open, open + Vector2(50.0f, 0.0f), true);
  game->Frame();
  EXPECT_NEAR(Yaw() - before, 10.0f, 0.05f);
  MouseButton(false, open + Vector2(50.0f, 0.0f));
  game->Frame();
  EXPECT_FALSE(swipe->isDragging);

  // Moving without the button hovers the UI but touches nothing.
  MouseMove(open + Vector2(50.0f, 0.0f), open + Vector2(150.0f, 0.0f), false);
  game->Frame();
  game->Frame();
  EXPECT_EQ(Touches::touchCount(), 0);
  EXPECT_NEAR(Yaw() - before, 10.0f, 0.05f);
}

TEST_F(WindowPointersTest, FingersReachTheTouchesAndTheWidgetsUnderOneId) {
  // Two fingers with the platform's own large ids: each keeps one small id from landing to
  // lifting, the same in the touch list and in the event system.
  constexpr SDL_FingerID kFirst = 40417, kSecond = 9001;
  Finger(SDL_FINGERDOWN, kFirst, onNext);
  Finger(SDL_FINGERDOWN, kSecond, open);
  game->Frame();
  ASSERT_EQ(Touches::touchCount(), 2);
  const int first = Touches::GetTouch(0).fingerId, second = Touches::GetTouch(1).fingerId;
  EXPECT_NE(first, second);
  EXPECT_NE(first, EventSystem::kMousePointerId);
  EXPECT_NE(second, EventSystem::kMousePointerId);
  EXPECT_TRUE(events().IsPointerPressed(first));
  EXPECT_TRUE(events().IsPointerPressed(second));
  EXPECT_TRUE(events().IsPointerOverGameObject(first)) << "the first finger is on the '>' button";
  EXPECT_FALSE(events().IsPointerOverGameObject(second));

  Finger(SDL_FINGERMOTION, kSecond, open + Vector2(30.0f, 0.0f));
  game->Frame();
  ASSERT_NE(TouchOf(second), nullptr);
  ASSERT_NE(events().pointer(second), nullptr);
  EXPECT_EQ(TouchOf(second)->phase, TouchPhase::Moved);
  EXPECT_EQ(TouchOf(second)->position, events().pointer(second)->position);
  EXPECT_EQ(TouchOf(first)->phase, TouchPhase::Stationary);

  // A release of a finger that never landed changes nothing.
  Finger(SDL_FINGERUP, 555, open);
  Finger(SDL_FINGERMOTION, 556, open);
  game->Frame();
  EXPECT_EQ(Touches::touchCount(), 2);
  EXPECT_EQ(events().pressedPointerCount(), 2);

  Finger(SDL_FINGERUP, kFirst, onNext);
  game->Frame();
  EXPECT_EQ(TouchOf(first)->phase, TouchPhase::Ended);
  EXPECT_FALSE(events().IsPointerPressed(first));
  EXPECT_TRUE(events().IsPointerPressed(second));
  EXPECT_EQ(FindObjectOfType<CityGarageBar>()->BarProfile, 1) << "a tap on '>' steps the roster";
  Finger(SDL_FINGERUP, kSecond, open + Vector2(30.0f, 0.0f));
  game->Frame();
  game->Frame();
  EXPECT_EQ(Touches::touchCount(), 0);
  EXPECT_EQ(events().pressedPointerCount(), 0);

  // One finger that lands on ">" and drags off it turns nothing; its id was freed and is
  // taken again.
  const float before = Yaw();
  Finger(SDL_FINGERDOWN, kSecond, onNext);
  game->Frame();
  ASSERT_EQ(Touches::touchCount(), 1);
  const int again = Touches::GetTouch(0).fingerId;
  EXPECT_TRUE(again == first || again == second);
  EXPECT_TRUE(events().IsPointerOverGameObject(again));
  Finger(SDL_FINGERMOTION, kSecond, onNext - Vector2(300.0f, 0.0f));
  game->Frame();
  Finger(SDL_FINGERMOTION, kSecond, onNext - Vector2(500.0f, 0.0f));
  game->Frame();
  EXPECT_NEAR(Yaw(), before, 0.01f);
  Finger(SDL_FINGERUP, kSecond, onNext - Vector2(500.0f, 0.0f));
  game->Frame();
}

}  // namespace
}  // namespace cw::app::testing
