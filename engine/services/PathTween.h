#pragma once
// PathTween: moves a transform through a list of world points on straight segments, at constant
// speed over the summed length (linear easing), in `duration` seconds of scaled time. While it
// moves it may turn the transform to look a fraction of the path ahead, as a walker looks along
// its way. When the last point is reached it raises `onComplete` once and stops.
//
//   PathTween* tween = PathTween::Play(*passenger, points, 5.0f);
//   tween->lookAhead = 0.05f;
//   tween->onComplete.Add([] { ... });
//
// A tween is a component on the moved object: it pauses with the time scale and stops when
// the object is deactivated (it goes on where it was when the object comes back).

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace cw {

class PathTween final : public Component {
  CW_COMPONENT(PathTween)

 public:
  // ---- settings ----
  std::vector<Vector3> points;  // world positions, in walking order
  float duration = 5.0f;        // seconds for the whole path
  // Look this fraction of the path ahead (0.05 = 5 %); zero or less keeps the rotation.
  float lookAhead = 0.0f;
  // Turn only about the vertical axis when looking ahead (a walker stays upright).
  bool lookUpright = false;
  bool playOnStart = true;

  // ---- state ----
  Event<> onComplete;

  // Adds a tween to the object of `target` and starts it there (replacing one it had).
  static PathTween* Play(Transform& target, std::span<const Vector3> points, float duration);

  void Restart();
  void Kill();  // stops without completing
  bool isPlaying() const { return state_.playing; }
  bool isComplete() const { return state_.complete; }
  float elapsed() const { return state_.elapsed; }
  float pathLength() const { return state_.length; }
  // The point at fraction `t` (0..1) of the path's length.
  Vector3 PointAt(float t) const;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Measure();
  void Apply(float t);

  // Copies start afresh: a copied passenger walks its own path from the beginning.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    std::vector<float> lengths;  // cumulative length at each point
    float length = 0.0f;
    float elapsed = 0.0f;
    bool playing = false;
    bool complete = false;
  } state_;
};

}  // namespace cw
