/*
 * Builds the painted meshes of the coaches, the van, the small car and their wheels, doors,
 * bumpers and lids. A body is laid out from its kind's VehicleFigures and, unless it is the small
 * car, a CoachPlan. Cuts turns feature edges into grid lines, Grid asks a paint function for the
 * colour of each cell, and Quad writes the geometry. An edge that a paint tests must therefore
 * also be among the cuts, or the colour changes at the nearest cell border instead. The functions
 * append to the mesh they are given and share constant tables; separate parts repeat measures of
 * the body and must change with it.
 */
#include "content/vehicle/VehicleMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace cw::content {

// Appends a box whose faces are split into cells, without clearing what the mesh already holds.
// Neighbouring cells of a face share vertices, but the faces share none with each other, so the
// normals stay flat at the box's edges. The cell size must be above zero.
void AppendGridBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float cell, const Color& color) {
  const Vector3 h = size * 0.5f;
  // Each face: its normal and the two edge directions spanning it (clockwise seen from
  // outside, as the engine is left-handed).
  const Vector3 faces[6][3] = {
      {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},  {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},  {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
      {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)}, {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
  };
  // Scales a point of the cube from -1 to 1 by the half size; the centre is added afterwards.
  auto scaled = [&](const Vector3& p) { return Vector3(p.x * h.x, p.y * h.y, p.z * h.z); };
  for (const auto& face : faces) {
    const float spanU = Vector3::Scale(face[1], size).magnitude();
    const float spanV = Vector3::Scale(face[2], size).magnitude();
    // Rounding up keeps cells no longer than asked: a 0.34 m span with 0.1 m cells gives 4 cells
    // of 0.085 m. The minimum of 1 keeps a face of zero span from dividing by zero below.
    const int cellsU = Mathf::Max(1, static_cast<int>(std::ceil(spanU / cell)));
    const int cellsV = Mathf::Max(1, static_cast<int>(std::ceil(spanV / cell)));
    // Indices start from what is already in the mesh, which is what makes appending several pieces
    // possible.
    const int first = mesh.vertexCount();
    for (int j = 0; j <= cellsV; ++j) {
      for (int i = 0; i <= cellsU; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cellsU);
        const float v = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(cellsV);
        mesh.vertices.push_back(centre + scaled(face[0] + face[1] * u + face[2] * v));
        mesh.normals.push_back(face[0]);
        mesh.colors.push_back(color);
        mesh.uv.push_back(Vector2((u + 1.0f) * 0.5f, (v + 1.0f) * 0.5f));
      }
    }
    const int row = cellsU + 1;
    for (int j = 0; j < cellsV; ++j) {
      for (int i = 0; i < cellsU; ++i) {
        const int a = first + j * row + i;
        const int b = a + row;  // one row up
        // Two clockwise triangles per cell. The order relies on the second edge direction crossed
        // with the first giving the face's normal, so a new row in the face table must keep that
        // relation.
        for (int k : {a, b, b + 1, a, b + 1, a + 1}) mesh.triangles.push_back(k);
      }
    }
  }
  mesh.RecalculateBounds();
}

