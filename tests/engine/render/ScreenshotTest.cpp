// Renders small known scenes offscreen (SDL's offscreen driver, Mesa's software GL) and reads
// the pixels back. Skips when no GL context can be made on this machine.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Each test builds its own scene, calls Frame to step the engine once and copy the finished
// picture into pixels_, then samples that picture with At or Seen and checks the renderer's draw
// counts. One hidden window with its GL context serves the whole suite, while each test gets a new
// Engine and RenderSystem. Screen size, render settings and quality level are global, so SetUp and
// TearDown put them back between tests. Sampling needs a Frame first, and every Frame overwrites
// the picture of the one before.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Channels run from 0 to 255 but are held as int, so the sums and differences in the checks cannot
// wrap. Alpha is left out.
struct Pixel {
  int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. A window that fails to open is no failure here:
  // window_ stays null, openError_ keeps the reason, and SetUp turns that into a skip.
  static void SetUpTestSuite() {
    // The offscreen driver is chosen only when neither X nor Wayland is present. The last argument
    // 0 keeps a driver already named in the environment. This must come before the window opens,
    // as SDL picks its driver then.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.vsync = false;
    // The static raw pointer takes ownership from the unique_ptr, so TearDownTestSuite has to
    // delete it.
    window_ = platform::Window::Open(settings, openError_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  // A skip returns from here with renderer_ still null, and GoogleTest runs TearDown all the same,
  // which is why TearDown tests the pointer before using it.
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no GL context on this machine: " << openError_;
    Debug::SetStderrEnabled(false);
    // The screen takes the window's size so that UI layout and camera projection count in the same
    // pixels that are read back.
    Screen::SetResolution(kWidth, kHeight);
    // Fog and ambient light set by an earlier test would otherwise carry over into this one.
    RenderSettings::Reset();
    renderer_ = std::make_unique<render::RenderSystem>();
    std::string error;
    ASSERT_TRUE(renderer_->Initialize(&platform::Window::GetProcAddress, window_->isES(), error)) << error;
    // The engine is handed a plain pointer while renderer_ keeps ownership, so the subsystem has
    // to be removed before renderer_ is reset.
    engine_.AddSubsystem(renderer_.get());
  }
  void TearDown() override {
    // CW_RENDER_TEST_SHOTS=folder keeps each test's last frame there, to look at.
    if (const char* folder = std::getenv("CW_RENDER_TEST_SHOTS"); folder && renderer_ && renderer_->framesRendered() > 0) {
      // The result and the error text are ignored on purpose: keeping a picture to look at must
      // not decide whether a test passes.
      std::string error;
      renderer_->WriteScreenshot(std::string(folder) + "/" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png",
                                 error);
    }
    // Taken out of the engine first, then destroyed, so the engine never holds a pointer to a dead
    // renderer.
    if (renderer_) engine_.RemoveSubsystem(renderer_.get());
    renderer_.reset();
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    // Some tests lower the level, and it is global. Ending each test on the highest one gives the
    // next a known start.
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    Debug::SetStderrEnabled(true);
  }

  // The step is a fixed 1/60 s, so anything that moves or ages does so by the same amount on every
  // machine. The size checks matter to At, whose callers use coordinates based on kWidth and
  // kHeight. A failed ASSERT ends this helper only, not the test that called it.
  void Frame() {
    engine_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(renderer_->ReadPixels(pixels_, width_, height_));
    ASSERT_EQ(width_, kWidth);
    ASSERT_EQ(height_, kHeight);
  }
  // x, y from the top left, as in the image.
  Pixel At(int x, int y) const {
    // Rows are stored from the top, four bytes to a pixel: At(4, 4) in a 320 wide picture starts
    // at byte (4 * 320 + 4) * 4 = 5136. Nothing checks the range, so x and y must lie inside the
    // picture.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  // The pixel a world point lands on.
  Pixel Seen(const Camera& camera, const Vector3& world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Screen points count y from the bottom and the picture counts rows from the top, hence the
    // flip: y = 90 of 180 becomes row 89. It uses height_, so a Frame must have run, and the point
    // must be in view.
    return At(static_cast<int>(screen.x), height_ - 1 - static_cast<int>(screen.y));
  }

  // The camera looks at the world origin; a test that wants another aim calls LookAt again
  // afterwards. The solid background gives every pixel without geometry a known colour to check
  // against.
  static Camera* MakeCamera(const Vector3& position, const Color& background) {
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition(position);
    object->transform()->LookAt(Vector3::zero);
    auto* camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
  }

  // A cube of side `size` with outward normals, wound clockwise seen from outside.
  // `nearFace` colours the face looking down -z (towards a camera on the -z side).
  static GameObject* MakeCube(const std::string& name, float size, const Color& vertexColour, Material* material,
                              const Color* nearFace = nullptr) {
    GameObject* object = GameObject::Create(name);
    Mesh* mesh = object->AddComponent<MeshFilter>()->mesh();
    object->AddComponent<MeshRenderer>()->sharedMaterial = material;
    const float h = size * 0.5f;
    // Each row holds a face's outward normal, then the directions that point right and up for
    // someone looking at that face from outside. The corner order below relies on this to come out
    // clockwise on all six faces.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
      // Every face gets four vertices of its own, 24 in all, because neighbouring faces need
      // different normals and colours at a shared corner. The count is taken before they are
      // added, so it is the index of this face's first one.
      const int first = mesh->vertexCount();
      const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
      for (const auto& c : corners) {
        // For the near face at size 2, the first corner is (0,0,-1) - (1,0,0) - (0,1,0) =
        // (-1,-1,-1), times h = 1.
        mesh->vertices.push_back((face[0] + face[1] * c[0] + face[2] * c[1]) * h);
        mesh->normals.push_back(face[0]);
        mesh->colors.push_back(nearFace && face[0].z < 0.0f ? *nearFace : vertexColour);
      }
      // Two triangles share the diagonal from corner 0 to corner 2. The second face, with first =
      // 4, gets 4 5 6 and 4 6 7.
      for (int i : {0, 1, 2, 0, 2, 3}) mesh->triangles.push_back(first + i);
    }
    mesh->RecalculateBounds();
    return object;
  }

  // Shared by all tests of the suite; null when no window could be opened.
  static platform::Window* window_;
  static std::string openError_;
  Engine engine_;
  std::unique_ptr<render::RenderSystem> renderer_;
  // Four bytes per pixel of the latest Frame. A test that compares two frames has to copy this
  // before the second one.
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

platform::Window* ScreenshotTest::window_ = nullptr;
std::string ScreenshotTest::openError_;

// Unlit red on a blue background keeps the channels apart, so one pixel tells cube from background
// without any light in the scene.
TEST_F(ScreenshotTest, UnlitCubeInFrontOfThePerspectiveCameraCoversTheCentreOnly) {
  MakeCamera({0, 0, -10}, Color(0, 0, 1));
  Material red(Color(1, 0, 0), "Red");
  red.unlit = true;
  MakeCube("Cube", 2.0f, Color::white, &red);
  Frame();
  const Pixel centre = At(kWidth / 2, kHeight / 2), corner = At(4, 4);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g + centre.b, 15);
  EXPECT_LT(corner.r + corner.g, 15);
  EXPECT_GT(corner.b, 240);
  // A cube of 2 m at 9 m, 60 degrees of vertical view: about 0.22 of the height.
  const int top = kHeight / 2 - static_cast<int>(kHeight * 0.22f / 2) - 4;
  // top works out as 90 - 19 - 4 = row 67, which includes four rows of margin above the estimated
  // edge. Background there shows the cube is not drawn too large.
  EXPECT_GT(At(kWidth / 2, top).b, 240) << "the cube reaches too high";
  EXPECT_EQ(renderer_->stats().meshDraws, 1);
}

// The near face is green and the other five are red, so a wrong depth test or wrong culling would
// show up as red in the middle.
TEST_F(ScreenshotTest, VertexColoursTintAndTheOrthographicSizeSetsTheScale) {
  Camera* camera = MakeCamera({0, 0, -10}, Color::black);
  camera->orthographic = true;
  camera->orthographicSize = 2.0f;  // 4 m of height: a 2 m cube fills the middle half
  Material white(Color::white, "White");
  white.unlit = true;
  const Color nearFace(0, 1, 0);
  MakeCube("Cube", 2.0f, Color(1, 0, 0), &white, &nearFace);
  Frame();
  // The face towards the camera shows, not the one behind it.
  EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 15);
  EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 240);
  // The cube's 2 m take 90 of the 180 rows, so its upper edge lies at row 45. Row 48 must be cube
  // and row 42 background, which pins the scale to within three pixels.
  EXPECT_GT(At(kWidth / 2, kHeight / 4 + 3).g, 240);
  EXPECT_LT(At(kWidth / 2, kHeight / 4 - 3).g, 15);
}

