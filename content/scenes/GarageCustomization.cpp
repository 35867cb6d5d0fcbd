/*
 * Builds the garage's paint shop once, while the scene is being made: the showroom rig in the
 * world, the button on the garage panel, and a hidden screen of eight categories with a strip of
 * options for each. Clicks take one of three paths: to the shop component for opening, closing,
 * resetting and tuning, to the screen's canvas component for the view and the choice of category,
 * or to a small widget on the option's own button. A shared index ties each category button to its
 * strip, so the strips are made first and then filled by number. The last step leaves the paint
 * strip active inside an inactive screen.
 */
#include "content/scenes/GarageCustomization.h"

#include <array>
#include <string>
#include <string_view>

#include "content/vehicle/Coaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/cameras/DVS_UI_ShowroomCameraDrag.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/customization/DVS_CustomizationManager.h"
#include "game/customization/DVS_Customizer.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/customization/DVS_UI_Canvas_Customizer.h"
#include "game/customization/DVS_UI_Color.h"
#include "game/customization/DVS_UI_Decal.h"
#include "game/customization/DVS_UI_DecalSetLocation.h"
#include "game/customization/DVS_UI_Neon.h"
#include "game/customization/DVS_UI_Siren.h"
#include "game/customization/DVS_UI_Spoiler.h"
#include "game/customization/DVS_UI_Upgrade.h"
#include "game/customization/DVS_UI_Wheel.h"
#include "game/customization/GarageCustomizeBar.h"
#include "game/menus/CityCamSwipe.h"
#include "game/menus/CityGarageBar.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {

namespace {

using namespace menus;

constexpr Vector2 kOptionSize{210.0f, 96.0f};
// The same 1.4 that BuildGarageScene gives to LookAt. Change both together, or the orbit's centre
// leaves the point the garage view is aimed at.
constexpr float kShowroomTargetHeight = 1.4f;  // m over the turntable: the coaches' middle, where the garage camera looks
// With options 210 wide, this pitch leaves a gap of 20 between neighbours. Rows with wider buttons
// pass their own pitch to OptionX.
constexpr float kOptionPitch = 230.0f;

// A button whose click runs `method` of the widget component W on it.
template <class W>
W* WidgetButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                const Color& face, Vector2 size = kOptionSize, int fontSize = type::kBody) {
  Button* button = MakeButton(name, parent, label, position, size, face, fontSize);
  // The widget lives on the button's own object, and it must exist before the next line can name
  // it as the click's target. W has to be a component with an OnClick operation that takes no
  // argument.
  auto* widget = button->gameObject()->AddComponent<W>();
  button->onClick.AddCall(widget, CW_OPERATION(W, OnClick));
  // Callers get the widget rather than the button, so they can set its index, colour or material
  // straight after the click is wired.
  return widget;
}

// The x of option `i` of `count` options centred in the strip, `pitch` apart.
float OptionX(int i, int count, float pitch = kOptionPitch) {
  // The middle of the row falls on 0. Four options at 230 land on -345, -115, 115 and 345, three
  // at 300 on -300, 0 and 300, and a single one on 0.
  return (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * pitch;
}

// One category's strip of options along the bottom, hidden until its category is chosen.
RectTransform* OptionStrip(std::string_view name, RectTransform* screen, std::string_view title) {
  RectTransform* strip = RectTransform::Create(name, screen);
  // Pinned to the bottom middle, then moved 150 right to clear the category column. On a 1920 wide
  // screen the strip runs from 340 to 1880, while the category buttons end at 295; the lowest of
  // them reaches down beside the strip, so a wider strip would cover it.
  strip->Set(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f), Vector2(150.0f, 20.0f), Vector2(1540.0f, 200.0f));
  Image* card = strip->gameObject()->AddComponent<Image>();
  card->sprite = sprites::kPanel;
  card->type = ImageType::Sliced;
  card->color = colours::kPanel;
  RectTransform* caption = AnchoredArea("Caption", strip, Vector2(0.5f, 1.0f), Vector2(0.0f, -28.0f), Vector2(800.0f, 44.0f));
  Text* text = Label("Text", caption, title, type::kBody - 6, Vector2::zero, Vector2::zero, TextAnchor::MiddleCenter,
                     FontStyle::Bold);
  // The label is made with no size of its own, and this makes it fill the caption area.
  text->rectTransform()->Stretch();
  text->color = colours::kTextDim;
  // All the strips share one rectangle, so no more than one should be active at a time.
  strip->gameObject()->SetActive(false);
  return strip;
}