namespace {

// One flat quad a-b-c-d (b follows a along one edge, c is opposite a), wound so that its
// front faces `outward`. A quad with one edge collapsed makes a triangle.
void Quad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
          const Vector3& outward) {
  // The cross product of the diagonals still gives a normal when one edge has shrunk to a point,
  // where a product of two sides could be zero.
  Vector3 n = Vector3::Cross(c - a, d - b);
  const float length = n.magnitude();
  // The length is twice the quad's area, so a quad squeezed to a line or a point adds nothing. The
  // coach's ends rely on this where their top rows collapse at the roof's corners.
  if (length < 1e-9f) return;
  n = n / length;
  // Only the sign of the product counts: `outward` may be a rough direction, as the stored normal
  // comes from the corners themselves.
  const bool flip = Vector3::Dot(n, outward) < 0.0f;
  if (flip) n = -n;
  const int first = mesh.vertexCount();
  const Vector2 uvs[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
  const Vector3* corners[4] = {&a, &b, &c, &d};
  // Each quad gets four vertices of its own, so its colour and normal never blend into those of
  // its neighbours.
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.push_back(*corners[i]);
    mesh.normals.push_back(n);
    mesh.colors.push_back(color);
    mesh.uv.push_back(uvs[i]);
  }
  if (flip) {
    for (int k : {0, 2, 1, 0, 3, 2}) mesh.triangles.push_back(first + k);
  } else {
    for (int k : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(first + k);
  }
}

// The cut positions over [lo, hi]: every feature edge inside it, and more between them so
// that no step is longer than `cell`.
std::vector<float> Cuts(float lo, float hi, std::vector<float> edges, float cell) {
  // The edges are taken by value because they are extended and sorted here; callers may pass them
  // in any order and with repeats.
  edges.push_back(lo);
  edges.push_back(hi);
  std::sort(edges.begin(), edges.end());
  std::vector<float> cuts;
  for (float e : edges) {
    if (e < lo - 1e-5f || e > hi + 1e-5f) continue;
    // Of edges closer than 0.001 the lower one stays, which avoids sliver cells and merges
    // features that fall on the same line. Edges outside the range were dropped just before, so
    // callers need not clip theirs.
    if (!cuts.empty() && e - cuts.back() < 1e-3f) continue;
    if (!cuts.empty()) {
      const float from = cuts.back();
      // The small allowance keeps rounding from adding a step when the gap is an exact multiple of
      // the cell. From 0 to 0.5 with a cell of 0.2 gives 2.5, so 3 steps and new cuts at 0.167 and
      // 0.333.
      const int steps = static_cast<int>(std::ceil((e - from) / cell - 1e-4f));
      for (int s = 1; s < steps; ++s) cuts.push_back(from + (e - from) * static_cast<float>(s) / static_cast<float>(steps));
    }
    cuts.push_back(e);
  }
  return cuts;
}

// A painted grid over a parametric surface: `at(u, v)` places a grid point, `paint(u, v)`
// colours the cell around its centre (alpha 0 leaves a hole), `outward(p)` says which way
// the cell at p faces.
template <class At, class Paint, class Outward>
void Grid(Mesh& mesh, const std::vector<float>& us, const std::vector<float>& vs, At at, Paint paint, Outward outward) {
  // With fewer than two cuts in a direction there is no cell and nothing is drawn. Adding 1 to the
  // index, rather than taking 1 from the size, keeps an empty list from wrapping round.
  for (size_t j = 0; j + 1 < vs.size(); ++j) {
    for (size_t i = 0; i + 1 < us.size(); ++i) {
      // The paint is asked once, at the middle of the cell in grid coordinates, before `at` bends
      // anything. Paint rules can thus be written for the plain rectangle even where the surface
      // curves over a wheel.
      const Color color = paint(0.5f * (us[i] + us[i + 1]), 0.5f * (vs[j] + vs[j + 1]));
      if (color.a <= 0.0f) continue;
      const Vector3 a = at(us[i], vs[j]), b = at(us[i], vs[j + 1]), c = at(us[i + 1], vs[j + 1]), d = at(us[i + 1], vs[j]);
      Quad(mesh, a, b, c, d, color, outward((a + c) * 0.5f));
    }
  }
}

// Both ends count as inside. As paints are asked at cell middles, a boundary that is also a cut is
// not normally hit exactly.
bool Within(float x, float lo, float hi) { return x >= lo && x <= hi; }

// Shared paints.
const Color kGlass{0.17f, 0.23f, 0.3f, 1.0f};
const Color kDoorGlass{0.22f, 0.29f, 0.36f, 1.0f};
const Color kFrame{0.05f, 0.05f, 0.06f, 1.0f};
const Color kBumper{0.13f, 0.13f, 0.14f, 1.0f};
const Color kLamp{0.96f, 0.95f, 0.86f, 1.0f};
const Color kAmber{1.0f, 0.55f, 0.08f, 1.0f};
const Color kTail{0.78f, 0.05f, 0.06f, 1.0f};
const Color kPlate{0.93f, 0.93f, 0.88f, 1.0f};
const Color kWell{0.03f, 0.03f, 0.035f, 1.0f};
const Color kSignBack{0.03f, 0.03f, 0.03f, 1.0f};
const Color kSignLit{1.0f, 0.72f, 0.1f, 1.0f};

// The lengths run backwards from the front face, so the front edge is at z = half the length -
// fromFront and the rear edge a width behind it. Entries past a plan's doorCount are not read.
struct Door {
  float fromFront = 0.0f;  // m from the front face to its front edge
  float width = 0.0f;      // m
  bool twoLeaves = false;
};

// How a coach of each kind is laid out and painted. Lengths in metres; heights are above the
// body's bottom, or below its roof where said.
struct CoachPlan {
  // Both measures are needed for one band, because its foot hangs on the floor and its top on the
  // roof: a higher body gets taller windows.
  float windowBottom, windowBelowRoof;  // the side window band
  float roofRadius;
  // Must be above zero, as the loop that sets the pillars steps by it and would not end otherwise.
  float pillarPitch;
  float windscreenBottom;  // the front glass, up to the sign
  float rearWindowBottom;  // 0: no rear window
  bool engineGrille;       // slats at the back (a rear-engined city bus)
  std::array<Door, 2> doors;
  int doorCount;
  std::string_view sign;
  Color body, roof, stripe, band, skirt;
  float bandBottom, bandTop;  // a broad band along the lower body (equal: none)
  float roofUnitLength;       // a roof unit (climate, hatches) behind the front, 0: none
};

// These three are shared by several functions. The bumper height in particular sets both the band
// painted on the body's ends and the size of the separate bumper in front of it.
constexpr float kPillar = 0.1f;
constexpr float kSignHeight = 0.26f;
constexpr float kBumperHeight = 0.34f;

// The entries are picked by the numeric value of VehicleKind, so their order must follow the
// enum's first three values. A coach kind added to the enum needs its entry in the same place
// here.
const std::array<CoachPlan, 3> kCoachPlans = {{
    // City bus: low floor, tall glass, two double doors on the right, engine at the back.
    {.windowBottom = 1.05f, .windowBelowRoof = 0.38f, .roofRadius = 0.25f, .pillarPitch = 1.3f,
     .windscreenBottom = 0.85f, .rearWindowBottom = 1.55f, .engineGrille = true,
     .doors = {{{.fromFront = 0.18f, .width = 1.25f, .twoLeaves = true},
                {.fromFront = 5.35f, .width = 1.25f, .twoLeaves = true}}},
     .doorCount = 2, .sign = "12 CENTRE",
     .body = {0.98f, 0.76f, 0.08f, 1.0f}, .roof = {0.93f, 0.93f, 0.9f, 1.0f}, .stripe = {0.1f, 0.18f, 0.42f, 1.0f},
     .band = {0.98f, 0.76f, 0.08f, 1.0f}, .skirt = {0.2f, 0.2f, 0.22f, 1.0f},
     .bandBottom = 0.0f, .bandTop = 0.0f, .roofUnitLength = 2.2f},
    // Intercity coach: white with a broad blue band, one front door, high windows.
    {.windowBottom = 1.55f, .windowBelowRoof = 0.35f, .roofRadius = 0.3f, .pillarPitch = 1.5f,
     .windscreenBottom = 1.25f, .rearWindowBottom = 2.0f, .engineGrille = false,
     .doors = {{{.fromFront = 0.25f, .width = 0.95f, .twoLeaves = false},
                {.fromFront = 0.0f, .width = 0.0f, .twoLeaves = false}}},
     .doorCount = 1, .sign = "EXPRESS",
     .body = {0.94f, 0.95f, 0.97f, 1.0f}, .roof = {0.85f, 0.86f, 0.88f, 1.0f}, .stripe = {0.15f, 0.45f, 0.85f, 1.0f},
     .band = {0.15f, 0.45f, 0.85f, 1.0f}, .skirt = {0.1f, 0.22f, 0.5f, 1.0f},
     .bandBottom = 0.3f, .bandTop = 0.75f, .roofUnitLength = 1.4f},
    // Touring coach: deep red with a silver line and a maroon lower band.
    {.windowBottom = 1.75f, .windowBelowRoof = 0.32f, .roofRadius = 0.32f, .pillarPitch = 1.6f,
     .windscreenBottom = 1.35f, .rearWindowBottom = 2.2f, .engineGrille = false,
     .doors = {{{.fromFront = 0.25f, .width = 0.95f, .twoLeaves = false},
                {.fromFront = 0.0f, .width = 0.0f, .twoLeaves = false}}},
     .doorCount = 1, .sign = "TOURS",
     .body = {0.74f, 0.08f, 0.13f, 1.0f}, .roof = {0.92f, 0.92f, 0.92f, 1.0f}, .stripe = {0.82f, 0.82f, 0.85f, 1.0f},
     .band = {0.42f, 0.04f, 0.07f, 1.0f}, .skirt = {0.25f, 0.03f, 0.05f, 1.0f},
     .bandBottom = 0.25f, .bandTop = 0.9f, .roofUnitLength = 1.2f},
}};

// Delivery van: white panels, a short glazed cab, one door each side of the cab.
const CoachPlan kVanPlan{.windowBottom = 1.1f, .windowBelowRoof = 0.3f, .roofRadius = 0.15f, .pillarPitch = 1.1f,
                         .windscreenBottom = 0.95f, .rearWindowBottom = 1.5f, .engineGrille = false,
                         .doors = {{{.fromFront = 0.5f, .width = 0.9f, .twoLeaves = false},
                                    {.fromFront = 0.0f, .width = 0.0f, .twoLeaves = false}}},
                         .doorCount = 1, .sign = "",
                         .body = {0.95f, 0.95f, 0.93f, 1.0f}, .roof = {0.9f, 0.9f, 0.88f, 1.0f},
                         .stripe = {0.85f, 0.25f, 0.1f, 1.0f}, .band = {0.85f, 0.25f, 0.1f, 1.0f},
                         .skirt = {0.25f, 0.25f, 0.27f, 1.0f}, .bandBottom = 0.25f, .bandTop = 0.45f,
                         .roofUnitLength = 0.0f};

// The layout of a coach-like body: the van's, or the coach's of that kind.
const CoachPlan& PlanOf(VehicleKind kind) {
  // The van is tested by name and any value past the table also gets the van's plan, so the index
  // never leaves the array. The small car has no plan; callers that could receive it turn it away
  // first.
  const size_t index = static_cast<size_t>(kind);
  return kind == VehicleKind::Van || index >= kCoachPlans.size() ? kVanPlan : kCoachPlans[index];
}

// The body, the bonnet and the boot lid all take this colour, so the closed lids match the panels
// around them.
const Color kCarBody{0.16f, 0.55f, 0.3f, 1.0f};

// Letters of the destination sign, 3 x 5 dots, top row first.
const char* Glyph(char c) {
  // The dot at a row and column is character row * 3 + column, so each string must hold exactly 15
  // characters. A character without a case comes out as a blank; a new sign text may need new
  // cases here.
  switch (c) {
    case '1': return ".#.##..#..#.###";
    case '2': return "###..#####..###";
    case 'C': return "####..#..#..###";
    case 'E': return "####..####..###";
    case 'N': return "##.#.##.##.##.#";
    case 'T': return "###.#..#..#..#.";
    case 'R': return "##.#.###.#.##.#";
    case 'X': return "#.##.#.#.#.##.#";
    case 'P': return "##.#.###.#..#..";
    case 'S': return "####...#...####";
    case 'O': return "####.##.##.####";
    case 'U': return "#.##.##.##.####";
    default: return "...............";
  }
}

// The lit dots of `text`, centred on the sign, a few millimetres proud of the face at z.
void AppendSignText(Mesh& mesh, std::string_view text, float centreY, float width, float z) {
  // Each letter takes 3 columns and a gap, less the gap after the last one: 5 letters make 19
  // columns.
  const int columns = static_cast<int>(text.size()) * 4 - 1;
  // The dot is limited by both directions: five rows with a spare dot above and below make 7 in
  // height, and a spare dot at each end adds 2 to the columns. A long text therefore shrinks to
  // fit the sign.
  const float dot = std::min(kSignHeight / 7.0f, width / static_cast<float>(columns + 2));
  const float left = -dot * static_cast<float>(columns) * 0.5f, top = centreY + dot * 2.5f;
  for (size_t k = 0; k < text.size(); ++k) {
    const char* glyph = Glyph(text[k]);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (glyph[row * 3 + col] != '#') continue;
        // Facing +z, the viewer's left is +x: letters run from +x towards -x.
        const float x0 = -(left + dot * static_cast<float>(static_cast<int>(k) * 4 + col));
        const float y1 = top - dot * static_cast<float>(row);
        // Each dot is drawn 12% smaller on every side, which leaves dark lines between lit dots.
        const float g = dot * 0.12f;
        Quad(mesh, Vector3(x0 - g, y1 - g, z), Vector3(x0 - g, y1 - dot + g, z), Vector3(x0 - dot + g, y1 - dot + g, z),
             Vector3(x0 - dot + g, y1 - g, z), kSignLit, Vector3::forward);
      }
    }
  }
}

