#pragma once
// Flat-shaded geometry for the city's static meshes: quads, boxes, prisms and frusta with one
// colour each, appended to a mesh so that many pieces share one mesh (one draw call).

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {
class Mesh;
}

namespace cw::content::city {

// A quad a-b-c-d (a loop) facing `normal`; the winding follows the normal.
void AddQuad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
             const Color& color);
// An axis-aligned box from `min` to `max`; the bottom face only when asked.
void AddBox(Mesh& mesh, const Vector3& min, const Vector3& max, const Color& color, bool bottom = false);
// The same with a top of its own colour (kerbs and sidewalks, roofs).
void AddBox(Mesh& mesh, const Vector3& min, const Vector3& max, const Color& sides, const Color& top);
// A box of `size` centred on `centre` (its base's middle is centre - y/2), turned `yaw` degrees.
void AddTurnedBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float yaw, const Color& color);
// A frustum standing on `base`: `sides` faces from `bottomRadius` to `topRadius` over
// `height`, closed at the top (a cone when topRadius is 0).
void AddFrustum(Mesh& mesh, const Vector3& base, float bottomRadius, float topRadius, float height, int sides,
                const Color& color);

}  // namespace cw::content::city