TEST_F(ScreenshotTest, TheSunLightsFacesTurnedToItAndFogFadesDistance) {
  MakeCamera({0, 0, -10}, Color::black);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 1)));  // shining the way the camera looks
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  Material grey(Color(0.5f, 0.5f, 0.5f), "Grey");
  MakeCube("Cube", 2.0f, Color::white, &grey);
  // A little ambient light, so the face turned away from the sun is dim rather than lit by nothing
  // at all.
  RenderSettings::current().ambientLight = Color(0.1f, 0.1f, 0.1f);
  Frame();
  const int lit = At(kWidth / 2, kHeight / 2).r;
  // Only the light's direction changes between the two frames, so the difference in brightness
  // comes from the angle between face and sun.
  light->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, -1)));  // from behind the cube
  Frame();
  const int unlit = At(kWidth / 2, kHeight / 2).r;
  EXPECT_GT(lit, 110);
  EXPECT_LT(unlit, 50);

  RenderSettings::current().fog = true;
  RenderSettings::current().fogMode = FogMode::Linear;
  // The cube is grey, with equal channels, so a green channel near zero beside full red and blue
  // can only mean that the fog colour has replaced the surface.
  RenderSettings::current().fogColor = Color(1, 0, 1);
  RenderSettings::current().fogStartDistance = 0.0f;
  RenderSettings::current().fogEndDistance = 9.0f;  // the near face stands at 9 m: all fog
  Frame();
  const Pixel fogged = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(fogged.r, 240);
  EXPECT_GT(fogged.b, 240);
  EXPECT_LT(fogged.g, 15);
}