// A circle in the z-y plane around an axle; the body is cut away above the axle along its upper
// half and straight down below it.
struct Arch {
  float z, centreY, radius;
};

// The height of the body's lower edge at z: the arch's curve over a wheel, else the bottom.
float ArchBottom(const std::vector<Arch>& arches, float z, float bottom) {
  // The first arch that covers z wins, so arches are expected not to overlap.
  for (const Arch& arch : arches) {
    const float dz = z - arch.z;
    // The tolerance counts the cuts at the arch's very sides as inside despite rounding, and the
    // clamp below keeps the root from a negative. With the centre at 0.5 and a radius of 0.6, a
    // point 0.36 from the axle gives 0.5 + 0.48 = 0.98.
    if (std::fabs(dz) <= arch.radius + 1e-4f) {
      return arch.centreY + std::sqrt(std::max(0.0f, arch.radius * arch.radius - dz * dz));
    }
  }
  return bottom;
}

// Cuts along z that trace every arch: its two sides and its curve.
void AddArchCuts(const std::vector<Arch>& arches, std::vector<float>& cuts) {
  for (const Arch& arch : arches) {
    // Equal steps of 15 degrees put more cuts near the sides, where the curve is steepest.
    // AppendWheelWells uses the same angles, so the tunnel's rim meets the edge of the body.
    for (int k = 0; k <= 12; ++k) cuts.push_back(arch.z + arch.radius * std::cos(Mathf::PI * static_cast<float>(k) / 12.0f));
    // The lower edge jumps from the axle's height to the body's bottom at the arch's side. A cut 1
    // cm outside keeps that jump in a narrow strip; without it the edge would slope across a whole
    // cell.
    cuts.push_back(arch.z - arch.radius - 0.01f);
    cuts.push_back(arch.z + arch.radius + 0.01f);
  }
}

// A dark well behind each arch on both sides: the tunnel under the curve, `depth` deep,
// and the inner wall closing it.
void AppendWheelWells(Mesh& mesh, const std::vector<Arch>& arches, float halfWidth, float depth, float bottom) {
  // The wells are built apart from the body's sides, so the caller must pass the same arches, half
  // width and bottom or a gap opens between them.
  for (const Arch& arch : arches) {
    std::vector<Vector2> curve;  // (z, y) from the rear foot over the top to the front foot
    curve.emplace_back(arch.z - arch.radius, bottom);
    // Counting down from 12 runs the angle from 180 degrees to 0, which is from the rear of the
    // arch to its front, in line with the two feet added before and after.
    for (int k = 12; k >= 0; --k) {
      const float a = Mathf::PI * static_cast<float>(k) / 12.0f;
      curve.emplace_back(arch.z + arch.radius * std::cos(a), arch.centreY + arch.radius * std::sin(a));
    }
    curve.emplace_back(arch.z + arch.radius, bottom);
    for (float side : {-1.0f, 1.0f}) {
      const float outer = side * halfWidth, inner = side * (halfWidth - depth);
      for (size_t k = 0; k + 1 < curve.size(); ++k) {
        const Vector2 p = curve[k], q = curve[k + 1];
        const Vector3 middle(0.0f, 0.5f * (p.y + q.y), 0.5f * (p.x + q.x));
        const Vector3 towardsAxle = Vector3(0.0f, arch.centreY, arch.z) - middle;
        Quad(mesh, Vector3(outer, p.y, p.x), Vector3(inner, p.y, p.x), Vector3(inner, q.y, q.x), Vector3(outer, q.y, q.x),
             kWell, towardsAxle);
        // The two upright pieces at the feet have no extent along z, so there is no wall to close
        // behind them. The other pieces each get a column of wall from the curve down to the
        // bottom.
        if (q.y > bottom + 1e-4f && p.y > bottom + 1e-4f) {
          // The inner wall in strips no taller than 0.3 m.
          const int steps = Mathf::Max(1, static_cast<int>(std::ceil((std::max(p.y, q.y) - bottom) / 0.3f)));
          for (int k2 = 0; k2 < steps; ++k2) {
            const float t0 = static_cast<float>(k2) / static_cast<float>(steps);
            const float t1 = static_cast<float>(k2 + 1) / static_cast<float>(steps);
            // Both edges of the column are divided by the same fractions, so strips stay joined
            // although the curve is higher at one edge than at the other.
            const float p0 = bottom + (p.y - bottom) * t0, p1 = bottom + (p.y - bottom) * t1;
            const float q0 = bottom + (q.y - bottom) * t0, q1 = bottom + (q.y - bottom) * t1;
            Quad(mesh, Vector3(inner, p0, p.x), Vector3(inner, p1, p.x), Vector3(inner, q1, q.x), Vector3(inner, q0, q.x),
                 kWell, Vector3(side, 0.0f, 0.0f));
          }
        }
      }
    }
  }
}

// Returns the front axle first, then the drive axle, then the tag axle if there is one;
// AppendCoach reads the first two by position. The origin is the middle of the vehicle's length
// with +z forward, so 12 m with a 2.7 m overhang puts the front axle at 3.3.
std::vector<Arch> ArchesOf(const VehicleFigures& f, float clearance) {
  const float frontZ = f.lengthM * 0.5f - f.frontOverhangM;
  const float driveZ = frontZ - f.wheelbaseM;
  // The clearance widens the arch beyond the wheel, while the centre stays at the wheel's radius,
  // the height of an axle whose wheel stands on y = 0.
  const float radius = f.wheelRadiusM + clearance;
  std::vector<Arch> arches = {{frontZ, f.wheelRadiusM, radius}};
  arches.push_back({driveZ, f.wheelRadiusM, radius});
  if (f.tagAxleBehindM > 0.0f) arches.push_back({driveZ - f.tagAxleBehindM, f.wheelRadiusM, radius});
  return arches;
}

// Coach bodies are gridded this fine: a dent of the damage radius moves a few dozen vertices.
constexpr float kCoachCell = 0.2f;

