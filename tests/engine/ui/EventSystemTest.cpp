// Hit testing, clicks on bound operations, several fingers at once, and "is the pointer over UI".

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cw::testing {
namespace {

// What the buttons of these tests run.
class Panel : public Component {
  CW_COMPONENT(Panel)

 public:
  // Appends instead of overwriting, so a test can check how often each button ran and in what
  // order, not just the last argument.
  void Open(int index) { opened.push_back(index); }
  void Close() { ++closed; }
  std::vector<int> opened;
  int closed = 0;
};

class EventSystemTest : public UiTest {
 protected:
  // The base fixture has already built the engine and the canvas when this body runs. The panel
  // gets an object of its own outside the canvas, so hiding a canvas or a button leaves it alone.
  EventSystemTest() { panel = GameObject::Create("Panel")->AddComponent<Panel>(); }

  Button* MakeButton(const std::string& name, Vector2 position, int argument, RectTransform* parent = nullptr) {
    // Box adds the Image that pointers hit, and the Button sits on the same object. The size is
    // fixed at 200 x 100, so a pointer more than 50 units above a button's centre is off it.
    Button* button = Box(name, position, {200, 100}, parent)->gameObject()->AddComponent<Button>();
    button->onClick.AddCall(panel, CW_OPERATION(Panel, Open), argument);
    return button;
  }

  Panel* panel = nullptr;
};

TEST_F(EventSystemTest, ClickRunsTheBoundOperationWithItsArgument) {
  Button* button = MakeButton("Level3", {0, 0}, 3);
  // A second call on the same event, bound without an argument. One click has to run both.
  button->onClick.AddCall(panel, CW_OPERATION(Panel, Close));
  EXPECT_TRUE(button->onClick.Runs("Panel", "Open"));
  EXPECT_FALSE(button->onClick.Runs("Panel", "Quit"));
  // An assertion that stops the test, because call(0) is read next.
  ASSERT_EQ(button->onClick.callCount(), 2u);
  EXPECT_EQ(button->onClick.call(0).argumentKind, CallArgumentKind::Int);
  EXPECT_EQ(button->onClick.call(0).intArgument, 3);

  events().Click(0, Centre(button));
  EXPECT_EQ(panel->opened, std::vector<int>{3});
  EXPECT_EQ(panel->closed, 1);

  // A call whose target is gone is skipped, and the button no longer claims to run it.
  Object::DestroyImmediate(panel->gameObject());
  // The panel pointer dangles from here on, so nothing below may read through it.
  EXPECT_FALSE(button->onClick.Runs("Panel", "Open"));
  // No expectation follows, since the panel is gone. The click only has to return.
  events().Click(0, Centre(button));
}

TEST_F(EventSystemTest, PressAndReleaseMustMeetOnTheSameButton) {
  Button* left = MakeButton("Left", {-300, 0}, 1);
  Button* right = MakeButton("Right", {300, 0}, 2);
  // The press lands on one button and the release on the other, so neither may run. The single
  // check at the end proves it: any click here would add a 1 or a 2 in front of the expected 1.
  events().PointerDown(0, Centre(left));
  events().PointerMove(0, Centre(right));
  events().PointerUp(0, Centre(right));
  // Pressing, moving off and coming back is still a click when no drag handler took it.
  events().PointerDown(0, Centre(left));
  // 300 units up is well past the button's half height of 50, so the pointer really leaves it.
  events().PointerMove(0, Centre(left) + Vector2(0, 300));
  events().PointerMove(0, Centre(left));
  events().PointerUp(0, Centre(left));
  EXPECT_EQ(panel->opened, std::vector<int>{1});
  (void)right;
}

TEST_F(EventSystemTest, TheTopmostActiveTargetTakesThePointer) {
  RectTransform* back = Box("Back", {0, 0}, {400, 400});
  RectTransform* front = Box("Front", {0, 0}, {200, 200});  // a later sibling draws on top
  RectTransform* child = Box("Child", {50, 0}, {50, 50}, back);
  EXPECT_EQ(HitAt(Centre(front)), front->gameObject());
  // Back spans 760 to 1160 across and 340 to 740 up, Front 860 to 1060 and 440 to 640. The point
  // (1110, 690) is therefore on Back alone.
  EXPECT_EQ(HitAt(Centre(back) + Vector2(150, 150)), back->gameObject());
  // (1010, 690) is above both Child and Front but still inside Back.
  EXPECT_EQ(HitAt(Centre(child) + Vector2(0, 150)), back->gameObject());

  // A canvas sorted higher wins over the earlier one, whatever the creation order.
  Canvas* low = Canvas::Create("Low", -1);
  // Large enough to lie under every point tested here, so it is what a ray finds once the boxes
  // above it drop out.
  RectTransform* lowBox = Box("LowBox", {0, 0}, {1000, 1000}, low->rectTransform());
  Canvas* high = Canvas::Create("High", 5);
  RectTransform* highBox = Box("HighBox", {0, 150}, {20, 20}, high->rectTransform());
  EXPECT_EQ(HitAt(Centre(highBox)), highBox->gameObject());
  // HighBox is 20 wide, so 15 to the right of its centre is outside it. The higher canvas takes
  // only what its own widgets cover, and the ray goes on to Back.
  EXPECT_EQ(HitAt(Centre(highBox) + Vector2(15, 0)), back->gameObject());
  EXPECT_EQ(HitAt(Centre(front)), front->gameObject());
  high->rectTransform()->gameObject()->SetActive(false);
  canvas->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt(Centre(front)), lowBox->gameObject());

  // Inactive objects, disabled graphics and non-targets are passed through.
  canvas->gameObject()->SetActive(true);
  front->gameObject()->SetActive(false);
  // Front's centre is x = 960 and Child starts at 985, so the point misses Child and lands on
  // Back.
  EXPECT_EQ(HitAt(Centre(front)), back->gameObject());
  EXPECT_EQ(HitAt(Centre(child)), child->gameObject()) << "a child draws over its parent";
  back->GetComponent<Image>()->SetEnabled(false);
  // Only Back's image is disabled, its object stays active, and that alone is enough for the ray
  // to pass.
  EXPECT_EQ(HitAt(Centre(front)), lowBox->gameObject());
  lowBox->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitAt(Centre(front)), nullptr);
}

