// Sliders, scrollbars, dropdowns and event triggers driven by pointers and by code.

#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cw::testing {
namespace {

class Mixer : public Component {
  CW_COMPONENT(Mixer)

 public:
  void SetVolume(float volume) { volumes.push_back(volume); }
  void SetQuality(int quality) { qualities.push_back(quality); }
  std::vector<float> volumes;
  std::vector<int> qualities;
};

class WidgetTest : public UiTest {
 protected:
  WidgetTest() { mixer = GameObject::Create("Mixer")->AddComponent<Mixer>(); }

  // A point at fraction `t` along a widget's width, at its middle height.
  static Vector2 Along(const Component* widget, float t) {
    const Rect r = widget->GetComponent<RectTransform>()->screenRect();
    return {r.x + t * r.width, r.y + r.height * 0.5f};
  }

  Mixer* mixer = nullptr;
};

TEST_F(WidgetTest, SliderClampsRoundsAndReportsEachChangeOnce) {
  Slider* slider = Box("Volume", {0, 0}, {1000, 50})->gameObject()->AddComponent<Slider>();
  slider->maxValue = 10.0f;
  slider->wholeNumbers = true;
  slider->onValueChanged.AddCall(mixer, CW_OPERATION(Mixer, SetVolume));

  slider->SetValue(12.0f);
  slider->SetValue(10.0f);  // no change, no event
  slider->SetValue(-3.0f);
  slider->SetValue(6.4f);
  slider->SetValueWithoutNotify(8.0f);
  EXPECT_EQ(slider->value(), 8.0f);
  EXPECT_EQ(mixer->volumes, (std::vector<float>{10.0f, 0.0f, 6.0f}));

  // A press sets the value where it lands; a drag follows at once, past the ends clamped.
  mixer->volumes.clear();
  events().PointerDown(0, Along(slider, 0.3f));
  events().PointerMove(0, Along(slider, 0.32f));  // within the rounding: no event
  events().PointerMove(0, Along(slider, 1.5f));
  events().PointerUp(0, Along(slider, 1.5f));
  EXPECT_EQ(mixer->volumes, (std::vector<float>{3.0f, 10.0f}));

  // A locked slider ignores pointers.
  slider->interactable = false;
  events().Click(0, Along(slider, 0.5f));
  EXPECT_EQ(slider->value(), 10.0f);

  // Narrowed limits show a clamped value, and a set to that value is no change.
  slider->maxValue = 4.0f;
  EXPECT_EQ(slider->value(), 4.0f);
  slider->SetValue(4.0f);
  EXPECT_EQ(mixer->volumes.size(), 2u);
}

TEST_F(WidgetTest, SliderFillAndHandleFollowTheValue) {
  RectTransform* track = Box("Track", {0, 0}, {1000, 50});
  Slider* slider = track->gameObject()->AddComponent<Slider>();
  RectTransform* fill = RectTransform::Create("Fill", track);
  fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->SetValue(0.25f);
  EXPECT_NEAR(fill->screenRect().width, 250.0f, 0.01f);
  EXPECT_NEAR(fill->screenRect().x, track->screenRect().x, 0.01f);
  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(0.5f);
  EXPECT_NEAR(fill->screenRect().x, track->screenRect().x + 500.0f, 0.01f);
}

TEST_F(WidgetTest, ScrollbarStepsClampsAndMovesItsHandle) {
  RectTransform* track = Box("Gear", {0, 0}, {100, 500});
  Scrollbar* scrollbar = track->gameObject()->AddComponent<Scrollbar>();
  RectTransform* handle = Box("Handle", {0, 0}, {0, 0}, track);
  scrollbar->handleRect = handle;
  scrollbar->direction = SliderDirection::BottomToTop;
  scrollbar->size = 0.2f;
  scrollbar->numberOfSteps = 3;
  scrollbar->onValueChanged.AddCall(mixer, CW_OPERATION(Mixer, SetVolume));

  scrollbar->SetValue(0.4f);   // steps 0, 0.5, 1
  scrollbar->SetValue(0.6f);   // still 0.5
  scrollbar->SetValue(7.0f);
  scrollbar->SetValue(-1.0f);
  EXPECT_EQ(mixer->volumes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  EXPECT_NEAR(handle->screenRect().height, 100.0f, 0.01f);
  EXPECT_NEAR(handle->screenRect().y, track->screenRect().y, 0.01f);

  // The handle's centre follows the pointer: at the top of the track the value is 1.
  const Rect r = track->screenRect();
  events().PointerDown(0, {r.x + 50, r.y + r.height - 1});
  EXPECT_EQ(scrollbar->value(), 1.0f);
  EXPECT_NEAR(handle->screenRect().y, r.y + 400.0f, 0.01f);
  events().PointerMove(0, {r.x + 50, r.y + r.height * 0.5f});
  events().PointerUp(0, {r.x + 50, r.y + r.height * 0.5f});
  EXPECT_EQ(scrollbar->value(), 0.5f);
  EXPECT_EQ(mixer->volumes.back(), 0.5f);
}

TEST_F(WidgetTest, DropdownChoosesByCodeAndFromItsOpenList) {
  RectTransform* rect = Box("Quality", {0, 200}, {400, 80});
  Dropdown* dropdown = rect->gameObject()->AddComponent<Dropdown>();
  RectTransform* captionRect = RectTransform::Create("Caption", rect);
  captionRect->Stretch();
  Text* caption = captionRect->gameObject()->AddComponent<Text>();
  dropdown->captionText = caption;
  dropdown->onValueChanged.AddCall(mixer, CW_OPERATION(Mixer, SetQuality));

  dropdown->SetValue(2);  // no options yet: nothing to choose
  dropdown->AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption->text, "Low");
  dropdown->SetValue(5);
  dropdown->SetValue(2);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text, "Medium");
  EXPECT_EQ(mixer->qualities, std::vector<int>{2});