// Draws the fixed shell of a coach or van: two sides, the roof with its arcs, the front, the rear
// and the wheel wells. Doors and bumpers come from other functions here, and the caller
// recalculates the bounds.
void AppendCoach(Mesh& mesh, const VehicleFigures& f, const CoachPlan& plan) {
  constexpr float cell = kCoachCell;
  const float hw = f.widthM * 0.5f, hl = f.lengthM * 0.5f;
  // The height is counted from the body's bottom, not from the ground, so the clearance is added
  // to it.
  const float y0 = f.groundClearanceM, yTop = f.groundClearanceM + f.heightM;
  const float rr = plan.roofRadius, yR = yTop - rr;
  const float winBottom = y0 + plan.windowBottom, winTop = yTop - plan.windowBelowRoof;
  // CoachDoorLeaves and CoachDoorways work out this same height themselves; change all three
  // together or the leaves no longer fill the doorway.
  const float doorTop = winTop + 0.04f;
  const float screenBottom = y0 + plan.windscreenBottom;
  // The front is stacked from the roof down: 0.1 m of body, the sign, 6 cm of frame, then the
  // glass. With the roof at 3.2 the sign spans 2.84 to 3.1 and the glass ends at 2.78.
  const float signTop = yTop - 0.1f, signBottom = signTop - kSignHeight, screenTop = signBottom - 0.06f;
  const float signHalf = hw - 0.36f;
  std::vector<Arch> arches = ArchesOf(f, 0.1f);
  // The first arch can stand for all of them, as ArchesOf gives every arch the same height and
  // radius.
  const float archTop = arches[0].centreY + arches[0].radius;
  // Staying above the arches leaves a strip of side over each wheel, and staying above y0 keeps
  // the division in the sides' `at` from being by zero.
  const float split = std::max(archTop + 0.06f, y0 + 0.5f);  // below this the side bends over the arches

  // Window band: from behind the windscreen to near the back, pillars at even steps from the front.
  const float bandFront = hl - 0.12f, bandRear = -hl + 0.3f;
  std::vector<float> pillars;
  // The first pillar is centred half its own width behind the band's front, so their edges
  // coincide. Stopping 0.5 m short of the rear avoids a sliver of glass in front of the rear
  // frame.
  for (float z = bandFront - 0.05f; z > bandRear + 0.5f; z -= plan.pillarPitch) pillars.push_back(z);
  auto onPillar = [&](float z) {
    for (float p : pillars) {
      if (std::fabs(z - p) < kPillar * 0.5f) return true;
    }
    return false;
  };

  // A coach's luggage bays between the axles: seams of their doors.
  std::vector<float> bays;
  const float bayTop = winBottom - 0.3f, bayBottom = y0 + 0.2f;
  if (!plan.engineGrille) {
    // The bays keep 0.25 m clear of the arches. The count is rounded down, so bays are at least
    // 1.5 m long unless only one fits: 5 m gives 3 bays of 1.67 m and 4 seams. The grille flag
    // alone decides, so the van gets these seams too.
    const float from = arches[1].z + arches[1].radius + 0.25f, to = arches[0].z - arches[0].radius - 0.25f;
    const int count = Mathf::Max(1, static_cast<int>((to - from) / 1.5f));
    for (int k = 0; k <= count; ++k) bays.push_back(from + (to - from) * static_cast<float>(k) / static_cast<float>(count));
  }
  auto onBaySeam = [&](float z, float y) {
    // The check for no bays must come first, as front() and back() may not be called on an empty
    // vector.
    if (bays.empty() || !Within(z, bays.front() - 0.015f, bays.back() + 0.015f) || !Within(y, bayBottom - 0.02f, bayTop + 0.02f)) {
      return false;
    }
    if (y < bayBottom + 0.02f || y > bayTop - 0.02f) return true;
    for (float b : bays) {
      if (std::fabs(z - b) < 0.015f) return true;
    }
    return false;
  };

  // The roof arc's sample angles.
  constexpr int kArcSteps = 5;
  // The x positions where the roof's arc has its vertices, for both sides. The front and rear are
  // cut at the same places so that their rounded top corners meet the roof without gaps.
  std::vector<float> arcX;
  for (int k = 0; k <= kArcSteps; ++k) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(k) / kArcSteps;
    arcX.push_back(hw - rr + rr * std::cos(a));
    arcX.push_back(-(hw - rr + rr * std::cos(a)));
  }

  // Sides.
  for (float side : {-1.0f, 1.0f}) {
    // Doors are on the +x side only; the other side runs its windows and stripe through.
    const bool right = side > 0.0f;
    // Each limit the paint below tests along z is listed here, so windows, pillars, doors and
    // seams end in straight lines.
    std::vector<float> zEdges = {bandFront, bandRear, bandRear + 0.04f, bandFront - 0.04f};
    for (float p : pillars) {
      zEdges.push_back(p - kPillar * 0.5f);
      zEdges.push_back(p + kPillar * 0.5f);
    }
    if (right) {
      for (int d = 0; d < plan.doorCount; ++d) {
        const Door& door = plan.doors[static_cast<size_t>(d)];
        const float z1 = hl - door.fromFront, z0 = z1 - door.width, mid = 0.5f * (z0 + z1);
        for (float e : {z0, z0 + 0.06f, z1 - 0.06f, z1, mid - 0.03f, mid + 0.03f}) zEdges.push_back(e);
      }
    }
    for (float z : bays) {
      zEdges.push_back(z - 0.015f);
      zEdges.push_back(z + 0.015f);
    }
    AddArchCuts(arches, zEdges);
    const std::vector<float> zs = Cuts(-hl, hl, zEdges, cell);
    const float rail = y0 + 0.95f;
    // The rows end where the roof's arc begins, and cuts above that are dropped. `split` is among
    // them so that no cell lies half in the bent part and half in the straight part.
    const std::vector<float> ys =
        Cuts(y0, yR,
             {y0 + 0.16f, bayBottom - 0.02f, bayBottom + 0.02f, bayTop - 0.02f, bayTop + 0.02f, y0 + plan.bandBottom, y0 + plan.bandTop, winBottom - 0.16f, winBottom - 0.06f, winBottom,
              winBottom + 0.04f, winTop - 0.04f, winTop, doorTop, doorTop - 0.06f, rail - 0.03f, rail + 0.03f, split},
             cell);
    auto at = [&](float z, float y) {
      if (y < split) {
        const float bottom = ArchBottom(arches, z, y0);
        // Squeezes the span from y0 to split into the room left above the arch: y0 lands on the
        // arch's edge and split stays where it is. With y0 0.3, split 1.2 and the arch at 1.1, a
        // point at 0.75 moves to 1.15.
        y = bottom + (y - y0) * (split - bottom) / (split - y0);
      }
      return Vector3(side * hw, y, z);
    };
    auto paint = [&](float z, float y) -> Color {
      if (right) {
        // Doorways are tested before everything else, because they cut through the window band,
        // the stripe and the skirt.
        for (int d = 0; d < plan.doorCount; ++d) {
          const Door& door = plan.doors[static_cast<size_t>(d)];
          const float z1 = hl - door.fromFront, z0 = z1 - door.width, mid = 0.5f * (z0 + z1);
          if (!Within(z, z0, z1) || y > doorTop) continue;
          // The doorway: the door's leaves hang in front of it as parts of their own.
          (void)mid;
          return kWell;
        }
      }
      // The order of the tests is the order of the layers: the window band covers the stripe,
      // seams show over the lower band, and the plain body colour is what remains.
      if (Within(y, winBottom, winTop) && Within(z, bandRear, bandFront)) {
        const bool frame = y < winBottom + 0.04f || y > winTop - 0.04f || z < bandRear + 0.04f ||
                           z > bandFront - 0.04f || onPillar(z);
        return frame ? kFrame : kGlass;
      }
      if (Within(y, winBottom - 0.16f, winBottom - 0.06f)) return plan.stripe;
      if (onBaySeam(z, y)) return Color::Lerp(plan.body, kFrame, 0.6f);
      if (y < y0 + 0.16f) return plan.skirt;
      if (Within(y, y0 + plan.bandBottom, y0 + plan.bandTop)) return plan.band;
      return plan.body;
    };
    Grid(mesh, zs, ys, at, paint, [&](const Vector3&) { return Vector3(side, 0.0f, 0.0f); });
  }

  // The roof with its rounded edges.
  const float unitFront = hl - 1.6f, unitRear = unitFront - plan.roofUnitLength;
  // The roof unit is only a darker rectangle on the flat roof. With a length of 0 its two edges
  // coincide, Cuts merges them, and the paint's own test for the length leaves the roof plain.
  const std::vector<float> roofZ = Cuts(-hl, hl, {unitFront, unitRear}, cell);
  const Color unit = Color::Lerp(plan.roof, kFrame, 0.25f);
  for (float side : {-1.0f, 1.0f}) {
    // The arc turns about this line, a radius in from the side and a radius below the top. The
    // direction from it to a cell tells Quad which way is outside all round the bend.
    const Vector3 arcCentre(side * (hw - rr), yR, 0.0f);
    for (int k = 0; k < kArcSteps; ++k) {
      const float a0 = 0.5f * Mathf::PI * static_cast<float>(k) / kArcSteps;
      const float a1 = 0.5f * Mathf::PI * static_cast<float>(k + 1) / kArcSteps;
      auto at = [&](float z, float a) {
        return Vector3(side * (hw - rr + rr * std::cos(a)), yR + rr * std::sin(a), z);
      };
      Grid(mesh, roofZ, {a0, a1}, at, [&](float, float) { return plan.roof; },
           [&](const Vector3& p) { return Vector3(p.x - arcCentre.x, p.y - arcCentre.y, 0.0f); });
    }
  }
  // The unit is at most 1.5 m wide and stays 10 cm clear of the rounded edges on a narrow body.
  const float unitHalf = std::min(0.75f, hw - rr - 0.1f);
  Grid(
      mesh, Cuts(-(hw - rr), hw - rr, {-unitHalf, unitHalf}, cell), roofZ,
      [&](float x, float z) { return Vector3(x, yTop, z); },
      [&](float x, float z) {
        return plan.roofUnitLength > 0.0f && std::fabs(x) < unitHalf && Within(z, unitRear, unitFront) ? unit : plan.roof;
      },
      [](const Vector3&) { return Vector3::up; });

  // The ends: their top follows the roof's arc.
  auto endAt = [&](float z) {
    // Captured by value, since the returned function is used after `z`, a parameter of the outer
    // one, is gone.
    return [=](float x, float y) {
      if (y > yR) {
        // How far x reaches into the rounded corner; above zero the full height is scaled down to
        // the arc. With a radius of 0.3 and ax 0.18 the arc stands 0.24 above yR, so a point at
        // 0.15 moves to 0.12. At the very side the height becomes zero and Quad drops what
        // collapses.
        const float ax = std::fabs(x) - (hw - rr);
        const float top = ax > 0.0f ? yR + std::sqrt(std::max(0.0f, rr * rr - ax * ax)) : yTop;
        y = yR + (y - yR) * (top - yR) / (yTop - yR);
      }
      return Vector3(x, y, z);
    };
  };
  // Despite the names, lampOut is the limit nearer the middle of the vehicle and lampIn the one
  // nearer its side. The lamps of AddLamps sit on the painted faces, so compare their positions
  // when these change.
  const float lampIn = hw - 0.1f, lampOut = hw - 0.55f, lampLow = y0 + 0.42f, lampHigh = y0 + 0.62f;
  {
    // Starting from the arc's positions is what keeps the top corners joined to the roof; the
    // painted features are then added in mirrored pairs.
    std::vector<float> xEdges = arcX;
    for (float x : {hw - 0.04f, hw - 0.05f, hw - 0.1f, signHalf, lampOut, lampOut - 0.2f, lampOut - 0.25f, 0.26f}) {
      xEdges.push_back(x);
      xEdges.push_back(-x);
    }
    const std::vector<float> xs = Cuts(-hw, hw, xEdges, cell);
    const std::vector<float> ys = Cuts(y0, yTop,
                                       {y0 + 0.1f, y0 + 0.22f, y0 + kBumperHeight, lampLow - 0.05f, lampLow, lampHigh, lampHigh + 0.05f, screenBottom - 0.06f,
                                        screenBottom, screenTop, signBottom, signTop, signTop + 0.04f, yR},
                                       cell);
    auto paint = [&](float x, float y) -> Color {
      const float ax = std::fabs(x);
      if (y < y0 + kBumperHeight) return ax < 0.26f && Within(y, y0 + 0.1f, y0 + 0.22f) ? kPlate : kBumper;
      if (Within(y, lampLow, lampHigh)) {
        // The head lamp lies outside and the amber indicator directly inboard of it. Both must be
        // tested before the dark surround, whose rectangle covers them with 5 cm to spare.
        if (Within(ax, lampOut, lampIn)) return kLamp;
        if (Within(ax, lampOut - 0.2f, lampOut)) return kAmber;
      }
      if (Within(y, lampLow - 0.05f, lampHigh + 0.05f) && Within(ax, lampOut - 0.25f, hw - 0.05f)) return kFrame;
      // One dark rectangle holds the windscreen and the sign; the inner tests put the glass and
      // the sign's back into it, and what is left becomes the frame.
      if (Within(y, screenBottom - 0.06f, signTop + 0.04f) && ax < hw - 0.04f) {
        if (Within(y, screenBottom, screenTop) && ax < hw - 0.1f) return kGlass;
        if (Within(y, signBottom, signTop) && ax < signHalf) return kSignBack;
        return kFrame;
      }
      return y > yR ? plan.roof : plan.body;
    };
    Grid(mesh, xs, ys, endAt(hl), paint, [](const Vector3&) { return Vector3::forward; });
    // The dots stand 4 mm in front of the sign's back, as two surfaces in the same plane would
    // flicker.
    AppendSignText(mesh, plan.sign, 0.5f * (signBottom + signTop), signHalf * 2.0f, hl + 0.004f);
  }
  {
    const float rearTop = yTop - 0.35f, rearBottom = y0 + plan.rearWindowBottom;
    // The grille ends at least 15 cm below the rear window. With the city bus's figures it runs
    // from 0.45 to 1.05 above the bottom, which is 8 slats of 7.5 cm.
    const float grilleLow = y0 + 0.45f, grilleHigh = std::min(y0 + 1.05f, rearBottom - 0.15f);
    std::vector<float> xEdges = arcX;
    for (float x : {hw - 0.08f, hw - 0.3f, hw - 0.2f, hw - 0.5f, 0.26f}) {
      xEdges.push_back(x);
      xEdges.push_back(-x);
    }
    std::vector<float> yEdges = {y0 + 0.1f, y0 + 0.22f, y0 + kBumperHeight, y0 + 0.45f, y0 + 0.95f, y0 + 1.25f,
                                 rearBottom - 0.05f, rearBottom, rearTop, rearTop + 0.05f, yR};
    if (plan.engineGrille) {
      // The cuts start and step just as the slat count in the paint does, so each slat is a row of
      // its own. The allowance keeps the top edge in although the repeated sums round.
      for (float y = grilleLow; y < grilleHigh + 1e-4f; y += 0.075f) yEdges.push_back(y);
    }
    const std::vector<float> xs = Cuts(-hw, hw, xEdges, cell);
    const std::vector<float> ys = Cuts(y0, yTop, yEdges, cell);
    auto paint = [&](float x, float y) -> Color {
      const float ax = std::fabs(x);
      if (y < y0 + kBumperHeight) return ax < 0.26f && Within(y, y0 + 0.1f, y0 + 0.22f) ? kPlate : kBumper;
      if (Within(ax, hw - 0.3f, hw - 0.08f)) {
        if (Within(y, y0 + 0.45f, y0 + 0.95f)) return kTail;
        if (Within(y, y0 + 0.95f, y0 + 1.25f)) return kAmber;
      }
      if (plan.engineGrille && Within(y, grilleLow, grilleHigh) && ax < hw - 0.5f) {
        // Even slats are darker than odd ones, counted from the foot of the grille.
        return static_cast<int>((y - grilleLow) / 0.075f) % 2 == 0 ? kFrame : kBumper;
      }
      if (plan.rearWindowBottom > 0.0f && Within(y, rearBottom - 0.05f, rearTop + 0.05f) && ax < hw - 0.15f) {
        return Within(y, rearBottom, rearTop) && ax < hw - 0.2f ? kGlass : kFrame;
      }
      return y > yR ? plan.roof : plan.body;
    };
    Grid(mesh, xs, ys, endAt(-hl), paint, [](const Vector3&) { return Vector3::back; });
  }

  // The depth runs from the side to 8 cm beyond the wheel's inner face. With a half width of 1.25,
  // a track of 2.1 and a wheel 0.3 wide, that face is at 0.9, the depth is 0.43 and the wall
  // stands at 0.82.
  AppendWheelWells(mesh, arches, hw, hw - (f.trackM * 0.5f - f.wheelWidthM * 0.5f) + 0.08f, y0);
  // The bumpers are parts of their own (CoachBumper).
}

