#pragma once
// The critically damped spring of SmoothDamp, for any vector type with Dot and
// ClampMagnitude: one formula for Vector2 and Vector3.

#include "engine/math/Mathf.h"

namespace cw::detail {

template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
  const V clampedTarget = current - change;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = clampedTarget + (change + temp) * decay;
  if (V::Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = V::zero;
  }
  return output;
}

}  // namespace cw::detail