TEST_F(EventSystemTest, LockedButtonsTakeTheTapButDoNotRun) {
  MakeButton("Under", {0, 0}, 1);  // would run 1 if the tap got through
  Button* over = MakeButton("Over", {0, 0}, 2);
  // Set on the button itself. The group further down has to give the same result.
  over->interactable = false;
  events().Click(0, Centre(over));
  EXPECT_TRUE(panel->opened.empty()) << "a locked button blocks, and does not pass the tap on";

  // An interactable = false group locks its buttons the same way.
  over->interactable = true;
  CanvasGroup* group = over->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(over->IsInteractable());
  EXPECT_EQ(over->currentSelectionState(), SelectionState::Disabled);
  events().Click(0, Centre(over));
  EXPECT_TRUE(panel->opened.empty());
  // Press() involves no pointer or hit test, so this shows that the lock holds for calls from code
  // too.
  over->Press();
  EXPECT_TRUE(panel->opened.empty());

  // A group that does not block raycasts lets the tap through to the button below.
  group->interactable = true;
  group->blocksRaycasts = false;
  events().Click(0, Centre(over));
  // The 1 comes from Under. A 2 would mean that Over had still taken the tap.
  EXPECT_EQ(panel->opened, std::vector<int>{1});

  // An inactive button is not there at all.
  group->blocksRaycasts = true;
  over->gameObject()->SetActive(false);
  events().Click(0, Centre(over));
  // The second 1 is Under again, this time because Over is inactive while its group blocks
  // raycasts once more.
  EXPECT_EQ(panel->opened, (std::vector<int>{1, 1}));
}

TEST_F(EventSystemTest, CanvasGroupsCascadeDownTheTree) {
  RectTransform* outer = Box("Outer", {0, 0}, {600, 600});
  RectTransform* inner = Box("Inner", {0, 0}, {300, 300}, outer);
  Button* button = MakeButton("Button", {0, 0}, 7, inner);
  CanvasGroup* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
  CanvasGroup* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  // Alphas multiply along the chain of parents: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(button->GetComponent<Image>()->groupAlpha(), 0.25f);

  outerGroup->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  outerGroup->blocksRaycasts = false;
  // The outer flag takes Outer, Inner and the button out of hit testing together, and nothing else
  // lies at this point.
  EXPECT_EQ(HitAt(Centre(button)), nullptr);

  // A group that ignores its parents stops the cascade.
  innerGroup->ignoreParentGroups = true;
  // Only the inner group's own 0.5 counts now. The outer group is still locked and still lets rays
  // through, yet the button works again.
  EXPECT_FLOAT_EQ(button->GetComponent<Image>()->groupAlpha(), 0.5f);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(HitAt(Centre(button)), button->gameObject());
  events().Click(0, Centre(button));
  EXPECT_EQ(panel->opened, std::vector<int>{7});
}