// A bilinear patch between four corners (p00 at u = v = 0, p10 at u = 1, p01 at v = 1),
// split so no cell is longer than `cell`, plus the feature cuts in u and v.
template <class Paint>
void Patch(Mesh& mesh, const Vector3& p00, const Vector3& p10, const Vector3& p01, const Vector3& p11,
           std::vector<float> uEdges, std::vector<float> vEdges, float cell, Paint paint, const Vector3& outward) {
  // The longer of two opposite sides sets the step, so the cells keep to the limit at the wide end
  // of a tapering patch as well.
  const float lengthU = std::max((p10 - p00).magnitude(), (p11 - p01).magnitude());
  const float lengthV = std::max((p01 - p00).magnitude(), (p11 - p10).magnitude());
  // Cuts works here on 0 to 1 instead of metres, so the cell becomes a fraction: 0.15 m on a side
  // of 1.5 m is 0.1, or 10 steps. The edges passed in are fractions too, and the minimum length
  // guards against dividing by zero.
  const std::vector<float> us = Cuts(0.0f, 1.0f, std::move(uEdges), cell / std::max(lengthU, 1e-3f));
  const std::vector<float> vs = Cuts(0.0f, 1.0f, std::move(vEdges), cell / std::max(lengthV, 1e-3f));
  auto at = [&](float u, float v) {
    return Vector3::LerpUnclamped(Vector3::LerpUnclamped(p00, p10, u), Vector3::LerpUnclamped(p01, p11, u), v);
  };
  Grid(mesh, us, vs, at, paint, [&](const Vector3&) { return outward; });
}