constexpr Vector2 kRow{0.0f, -30.0f};  // options sit below the strip's caption

Material* Shipped(std::string_view path) { return Resources::Load<Material>(path); }

}  // namespace

// The pointers are used without a check, so they must not be null. The view must already be placed
// and aimed, because its angles are read here for the FRONT button. The caller makes the loading
// cover after this call, on the same root, which keeps the cover above the screen.
void BuildGarageCustomization(CityGarageBar* bar, Transform* turntable, Camera* view, CityCamSwipe* swipe,
                              RectTransform* panel, RectTransform* root) {
  // The ground a real coach stands on while it is customized (the display copies need none).
  GameObject* ground = GameObject::Create("ShowroomGround");
  auto* floor = ground->AddComponent<BoxCollider>();
  floor->center = Vector3(0.0f, -0.5f, 0.0f);
  // Centred half a metre down and one metre thick, the box has its top face at y = 0, level with
  // the top of the turntable plate. It has no mesh, so it is never drawn; the floor the player
  // sees is a separate object.
  floor->size = Vector3(60.0f, 1.0f, 60.0f);

  // While customizing, the garage camera is a showroom camera circling the middle of the
  // coach (off until the screen opens; it then starts from where the camera stands).
  GameObject* showroomTarget = GameObject::Create("ShowroomTarget");
  // The target is not a child of the turntable, so it stays put when the coaches are turned.
  showroomTarget->transform()->SetPosition(turntable->position() + Vector3(0.0f, kShowroomTargetHeight, 0.0f));
  // The component goes on the garage camera's own object, so it moves the existing view and no
  // second camera is needed.
  auto* showroomCamera = view->gameObject()->AddComponent<DVS_ShowroomCamera>();
  showroomCamera->target = showroomTarget->transform();
  showroomCamera->orbitingNow = false;
  showroomCamera->SetEnabled(false);

  GameObject* spot = GameObject::Create("location");
  // Passing false keeps the local pose, so the spot sits at the turntable's centre and turns with
  // it.
  spot->transform()->SetParent(turntable, false);
  auto* showroom = GameObject::Create("DVS_CustomizationDemo")->AddComponent<DVS_CustomizationDemo>();
  showroom->location = spot->transform();
  GameObject::Create("DVS_CustomizationManager")->AddComponent<DVS_CustomizationManager>();

  auto* shop = bar->gameObject()->AddComponent<GarageCustomizeBar>();
  shop->garage = bar;
  shop->showroom = showroom;
  shop->swipe = swipe;
  shop->turntable = turntable;
  shop->showroomCamera = showroomCamera;
  // Added in index order, so template i is the coach that BuildCoach copied for cover i. The two
  // lists must keep the same order.
  for (int i = 0; i < kGarageCoachCount; ++i) shop->coachTemplates.emplace_back(GarageCoachTemplate(i));

  // The button on the garage panel, over the select button.
  Button* customize = MakeButton("Customize", panel, "CUSTOMIZE", Vector2(-220.0f, 250.0f), Vector2(360.0f, 110.0f),
                                 colours::kButton, type::kButton, icons::kSettings);
  // MakeButton takes no anchor, so the rectangle is set again to hold to the bottom right corner.
  // Centred at 250 and 110 tall, it starts at 195, which is 25 above the top of the select button
  // (100 plus half of 140).
  customize->rectTransform()->Set(Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.5f, 0.5f), Vector2(-220.0f, 250.0f),
                                  Vector2(360.0f, 110.0f));
  customize->onClick.AddCall(shop, CW_OPERATION(GarageCustomizeBar, Customize_Open));
  shop->customizeButton = customize->gameObject();

  // The customization screen: categories down the left, the chosen category's options along
  // the bottom, the way out at the top right; the middle stays open for the drag.
  RectTransform* screen = RectTransform::Create("CustomizationScreen", root);
  screen->Stretch();
  shop->customizationScreen = screen->gameObject();
  auto* canvas = screen->gameObject()->AddComponent<DVS_UI_Canvas_Customizer>();

  // Behind every widget of the screen, its drag area: a clear full-screen graphic taking the
  // drags the widgets leave, which swing the showroom camera round the coach.
  RectTransform* drag = RectTransform::Create("ShowroomDrag", screen);
  drag->Stretch();
  // The pointer needs a graphic to hit, and zero alpha keeps that graphic invisible.
  drag->gameObject()->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  drag->gameObject()->AddComponent<DVS_UI_ShowroomCameraDrag>();

  RectTransform* top = RectTransform::Create("TopStrip", screen);
  // The anchors span the full width, so a width of 0 means as wide as the screen; only the height
  // of 130 is a real size.
  top->Set(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.5f, 1.0f), Vector2::zero, Vector2(0.0f, 130.0f));
  Image* strip = top->gameObject()->AddComponent<Image>();
  strip->color = Color(colours::kPanelDeep.r, colours::kPanelDeep.g, colours::kPanelDeep.b, 0.8f);
  // Lets a drag that starts on the strip pass through to the drag area behind it.
  strip->raycastTarget = false;
  RectTransform* title = AnchoredArea("Title", screen, Vector2(0.5f, 1.0f), Vector2(0.0f, -65.0f), Vector2(800.0f, 110.0f));
  Title("Text", title, "PAINT SHOP", type::kTitle - 24, {0.0f, 0.0f}, {800.0f, 110.0f});
  Button* done = MakeButton("CustomizeDone", screen, "DONE", Vector2(-170.0f, -65.0f), Vector2(280.0f, 100.0f),
                            colours::kGo, type::kButton, icons::kCheck);
  // Held to the top right corner, with -65 being half the strip's 130, so the button is centred in
  // it. RESET mirrors it at the left.
  done->rectTransform()->Set(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.5f, 0.5f), Vector2(-170.0f, -65.0f),
                             Vector2(280.0f, 100.0f));
  done->onClick.AddCall(shop, CW_OPERATION(GarageCustomizeBar, Customize_Close));
  Button* reset = MakeButton("CustomizeReset", screen, "RESET", Vector2(170.0f, -65.0f), Vector2(280.0f, 100.0f),
                             colours::kQuiet, type::kButton, icons::kBack);
  reset->rectTransform()->Set(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(0.5f, 0.5f), Vector2(170.0f, -65.0f),
                              Vector2(280.0f, 100.0f));
  reset->onClick.AddCall(shop, CW_OPERATION(GarageCustomizeBar, Customize_Reset));

  // The view, at the right: the camera circling the coach on its own, or back to the
  // garage's look at the coach's face (and still).
  const Vector3 front = view->transform()->eulerAngles();
  Button* spin = MakeButton("ShowroomSpin", screen, "SPIN", Vector2(-150.0f, 70.0f), Vector2(240.0f, 90.0f),
                            colours::kButton, type::kBody);
  spin->rectTransform()->Set(Vector2(1.0f, 0.5f), Vector2(1.0f, 0.5f), Vector2(0.5f, 0.5f), Vector2(-150.0f, 70.0f),
                             Vector2(240.0f, 90.0f));
  spin->onClick.AddCall(canvas, CW_OPERATION(DVS_UI_Canvas_Customizer, SetOrbiting), true);
  Button* face = MakeButton("ShowroomFront", screen, "FRONT", Vector2(-150.0f, -40.0f), Vector2(240.0f, 90.0f),
                            colours::kButton, type::kBody);
  face->rectTransform()->Set(Vector2(1.0f, 0.5f), Vector2(1.0f, 0.5f), Vector2(0.5f, 0.5f), Vector2(-150.0f, -40.0f),
                             Vector2(240.0f, 90.0f));
  face->onClick.AddCall(canvas, CW_OPERATION(DVS_UI_Canvas_Customizer, SetOrbiting), false);
  // The angles in `front` were read during the build, before the showroom camera could move the
  // view, so a click goes back to the garage's view however far the player has dragged. From (9.5,
  // 4, 13) towards (0, 1.4, 0) the heading is about 216 degrees.
  face->onClick.AddCall(canvas, CW_OPERATION(DVS_UI_Canvas_Customizer, SetOrbitX), front.y);
  // Euler angles come as 0 to 360, so a camera tilted slightly up would read as, say, 350; this
  // turns it into -10. The garage view tilts about 9 degrees down and passes unchanged.
  face->onClick.AddCall(canvas, CW_OPERATION(DVS_UI_Canvas_Customizer, SetOrbitY),
                        front.x > 180.0f ? front.x - 360.0f : front.x);

  // Categories, in the order of the screen's panels.
  struct Category {
    std::string_view name, label;
    // Pointers to members of the canvas component, so that one loop can fill a different pair of
    // its fields for each row.
    Ptr<GameObject> DVS_UI_Canvas_Customizer::*panel;
    Ptr<Button> DVS_UI_Canvas_Customizer::*button;
  };
  // A row's position is its identity: it picks the title, the strip and the number sent to
  // ShowCategory, and the code below fills the strips by fixed number. Moving a row means moving
  // its title and renumbering those uses, or options appear under the wrong category.
  const std::array<Category, 8> categories = {{
      {"colorClass", "PAINT", &DVS_UI_Canvas_Customizer::colorClass, &DVS_UI_Canvas_Customizer::bodyPaintButton},
      {"wheelClass", "RIMS", &DVS_UI_Canvas_Customizer::wheelClass, &DVS_UI_Canvas_Customizer::rimButton},
      {"modificationClass", "TUNING", &DVS_UI_Canvas_Customizer::modificationClass,
       &DVS_UI_Canvas_Customizer::customizationButton},
      {"upgradesClass", "UPGRADES", &DVS_UI_Canvas_Customizer::upgradesClass, &DVS_UI_Canvas_Customizer::upgradeButton},
      {"spoilerClass", "ROOF", &DVS_UI_Canvas_Customizer::spoilerClass, &DVS_UI_Canvas_Customizer::spoilersButton},
      {"sirenClass", "LIGHTS", &DVS_UI_Canvas_Customizer::sirenClass, &DVS_UI_Canvas_Customizer::sirensButton},
      {"decalsClass", "DECALS", &DVS_UI_Canvas_Customizer::decalsClass, &DVS_UI_Canvas_Customizer::decalsButton},
      {"neonsClass", "NEON", &DVS_UI_Canvas_Customizer::neonsClass, &DVS_UI_Canvas_Customizer::neonsButton},
  }};
  const std::array<std::string_view, 8> titles = {"BODY COLOUR", "RIM SETS", "SUSPENSION", "PERFORMANCE",
                                                  "ROOF SIGN OR SPOILER", "LIGHT BAR OR BEACON", "DECALS",
                                                  "NEON UNDERGLOW"};
  // Sized by hand to match the categories. The loop fills every entry before any option is built
  // on it.
  RectTransform* strips[8] = {};
  for (size_t i = 0; i < categories.size(); ++i) {
    const Category& c = categories[i];
    Button* button = MakeButton(std::string(c.label) + "Button", screen, c.label, Vector2(160.0f, -210.0f - 100.0f * i),
                                Vector2(270.0f, 86.0f), colours::kButton, type::kBody);
    // The buttons run down from the top left, 100 apart and 86 tall. The eighth is centred 910
    // down and ends at 953, inside the 1080 reference height.
    button->rectTransform()->Set(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(0.5f, 0.5f),
                                 Vector2(160.0f, -210.0f - 100.0f * static_cast<float>(i)), Vector2(270.0f, 86.0f));
    button->onClick.AddCall(canvas, CW_OPERATION(DVS_UI_Canvas_Customizer, ShowCategory), static_cast<int>(i));
    // The dot binds tighter than the member access through a pointer, so this writes the canvas
    // field that the row names.
    canvas->*c.button = button;
    strips[i] = OptionStrip(c.name, screen, titles[i]);
    canvas->*c.panel = strips[i]->gameObject();
  }

  // Paint: the nine colours of the shop.
  for (int i = 0; i < 9; ++i) {
    // The loop number serves as both the enum value and the index into the names, so the two must
    // list the colours in the same order.
    const auto picked = static_cast<DVS_UI_Color::PickedColor>(i);
    Color face = DVS_UI_Color::ColorOf(picked);
    // Makes the swatch opaque whatever alpha the paint colour carries.
    face.a = 1.0f;
    const std::string name = "Paint_" + std::string(kPickedColorNames[static_cast<size_t>(i)]);
    // Nine swatches need a tighter row: 230 times 0.64 is about 147, which leaves 17 between
    // buttons 130 wide. The outermost edges reach about 654 from the middle, within the strip's
    // 770.
    auto* swatch = WidgetButton<DVS_UI_Color>(name, strips[0], "", Vector2(OptionX(i, 9) * 0.64f, kRow.y), face,
                                              Vector2(130.0f, 96.0f));
    swatch->_pickedColor = picked;
  }
  // Rims: the four shipped rim sets.
  constexpr std::array<std::string_view, 4> rims = {"CHROME", "GOLD", "BLACK", "RED"};
  for (int i = 0; i < 4; ++i) {
    // The index sent is the name's place in `rims`, so reordering the names changes which rim set
    // each label picks.
    WidgetButton<DVS_UI_Wheel>("Rim_" + std::string(rims[static_cast<size_t>(i)]), strips[1], rims[static_cast<size_t>(i)],
                               Vector2(OptionX(i, 4), kRow.y), colours::kButton)
        ->wheelIndex = i;
  }
  // Tuning: ride height and springs through the customizer's tuning manager.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> tunings = {{
      {"RideHigher", "HIGHER"}, {"RideLower", "LOWER"}, {"CamberIn", "CAMBER -"}, {"CamberOut", "CAMBER +"}}};
  for (int i = 0; i < 4; ++i) {
    Button* button = MakeButton(tunings[static_cast<size_t>(i)].first, strips[2], tunings[static_cast<size_t>(i)].second,
                                Vector2(OptionX(i, 4), kRow.y), kOptionSize, colours::kButton, type::kBody);
    // These are plain buttons without a widget; one shop operation serves all four and tells them
    // apart by number: 0 higher, 1 lower, 2 and 3 for camber.
    button->onClick.AddCall(shop, CW_OPERATION(GarageCustomizeBar, Customize_Tune), i);
  }
  // Upgrades: four kinds, each showing its level.
  constexpr std::array<std::string_view, 4> upgrades = {"ENGINE", "HANDLING", "BRAKES", "SPEED"};
  for (int i = 0; i < 4; ++i) {
    auto* upgrade = WidgetButton<DVS_UI_Upgrade>("Upgrade_" + std::string(upgrades[static_cast<size_t>(i)]), strips[3],
                                                 upgrades[static_cast<size_t>(i)], Vector2(OptionX(i, 4, 330.0f), kRow.y),
                                                 colours::kAccent, Vector2(300.0f, 96.0f));
    upgrade->upgradeClass = static_cast<DVS_UI_Upgrade::UpgradeClass>(i);
    // Hangs from the button's top right corner. At 44 by 40 it stays inside, 4 from the right edge
    // and 2 from the top.
    RectTransform* badge = AnchoredArea("Level", upgrade->GetComponent<RectTransform>(), Vector2(1.0f, 1.0f),
                                        Vector2(-26.0f, -22.0f), Vector2(44.0f, 40.0f));
    // The widget keeps this label, and "0" is only its starting text.
    upgrade->levelText = Label("Text", badge, "0", type::kBody - 6, Vector2::zero, Vector2::zero,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    upgrade->levelText->rectTransform()->Stretch();
    upgrade->levelText->color = colours::kTextDark;
  }
  // Roof: none, the sign, the spoiler.
  constexpr std::array<std::string_view, 3> roofs = {"NONE", "ROOF SIGN", "SPOILER"};
  for (int i = 0; i < 3; ++i) {
    // The index is one less than the position, so NONE is -1, the roof sign 0 and the spoiler 1.
    // The object names carry the same number.
    WidgetButton<DVS_UI_Spoiler>("Spoiler_" + std::to_string(i - 1), strips[4], roofs[static_cast<size_t>(i)],
                                 Vector2(OptionX(i, 3, 300.0f), kRow.y), colours::kButton, Vector2(260.0f, 96.0f))
        ->index = i - 1;
  }
  // Lights: none, the light bar, the beacon.
  constexpr std::array<std::string_view, 3> lights = {"NONE", "LIGHT BAR", "BEACON"};
  for (int i = 0; i < 3; ++i) {
    // Numbered like the roof options: -1 for none, 0 for the light bar and 1 for the beacon.
    WidgetButton<DVS_UI_Siren>("Siren_" + std::to_string(i - 1), strips[5], lights[static_cast<size_t>(i)],
                               Vector2(OptionX(i, 3, 300.0f), kRow.y), colours::kButton, Vector2(260.0f, 96.0f))
        ->index = i - 1;
  }
  // Decals: where, then which.
  constexpr std::array<std::string_view, 4> places = {"FRONT", "BACK", "LEFT", "RIGHT"};
  for (int i = 0; i < 4; ++i) {
    // Two groups share this strip, so positions are set by hand instead of by OptionX. The places
    // are centred from -560 to -50 and end at 30.
    WidgetButton<DVS_UI_DecalSetLocation>("DecalAt_" + std::string(places[static_cast<size_t>(i)]), strips[6],
                                          places[static_cast<size_t>(i)], Vector2(-560.0f + 170.0f * i, kRow.y),
                                          colours::kQuiet, Vector2(160.0f, 96.0f), type::kBody - 8)
        ->location = i;
  }
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> decals = {{
      {"WHITE", "Customization/Decal_White"}, {"BLACK", "Customization/Decal_Black"}, {"GOLD", "Customization/Decal_Gold"}}};
  for (int i = 0; i < 3; ++i) {
    // The decals are centred at 220, 410 and 600. The first starts at 135, so a gap of 105 parts
    // them from the places, and the last ends at 685, inside the strip.
    auto* decal = WidgetButton<DVS_UI_Decal>("Decal_" + std::string(decals[static_cast<size_t>(i)].first), strips[6],
                                             decals[static_cast<size_t>(i)].first, Vector2(220.0f + 190.0f * i, kRow.y),
                                             colours::kButton, Vector2(170.0f, 96.0f), type::kBody - 8);
    // The material is loaded while the scene is built, so a click has no loading to wait for.
    decal->material = Shipped(decals[static_cast<size_t>(i)].second);
  }
  // Neon: three glows.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> neons = {{
      {"BLUE", "Customization/Neon_Blue"}, {"PINK", "Customization/Neon_Pink"}, {"GREEN", "Customization/Neon_Green"}}};
  for (int i = 0; i < 3; ++i) {
    WidgetButton<DVS_UI_Neon>("Neon_" + std::string(neons[static_cast<size_t>(i)].first), strips[7],
                              neons[static_cast<size_t>(i)].first, Vector2(OptionX(i, 3, 300.0f), kRow.y), colours::kButton,
                              Vector2(260.0f, 96.0f))
        ->material = Shipped(neons[static_cast<size_t>(i)].second);
  }

  // This has to follow the loop that makes the strips, since each is created hidden. A child keeps
  // its own active flag while its parent is off, so hiding the screen next does not undo it.
  strips[0]->gameObject()->SetActive(true);  // the screen opens on the paint
  screen->gameObject()->SetActive(false);
}

}  // namespace cw::content