TEST_F(ScreenshotTest, DarkLampsTakeNoLightSlotAndVertexLightsLightTooByVertex) {
  MakeCamera({0, 0, -10}, Color::black);
  // Without ambient light, whatever reaches the cube comes from the lamps.
  RenderSettings::current().ambientLight = Color::black;
  Material grey(Color(0.8f, 0.8f, 0.8f), "Grey");
  MakeCube("Cube", 4.0f, Color::white, &grey);
  // A vehicle's worth of dark lamps next to the camera, nearer than the one lit lamp.
  for (int i = 0; i < 12; ++i) {
    GameObject* lamp = GameObject::Create("Dark Lamp");
    // The x positions run -1.5, -0.5, 0.5, 1.5 and repeat three times. At z = -9 the lamps are 7 m
    // from the cube's near face at z = -2, well within their range of 20, so range alone does not
    // rule them out; only their zero intensity does.
    lamp->transform()->SetPosition(Vector3(static_cast<float>(i % 4) - 1.5f, 0.5f, -9.0f));
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 0.0f;
    light->range = 20.0f;
  }
  GameObject* lit = GameObject::Create("Red Lamp");
  lit->transform()->SetPosition(Vector3(0, 0, -4));
  auto* red = lit->AddComponent<Light>();
  red->color = Color(1, 0, 0);
  red->intensity = 2.0f;
  red->range = 10.0f;
  Frame();
  const Pixel shown = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(shown.r, 150);
  EXPECT_LT(shown.g, 10);

  // A vertex light is lit at the face's corners and blended across it.
  GameObject* other = GameObject::Create("Green Lamp");
  other->transform()->SetPosition(Vector3(0, 0, -4));
  auto* green = other->AddComponent<Light>();
  green->color = Color(0, 1, 0);
  green->intensity = 2.0f;
  green->range = 10.0f;
  // It stands at the same place as the red lamp with the same strength and range, so any
  // difference between the two channels comes from lighting by vertex.
  green->renderMode = LightRenderMode::ForceVertex;
  Frame();
  const Pixel both = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(both.r, 150);
  // The lamp is 2 m from the middle of the face but about 3.46 m from each corner (2, 2 and 2
  // along the axes), so the blended value is weaker than per-pixel light yet clearly there.
  EXPECT_GT(both.g, 40);
  EXPECT_LT(both.g, both.r);  // the corners stand farther from it than the face's middle
}

TEST_F(ScreenshotTest, RenderersSharingAMaterialDrawInOneBatch) {
  MakeCamera({0, 0, -20}, Color::black);
  // Both materials look the same but are separate objects, so the expected two switches show that
  // batches go by material object, not by equal values.
  Material a(Color::white, "A"), b(Color::white, "B");
  for (int i = 0; i < 6; ++i) {
    // The materials alternate from cube to cube. Drawn in order of creation the six would change
    // material each time; two switches mean the renderer groups them.
    GameObject* cube = MakeCube("Cube" + std::to_string(i), 1.0f, Color::white, i % 2 ? &a : &b);
    cube->transform()->SetPosition(Vector3(static_cast<float>(i) * 1.5f - 4.0f, 0, 0));
  }
  // Behind the camera: culled, never drawn.
  MakeCube("Behind", 1.0f, Color::white, &a)->transform()->SetPosition(Vector3(0, 0, -40));
  Frame();
  EXPECT_EQ(renderer_->stats().meshDraws, 6);
  EXPECT_EQ(renderer_->stats().materialSwitches, 2);
  EXPECT_EQ(renderer_->stats().culled, 1);
}