// Draws the small car's shell with its open engine bay and boot; the lids that close them are
// separate. Its measures are written out here rather than in a plan, and CarLidsOf repeats some of
// them.
void AppendCar(Mesh& mesh, const VehicleFigures& f) {
  constexpr float cell = 0.15f;
  const float hw = f.widthM * 0.5f, hl = f.lengthM * 0.5f;
  const float y0 = f.groundClearanceM, yTop = f.groundClearanceM + f.heightM;
  const float belt = y0 + 0.68f, noseTop = belt - 0.08f;
  // The windscreen's foot and the roof's front are fixed in z, while the rear positions hang on
  // the tail. A longer car therefore gets a longer bonnet and a longer cabin.
  const float cabinRear = -hl + 0.1f, cabinFront = 0.7f, roofRear = -hl + 0.35f, roofFront = -0.3f;
  // The cabin is 3 cm narrower than the body on each side, which leaves the shoulder, and the roof
  // is narrower still, which makes the side windows lean inwards.
  const float cabinHalf = hw - 0.03f, roofHalf = hw - 0.18f;
  const std::vector<Arch> arches = ArchesOf(f, 0.07f);
  // Must stay below the belt, because the upper part of each side is scaled by belt - split;
  // larger wheels or a lower belt can break this.
  const float split = arches[0].centreY + arches[0].radius + 0.04f;
  const Color body = kCarBody, dark{0.1f, 0.1f, 0.11f, 1.0f};
  // The top of the lower body: the belt, falling along the bonnet to the nose.
  auto topAt = [&](float z) { return z <= cabinFront ? belt : belt - (belt - noseTop) * (z - cabinFront) / (hl - cabinFront); };

  // Door seams: the front door from the first to the second, the rear door to the third;
  // each door's handle just ahead of its rear seam.
  const std::array<float, 3> seams = {0.72f, -0.38f, -1.3f};
  for (float side : {-1.0f, 1.0f}) {
    std::vector<float> zEdges = {cabinFront};
    for (float s : seams) {
      zEdges.push_back(s - 0.012f);
      zEdges.push_back(s + 0.012f);
      // The two cuts for a door handle, 6 to 19 cm ahead of the seam; the paint below uses the
      // same numbers.
      zEdges.push_back(s + 0.06f);
      zEdges.push_back(s + 0.19f);
    }
    AddArchCuts(arches, zEdges);
    const std::vector<float> zs = Cuts(-hl, hl, zEdges, cell);
    const std::vector<float> ys =
        Cuts(y0, belt, {y0 + 0.1f, y0 + 0.27f, y0 + 0.31f, belt - 0.15f, belt - 0.1f, split}, cell);
    auto at = [&](float z, float y) {
      if (y < split) {
        const float bottom = ArchBottom(arches, z, y0);
        y = bottom + (y - y0) * (split - bottom) / (split - y0);
      } else {
        // Above the arches the side is squeezed so that its top edge follows topAt down to the
        // nose. At split both branches agree, so the surface has no step there.
        y = split + (y - split) * (topAt(z) - split) / (belt - split);
      }
      return Vector3(side * hw, y, z);
    };
    auto paint = [&](float z, float y) -> Color {
      if (y < y0 + 0.1f) return dark;
      if (Within(y, y0 + 0.27f, y0 + 0.31f)) return dark;
      // Starts at the second seam: the first is the front edge of the front door and has no handle
      // ahead of it.
      for (size_t k = 1; k < seams.size(); ++k) {
        if (Within(z, seams[k] + 0.06f, seams[k] + 0.19f) && Within(y, belt - 0.15f, belt - 0.1f)) return dark;
      }
      for (float s : seams) {
        if (std::fabs(z - s) < 0.012f) return dark;
      }
      return body;
    };
    Grid(mesh, zs, ys, at, paint, [&](const Vector3&) { return Vector3(side, 0.0f, 0.0f); });

    // The shoulder beside the glasshouse.
    const float sx = side * cabinHalf, ox = side * hw;
    // A flat strip at belt height from the cabin's foot out to the body's side; without it there
    // would be an open slot along the windows.
    Patch(mesh, Vector3(sx, belt, cabinRear), Vector3(sx, belt, cabinFront), Vector3(ox, belt, cabinRear),
          Vector3(ox, belt, cabinFront), {}, {}, cell, [&](float, float) { return body; }, Vector3::up);
    // Side glass: C pillar at the back, B pillar between the doors, A pillar at the front.
    Patch(
        mesh, Vector3(sx, belt, cabinRear), Vector3(sx, belt, cabinFront), Vector3(side * roofHalf, yTop, roofRear),
        Vector3(side * roofHalf, yTop, roofFront), {0.24f, 0.5f, 0.56f, 0.94f}, {0.1f, 0.88f}, cell,
        [&](float u, float v) -> Color {
          // Here u runs from the rear to the front and v from the belt to the roof. The limits are
          // the same fractions as the cuts passed above and must be changed together with them.
          if (v < 0.1f || v > 0.88f || u < 0.24f || u > 0.94f) return body;
          return Within(u, 0.5f, 0.56f) ? kFrame : kGlass;
        },
        Vector3(side, 0.4f, 0.0f));
  }
  // Bonnet, windscreen, roof, rear glass and the rear deck.
  // The bonnet and the boot lid are parts of their own (CarHood, CarTrunk): under them, the
  // dark engine bay and boot floor.
  const float bay = 0.12f;
  // The floor lies 12 cm below the bonnet line and slopes with it. The lid is 3 cm thick, so 9 cm
  // of space remain under it when closed.
  Patch(mesh, Vector3(-hw, belt - bay, cabinFront), Vector3(hw, belt - bay, cabinFront), Vector3(-hw, noseTop - bay, hl),
        Vector3(hw, noseTop - bay, hl), {}, {}, cell, [&](float, float) { return kWell; }, Vector3::up);
  auto framed = [&](float rim) {
    // The rim is a fraction of the pane, half as wide again at its foot. The cuts of each caller
    // must match: 0.05 needs 0.05 and 0.95 across and 0.075 and 0.95 upwards, and 0.08 needs 0.12
    // at the foot. The values are copied because the function outlives this call.
    return [=](float u, float v) -> Color {
      return u < rim || u > 1.0f - rim || v < rim * 1.5f || v > 1.0f - rim ? body : kGlass;
    };
  };
  Patch(mesh, Vector3(-cabinHalf, belt, cabinFront), Vector3(cabinHalf, belt, cabinFront),
        Vector3(-roofHalf, yTop, roofFront), Vector3(roofHalf, yTop, roofFront), {0.05f, 0.95f}, {0.075f, 0.95f}, cell,
        framed(0.05f), Vector3(0.0f, 0.6f, 0.8f));
  Patch(mesh, Vector3(-roofHalf, yTop, roofRear), Vector3(roofHalf, yTop, roofRear), Vector3(-roofHalf, yTop, roofFront),
        Vector3(roofHalf, yTop, roofFront), {}, {}, cell, [&](float, float) { return body; }, Vector3::up);
  Patch(mesh, Vector3(-cabinHalf, belt, cabinRear), Vector3(cabinHalf, belt, cabinRear), Vector3(-roofHalf, yTop, roofRear),
        Vector3(roofHalf, yTop, roofRear), {0.08f, 0.92f}, {0.12f, 0.92f}, cell, framed(0.08f), Vector3(0.0f, 0.5f, -0.9f));
  Patch(mesh, Vector3(-hw, belt - bay, -hl), Vector3(hw, belt - bay, -hl), Vector3(-hw, belt - bay, cabinRear),
        Vector3(hw, belt - bay, cabinRear), {}, {}, cell, [&](float, float) { return kWell; }, Vector3::up);

  // Nose: bumper, plate, grille and headlamps.
  {
    std::vector<float> xEdges;
    for (float x : {0.25f, 0.4f, 0.5f, 0.8f}) {
      xEdges.push_back(x);
      xEdges.push_back(-x);
    }
    const std::vector<float> xs = Cuts(-hw, hw, xEdges, cell);
    // The nose ends at noseTop, the height topAt gives at the front, so it joins the sides and the
    // front edge of the bonnet.
    const std::vector<float> ys = Cuts(y0, noseTop, {y0 + 0.05f, y0 + 0.16f, y0 + 0.22f, y0 + 0.26f, noseTop - 0.2f, noseTop - 0.17f, noseTop - 0.04f}, cell);
    auto paint = [&](float x, float y) -> Color {
      const float ax = std::fabs(x);
      if (y < y0 + 0.22f) return ax < 0.25f && Within(y, y0 + 0.05f, y0 + 0.16f) ? kPlate : kBumper;
      if (Within(y, noseTop - 0.2f, noseTop - 0.04f)) {
        if (Within(ax, 0.5f, 0.8f) && y > noseTop - 0.17f) return kLamp;
        if (ax < 0.4f) return kFrame;
      }
      return body;
    };
    Grid(mesh, xs, ys, [&](float x, float y) { return Vector3(x, y, hl); }, paint,
         [](const Vector3&) { return Vector3::forward; });
  }
  // Tail: bumper, plate and lamps.
  {
    std::vector<float> xEdges;
    for (float x : {0.25f, 0.55f, 0.83f}) {
      xEdges.push_back(x);
      xEdges.push_back(-x);
    }
    const std::vector<float> xs = Cuts(-hw, hw, xEdges, cell);
    // The tail reaches up to the belt, as the body does not fall towards the rear.
    const std::vector<float> ys = Cuts(y0, belt, {y0 + 0.05f, y0 + 0.16f, y0 + 0.22f, belt - 0.22f, belt - 0.05f}, cell);
    auto paint = [&](float x, float y) -> Color {
      const float ax = std::fabs(x);
      if (y < y0 + 0.22f) return ax < 0.25f && Within(y, y0 + 0.05f, y0 + 0.16f) ? kPlate : kBumper;
      if (Within(y, belt - 0.22f, belt - 0.05f) && Within(ax, 0.55f, 0.83f)) return kTail;
      return body;
    };
    Grid(mesh, xs, ys, [&](float x, float y) { return Vector3(x, y, -hl); }, paint,
         [](const Vector3&) { return Vector3::back; });
  }
  AppendWheelWells(mesh, arches, hw, hw - (f.trackM * 0.5f - f.wheelWidthM * 0.5f) + 0.06f, y0);
  // A bar over the painted front bumper, the same 22 cm high and starting at the nose's face.
  // Unlike a coach's bumpers it belongs to the body's own mesh.
  AppendGridBox(mesh, Vector3(0.0f, y0 + 0.11f, hl + 0.02f), Vector3(f.widthM - 0.16f, 0.22f, 0.04f), cell, kBumper);
}

