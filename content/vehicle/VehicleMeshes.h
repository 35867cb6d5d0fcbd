#pragma once
// Procedural vehicle meshes: bodies as boxes finely gridded on every face (so damage has
// vertices to push in), and wheels as tyre cylinders.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {
class Mesh;
}

namespace cw::content {

// A box of `size` centred on `centre`, each face split into cells no larger than `cell`
// metres, flat shaded, one colour. Appends to what the mesh holds already.
void AppendGridBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float cell, const Color& color);

// A cylinder about the local x axis: a tyre of `radius` and `width`, `segments` around,
// with closed side walls. Appends to what the mesh holds already.
void AppendWheel(Mesh& mesh, float radius, float width, int segments, const Color& tyre, const Color& rim);

}  // namespace cw::content
