/*
 * Awake gives the camera a texture of its own and the glass a material showing it, then flips the
 * projection. While enabled, the mirror listens to the camera render events, and its handlers
 * invert the global culling flag just for its own camera's draw. Update matches the camera's
 * enabled state to the player's control of the vehicle, then rests on the switches board.
 * OnDisable and VisitFields take it off that board again with Forget.
 */
#include "game/effects/DVS_Mirror.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/effects/DVS_EffectSwitches.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Mirror);

namespace {

constexpr int kDefaultTextureSize = 256;  // pixels, without a target texture to copy

// Holds the camera in a Ptr and tests it after the wait, since the camera may be gone by the end
// of the frame.
Coroutine RaiseDepthAtFrameEnd(Camera* camera) {
  Ptr<Camera> held = camera;
  co_await WaitForEndOfFrame{};
  if (held) held->depth = 1.0f;
}

}  // namespace

// Defined here, where RenderTexture and Material are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete its object.
DVS_Mirror::Owned::Owned() = default;
// Copying takes nothing over, so two components never own one texture or material.
DVS_Mirror::Owned::Owned(const Owned&) {}
DVS_Mirror::Owned& DVS_Mirror::Owned::operator=(const Owned&) { return *this; }
DVS_Mirror::Owned::~Owned() = default;

void DVS_Mirror::Awake() {
  mirrorCamera = GetComponent<Camera>();
  if (!mirrorCamera) {
    SetEnabled(false);
    return;
  }
  const RenderTexture* shared = mirrorCamera->targetTexture.get();
  owned.texture = std::make_unique<RenderTexture>(shared ? shared->width : kDefaultTextureSize,
                                                  shared ? shared->height : kDefaultTextureSize,
                                                  gameObject()->name() + " Picture");
  mirrorCamera->targetTexture = owned.texture.get();
  if (glass) {
    const Material* look = glass->sharedMaterial.get();
    owned.material = look ? std::make_unique<Material>(*look) : std::make_unique<Material>();
    owned.material->mainTexture = owned.texture.get();
    glass->sharedMaterial = owned.material.get();
  }
  FlipProjection();
  if (DVS_CarControllerV4* vehicle = CarController()) links.switches = DVS_EffectSwitches::Of(*vehicle);
}

void DVS_Mirror::FlipProjection() {
  if (!mirrorCamera) return;
  // Starts from the camera's plain projection each time; without the reset a second call would
  // negate x twice (2 to -2 and back to 2) and undo the mirroring.
  mirrorCamera->ResetProjectionMatrix();
  mirrorCamera->SetProjectionMatrix(mirrorCamera->projectionMatrix() * Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)));
}

void DVS_Mirror::OnEnable() {
  if (!mirrorCamera) return;
  StartCoroutine(RaiseDepthAtFrameEnd(mirrorCamera.get()));
  Camera::onPreRender.AddListener(this, &DVS_Mirror::OnPreRender);
  Camera::onPostRender.AddListener(this, &DVS_Mirror::OnPostRender);
}

void DVS_Mirror::OnDisable() {
  if (DVS_EffectSwitches* board = links.switches.get()) board->Forget(*this);
  Camera::onPreRender.RemoveListener(this, &DVS_Mirror::OnPreRender);
  Camera::onPostRender.RemoveListener(this, &DVS_Mirror::OnPostRender);
  // Culling is global state: a mirror disabled between its two render events would otherwise leave
  // it inverted for whatever draws next.
  GL::invertCulling = false;
}

void DVS_Mirror::OnPreRender(Camera* camera) {
  if (camera == mirrorCamera.get()) GL::invertCulling = true;
}

void DVS_Mirror::OnPostRender(Camera* camera) {
  if (camera == mirrorCamera.get()) GL::invertCulling = false;
}

// Under the player's control: the scene's player vehicle, taking driver input, not driven
// by an AI (whose vehicles keep canControl on, and would each draw their mirrors).
void DVS_Mirror::Update() {
  if (!mirrorCamera) return;
  const DVS_CarControllerV4* vehicle = CarController();
  // Without a vehicle this is false, so the camera stays off.
  const bool draw = vehicle && DVS_EffectSwitches::UnderPlayersControl(*vehicle);
  if (mirrorCamera->enabled() != draw) mirrorCamera->SetEnabled(draw);
  if (DVS_EffectSwitches* board = links.switches.get()) board->Rest(*this, DVS_EffectSwitches::kUnderControl);
}

void DVS_Mirror::VisitFields(FieldVisitor& v) {
  // Runs before the fields are visited, so an idle mirror is back in the frame loop when a new
  // value arrives.
  if (frameHooksIdle()) {  // a field may be written: the mirror looks at it again
    if (DVS_EffectSwitches* board = links.switches.get()) board->Forget(*this);
    WakeFrameHooks();
  }
  CW_FIELD(v, glass);
  CW_FIELD(v, mirrorCamera);
}

}  // namespace cw