TEST_F(ScreenshotTest, StaticBatchingDrawsAStreetInADrawPerMaterialAndLooksTheSame) {
  // One cell of the ground holds the whole street.
  MakeCamera({4, 3, -16}, Color::black)->transform()->LookAt(Vector3(4, 0, 0));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(0.3f, -1, 0.5f)));
  sun->AddComponent<Light>()->type = LightType::Directional;
  Material a(Color(0.8f, 0.3f, 0.2f), "A"), b(Color(0.2f, 0.5f, 0.8f), "B");
  GameObject* street = GameObject::Create("Street");
  street->transform()->SetPosition(Vector3(0.5f, 0, 0));
  for (int i = 0; i < 6; ++i) {
    GameObject* cube = MakeCube("House" + std::to_string(i), 1.0f, Color::white, i % 2 ? &a : &b);
    // The parent stands off the origin and every cube gets its own position, turn and scale, so
    // combining has to carry each full transform into the merged vertices to keep the picture
    // unchanged.
    cube->transform()->SetParent(street->transform());
    cube->transform()->SetPosition(Vector3(static_cast<float>(i) * 1.4f + 0.5f, 0.3f * i, 0));
    cube->transform()->SetRotation(Quaternion::Euler(0, 20.0f * i, 0));
    // A negative scale on one axis reverses the winding of the triangles. If combining did not
    // allow for that, culling would remove the outside of the last house and the picture
    // comparison would show it.
    cube->transform()->SetLocalScale(Vector3(1, 1.0f + 0.2f * i, i == 5 ? -1.0f : 1.0f));  // the last one mirrored
  }
  Frame();
  EXPECT_EQ(renderer_->stats().meshDraws, 6);
  // A copy, because the next Frame overwrites pixels_.
  const std::vector<std::uint8_t> before = pixels_;

  EXPECT_EQ(StaticBatchingUtility::Combine(street), 6);
  Frame();
  // The six cubes use two materials between them, so six draws become two.
  EXPECT_EQ(renderer_->stats().meshDraws, 2);
  int differing = 0;
  // This counts single channel bytes, 320 * 180 * 4 = 230400 of them. A difference of up to 8 is
  // ignored as rounding, and fewer than 40 bytes may differ by more. The bytes are promoted to int
  // before subtracting, so the difference can be negative.
  for (size_t i = 0; i < before.size(); ++i) differing += std::abs(before[i] - pixels_[i]) > 8 ? 1 : 0;
  EXPECT_LT(differing, 40) << "the combined street looks different";
}

TEST_F(ScreenshotTest, UiImagesFillsTextsAndButtonStatesDrawOverTheScene) {
  MakeCamera({0, 0, -10}, Color::black);
  Canvas* canvas = Canvas::Create("Canvas");
  // Reference 1920 x 1080 on a 320 x 180 screen: one reference unit is 1/6 pixel.
  RectTransform* bar = RectTransform::Create("Bar", canvas->rectTransform());
  bar->Set({0, 1}, {0, 1}, {0, 1}, {60, -60}, {600, 120});  // 100 x 20 pixels at (10, 10) from the top left
  auto* fill = bar->gameObject()->AddComponent<Image>();
  fill->color = Color(1, 1, 0);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // The bar covers x from 10 to 110, so half filled it ends at x = 60. The checks below read x =
  // 30 and x = 90 on row 20, its middle row.
  fill->SetFillAmount(0.5f);

  RectTransform* label = RectTransform::Create("Label", canvas->rectTransform());
  label->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 300});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "HELLO";
  text->fontSize = 200;
  text->fontStyle = FontStyle::Bold;
  text->alignment = TextAnchor::MiddleCenter;

  RectTransform* buttonRect = RectTransform::Create("Button", canvas->rectTransform());
  buttonRect->Set({1, 0}, {1, 0}, {1, 0}, {-60, 60}, {300, 300});  // 50 x 50 pixels at the lower right
  auto* face = buttonRect->gameObject()->AddComponent<Image>();
  face->color = Color::white;
  auto* button = buttonRect->gameObject()->AddComponent<Button>();
  Frame();

  EXPECT_GT(At(30, 20).r, 240);       // the filled half
  EXPECT_GT(At(30, 20).g, 240);
  EXPECT_LT(At(90, 20).r, 15);        // the empty half
  int bright = 0;
  // The area is 180 x 30 = 5400 pixels around the label's centre. Letters should light more than
  // 300 of them but less than half, 2700, which tells real glyphs from both missing text and solid
  // blocks.
  for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y) {
    for (int x = kWidth / 2 - 90; x < kWidth / 2 + 90; ++x) bright += At(x, y).r > 200 ? 1 : 0;
  }
  EXPECT_GT(bright, 300) << "the text drew too few pixels";
  EXPECT_LT(bright, 180 * 30 / 2) << "the text is a filled block";
  // The button spans x 260 to 310 and y 120 to 170, so this point, (285, 145), is its centre.
  const int enabled = At(kWidth - 35, kHeight - 35).r;
  EXPECT_GT(enabled, 240);

  button->interactable = false;
  Frame();
  const Pixel disabled = At(kWidth - 35, kHeight - 35);
  EXPECT_LT(disabled.r, 160) << "a disabled button shows dimmed";
  // The lower bound matters too: on a black background it shows that the disabled button is dimmed
  // and not simply gone.
  EXPECT_GT(disabled.r, 60);
}

