/*
 * Builds, edits and samples a curve of cubic Hermite segments. The constructors sort the keys and
 * later edits go through InsertSorted or an erase, so keys_ stays ordered by time, which the
 * binary searches in InsertSorted and Evaluate depend on. Tangents are stored in the keys, so an
 * insert, move or removal leaves the neighbours' tangents as they were until SmoothTangents is
 * called on them.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace cw {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  // Two keys at one time have no slope; 0 keeps a division by zero out of the tangents.
  return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys given with equal times keep the order they were passed in.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  const float dt = timeEnd - timeStart;
  // The inner tangents equal the chord's slope, which makes the cubic a straight line: from (0, 0)
  // to (2, 4) the slope is 2, and time 1 gives 2. The outer tangents stay 0 because Evaluate holds
  // the end values beyond the keys.
  const float slope = dt != 0.0f ? (valueEnd - valueStart) / dt : 0.0f;
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope),
                         Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  // Keys made from time and value alone have flat tangents, so the blend is 3s² - 2s³: a quarter
  // of the way along, 0.156 of the rise is done.
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  // Finds the first key not earlier than the new one, so a single comparison is enough to detect a
  // taken time.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(const Keyframe& key) { return InsertSorted(key); }

int AnimationCurve::AddKey(float time, float value) {
  const int index = InsertSorted(Keyframe(time, value));
  // The key has to be in place first, since its tangents come from the keys on either side.
  if (index >= 0) SmoothTangents(index, 0.0f);
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe moved = key;
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) {
      // Only the time falls back; the value and tangents still come from the new key.
      moved.time = keys_[static_cast<size_t>(index)].time;
      break;
    }
  }
  keys_.erase(keys_.begin() + index);
  return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length()) return;
  Keyframe& key = keys_[static_cast<size_t>(index)];
  float tangent = 0.0f;
  const bool hasLeft = index > 0, hasRight = index + 1 < length();
  if (hasLeft && hasRight) {
    const Keyframe& left = keys_[static_cast<size_t>(index - 1)];
    const Keyframe& right = keys_[static_cast<size_t>(index + 1)];
    const float through = Slope(left, right);
    weight = Mathf::Clamp(weight, -1.0f, 1.0f);
    // With slopes 1 on the left and 3 on the right over equal spans, through is 2; weight 0.5
    // gives 2.5 and weight -0.5 gives 1.5.
    tangent = weight < 0.0f ? Mathf::LerpUnclamped(through, Slope(left, key), -weight)
                            : Mathf::LerpUnclamped(through, Slope(key, right), weight);
  } else if (hasLeft) {
    tangent = Slope(keys_[static_cast<size_t>(index - 1)], key);
  } else if (hasRight) {
    tangent = Slope(key, keys_[static_cast<size_t>(index + 1)]);
  }
  key.inTangent = tangent;
  key.outTangent = tangent;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (!(time > first.time)) return first.value;  // NaN lands here too
  if (time >= last.time) return last.value;
  // The first key after time; the segment runs from the key before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The two returns above leave only times strictly between the first and last key, so next is
  // neither begin() nor end(), and k0.time <= time < k1.time keeps dt above zero.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // Has to come before the blend, where an infinite tangent would give infinity or NaN. The step
  // holds the left value right up to the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs 0 to 1 over the segment, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace cw
