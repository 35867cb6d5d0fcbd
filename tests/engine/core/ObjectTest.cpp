/*
 * Checks how objects and components behave when they are destroyed, copied, searched for, tagged
 * and wired to events, along with quality settings and resources. Car and Wheel form a small
 * hierarchy with references inside and outside it, which the copy test uses to tell remapped
 * references from kept ones. Tags, layers, quality level, headless mode, resources and the two
 * events at namespace scope are static and outlive a test, so some tests reset or unlink them at
 * their end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/EventLinks.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

class Wheel : public Component {
  CW_COMPONENT(Wheel)
 public:
  float radius = 0.5f;
};

// A component whose fields point into its own hierarchy and outside it.
class Car : public Component {
  CW_COMPONENT(Car)
 public:
  Ptr<Wheel> frontWheel;
  std::vector<Ptr<Wheel>> wheels;
  Ptr<GameObject> road;
  // A plain value, so a copy starts with the original's count: a car that woke once gives a copy
  // that reads 2 after its own Awake.
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  // Names the fields that hold references, so that a copy can swap those inside its hierarchy for
  // their new counterparts. A reference field left out here would not be offered for remapping.
  void VisitFields(FieldVisitor& v) override {
    CW_FIELD(v, frontWheel);
    CW_FIELD(v, wheels);
    CW_FIELD(v, road);
  }
};

using ObjectTest = EngineTest;

TEST_F(ObjectTest, HandlesReadNullOnceTheTargetIsDestroyed) {
  GameObject* object = GameObject::Create("Thing");
  Wheel* wheel = object->AddComponent<Wheel>();
  Ptr<GameObject> objectHandle = object;
  Ptr<Wheel> wheelHandle = wheel;
  Ptr<Wheel> copy = wheelHandle;

  Object::Destroy(wheel);
  EXPECT_TRUE(wheelHandle) << "destruction waits for the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(wheelHandle);
  EXPECT_FALSE(copy);
  EXPECT_EQ(wheelHandle, nullptr);
  EXPECT_TRUE(objectHandle);
  // The object must forget the dead component as well, not only the handles.
  EXPECT_EQ(object->GetComponent<Wheel>(), nullptr);

  Object::DestroyImmediate(object);
  EXPECT_FALSE(objectHandle);

  // What a dead object shared with its handles is not given to the objects made after it
  // while a handle still holds it; once the last handle lets go it serves new objects.
  std::vector<Ptr<GameObject>> later;
  // Many new objects give a wrongly reused record the chance to show: objectHandle or copy would
  // then read as one of the new objects.
  for (int i = 0; i < 5000; ++i) later.emplace_back(GameObject::Create("Later"));
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(copy);
  // These were the last two handles to the wheel, while objectHandle still holds on to what it
  // shared with the first object.
  copy = nullptr;
  wheelHandle = nullptr;
  for (const Ptr<GameObject>& handle : later) Object::DestroyImmediate(handle.get());
  for (const Ptr<GameObject>& handle : later) EXPECT_FALSE(handle);
  later.clear();
  // This object may be given a record that served an earlier one, and the old handle must still
  // read null.
  Ptr<GameObject> fresh = GameObject::Create("Fresh");
  EXPECT_EQ(fresh->name(), "Fresh");
  EXPECT_FALSE(objectHandle);
}

// Objects leave their scene in any order (the first, the last, one that took another's
// place) and each goes: none lingers, none that stays is lost.
TEST_F(ObjectTest, ObjectsLeaveTheSceneInAnyOrder) {
  const Scene& scene = engine.activeScene();
  // Counts are compared with this, so objects already in the scene don't matter.
  const size_t before = scene.objectCount();
  std::vector<Ptr<GameObject>> made;
  for (const char* name : {"A", "B", "C", "D", "E"}) made.emplace_back(GameObject::Create(name));
  // Suppose the last object fills each gap. Removing B from A B C D E gives A E C D, so E then
  // leaves from its new place, giving A D C. A leaves from the front, giving C D, and D goes as
  // the last.
  for (const char* name : {"B", "E", "A", "D"}) {
    Object::Destroy(engine.FindByName(name));
    engine.Frame(0.01f);
    ASSERT_EQ(engine.FindByName(name), nullptr) << name;
  }
  EXPECT_EQ(scene.objectCount(), before + 1);
  ASSERT_NE(engine.FindByName("C"), nullptr);
  Object::DestroyImmediate(engine.FindByName("C"));
  EXPECT_EQ(scene.objectCount(), before);
  for (const Ptr<GameObject>& handle : made) EXPECT_FALSE(handle);
}

TEST_F(ObjectTest, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
  GameObject* road = GameObject::Create("Road");
  GameObject* carObject = GameObject::Create("Car");
  carObject->SetTag("Player");
  carObject->SetLayer(9);
  Car* car = carObject->AddComponent<Car>();
  for (const char* name : {"FL", "FR"}) {
    GameObject* wheelObject = GameObject::Create(name, carObject->transform());
    // The second letter picks the side: FL sits at x = -1 and FR at x = 1.
    wheelObject->transform()->SetLocalPosition({name[1] == 'L' ? -1.0f : 1.0f, 0.0f, 2.0f});
    car->wheels.emplace_back(wheelObject->AddComponent<Wheel>());
  }
  // Two fields now refer to the FR wheel, and in the copy both must lead to the same new wheel.
  car->frontWheel = car->wheels[1];
  car->wheels[1]->radius = 0.55f;
  car->road = road;

  GameObject* copy = Instantiate(carObject, Vector3{10, 0, 0}, Quaternion::identity);
  Car* copied = copy->GetComponent<Car>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->name(), "Car(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(copied->awakeCount, car->awakeCount + 1) << "settings are copied, then the copy wakes";
  ASSERT_EQ(copied->wheels.size(), 2u);
  EXPECT_EQ(copied->wheels[0]->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(copied->frontWheel.get(), copied->wheels[1].get());
  EXPECT_NE(copied->frontWheel.get(), car->frontWheel.get());
  EXPECT_FLOAT_EQ(copied->frontWheel->radius, 0.55f);
  EXPECT_EQ(copied->road.get(), road) << "references outside the copy keep their target";
  // The copy stands at x = 10 without rotation and FR is 1 to its right, so its world position is
  // 11.
  EXPECT_NEAR(copy->transform()->Find("FR")->position().x, 11.0f, 1e-5f);

  // Templates never run, and their copies do.
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  Car* dormant = prefab->AddComponent<Car>();
  EXPECT_EQ(dormant->awakeCount, 0);
  // The template's count stayed 0, so the copy's single Awake gives 1.
  EXPECT_EQ(Instantiate(prefab)->GetComponent<Car>()->awakeCount, 1);
  EXPECT_EQ(engine.FindByName("Prefab(Clone)")->scene(), &engine.activeScene());
  // The template itself is not among the objects the engine searches by name.
  EXPECT_EQ(engine.FindByName("Prefab"), nullptr);
}

TEST_F(ObjectTest, LookupsOnParentsAndChildrenIncludeInactiveOnRequest) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", middle->transform());
  Wheel* wheel = leaf->AddComponent<Wheel>();
  root->AddComponent<Car>();
  // The leaf keeps its own active flag and is inactive only through its parent, which is enough to
  // hide it and its wheel from the default lookups.
  middle->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Wheel>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Wheel>(true), wheel);
  EXPECT_EQ(root->GetComponentsInChildren<Wheel>(true).size(), 1u);
  EXPECT_EQ(leaf->GetComponentInParent<Car>(true), root->GetComponent<Car>());
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(FindObjectOfType<Wheel>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Wheel>(true), wheel);
  // Transforms count as components, so the inactive middle and leaf would add three more: two
  // transforms and a wheel.
  EXPECT_EQ(FindObjectsOfType<Component>().size(), 2u) << "the active root's transform and car";
  // A disabled component on an active object is passed over as well unless inactive ones are asked
  // for.
  root->GetComponent<Car>()->SetEnabled(false);
  EXPECT_EQ(FindObjectOfType<Car>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Car>(true).size(), 1u);
  EXPECT_EQ(engine.FindByName("Leaf"), leaf);
  // A path search from a transform goes through inactive children without being asked to.
  EXPECT_EQ(root->transform()->Find("Middle/Leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("Middle/Nope"), nullptr);
}

TEST_F(ObjectTest, AddressesOpenOnlyWithASchemeAndHeadlessRunsLogThem) {
  // In headless mode an accepted address is written to the log, where the test can read it.
  Application::SetHeadless(true);
  Application::OpenURL("https://example.org/cobbleway");
  EXPECT_TRUE(log.Contains("Open address: https://example.org/cobbleway"));
  Application::OpenURL("--help");
  EXPECT_TRUE(log.Contains("Not an address: --help"));
  Application::SetHeadless(false);

  EXPECT_EQ(QualitySettings::names().size(), 6u);
  int heard = -1;
  auto token = QualitySettings::onQualityChanged().Add([&](int level) { heard = level; });
  QualitySettings::SetQualityLevel(9);
  // The level is held to the last of the six names, so 9 becomes 5.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(heard, 0);
  // The listener refers to a local variable and the event is static, so it must be removed before
  // the test returns.
  QualitySettings::onQualityChanged().Remove(token);
  QualitySettings::SetQualityLevel(5);
}

TEST_F(ObjectTest, TagsAndLayers) {
  GameObject* object = GameObject::Create("Tagged");
  object->SetTag("NoSuchTag");
  // An undefined tag is logged and the object keeps the tag it had.
  EXPECT_EQ(object->tag(), "Untagged");
  EXPECT_TRUE(log.Contains("Tag: NoSuchTag is not defined."));
  Tags::Define("Passenger");
  object->SetTag("Passenger");
  EXPECT_TRUE(object->CompareTag("Passenger"));
  EXPECT_EQ(GameObject::FindWithTag("Passenger"), object);

  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_TRUE(LayerMask::Define(20, "Vehicle"));
  EXPECT_FALSE(LayerMask::Define(3, "Builtin"));
  // A mask has one bit for each layer index: layers 0 and 20 give 1 + 1048576 = 1048577.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Vehicle"}), (1u << 0) | (1u << 20));
  EXPECT_EQ(LayerMask::LayerToName(20), "Vehicle");
  EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Vehicle"})).Contains(20));
}

TEST_F(ObjectTest, EventListenersMayChangeDuringARaise) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference and reads the token only
  // when the event is raised.
  Event<int>::Token second = 0;
  event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Remove(second);
    event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  // The first listener removes the second before its turn, so that one is skipped in this same
  // raise, while the listener it adds waits for the next. In raise 2 the first adds another, which
  // waits again, so "added 2" comes once.
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));

  // A listener bound to an object is dropped when the object dies.
  class Listener : public Component {
    CW_COMPONENT(Listener)
   public:
    int heard = 0;
    void Hear(int) { ++heard; }
  };
  Event<int> bound;
  auto* listener = GameObject::Create("L")->AddComponent<Listener>();
  bound.AddListener(listener, &Listener::Hear);
  bound.Invoke(0);
  EXPECT_EQ(listener->heard, 1);
  bound.RemoveListener(listener, &Listener::Hear);
  bound.Invoke(0);
  EXPECT_EQ(listener->heard, 1);
  // Bound again so that the object dies with a live listener; the next Invoke must not call it and
  // leaves the list empty.
  bound.AddListener(listener, &Listener::Hear);
  Object::DestroyImmediate(listener->gameObject());
  bound.Invoke(0);
  EXPECT_EQ(bound.listenerCount(), 0u);
}

// The two events are template arguments of Hear below, so they need static storage and can't be
// locals of the test.
Event<> horn;
Event<bool> doors;

class TableListener : public Component {
  CW_COMPONENT(TableListener)
 public:
  std::vector<std::string> heard;
  void OnHorn() { heard.push_back("horn"); }
  void OnDoors(bool open) { heard.push_back(open ? "open" : "shut"); }
};

TEST_F(ObjectTest, AnEventTableAddsAndRemovesEveryRow) {
  const EventLink<TableListener> heardEvents[] = {Hear<horn, &TableListener::OnHorn>, Hear<doors, &TableListener::OnDoors>};
  auto* coach = GameObject::Create("Coach")->AddComponent<TableListener>();
  LinkEvents(heardEvents, *coach, true);
  horn.Invoke();
  doors.Invoke(true);
  EXPECT_EQ(coach->heard, (std::vector<std::string>{"horn", "open"}));
  // The same table serves for adding and removing, so a row added to it is covered both ways.
  LinkEvents(heardEvents, *coach, false);
  EXPECT_EQ(horn.listenerCount() + doors.listenerCount(), 0u);
  horn.Invoke();
  doors.Invoke(false);
  EXPECT_EQ(coach->heard.size(), 2u);
}

TEST_F(ObjectTest, ResourcesBuildOnFirstLoadAndKeepTheAsset) {
  struct Settings : ScriptableObject {
    int value = 7;
  };
  int made = 0;
  Resources::Register("Test Assets/Settings", [&] {
    ++made;
    return std::make_unique<Settings>();
  });
  Settings* first = Resources::Load<Settings>("Test Assets/Settings");
  ASSERT_NE(first, nullptr);
  // Settings sets no name of its own; the asset gets the last part of its path.
  EXPECT_EQ(first->name(), "Settings");
  EXPECT_EQ(Resources::Load<Settings>("Test Assets/Settings"), first);
  // The second load returned the stored asset without calling the factory again.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Resources::Load<Settings>("Test Assets/Missing"), nullptr);
  Resources::Clear();
}

}  // namespace
}  // namespace cw::testing