// A 2 m box on a grey ground, the sun shining down at 45 degrees towards +z: its shadow
// falls on the ground behind the box (on the +z side), seen from high above the front.
TEST_F(ScreenshotTest, TheSunsShadowDarkensTheGroundBehindABoxAndQualityZeroDrawsNone) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition(Vector3(0, 18, -8));
  cameraObject->transform()->LookAt(Vector3(0, 0, 2));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::black;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, -1, 1)));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Soft;
  RenderSettings::current().ambientLight = Color(0.2f, 0.2f, 0.2f);
  Material grey(Color(0.6f, 0.6f, 0.6f), "Grey");
  GameObject* ground = MakeCube("Ground", 1.0f, Color::white, &grey);
  // The unit cube becomes a slab 30 m wide and 1 m thick. Moved down by half its thickness, its
  // top lies at y = 0, where the box stands.
  ground->transform()->SetLocalScale(Vector3(30, 1, 30));
  ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
  MakeCube("Box", 2.0f, Color::white, &grey)->transform()->SetPosition(Vector3(0, 1, 0));

  // Behind the box (its shadow reaches 2 m past it), beside it, and in front of it.
  const Vector3 behind(0, 0, 2.5f), beside(4, 0, 2.5f), front(0, 0, -2.5f);
  // The same scene is drawn at each level without rebuilding anything, so a change of quality has
  // to take effect by the next frame.
  for (int level : {5, 3, 1}) {
    QualitySettings::SetQualityLevel(level);
    Frame();
    EXPECT_TRUE(renderer_->shadowsDrawn()) << "quality " << level;
    EXPECT_GT(renderer_->stats().shadowDraws, 0);
    const int shaded = Seen(*camera, behind).r, lit = Seen(*camera, beside).r, open = Seen(*camera, front).r;
    // The box's back face is at z = 1 and the sun falls at 45 degrees, so the shadow of its 2 m
    // height runs to z = 3 and covers the probe at 2.5. Ambient light still reaches the shaded
    // ground, hence a ratio rather than black.
    EXPECT_LT(shaded, lit * 0.6f) << "quality " << level << ": no shadow behind the box";
    EXPECT_NEAR(lit, open, 12) << "quality " << level << ": shadow where the box casts none";
  }

  QualitySettings::SetQualityLevel(0);
  Frame();
  EXPECT_FALSE(renderer_->shadowsDrawn());
  EXPECT_EQ(renderer_->stats().shadowDraws, 0);
  EXPECT_NEAR(Seen(*camera, behind).r, Seen(*camera, beside).r, 12) << "quality 0 still draws a shadow";

  // A sun set to cast none casts none at any quality.
  QualitySettings::SetQualityLevel(5);
  // The level is raised again first because level 0 draws no shadows anyway, which would hide
  // whether the light's own setting is obeyed.
  light->shadows = LightShadows::None;
  Frame();
  EXPECT_FALSE(renderer_->shadowsDrawn());
  EXPECT_NEAR(Seen(*camera, behind).r, Seen(*camera, beside).r, 12);
}

TEST_F(ScreenshotTest, ParticlesAreRoundQuadsFacingTheCameraWithinTheQualitysBudget) {
  // Seen from above and to the side: a quad lying in any fixed plane would look squashed.
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition(Vector3(7, 5, -7));
  cameraObject->transform()->LookAt(Vector3::zero);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::black;

  GameObject* emitter = GameObject::Create("Dust");
  auto* system = emitter->AddComponent<ParticleSystem>();
  // The system must not emit by itself, as the particle counts below have to equal exactly what
  // Emit is asked for.
  system->main.playOnAwake = false;
  // With no speed the particle stays at the origin, where the pixels are measured, and its long
  // lifetime keeps it alive through all the frames.
  system->main.startSpeed = 0.0f;
  system->main.startSize = 3.0f;
  system->main.startLifetime = 100.0f;
  system->main.simulationSpace = ParticleSystemSimulationSpace::World;
  emitter->AddComponent<ParticleSystemRenderer>();
  system->Emit(1);
  Frame();
  EXPECT_EQ(renderer_->stats().particles, 1);
  EXPECT_EQ(renderer_->stats().spriteDraws, 1);

  const Vector3 centre = camera->WorldToScreenPoint(Vector3::zero);
  const int cx = static_cast<int>(centre.x), cy = height_ - 1 - static_cast<int>(centre.y);
  // Fatal, since the measurements below start from this pixel and would mean nothing on an empty
  // one.
  ASSERT_GT(At(cx, cy).r, 200) << "no particle at its place";
  // Counts the pixels from the centre outwards in one direction until red drops to 60 or less. It
  // has no limit of its own, so it depends on the particle ending on black background inside the
  // picture.
  const auto reach = [&](int dx, int dy) {
    int n = 0;
    while (At(cx + dx * (n + 1), cy + dy * (n + 1)).r > 60) ++n;
    return n;
  };
  const float across = static_cast<float>(reach(1, 0) + reach(-1, 0));
  const float down = static_cast<float>(reach(0, 1) + reach(0, -1));
  EXPECT_GT(across, 10.0f);
  // A round particle facing the camera is as wide as it is high on screen. One lying in a world
  // plane would be foreshortened from this slanted view and miss the 15 percent tolerance.
  EXPECT_NEAR(across / down, 1.0f, 0.15f) << across << " x " << down << " pixels";

  // Quality 0 draws at most its budget of particles; a level up draws more.
  system->Emit(600);
  QualitySettings::SetQualityLevel(0);
  Frame();
  EXPECT_EQ(renderer_->stats().particles, render::QualityBudgetFor(0).particleBudget);
  QualitySettings::SetQualityLevel(2);
  Frame();
  // The first particle is still alive beside the 600 new ones, and at this level all of them fit
  // in the budget.
  EXPECT_EQ(renderer_->stats().particles, 601);
}

