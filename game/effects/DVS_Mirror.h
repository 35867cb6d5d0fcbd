#pragma once
// A side or rear-view mirror: the camera on this object (below the vehicle, looking back)
// draws a horizontally mirrored picture into a texture of its own that the mirror's glass
// shows, and draws only while the vehicle is under the player's control (the scene's player
// vehicle, taking input, not AI-driven); otherwise the glass keeps its last picture. The mirrored
// projection turns every triangle's winding, so culling is inverted around its draw. Between
// changes of who has the vehicle under control it idles out of the frame (see
// DVS_EffectSwitches).

#include <memory>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class Camera;
class DVS_EffectSwitches;
class Material;
class MeshRenderer;
class RenderTexture;

class DVS_Mirror final : public DVS_Core {
  CW_COMPONENT(DVS_Mirror)

 public:
  // ================================================================ settings
  // The glass that shows the picture. Each mirror draws into a texture of its own (of the
  // size of the camera's target texture, else 256 x 256) and gives its glass a copy of the
  // glass's material that shows it, so copies of one vehicle never share a picture.
  Ptr<MeshRenderer> glass;

  // Resets the camera's matrices and mirrors its projection left to right.
  void FlipProjection();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void OnPreRender(Camera* camera);
  void OnPostRender(Camera* camera);

  Ptr<Camera> mirrorCamera;  // the camera on this object
  // Its vehicle's switches, found at creation; a copy finds its own.
  struct Links {
    Ptr<DVS_EffectSwitches> switches;
    Links() = default;
    Links(const Links&) {}
    Links& operator=(const Links&) { return *this; }
  } links;
  // Made at creation, owned here; a copy of the component makes its own.
  struct Owned {
    std::unique_ptr<RenderTexture> texture;
    std::unique_ptr<Material> material;
    Owned();
    Owned(const Owned&);
    Owned& operator=(const Owned&);
    ~Owned();
  } owned;
};

}  // namespace cw