  // A tap opens the list below the dropdown, over the rest of the canvas.
  RectTransform* below = Box("Below", {0, -100}, {1000, 300});  // later, so drawn over the dropdown's row
  events().Click(0, Centre(dropdown));
  ASSERT_TRUE(dropdown->isExpanded());
  RectTransform* list = dropdown->list()->transform()->Find("Dropdown List")->gameObject()->GetComponent<RectTransform>();
  ASSERT_EQ(list->transform()->childCount(), 3);
  auto item = [&](int i) { return list->transform()->children()[static_cast<size_t>(i)]->gameObject(); };
  EXPECT_NEAR(list->screenRect().width, 400.0f, 0.01f);
  EXPECT_NEAR(list->screenRect().y + list->screenRect().height, rect->screenRect().y, 0.01f);
  EXPECT_EQ(item(2)->GetComponentInChildren<Text>()->text, "High");
  EXPECT_TRUE(below->screenRect().Contains(Centre(item(2)->GetComponent<RectTransform>())));

  events().Click(0, Centre(item(2)->GetComponent<RectTransform>()));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "High");
  EXPECT_EQ(mixer->qualities, (std::vector<int>{2, 2}));

  // A tap beside the open list closes it and chooses nothing.
  events().Click(0, Centre(dropdown));
  ASSERT_TRUE(dropdown->isExpanded());
  events().Click(0, {50, 50});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  Frames(1);

  // Hiding the dropdown closes its list; a locked one does not open.
  events().Click(0, Centre(dropdown));
  dropdown->gameObject()->SetActive(false);
  EXPECT_FALSE(dropdown->isExpanded());
  dropdown->gameObject()->SetActive(true);
  dropdown->interactable = false;
  events().Click(0, Centre(dropdown));
  EXPECT_FALSE(dropdown->isExpanded());

  // Left open when the dropdown goes away, the list goes too.
  dropdown->interactable = true;
  events().Click(0, Centre(dropdown));
  const Ptr<GameObject> open = dropdown->list();
  Object::Destroy(dropdown->gameObject());
  Frames(1);
  EXPECT_FALSE(open);

  // One left open when the engine shuts down goes quietly.
  Dropdown* another = Box("Another", {0, 0}, {300, 60})->gameObject()->AddComponent<Dropdown>();
  another->AddOptions({"A", "B"});
  events().Click(0, Centre(another));
  EXPECT_TRUE(another->isExpanded());
}

TEST_F(WidgetTest, EventTriggerHandsPointerDownAndUpToItsEntries) {
  RectTransform* wheel = Box("Wheel", {0, 0}, {300, 300});
  EventTrigger* trigger = wheel->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](PointerEventData& e) {
    seen.push_back("down " + std::to_string(e.pointerId));
    e.Use();
  });
  trigger->AddEntry(EventTriggerType::PointerUp).callback.AddListener([&](PointerEventData& e) {
    seen.push_back("up " + std::to_string(e.pointerId));
    // Added while raising: runs from the next event on.
    trigger->AddEntry(EventTriggerType::PointerUp).callback.AddListener([&](PointerEventData&) { seen.push_back("late"); });
  });
  trigger->AddEntry(EventTriggerType::Drag).callback.AddListener([&](PointerEventData&) { seen.push_back("drag"); });

  events().PointerDown(4, Centre(wheel));
  events().PointerMove(4, Centre(wheel) + Vector2(40, 0));
  events().PointerUp(4, Centre(wheel) + Vector2(40, 0));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 4", "drag", "up 4"}));
  seen.clear();
  events().Click(1, Centre(wheel));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "up 1", "late"}));

  // A press outside the trigger's object reaches none of it.
  seen.clear();
  events().Click(1, {10, 10});
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace cw::testing