TEST_F(ScreenshotTest, ATrailLeavesARibbonAlongItsPathThatFadesAndClears) {
  Camera* camera = MakeCamera({0, 6, -10}, Color::black);
  GameObject* mover = GameObject::Create("Tail light");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 1.0f;
  trail->widthMultiplier = 0.6f;
  trail->startColor = Color(1, 0, 0, 1);
  trail->endColor = Color(1, 0, 0, 0);
  // The object moves from x = -4 to x = 2 in 31 frames, about half a second. That is less than the
  // trail's time of 1 s, so the oldest part has faded but not yet expired. A frame after every
  // move lets the trail follow the path point by point.
  for (int i = 0; i <= 30; ++i) {
    mover->transform()->SetPosition(Vector3(-4.0f + i * 0.2f, 0, 0));
    Frame();
  }
  // Along the path behind the object, fading towards its start; nothing beside it.
  EXPECT_GT(Seen(*camera, Vector3(1.5f, 0, 0)).r, 150);
  EXPECT_GT(Seen(*camera, Vector3(1.5f, 0, 0)).r, Seen(*camera, Vector3(-3.0f, 0, 0)).r + 40);
  // The ribbon is 0.6 m wide, so a point 1.5 m to its side is well clear of it.
  EXPECT_LT(Seen(*camera, Vector3(1.5f, 0, 1.5f)).r, 15);
  EXPECT_EQ(renderer_->stats().spriteDraws, 1);

  trail->Clear();
  // The object has not moved since, so nothing new is laid down and the path must be dark again.
  Frame();
  EXPECT_LT(Seen(*camera, Vector3(1.5f, 0, 0)).r, 15);
}

TEST_F(ScreenshotTest, AFlareGlowsAdditivelyUntilABoxHidesIt) {
  Camera* camera = MakeCamera({0, 0, -10}, Color(0.1f, 0.1f, 0.1f));
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform()->SetPosition(Vector3(0, 0, 5));
  auto* flare = lamp->AddComponent<LensFlare>();
  flare->color = Color(1.0f, 0.8f, 0.4f);
  Frame();
  const Pixel glow = Seen(*camera, lamp->transform()->position());
  // The background is only a tenth of full brightness, so a value this high has to come from the
  // flare.
  EXPECT_GT(glow.r, 200);
  EXPECT_GT(glow.r, glow.b + 60) << "the flare keeps its colour";
  EXPECT_EQ(renderer_->stats().spriteDraws, 1);

  Material black(Color::black, "Black");
  black.unlit = true;
  MakeCube("Wall", 2.0f, Color::white, &black)->transform()->SetPosition(Vector3(0, 0, 0));
  Frame();
  // The wall stands between the camera and the lamp and is darker than the background. A reading
  // this low means the wall itself is seen with no glow added on top, already in the first frame
  // after it appears.
  EXPECT_LT(Seen(*camera, lamp->transform()->position()).r, 15);
}

TEST_F(ScreenshotTest, TextsOfEverySizeAndStyleWithImagesDrawInOneBatch) {
  MakeCamera({0, 0, -10}, Color::black);
  Canvas* canvas = Canvas::Create("Canvas");
  const int sizes[] = {30, 60, 120, 250};
  const FontStyle styles[] = {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic};
  for (int i = 0; i < 4; ++i) {
    RectTransform* panel = RectTransform::Create("Panel", canvas->rectTransform());
    // Panels are 380 units wide and 400 apart, so the four stand side by side with a gap and end
    // at 1780 of the 1920 units.
    panel->Set({0, 1}, {0, 1}, {0, 1}, {200.0f + 400.0f * i, -200}, {380, 380});
    panel->gameObject()->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.6f);
    RectTransform* label = RectTransform::Create("Label", panel);
    // Anchors at opposite corners with no extra size make the label fill its panel.
    label->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Go";
    text->fontSize = sizes[i];
    text->fontStyle = styles[i];
  }
  Frame();
  // Images and texts alternate in drawing order here, four of each. A single draw is possible only
  // if no size, style or change between image and glyph needs a different state.
  EXPECT_EQ(renderer_->stats().uiDraws, 1);
}

// Test art: a white rounded rectangle whose corners are the slice's border, and a whole
// sprite whose left half is clear and right half white.
void DrawRounded(cairo_t* cr, double w, double h, double b) {
  // Cairo joins each arc to the end of the one before with a straight line, so four quarter
  // circles give the whole outline: top right, bottom right, bottom left, top left. Starting a new
  // sub-path keeps a stray line from leading into the first arc, and closing the path adds the top
  // edge.
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - b, b, b, -1.5708, 0);
  cairo_arc(cr, w - b, h - b, b, 0, 1.5708);
  cairo_arc(cr, b, h - b, b, 1.5708, 3.14159);
  cairo_arc(cr, b, b, b, 3.14159, 4.71239);
  cairo_close_path(cr);
  // White, so that the image's colour alone decides what is seen when it tints the sprite.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}