// A ring of quads about the x axis between two circles, (x0, r0) to (x1, r1), `segments`
// around; `paint(s)` colours segment s, `outward(a)` gives the facing at angle a.
template <class Paint, class Outward>
void Ring(Mesh& mesh, int segments, float x0, float r0, float x1, float r1, Paint paint, Outward outward) {
  // Equal radii give a tube, equal x positions a flat ring, and an inner radius of 0 a disc made
  // of triangles. The wheel below is built from these forms alone.
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vector3 e0(0.0f, std::sin(a0), std::cos(a0)), e1(0.0f, std::sin(a1), std::cos(a1));
    Quad(mesh, Vector3(x0, 0, 0) + e0 * r0, Vector3(x1, 0, 0) + e0 * r1, Vector3(x1, 0, 0) + e1 * r1,
         Vector3(x0, 0, 0) + e1 * r0, paint(s), outward(0.5f * (a0 + a1)));
  }
}

}  // namespace

// Builds a wheel about the x axis with its middle at the origin, the same on both sides so that it
// fits either side of a vehicle. The rings go from the tread inwards, each starting where the one
// before ended, so a changed radius or x must be changed in both neighbours.
void AppendWheel(Mesh& mesh, float radius, float width, int segments, const Color& tyre, const Color& rim) {
  const float half = width * 0.5f;
  // These are shares of the wheel's radius. The fixed shares used below, 0.7, 0.5 and 0.38, must
  // stay in falling order with them or rings would overlap.
  const float rimRadius = radius * 0.62f, hubRadius = radius * 0.3f;
  // The rim is sunk by 22% of the width but at most 6 cm: a wheel 0.2 wide gets 4.4 cm, one 0.3
  // wide gets 6.
  const float dish = std::min(width * 0.22f, 0.06f);
  const Color wall = Color::Lerp(tyre, Color::white, 0.06f);
  const Color barrel = Color::Lerp(rim, Color::black, 0.45f);
  const Color vent = Color::Lerp(rim, Color::black, 0.8f);
  const Color hub = Color::Lerp(rim, Color::black, 0.3f);
  auto radial = [](float a) { return Vector3(0.0f, std::sin(a), std::cos(a)); };
  // The rim's barrel is seen from within, so it faces the axle while the tread and the hub face
  // away from it.
  auto inwards = [](float a) { return Vector3(0.0f, -std::sin(a), -std::cos(a)); };
  auto plain = [](const Color& c) { return [c](int) { return c; }; };
  // The tread.
  Ring(mesh, segments, -half, radius, half, radius, plain(tyre), radial);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 facing(side, 0.0f, 0.0f);
    auto flat = [facing](float) { return facing; };
    // The hub stands out from the sunken face but stays inside the side wall. At a width of 0.3
    // the wall is at 0.15, the face at 0.09 and the hub at 0.129.
    const float x = side * half, face = side * (half - dish), hubX = side * (half - dish * 0.35f);
    // Side wall, with a lighter bead at the rim.
    Ring(mesh, segments, x, radius, x, radius * 0.7f, plain(tyre), flat);
    Ring(mesh, segments, x, radius * 0.7f, x, rimRadius, plain(wall), flat);
    // The rim's barrel down into the dish, its face with a ring of vents, the hub and its nuts.
    Ring(mesh, segments, x, rimRadius, face, rimRadius, plain(barrel), inwards);
    Ring(mesh, segments, face, rimRadius, face, radius * 0.5f, plain(rim), flat);
    // One segment of rim is followed by two dark ones, so 24 segments make 8 spokes. A count that
    // is not a multiple of 3 breaks the pattern where the ring closes.
    Ring(mesh, segments, face, radius * 0.5f, face, radius * 0.38f, [&](int s) { return s % 3 == 0 ? rim : vent; }, flat);
    Ring(mesh, segments, face, radius * 0.38f, face, hubRadius, plain(rim), flat);
    Ring(mesh, segments, face, hubRadius, hubX, hubRadius, plain(hub), radial);
    // Every third segment is dark, marking the nuts with colour alone.
    Ring(mesh, segments, hubX, hubRadius, hubX, hubRadius * 0.55f, [&](int s) { return s % 3 == 1 ? vent : hub; }, flat);
    Ring(mesh, segments, hubX, hubRadius * 0.55f, hubX, 0.0f, plain(rim), flat);
  }
  mesh.RecalculateBounds();
}

// The bumper's box in the vehicle's own coordinates. It uses the body's bumper height, so it
// covers the painted band, and it stops 5 cm short of each side.
PartBox CoachBumper(VehicleKind kind, bool front) {
  const VehicleFigures& f = FiguresOf(kind);
  const float hl = f.lengthM * 0.5f;
  // 4 cm proud of the end face, the bumper's band of it.
  return {.centre = Vector3(0.0f, f.groundClearanceM + kBumperHeight * 0.5f, front ? hl + 0.02f : -hl - 0.02f),
          .size = Vector3(f.widthM - 0.1f, kBumperHeight, 0.04f)};
}

// The leaves that hang in front of the dark doorways, door by door and the front leaf first. The
// small car gets an empty list, and the boxes are in the vehicle's coordinates.
std::vector<DoorLeaf> CoachDoorLeaves(VehicleKind kind) {
  std::vector<DoorLeaf> leaves;
  if (kind == VehicleKind::SmallCar) return leaves;
  const VehicleFigures& f = FiguresOf(kind);
  const CoachPlan& plan = PlanOf(kind);
  const float hw = f.widthM * 0.5f, hl = f.lengthM * 0.5f, y0 = f.groundClearanceM;
  const float doorTop = f.groundClearanceM + f.heightM - plan.windowBelowRoof + 0.04f;
  for (int d = 0; d < plan.doorCount; ++d) {
    const Door& door = plan.doors[static_cast<size_t>(d)];
    const float z1 = hl - door.fromFront, z0 = z1 - door.width;
    const int count = door.twoLeaves ? 2 : 1;
    // A double door is shared equally: 1.25 m starting 0.18 m from the front gives leaves of 0.625
    // m, centred 0.4925 and 1.1175 m behind the front face.
    const float width = door.width / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
      const float front = z1 - width * static_cast<float>(k);
      // Half the leaf's thickness is added to the body's side, so its inner face touches the side
      // and the leaf stands 24 mm proud. Only the second leaf hinges at its rear edge, which lets
      // a double door part in the middle; a single leaf hinges at the front.
      leaves.push_back({.box = {.centre = Vector3(hw + 0.012f, 0.5f * (y0 + doorTop), front - width * 0.5f),
                                .size = Vector3(0.024f, doorTop - y0, width)},
                        .hingedAtRear = k == 1});
    }
    (void)z0;
  }
  return leaves;
}

