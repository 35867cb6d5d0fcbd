/*
 * Turns Euler angles, axis and angle, or direction vectors into quaternions and back, and measures
 * and blends rotations. Since q and -q are the same rotation, the blends flip the second input
 * when the dot product is negative, which takes the shorter way round. Both Euler readers
 * normalize first and share the matrix entries and the yaw rule, so their yaws agree. Blends and
 * constructions from directions mostly finish in Normalize, which turns a near-zero quaternion
 * into the identity.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

namespace cw {

namespace {

// Wraps degrees into [0, 360), folding values that round to 360 (and -0) onto 0.
float WrapDegrees(float degrees) {
  // fmod keeps the sign, so -30 stays -30 here and becomes 330 below. A tiny negative plus 360
  // rounds to 360 itself, which is why the upper end is tested again.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f || a == 0.0f) a = 0.0f;
  return a;
}

// Rotation whose columns are the orthonormal basis right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // For a rotation the trace is 4w² - 1, so a positive one means |w| is above 0.5 and s, which is
  // 4|w|, is a sound divisor.
  const float trace = r.x + u.y + f.z;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  }
  // With w small, the largest diagonal entry tells which of x, y and z is largest, and that one
  // becomes the divisor. Half a turn about x has diagonal 1, -1, -1, giving s = 4 and x = 1.
  if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
  return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

constexpr Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Quaternions hold half angles. The product order used below means roll about z acts first, then
  // pitch about x, then yaw about y.
  const float hx = x * Mathf::Deg2Rad * 0.5f;
  const float hy = y * Mathf::Deg2Rad * 0.5f;
  const float hz = z * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  // Expanded product qy * qx * qz.
  return {cy * sx * cz + sy * cx * sz,
          sy * cx * cz - cy * sx * sz,
          cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

namespace {
// The rotation matrix of a unit quaternion is Ry * Rx * Rz; the entries the angles are read from.
struct EulerEntries {
  float m02, m22, m10, m11, m12;
  float cosPitch;  // from two entries rather than asin(-m12): asin loses half the digits near +-90
};

EulerEntries EntriesOf(const Quaternion& q) {
  EulerEntries e;
  e.m02 = 2.0f * (q.x * q.z + q.w * q.y);
  e.m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  e.m10 = 2.0f * (q.x * q.y + q.w * q.z);
  e.m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  e.m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // m10 and m11 are cos(pitch) times the sine and cosine of roll, so this length is |cos(pitch)|.
  // Being non-negative, it keeps the pitch read from it within -90..90.
  e.cosPitch = std::sqrt(e.m10 * e.m10 + e.m11 * e.m11);
  return e;
}

// Yaw in radians; looking straight up or down, yaw and roll turn about the same axis and the
// yaw takes it all.
float YawOf(const Quaternion& q, const EulerEntries& e) {
  // Both entries carry the factor cos(pitch), which cancels in atan2 but leaves only rounding
  // noise near the poles.
  if (e.cosPitch > 1e-5f) return std::atan2(e.m02, e.m22);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // At pitch 90 this yields yaw minus roll: Euler(90, 50, 20) reads back as yaw 30, roll 0.
  return std::atan2(-m20, m00);
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // The entries are rotation matrix values only for a unit quaternion.
  const Quaternion q = normalized();
  const EulerEntries e = EntriesOf(q);
  // Angles may come back in another form of the same rotation: Euler(100, 0, 0) reads as about
  // (80, 180, 180).
  const float pitch = std::atan2(-e.m12, e.cosPitch);
  const float yaw = YawOf(q, e);
  float roll = 0.0f;  // straight up or down: folded into the yaw
  if (e.cosPitch > 1e-5f) {
    // Roll is whatever is left once yaw and pitch are undone. Near the poles yaw is poorly
    // determined, and reading roll this way absorbs its error instead of adding to it.
    const float hp = pitch * 0.5f, hy = yaw * 0.5f;
    // The conjugate of Euler(pitch, yaw, 0), written out. Multiplied on the left of q it cancels
    // yaw and pitch, leaving a turn about z with sin(roll / 2) in z and cos(roll / 2) in w.
    const Quaternion undo(-std::sin(hp) * std::cos(hy), -std::cos(hp) * std::sin(hy),
                          std::sin(hp) * std::sin(hy), std::cos(hp) * std::cos(hy));
    const Quaternion rest = undo * q;
    roll = 2.0f * std::atan2(rest.z, rest.w);
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
          WrapDegrees(roll * Mathf::Rad2Deg)};
}

float Quaternion::yawDegrees() const {
  const Quaternion q = normalized();
  return WrapDegrees(YawOf(q, EntriesOf(q)) * Mathf::Rad2Deg);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  // An axis that normalizes to zero has no direction to turn about.
  if (n == Vector3::zero) return identity;
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// AngleAxis for the fixed y axis, with no axis to normalize or check.
Quaternion Quaternion::AboutUp(float degrees) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // s is not negative, so the angle runs from 0 to 360; a negative w means more than half a turn,
  // as w = -0.5 gives 240. atan2 also stays accurate for small angles, where acos(w) does not.
  degrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  // Next to no rotation leaves the axis undefined, so a fixed one is reported instead of dividing
  // by almost zero.
  axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  const float d = Vector3::Dot(a, b);
  // For opposite directions both the cross product and 1 + d shrink to nothing, so the general
  // formula below has no axis to offer.
  if (d < -0.999999f) {
    // Half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(a, Vector3::right);
    // The first cross product vanishes when from lies along right; up is then perpendicular
    // enough.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), in the same proportion as the
  // sine and cosine of half the angle. At 90 degrees both are 1, and normalizing gives 0.707 each.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  Vector3 r = Vector3::Cross(up.normalized(), f);
  const float rightLength = r.magnitude();
  // forward is parallel to up, or up is zero, so roll is undetermined; the shortest turn from the
  // world's forward is used.
  if (rightLength < 1e-6f) return FromToRotation(Vector3::forward, f);
  r /= rightLength;
  // The true up is rebuilt at right angles to f and r, so the given up settles only the roll.
  return Normalize(FromBasis(r, Vector3::Cross(f, r), f));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqr = Dot(q, q);
  if (sqr < Mathf::Epsilon) return identity;
  const float inv = 1.0f / sqr;
  // Dividing by the squared length gives a real inverse for non-unit input too: w = 2 becomes 2 /
  // 4 = 0.5.
  return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion r = Inverse(a) * b;
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // The absolute w treats q and -q alike, so the result stays within 0..180.
  return 2.0f * std::atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float d = Dot(a, b);
  const Quaternion end = d < 0.0f ? Negated(b) : b;
  d = Mathf::Abs(d);
  // Nearly equal inputs would divide by a sine close to zero below; a normalized straight blend is
  // practically the same over so small an arc.
  if (d > 0.9995f) {
    return Normalize({a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                      a.w + (end.w - a.w) * t});
  }
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float s = std::sin(theta);
  // The weights move along the arc at constant speed. t outside 0..1 carries on past the ends.
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                    a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Follows the same arc as SlerpUnclamped without trigonometry, but not at an even speed: the
// middle goes by faster than the ends.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
  return Normalize({a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                    a.w + (end.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Returning to exactly avoids overshoot, and the zero test avoids a division by zero. Otherwise
  // 90 degrees apart with a limit of 30 gives t = 1/3.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < 1e-12f) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace cw