// The last parameter is unused but keeps the same signature as DrawRounded, as both are registered
// the same way. The left half is never painted and so stays transparent.
void DrawRightHalf(cairo_t* cr, double w, double h, double) {
  cairo_rectangle(cr, w / 2, 0, w / 2, h);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

TEST_F(ScreenshotTest, SpritesFromVectorArtDrawSlicedWithRoundCornersTintedAndInTheTextsBatch) {
  SpriteArtSet::Add("test/rounded", {DrawRounded, 180.0f});  // 30 pixels on this screen
  SpriteArtSet::Add("test/halves", {DrawRightHalf, 0.0f});
  MakeCamera({0, 0, -10}, Color::black);
  Canvas* canvas = Canvas::Create("Canvas");
  // A 1200 x 600 card (200 x 100 pixels) at the screen's centre, tinted red.
  RectTransform* cardRect = RectTransform::Create("Card", canvas->rectTransform());
  cardRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 600});
  auto* card = cardRect->gameObject()->AddComponent<Image>();
  card->sprite = "test/rounded";
  // Slicing stretches the middle and keeps the corners at their border size of 30 pixels, so the
  // arcs stay round on a card twice as wide as it is high.
  card->type = ImageType::Sliced;
  card->color = Color(1, 0, 0);
  // A whole sprite of 240 x 240 (40 x 40 pixels) at the top left, and an image naming no
  // art at the top right, which draws as its plain rectangle.
  RectTransform* iconRect = RectTransform::Create("Icon", canvas->rectTransform());
  iconRect->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {240, 240});
  auto* icon = iconRect->gameObject()->AddComponent<Image>();
  icon->sprite = "test/halves";
  RectTransform* plainRect = RectTransform::Create("Plain", canvas->rectTransform());
  plainRect->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {240, 240});
  auto* plain = plainRect->gameObject()->AddComponent<Image>();
  plain->sprite = "test/no-such-art";
  plain->color = Color(0, 1, 0);
  RectTransform* label = RectTransform::Create("Label", cardRect);
  label->Stretch();
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "Go";
  text->fontSize = 100;
  Frame();

  const int left = kWidth / 2 - 100, top = kHeight / 2 - 50;
  // Sixty pixels right of the centre, to stay clear of the short text in the middle of the card.
  EXPECT_GT(At(kWidth / 2 + 60, kHeight / 2).r, 240) << "the card's middle";
  EXPECT_LT(At(kWidth / 2 + 60, kHeight / 2).g, 15) << "tinted red";
  EXPECT_GT(At(left + 2, kHeight / 2).r, 240) << "a straight edge reaches the rectangle's side";
  EXPECT_GT(At(kWidth / 2, top + 2).r, 240);
  // Seen from the card's corner the arc's centre is at (30, 30) with radius 30. The point (3, 3)
  // is about 38 from it and so outside, while (15, 15), checked next, is about 21 away and inside.
  EXPECT_LT(At(left + 3, top + 3).r, 15) << "the corner is cut round";
  EXPECT_GT(At(left + 15, top + 15).r, 240) << "inside the corner's arc";
  EXPECT_LT(At(8, 20).r, 15) << "the icon's clear half";
  EXPECT_GT(At(32, 20).r, 240) << "the icon's white half";
  EXPECT_GT(At(kWidth - 20, 20).g, 240) << "an image without art is its rectangle";
  EXPECT_EQ(renderer_->stats().uiDraws, 1) << "sprites and glyphs share one batch";
}

