#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace cw {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent makes its segment stepped.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value) : time(time), value(value) {}
  constexpr Keyframe(float time, float value, float inTangent, float outTangent)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

// A value over time made of Hermite segments between keys (tuning tables: torque over rpm,
// friction over slip, fades). Outside its keys it holds the first or last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  std::span<const Keyframe> keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

  // Index of the new key, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // Adds a key whose tangents are smoothed from its neighbours (SmoothTangents with weight 0).
  int AddKey(float time, float value);
  // Replaces the key at index and returns its new index. When another key sits at the new time,
  // the old time is kept.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // Gives the key one tangent for both sides. Weight 0 uses the slope through its neighbours;
  // -1 and 1 lean fully to the slope of the segment on the left or the right. End keys take the
  // slope of their one segment; a lone key gets flat tangents.
  void SmoothTangents(int index, float weight);

  // Does not allocate.
  float Evaluate(float time) const;

 private:
  int InsertSorted(const Keyframe& key);

  std::vector<Keyframe> keys_;
};

}  // namespace cw
