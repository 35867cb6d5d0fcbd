#pragma once
// A view that fills the screen over the chase camera (the walking player's camera, a still
// view of a stop or a show): while any such view is shown the chase camera draws nothing, so
// the city is drawn once a frame, not twice.

#include <vector>

#include "engine/core/Component.h"

namespace cw {

class Camera;

class ChaseCameraCover final : public Component {
  CW_COMPONENT(ChaseCameraCover)

 public:
  // The chase camera's view (the DVS_Camera rig's camera).
  Ptr<Camera> chaseCamera;

  ChaseCameraCover() = default;
  ChaseCameraCover(const ChaseCameraCover& other) : Component(other), chaseCamera(other.chaseCamera) {}
  ~ChaseCameraCover() override { Leave(); }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The covers shown now; the chase camera draws again when the last one goes. A cover
  // leaves the list when it is hidden or destroyed, so a scene load leaves none behind.
  static inline std::vector<const ChaseCameraCover*> shown;
  void Leave();
  void Apply() const;
};

}  // namespace cw