// A camera drawing into a texture that a quad in the main view shows, and a raw image on the
// UI: its picture (a cube left of its view, green towards it, red elsewhere) shows left, and
// through a mirrored projection right, the face towards it still green only while culling is
// inverted around its draw.
TEST_F(ScreenshotTest, ACameraDrawsIntoItsTextureWhichAMaterialAndARawImageShowMirroredOrNot) {
  MakeCamera({0, 0, -10}, Color::black);
  RenderTexture texture(64, 64, "View");
  // The second scene stands 100 m to the side, so neither camera sees the other's objects. Its
  // blue background marks the parts of the picture the cube does not cover.
  Camera* viewer = MakeCamera({100, 0, -10}, Color(0, 0, 1));
  // MakeCamera has aimed it at the world origin, so it has to be turned to look straight ahead
  // again.
  viewer->transform()->LookAt(Vector3(100, 0, 0));
  viewer->targetTexture = &texture;
  Material plain(Color::white, "Plain");
  plain.unlit = true;
  const Color green(0, 1, 0);
  MakeCube("Seen", 3.0f, Color(1, 0, 0), &plain, &green)->transform()->SetPosition(Vector3(97.5f, 0, 0));

  // A 4 m quad at the origin facing the main camera, its UVs across the texture.
  GameObject* screenQuad = GameObject::Create("Screen");
  Mesh* quad = screenQuad->AddComponent<MeshFilter>()->mesh();
  quad->vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
  quad->normals.assign(4, Vector3(0, 0, -1));
  // The texture's left edge goes to the quad's left edge. The probes at x = -1.2 and 1.2 therefore
  // read the texture at 0.2 and 0.8 of its width, the same places as x = 20 and 80 on the 100
  // pixel raw image.
  quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad->triangles = {0, 1, 2, 0, 2, 3};
  quad->RecalculateBounds();
  Material shown(Color::white, "Shown");
  shown.unlit = true;
  shown.mainTexture = &texture;
  screenQuad->AddComponent<MeshRenderer>()->sharedMaterial = &shown;

  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* rawRect = RectTransform::Create("Raw", canvas->rectTransform());
  rawRect->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 600});  // 100 x 100 pixels at the top left
  rawRect->gameObject()->AddComponent<RawImage>()->texture = &texture;

  int before = 0, after = 0;
  // The callbacks run for other cameras as well, so both filter for the viewer. They capture
  // locals of this test by reference, which is why both are removed before it ends.
  const auto preToken = Camera::onPreRender.Add([&](Camera* camera) {
    if (camera != viewer) return;
    ++before;
    // False in the first frame, where the projection is the camera's own, and true once a custom
    // one has been set below, so the same callback serves both cases.
    GL::invertCulling = viewer->hasCustomProjection();
  });
  const auto postToken = Camera::onPostRender.Add([&](Camera* camera) {
    if (camera != viewer) return;
    ++after;
    // Put back straight after the viewer's draw, or the main camera would draw its quad with
    // inverted culling too.
    GL::invertCulling = false;
  });
  Frame();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(renderer_->stats().textureCameras, 1);
  // The main view: the quad spans the middle 0.44 of the height at 10 m.
  const Pixel left = Seen(*Camera::main(), Vector3(-1.2f, 0, 0)), right = Seen(*Camera::main(), Vector3(1.2f, 0, 0));
  EXPECT_GT(left.g, 200);
  EXPECT_LT(left.r + left.b, 30);
  EXPECT_GT(right.b, 200);
  EXPECT_GT(At(20, 50).g, 200) << "the raw image shows the picture's left at its left";
  EXPECT_GT(At(80, 50).b, 200);
  std::vector<std::uint8_t> picture;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer_->ReadPixels(texture, picture, w, h));
  EXPECT_EQ(w, 64);
  // The green byte of column 10 in the middle row: (32 * 64 + 10) * 4 + 1 = 8233. The cube covers
  // that column in the unmirrored view, and the middle row makes the check independent of which
  // way up the texture is read.
  EXPECT_GT(picture[(32 * 64 + 10) * 4 + 1], 200);

  const Matrix4x4 projection = viewer->projectionMatrix();
  // Negating x before the projection swaps left and right. It also reverses the winding of every
  // triangle on screen, which the inverted culling has to make up for.
  viewer->SetProjectionMatrix(projection * Matrix4x4::Scale(Vector3(-1, 1, 1)));
  Frame();
  const Pixel mirroredLeft = Seen(*Camera::main(), Vector3(-1.2f, 0, 0));
  const Pixel mirroredRight = Seen(*Camera::main(), Vector3(1.2f, 0, 0));
  EXPECT_GT(mirroredLeft.b, 200);
  EXPECT_GT(mirroredRight.g, 200) << "the face towards the camera, kept by the inverted culling";
  EXPECT_FALSE(GL::invertCulling);

  // Without the inversion the mirrored view culls the near face and shows the cube's inside.
  Camera::onPreRender.Remove(preToken);
  Frame();
  const Pixel inside = Seen(*Camera::main(), Vector3(1.2f, 0, 0));
  // Only the near face is green, so red without green means the cube is seen through it, onto the
  // inner side of another face.
  EXPECT_GT(inside.r, 200);
  EXPECT_LT(inside.g, 30);
  Camera::onPostRender.Remove(postToken);
}

TEST_F(ScreenshotTest, ScreenshotsAreWrittenAsPng) {
  MakeCamera({0, 0, -10}, Color(0.2f, 0.4f, 0.6f));
  Frame();
  const std::string path = ::testing::TempDir() + "render_test_shot.png";
  std::string error;
  ASSERT_TRUE(renderer_->WriteScreenshot(path, error)) << error;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Zeroed, so a file that is too short fails the checks below instead of leaving them to read
  // unset bytes.
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, file), 8u);
  std::fclose(file);
  // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
  // PNG.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
  std::remove(path.c_str());
  // A folder that does not exist must be reported through the return value, without ending the
  // program.
  EXPECT_FALSE(renderer_->WriteScreenshot("/nonexistent-folder/shot.png", error));
}

}  // namespace
}  // namespace cw