// The box is moved by `origin` so that the mesh is relative to the part's own pivot. The cells are
// half as long as those of the body.
void AppendCoachBumper(Mesh& mesh, const PartBox& box, const Vector3& origin) {
  AppendGridBox(mesh, box.centre - origin, box.size, kCoachCell * 0.5f, kBumper);
}

// Draws one leaf as a painted outer sheet with a dark box behind it, relative to `origin`. The
// outer face is towards +x, the side the doors are on.
void AppendDoorLeaf(Mesh& mesh, const PartBox& box, const Vector3& origin) {
  const Vector3 h = box.size * 0.5f, c = box.centre - origin;
  const float rail = 0.6f;  // the hand rail's height above the leaf's foot
  const float x = c.x + h.x;  // the leaf's outer face
  // The 6 cm frame at both edges is cut here and tested in the paint with the same width; the rows
  // below do likewise for foot, top and rail.
  const std::vector<float> zs = Cuts(c.z - h.z, c.z + h.z, {c.z - h.z + 0.06f, c.z + h.z - 0.06f}, kCoachCell * 0.5f);
  const float bottom = c.y - h.y, top = c.y + h.y;
  const std::vector<float> ys =
      Cuts(bottom, top, {bottom + 0.06f, bottom + rail - 0.03f, bottom + rail + 0.03f, top - 0.06f}, kCoachCell * 0.5f);
  auto paint = [&](float z, float y) -> Color {
    const bool frame = z < c.z - h.z + 0.06f || z > c.z + h.z - 0.06f || y < bottom + 0.06f || y > top - 0.06f ||
                       std::fabs(y - (bottom + rail)) < 0.03f;
    return frame ? kFrame : kDoorGlass;
  };
  Grid(mesh, zs, ys, [&](float z, float y) { return Vector3(x, y, z); }, paint,
       [](const Vector3&) { return Vector3::right; });
  // Its edges and its inner face, dark.
  AppendGridBox(mesh, c - Vector3(0.002f, 0.0f, 0.0f), box.size - Vector3(0.004f, 0.0f, 0.0f), kCoachCell, kFrame);
  mesh.RecalculateBounds();
}

namespace {
// The car's bonnet and boot lid corners, from its figures.
struct CarLids {
  // All in the vehicle's coordinates; hw and hl are half the width and half the length.
  float hw, hl, belt, noseTop, cabinFront, cabinRear;
};
// The belt height, the drop to the nose and both ends of the cabin repeat the numbers in
// AppendCar. If they differ, the lids no longer cover the openings in the body.
CarLids CarLidsOf() {
  const VehicleFigures& f = FiguresOf(VehicleKind::SmallCar);
  const float y0 = f.groundClearanceM, belt = y0 + 0.68f;
  return {.hw = f.widthM * 0.5f, .hl = f.lengthM * 0.5f, .belt = belt, .noseTop = belt - 0.08f, .cabinFront = 0.7f,
          .cabinRear = -f.lengthM * 0.5f + 0.1f};
}
}  // namespace

// The middle of the bonnet's rear edge at the foot of the windscreen. Given to AppendCarHood as
// the origin, it puts that edge at y = z = 0, so a turn about the part's x axis lifts the nose
// end.
Vector3 CarHoodHinge() {
  const CarLids l = CarLidsOf();
  return Vector3(0.0f, l.belt, l.cabinFront);
}

// The middle of the boot lid's front edge, at the foot of the rear glass, for use as the origin of
// AppendCarTrunk.
Vector3 CarTrunkHinge() {
  const CarLids l = CarLidsOf();
  return Vector3(0.0f, l.belt, l.cabinRear);
}

// The lid consists of two sheets that face away from each other, the upper in the body's colour
// and the lower dark. It falls from the belt to the nose just as the top of the car's sides does.
void AppendCarHood(Mesh& mesh, const Vector3& origin) {
  const CarLids l = CarLidsOf();
  const float t = 0.03f;  // the lid's thickness
  auto at = [&](float x, float y, float z) { return Vector3(x, y, z) - origin; };
  Patch(mesh, at(-l.hw, l.belt, l.cabinFront), at(l.hw, l.belt, l.cabinFront), at(-l.hw, l.noseTop, l.hl),
        at(l.hw, l.noseTop, l.hl), {}, {}, 0.15f, [](float, float) { return kCarBody; }, Vector3::up);
  // The underside is plain, so it makes do with cells twice as long as the upper sheet's.
  Patch(mesh, at(-l.hw, l.belt - t, l.cabinFront), at(l.hw, l.belt - t, l.cabinFront), at(-l.hw, l.noseTop - t, l.hl),
        at(l.hw, l.noseTop - t, l.hl), {}, {}, 0.3f, [](float, float) { return kFrame; }, Vector3::down);
  mesh.RecalculateBounds();
}

// Made like the bonnet but level, as both its ends lie at the belt.
void AppendCarTrunk(Mesh& mesh, const Vector3& origin) {
  const CarLids l = CarLidsOf();
  const float t = 0.03f;
  auto at = [&](float x, float y, float z) { return Vector3(x, y, z) - origin; };
  Patch(mesh, at(-l.hw, l.belt, -l.hl), at(l.hw, l.belt, -l.hl), at(-l.hw, l.belt, l.cabinRear),
        at(l.hw, l.belt, l.cabinRear), {}, {}, 0.15f, [](float, float) { return kCarBody; }, Vector3::up);
  Patch(mesh, at(-l.hw, l.belt - t, -l.hl), at(l.hw, l.belt - t, -l.hl), at(-l.hw, l.belt - t, l.cabinRear),
        at(l.hw, l.belt - t, l.cabinRear), {}, {}, 0.3f, [](float, float) { return kFrame; }, Vector3::down);
  mesh.RecalculateBounds();
}

// The box is in the vehicle's coordinates, not relative to the hinge. Its height takes in the
// slope and the thickness: 0.08 + 0.03 = 0.11 m.
PartBox CarHoodBox() {
  const CarLids l = CarLidsOf();
  return {.centre = Vector3(0.0f, 0.5f * (l.belt + l.noseTop), 0.5f * (l.cabinFront + l.hl)),
          .size = Vector3(2.0f * l.hw, l.belt - l.noseTop + 0.03f, l.hl - l.cabinFront)};
}

// The lid is level, so the box is just its thickness, with the top at the belt. It runs from the
// tail to the cabin's rear, which lie 0.1 m apart.
PartBox CarTrunkBox() {
  const CarLids l = CarLidsOf();
  return {.centre = Vector3(0.0f, l.belt - 0.015f, 0.5f * (l.cabinRear - l.hl)),
          .size = Vector3(2.0f * l.hw, 0.03f, l.cabinRear + l.hl)};
}

// The body colour of a coach's plan. Kinds past the table get plain white here, not the colour of
// the van's plan.
Color CoachLivery(VehicleKind kind) {
  const size_t index = static_cast<size_t>(kind);
  return index < kCoachPlans.size() ? kCoachPlans[index].body : Color::white;
}

// Appends the fixed body alone; wheels, door leaves, coach bumpers and the car's lids have
// functions of their own. Every kind other than the small car is built as a coach.
void AppendVehicleBody(Mesh& mesh, VehicleKind kind) {
  const VehicleFigures& f = FiguresOf(kind);
  if (kind == VehicleKind::SmallCar) {
    AppendCar(mesh, f);
  } else {
    AppendCoach(mesh, f, PlanOf(kind));
  }
  // Quad and Grid leave the bounds alone, so they are worked out once, after the last piece is in.
  mesh.RecalculateBounds();
}

// The openings themselves, in the vehicle's coordinates, one entry for each door even if it has
// two leaves. They follow the same plan and order as CoachDoorLeaves, and the small car has none.
std::vector<CoachDoorway> CoachDoorways(VehicleKind kind) {
  std::vector<CoachDoorway> doorways;
  if (kind == VehicleKind::SmallCar) return doorways;
  const VehicleFigures& f = FiguresOf(kind);
  const CoachPlan& plan = PlanOf(kind);
  const float hl = f.lengthM * 0.5f;
  const float top = f.groundClearanceM + f.heightM - plan.windowBelowRoof + 0.04f;
  for (int d = 0; d < plan.doorCount; ++d) {
    const Door& door = plan.doors[static_cast<size_t>(d)];
    const float front = hl - door.fromFront;
    doorways.push_back({.sideX = f.widthM * 0.5f, .frontZ = front, .rearZ = front - door.width,
                        .bottomY = f.groundClearanceM, .topY = top, .twoLeaves = door.twoLeaves});
  }
  return doorways;
}

}  // namespace cw::content