TEST_F(EventSystemTest, TwoFingersWorkTwoButtonsAtOnce) {
  Button* gas = MakeButton("Gas", {400, 0}, 1);
  Button* brake = MakeButton("Brake", {-400, 0}, 2);
  events().PointerDown(0, Centre(gas));
  events().PointerDown(1, Centre(brake));
  // Counts pointers held down, and each finger keeps its own pressed button.
  EXPECT_EQ(events().pressedPointerCount(), 2);
  EXPECT_EQ(gas->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(brake->currentSelectionState(), SelectionState::Pressed);

  // Finger 1 slides off the brake before lifting: only the gas clicks.
  events().PointerMove(1, Centre(brake) + Vector2(0, 400));
  events().PointerUp(0, Centre(gas));
  // Finger 1 is still down here. Leaving the button is enough to end its pressed look, before the
  // finger lifts.
  EXPECT_EQ(brake->currentSelectionState(), SelectionState::Normal);
  events().PointerUp(1, Centre(brake) + Vector2(0, 400));
  EXPECT_EQ(panel->opened, std::vector<int>{1});
  EXPECT_EQ(events().pressedPointerCount(), 0);
  EXPECT_EQ(gas->currentSelectionState(), SelectionState::Normal);

  // Both down again, lifted in the other order: each finger clicks its own button.
  events().PointerDown(3, Centre(gas));
  events().PointerDown(4, Centre(brake));
  events().PointerUp(4, Centre(brake));
  events().PointerUp(3, Centre(gas));
  // The first 1 is from the earlier round. The brake lifted first and adds 2, then the gas adds 1.
  EXPECT_EQ(panel->opened, (std::vector<int>{1, 2, 1}));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsEachPointer) {
  RectTransform* box = Box("Box", {0, 0}, {200, 200});
  RectTransform* label = RectTransform::Create("Label", canvas->rectTransform());
  // Anchored and pivoted at the canvas's lower left corner, so the label covers 0 to 300 across
  // and 0 to 100 up, clear of the box.
  label->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100});
  label->gameObject()->AddComponent<Text>()->text = "not a target";

  // No pointer has been reported yet. Without an argument the question is about the mouse pointer.
  EXPECT_FALSE(events().IsPointerOverGameObject());
  events().PointerMove(EventSystem::kMousePointerId, Centre(box));
  EXPECT_TRUE(events().IsPointerOverGameObject());
  events().PointerMove(EventSystem::kMousePointerId, {50, 50});  // over the label only
  EXPECT_FALSE(events().IsPointerOverGameObject());

  events().PointerDown(2, Centre(box));
  // Empty canvas: the finger is down but over no widget.
  events().PointerDown(5, {1800, 100});
  EXPECT_TRUE(events().IsPointerOverGameObject(2));
  EXPECT_FALSE(events().IsPointerOverGameObject(5));
  // A held finger is tested again as it moves, not only where it was pressed.
  events().PointerMove(2, {1800, 900});
  EXPECT_FALSE(events().IsPointerOverGameObject(2));
  events().PointerMove(2, Centre(box));
  events().PointerUp(2, Centre(box));
  EXPECT_FALSE(events().IsPointerOverGameObject(2)) << "a lifted finger is over nothing";
  events().PointerUp(5, {1800, 100});
}

TEST_F(EventSystemTest, StrayFingerMovesHoldNoPointerSlots) {
  Button* button = MakeButton("Button", {0, 0}, 9);
  // Moves without a press, from twice as many ids as there are pointer slots. If each one kept a
  // slot, none would be left for the click below.
  for (int id = 100; id < 100 + 2 * EventSystem::kMaxPointers; ++id) events().PointerMove(id, Centre(button));
  EXPECT_FALSE(events().IsPointerOverGameObject(100));
  events().Click(0, Centre(button));
  EXPECT_EQ(panel->opened, std::vector<int>{9});
}

TEST_F(EventSystemTest, PointerEventsAndLayoutAllocateNothing) {
  Button* button = MakeButton("Button", {0, 0}, 1);
  RectTransform* group = Box("Group", {300, 0}, {200, 200});
  group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Room for the recorded clicks, so that push_back in Open does not allocate while the counter
  // runs.
  panel->opened.reserve(8);
  events().Click(0, Centre(button));  // first use makes the event system
  AllocationCounter counter;
  events().PointerMove(EventSystem::kMousePointerId, Centre(group));
  events().PointerDown(1, Centre(button));
  // 30 to the right is still on the button, whose half width is 100, so the release counts as a
  // click.
  events().PointerMove(1, Centre(button) + Vector2(30, 0));
  events().PointerUp(1, Centre(button));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(counter.count(), 0);
  // One click from the warm-up and one from the counted stretch, which shows that the counted
  // events did real work.
  EXPECT_EQ(panel->opened.size(), 2u);
}

}  // namespace
}  // namespace cw::testing
