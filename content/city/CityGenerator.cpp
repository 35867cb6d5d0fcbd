#include "content/city/CityGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/city/CityMesh.h"
#include "content/city/CityProps.h"
#include "content/city/RepairBay.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace cw::content::city {
namespace {

// ---------------------------------------------------------------- measures (metres)

constexpr int kBlocks = 5;              // blocks per side
constexpr float kPitch = 100.0f;        // road centre to road centre
constexpr float kRoadHalf = 5.0f;       // two 4 m lanes and 1 m shoulders
constexpr float kLaneOffset = 2.0f;     // lane centre from the road's centre line
constexpr float kSidewalk = 4.0f;
constexpr float kKerb = 0.15f;          // sidewalks and blocks stand this high
constexpr float kFrontYard = 6.0f;      // slab edge to the building lots
constexpr float kBayDepth = 3.5f;
constexpr float kBayLength = 24.0f;
constexpr float kCityHalf = 262.0f;     // the paved ground, outer sidewalks included
constexpr float kMarkY = 0.012f;        // paint above the asphalt

constexpr float RoadLine(int i) { return -250.0f + kPitch * static_cast<float>(i); }
static_assert(RoadLine(3) == RoadCentre(3) && kBlocks + 1 == kRoadsEachWay && kRoadHalf == kRoadHalfWidth &&
                  kLaneOffset == kLaneCentre && kCityHalf == kPavedHalf,
              "the road grid of the header is the one built");

// The parking pad east of the ring road.
constexpr float kPadMinX = kCityHalf, kPadMaxX = 499.0f, kPadMinZ = -110.0f, kPadMaxZ = 110.0f;

// The terrain: a 2 km square around the city, its corner at (-1000, base, -1000).
constexpr float kTerrainSize = 2000.0f;
constexpr float kTerrainHeight = 80.0f;
constexpr float kTerrainBase = -0.05f;  // just below the paving, which covers it in the city
constexpr int kTerrainResolution = 257;
constexpr int kAlphamapSize = 256;      // one weight cell per terrain cell
constexpr int kLayers = 4;              // asphalt, grass, dirt, sand (the ground table's order)

constexpr float kChunk = 400.0f;        // static meshes are merged per chunk of this size
constexpr int kChunksPerSide = 5;

// ---------------------------------------------------------------- colours

const Color kAsphalt{0.23f, 0.23f, 0.25f};
const Color kPadColor{0.33f, 0.33f, 0.34f};
const Color kPaint{0.92f, 0.92f, 0.88f};
const Color kYellow{0.95f, 0.76f, 0.12f};
const Color kSidewalkTop{0.63f, 0.62f, 0.59f};
const Color kKerbSide{0.78f, 0.77f, 0.73f};
const Color kPlaza{0.55f, 0.53f, 0.49f};
const Color kLawn{0.30f, 0.52f, 0.22f};
const Color kGlass{0.17f, 0.24f, 0.33f};
const Color kRoof{0.36f, 0.35f, 0.34f};
const Color kTrunk{0.36f, 0.25f, 0.15f};
const Color kWhite{0.95f, 0.95f, 0.95f};
const Color kSteel{0.55f, 0.57f, 0.6f};
const Color kDarkSteel{0.25f, 0.26f, 0.28f};
const Color kSignBlue{0.1f, 0.3f, 0.75f};
const Color kFuelGreen{0.1f, 0.55f, 0.3f};
const Color kLayerColors[kLayers] = {
    {0.30f, 0.30f, 0.31f}, {0.31f, 0.50f, 0.20f}, {0.46f, 0.36f, 0.24f}, {0.80f, 0.73f, 0.52f}};
const Color kWalls[] = {
    {0.80f, 0.76f, 0.68f}, {0.72f, 0.52f, 0.42f}, {0.62f, 0.64f, 0.66f}, {0.86f, 0.84f, 0.78f}, {0.55f, 0.42f, 0.36f},
    {0.70f, 0.72f, 0.62f}, {0.78f, 0.66f, 0.50f}, {0.50f, 0.56f, 0.62f}};
const Color kLeaves[] = {{0.20f, 0.42f, 0.16f}, {0.26f, 0.48f, 0.18f}, {0.16f, 0.36f, 0.18f}, {0.32f, 0.46f, 0.14f}};

// ---------------------------------------------------------------- seeded numbers

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  float Range(float a, float b) { return a + (b - a) * (static_cast<float>(Next()) / 4294967295.0f); }
  int Range(int a, int b) { return a + static_cast<int>(Next() % static_cast<std::uint32_t>(b - a)); }
  bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------- plan data

struct Rect {
  float x0, z0, x1, z1;
  bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cz() const { return (z0 + z1) * 0.5f; }
};

enum class BlockKind { Buildings, Park, Depot, Fuel };
enum class CutKind { Slab = 0, RoadLevel = 1, Lawn = 2 };

struct Cut {
  Rect rect;
  CutKind kind;
};

struct Block {
  Rect rect;
  BlockKind kind = BlockKind::Buildings;
  std::vector<Cut> cuts;
};

struct Building {
  Rect footprint;
  float height;
  Color wall;
  bool roofBox;
};

struct Tree {
  Vector3 base;
  float size;
  bool conifer;
  Color leaves;
};

struct BusBay {
  CityPose pose;
  Vector3 along, inward;  // the bay's length and the way into the block
};

struct Obstacle {
  Vector3 centre;  // on the ground
  bool cone;
  bool alongZ;     // barriers: their long side runs along z
};

struct CourseLayout {
  std::vector<Obstacle> obstacles;
  ParkingCourse course;
};

struct Layout {
  std::vector<Block> blocks;
  std::vector<Building> buildings;
  std::vector<Tree> trees;
  std::vector<BusBay> bays;
  std::vector<CourseLayout> courses;
  CityPlan plan;
};

// ---------------------------------------------------------------- terrain shape

float RectDistance(float x, float z, const Rect& r) {
  const float dx = std::max({r.x0 - x, 0.0f, x - r.x1});
  const float dz = std::max({r.z0 - z, 0.0f, z - r.z1});
  return std::sqrt(dx * dx + dz * dz);
}

// Distance from the paved flat ground (city and pad, with a margin).
float FlatDistance(float x, float z) {
  const Rect city{-kCityHalf - 8.0f, -kCityHalf - 8.0f, kCityHalf + 8.0f, kCityHalf + 8.0f};
  const Rect pad{kPadMinX, kPadMinZ - 8.0f, kPadMaxX + 8.0f, kPadMaxZ + 8.0f};
  return std::min(RectDistance(x, z, city), RectDistance(x, z, pad));
}

struct Waves {
  std::array<float, 12> phase{};
  explicit Waves(Rng& rng) {
    for (float& p : phase) p = rng.Range(0.0f, 6.2831853f);
  }
  // A smooth field in about -1..1.
  float At(float x, float z, float scale) const {
    float sum = 0.0f, weight = 0.0f, f = scale, a = 1.0f;
    for (int k = 0; k < 4; ++k) {
      sum += a * std::sin(x * f + phase[k * 3]) * std::sin(z * f * 1.13f + phase[k * 3 + 1]) +
             a * 0.5f * std::sin((x + z) * f * 0.7f + phase[k * 3 + 2]);
      weight += a * 1.5f;
      f *= 2.03f;
      a *= 0.5f;
    }
    return sum / weight * 2.0f;
  }
};

float TerrainHeightAt(float x, float z, const Waves& hills) {
  const float d = FlatDistance(x, z);
  if (d <= 0.0f) return 0.0f;
  const float rise = Mathf::SmoothStep(0.0f, 1.0f, d / 160.0f);
  const float h = rise * (14.0f + 11.0f * hills.At(x, z, 0.006f)) + std::max(0.0f, d - 200.0f) * 0.045f;
  return Mathf::Clamp(h, 0.0f, kTerrainHeight - 2.0f);
}

// ---------------------------------------------------------------- the layout

Rect BlockRect(int bx, int bz) {
  return {RoadLine(bx) + kRoadHalf, RoadLine(bz) + kRoadHalf, RoadLine(bx + 1) - kRoadHalf, RoadLine(bz + 1) - kRoadHalf};
}

// Yaw (degrees) of a heading with the block on its right, for a block side whose outward
// normal (block to road) is n.
float HeadingAlongSide(const Vector3& n) { return std::atan2(n.z, -n.x) * Mathf::Rad2Deg; }

void PlanBuildings(Layout& layout, Rng& rng, const Rect& area, int lotsX, int lotsZ, bool courtyard) {
  const float lotW = (area.x1 - area.x0) / static_cast<float>(lotsX);
  const float lotD = (area.z1 - area.z0) / static_cast<float>(lotsZ);
  for (int i = 0; i < lotsX; ++i) {
    for (int j = 0; j < lotsZ; ++j) {
      const Rect lot{area.x0 + lotW * i, area.z0 + lotD * j, area.x0 + lotW * (i + 1), area.z0 + lotD * (j + 1)};
      if (courtyard && i == lotsX / 2 && j == lotsZ / 2) {
        for (int t = 0; t < 3; ++t) {
          layout.trees.push_back({Vector3(rng.Range(lot.x0 + 4, lot.x1 - 4), kKerb, rng.Range(lot.z0 + 4, lot.z1 - 4)),
                                  rng.Range(0.8f, 1.2f), rng.Chance(0.4f), kLeaves[rng.Range(0, 4)]});
        }
        continue;
      }
      const float w = std::min(lotW - 3.0f, rng.Range(15.0f, 23.0f));
      const float d = std::min(lotD - 3.0f, rng.Range(15.0f, 23.0f));
      const float cx = lot.cx() + rng.Range(-0.5f, 0.5f) * (lotW - 3.0f - w);
      const float cz = lot.cz() + rng.Range(-0.5f, 0.5f) * (lotD - 3.0f - d);
      // Taller towards the middle of town.
      const float centrality = 1.0f - Mathf::Clamp01(std::sqrt(cx * cx + cz * cz) / 330.0f);
      const float height = rng.Range(9.0f, 17.0f) + centrality * centrality * rng.Range(4.0f, 38.0f);
      layout.buildings.push_back({{cx - w * 0.5f, cz - d * 0.5f, cx + w * 0.5f, cz + d * 0.5f},
                                  height,
                                  kWalls[rng.Range(0, static_cast<int>(std::size(kWalls)))],
                                  rng.Chance(0.5f)});
    }
  }
}

void PlanSidewalkTrees(Layout& layout, Rng& rng, const Block& block) {
  const Rect& r = block.rect;
  auto free = [&](float x, float z) {
    for (const Cut& cut : block.cuts) {
      const Rect grown{cut.rect.x0 - 2.0f, cut.rect.z0 - 2.0f, cut.rect.x1 + 2.0f, cut.rect.z1 + 2.0f};
      if (grown.Contains(x, z)) return false;
    }
    return true;
  };
  const float inset = kSidewalk - 1.2f;
  for (float t = r.x0 + 12.0f; t <= r.x1 - 12.0f; t += 19.0f) {
    for (float z : {r.z0 + inset, r.z1 - inset}) {
      if (free(t, z)) layout.trees.push_back({Vector3(t, kKerb, z), rng.Range(0.75f, 1.0f), false, kLeaves[rng.Range(0, 4)]});
    }
  }
  for (float t = r.z0 + 12.0f; t <= r.z1 - 12.0f; t += 19.0f) {
    for (float x : {r.x0 + inset, r.x1 - inset}) {
      if (free(x, t)) layout.trees.push_back({Vector3(x, kKerb, t), rng.Range(0.75f, 1.0f), false, kLeaves[rng.Range(0, 4)]});
    }
  }
}

// Course pieces. Every course is cones and barriers on the pad (barriers lie along x or z),
// a painted bay with the target volume in it, and parked vehicles the parking scene adds.
constexpr float kConeStep = 4.5f;
constexpr float kBarrierStep = 2.0f;  // a barrier is 1.9 m long

void ConeLine(CourseLayout& c, Vector3 from, Vector3 to) {
  const float length = Vector3::Distance(from, to);
  const int count = std::max(1, static_cast<int>(length / kConeStep));
  for (int i = 0; i <= count; ++i) c.obstacles.push_back({Vector3::Lerp(from, to, static_cast<float>(i) / count), true, false});
}

void BarrierLine(CourseLayout& c, Vector3 from, Vector3 to) {
  const bool alongZ = std::abs(to.z - from.z) > std::abs(to.x - from.x);
  const float length = Vector3::Distance(from, to);
  const int count = std::max(1, static_cast<int>(std::round(length / kBarrierStep)));
  for (int i = 0; i < count; ++i) {
    c.obstacles.push_back({Vector3::Lerp(from, to, (static_cast<float>(i) + 0.5f) / count), false, alongZ});
  }
}

// A bay of `size` (width, length) facing `yaw` (0 or 90) with its mouth at `mouth`; closed by
// barriers at the sides and the back unless `sides` is false. The target is the back `depth`
// metres of the bay, so a coach must drive in all the way, not touch the mouth.
void Bay(CourseLayout& c, Vector3 mouth, float yaw, Vector2 size, float depth, bool sides = true) {
  const Vector3 in = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward;
  const Vector3 across = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::right;
  const float half = size.x * 0.5f + 0.2f;
  if (sides) {
    for (float side : {-1.0f, 1.0f}) BarrierLine(c, mouth + across * (side * half), mouth + across * (side * half) + in * size.y);
  }
  BarrierLine(c, mouth + in * (size.y + 0.4f) - across * (half - 0.2f), mouth + in * (size.y + 0.4f) + across * (half - 0.2f));
  c.course.bay = {mouth + in * (size.y * 0.5f), yaw};
  c.course.baySize = Vector3(size.x, 0.0f, size.y);
  c.course.target = {mouth + in * (size.y - depth * 0.5f), yaw};
  c.course.targetSize = Vector3(size.x - 0.3f, 3.0f, depth);
}

// A corridor heading +z from its start: cone lines at its edges to a bay. `centreAt` gives
// the corridor's middle (x) at each z, `halfAt` its half width. With `coaches`, parked
// coaches stand at the bay's sides instead of barriers.
template <class Centre, class Half>
CourseLayout CorridorCourse(float startZ, float bayStart, Centre centreAt, Half halfAt, float depth, bool coaches) {
  CourseLayout c;
  constexpr float kBayLength = 16.0f, kBayWidth = 4.6f;
  for (float z = startZ - 9.0f; z < bayStart - 0.1f; z += kConeStep) {
    for (float side : {-1.0f, 1.0f}) c.obstacles.push_back({Vector3(centreAt(z) + side * halfAt(z), 0.0f, z), true, false});
  }
  const float bx = centreAt(bayStart);
  Bay(c, Vector3(bx, 0.0f, bayStart), 0.0f, {kBayWidth, kBayLength}, depth, !coaches);
  if (coaches) {
    for (float side : {-1.0f, 1.0f}) c.course.parkedCoaches.push_back({Vector3(bx + side * 4.2f, 0.0f, bayStart + 8.5f), 0.0f});
  }
  c.course.start = {Vector3(centreAt(startZ), 0.0f, startZ), 0.0f};
  return c;
}

// Up a cone lane, a right-angle turn at its end into a lane heading +x, and a bay at the end
// of that one.
CourseLayout TightTurnCourse(float x, float startZ) {
  CourseLayout c;
  constexpr float kHalf = 4.5f, kTurnZ = 84.0f, kBayX = 34.0f;
  ConeLine(c, Vector3(x - kHalf, 0, startZ - 9.0f), Vector3(x - kHalf, 0, kTurnZ + kHalf));  // the outside of the turn
  ConeLine(c, Vector3(x + kHalf, 0, startZ - 9.0f), Vector3(x + kHalf, 0, kTurnZ - kHalf));  // the inside
  ConeLine(c, Vector3(x - kHalf + kConeStep, 0, kTurnZ + kHalf), Vector3(x + kBayX, 0, kTurnZ + kHalf));
  ConeLine(c, Vector3(x + kHalf + kConeStep, 0, kTurnZ - kHalf), Vector3(x + kBayX, 0, kTurnZ - kHalf));
  Bay(c, Vector3(x + kBayX, 0.0f, kTurnZ), 90.0f, {4.8f, 15.0f}, 6.0f);
  c.course.start = {Vector3(x, 0.0f, startZ), 0.0f};
  return c;
}

// A depot yard: the coach stands facing away from a bay right behind it, offset to one side,
// and backs into it between two parked coaches.
CourseLayout ReverseBayCourse(float x, float startZ) {
  CourseLayout c;
  constexpr float kOffset = 3.0f, kGap = 22.0f;
  const Vector3 mouth(x + kOffset, 0.0f, startZ - kGap);
  Bay(c, mouth, 180.0f, {4.2f, 15.0f}, 5.0f, false);
  for (float side : {-1.0f, 1.0f}) c.course.parkedCoaches.push_back({mouth + Vector3(side * 3.9f, 0.0f, -7.5f), 180.0f});
  // The yard's fence.
  BarrierLine(c, Vector3(x - 12.0f, 0, startZ + 14.0f), Vector3(x + 16.0f, 0, startZ + 14.0f));
  BarrierLine(c, Vector3(x - 12.0f, 0, startZ - 8.0f), Vector3(x - 12.0f, 0, startZ + 14.0f));
  BarrierLine(c, Vector3(x + 16.0f, 0, startZ - 8.0f), Vector3(x + 16.0f, 0, startZ + 14.0f));
  c.course.start = {Vector3(x, 0.0f, startZ), 0.0f};
  return c;
}

// A kerb with a line of bollard barriers on the right of a lane, two cars parked along it with
// a gap between them, and the gap as the target: the coach pulls in alongside the kerb.
CourseLayout ParallelParkCourse(float x, float startZ) {
  CourseLayout c;
  constexpr float kGapStart = 20.0f, kGapLength = 24.0f, kKerbX = 4.2f;
  BarrierLine(c, Vector3(x + kKerbX + 0.4f, 0, startZ - 6.0f), Vector3(x + kKerbX + 0.4f, 0, startZ + kGapStart + kGapLength + 16.0f));
  ConeLine(c, Vector3(x - 4.0f, 0, startZ - 9.0f), Vector3(x - 4.0f, 0, startZ + kGapStart + kGapLength + 16.0f));
  const float laneX = x + kKerbX - 1.6f;
  for (float z : {startZ + kGapStart - 2.6f, startZ + kGapStart + kGapLength + 2.6f}) c.course.parkedCars.push_back({Vector3(laneX, 0, z), 0.0f});
  c.course.bay = {Vector3(laneX, 0, startZ + kGapStart + kGapLength * 0.5f), 0.0f};
  c.course.baySize = Vector3(2.9f, 0.0f, kGapLength);
  c.course.target = {Vector3(laneX + 0.1f, 0, startZ + kGapStart + kGapLength * 0.5f), 0.0f};
  c.course.targetSize = Vector3(1.2f, 3.0f, 9.0f);
  c.course.start = {Vector3(x - 1.0f, 0.0f, startZ), 0.0f};
  return c;
}

Layout MakeLayout() {
  Layout layout;
  Rng rng(kCitySeed);
  CityPlan& plan = layout.plan;

  // Blocks and their kinds: the park in the middle, the depot on the west, the fuel station east.
  for (int bz = 0; bz < kBlocks; ++bz) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      Block block;
      block.rect = BlockRect(bx, bz);
      if (bx == 2 && bz == 2) block.kind = BlockKind::Park;
      if (bx == 0 && bz == 2) block.kind = BlockKind::Depot;
      if (bx == 3 && bz == 2) block.kind = BlockKind::Fuel;
      layout.blocks.push_back(block);
    }
  }

  // Bus bays: eight block sides, no two on one block, away from the special blocks.
  std::vector<std::pair<int, int>> sides;  // block index, side (0 south, 1 north, 2 west, 3 east)
  for (int b = 0; b < static_cast<int>(layout.blocks.size()); ++b) {
    if (layout.blocks[static_cast<size_t>(b)].kind != BlockKind::Buildings) continue;
    for (int s = 0; s < 4; ++s) sides.emplace_back(b, s);
  }
  for (size_t i = sides.size(); i > 1; --i) std::swap(sides[i - 1], sides[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
  std::vector<bool> used(layout.blocks.size(), false);
  for (const auto& [b, s] : sides) {
    if (layout.bays.size() >= 8) break;
    if (used[static_cast<size_t>(b)]) continue;
    used[static_cast<size_t>(b)] = true;
    Block& block = layout.blocks[static_cast<size_t>(b)];
    const Rect& r = block.rect;
    const float c = rng.Range(-18.0f, 18.0f);
    const Vector3 normals[4] = {Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(1, 0, 0)};
    const Vector3 n = normals[s];
    Vector3 edge;  // the middle of the bay's kerb line
    Rect cut{};
    if (s < 2) {
      const float z = s == 0 ? r.z0 : r.z1;
      edge = Vector3(r.cx() + c, 0.0f, z);
      cut = {edge.x - kBayLength * 0.5f, s == 0 ? z : z - kBayDepth, edge.x + kBayLength * 0.5f, s == 0 ? z + kBayDepth : z};
    } else {
      const float x = s == 2 ? r.x0 : r.x1;
      edge = Vector3(x, 0.0f, r.cz() + c);
      cut = {s == 2 ? x : x - kBayDepth, edge.z - kBayLength * 0.5f, s == 2 ? x + kBayDepth : x, edge.z + kBayLength * 0.5f};
    }
    block.cuts.push_back({cut, CutKind::RoadLevel});
    BusBay bay;
    bay.inward = -n;
    bay.pose = {edge + bay.inward * (kBayDepth * 0.5f), HeadingAlongSide(n)};
    bay.along = bay.pose.rotation() * Vector3::forward;
    layout.bays.push_back(bay);
    plan.busStops.push_back(bay.pose);
  }

  for (Block& block : layout.blocks) {
    const Rect& r = block.rect;
    const Rect lots{r.x0 + kFrontYard, r.z0 + kFrontYard, r.x1 - kFrontYard, r.z1 - kFrontYard};
    switch (block.kind) {
      case BlockKind::Buildings:
        PlanBuildings(layout, rng, lots, 3, 3, rng.Chance(0.5f));
        break;
      case BlockKind::Park: {
        block.cuts.push_back({{r.x0 + kSidewalk, r.z0 + kSidewalk, r.x1 - kSidewalk, r.z1 - kSidewalk}, CutKind::Lawn});
        for (int t = 0; t < 34; ++t) {
          const float x = rng.Range(r.x0 + 8.0f, r.x1 - 8.0f), z = rng.Range(r.z0 + 8.0f, r.z1 - 8.0f);
          if (std::fabs(x - r.cx()) < 4.0f || std::fabs(z - r.cz()) < 4.0f) continue;  // the paths
          if (std::fabs(x - r.cx()) < 9.0f && std::fabs(z - r.cz()) < 9.0f) continue;  // the fountain
          layout.trees.push_back({Vector3(x, kKerb, z), rng.Range(0.9f, 1.4f), rng.Chance(0.35f), kLeaves[rng.Range(0, 4)]});
        }
        break;
      }
      case BlockKind::Depot: {
        // Yard at road level with a gate to the east road; the hall at the back (west).
        block.cuts.push_back({{r.x0 + 30.0f, r.z0 + kSidewalk, r.x1 - kSidewalk, r.z1 - kSidewalk}, CutKind::RoadLevel});
        block.cuts.push_back({{r.x1 - kSidewalk, r.cz() - 12.0f, r.x1, r.cz() + 12.0f}, CutKind::RoadLevel});
        for (float z : {-30.0f, -20.0f, -10.0f, 10.0f, 20.0f, 30.0f}) {
          plan.depotSlots.push_back({Vector3(r.x0 + 55.0f, 0.0f, r.cz() + z), 90.0f});
        }
        plan.depotGate = {Vector3(RoadLine(1) - kLaneOffset, 0.0f, r.cz()), 180.0f};
        // In the driveway between the middle slots, entered from the gate.
        plan.depotRepairBay = {Vector3(r.x0 + 55.0f, 0.0f, r.cz()), 270.0f};
        break;
      }
      case BlockKind::Fuel: {
        // The forecourt opens onto the south road; buildings fill the north half.
        block.cuts.push_back({{r.x0 + 10.0f, r.z0, r.x1 - 20.0f, r.z0 + 34.0f}, CutKind::RoadLevel});
        PlanBuildings(layout, rng, {r.x0 + kFrontYard, r.z0 + 44.0f, r.x1 - kFrontYard, r.z1 - kFrontYard}, 3, 1, false);
        plan.fuelBay = {Vector3(r.x0 + 38.0f, 0.0f, r.z0 + 22.0f), 90.0f};
        // East of the pumps, entered from the south road.
        plan.repairBay = {Vector3(r.x0 + 62.0f, 0.0f, r.z0 + 17.0f), 0.0f};
        break;
      }
    }
    if (block.kind != BlockKind::Park) PlanSidewalkTrees(layout, rng, block);
  }

  // Starts in a lane with a long straight ahead: the first beside the depot, heading north.
  plan.roadStarts = {
      {Vector3(RoadLine(1) + kLaneOffset, 0.0f, -20.0f), 0.0f},
      {Vector3(RoadLine(3) + kLaneOffset, 0.0f, -200.0f), 0.0f},
      {Vector3(-200.0f, 0.0f, RoadLine(4) - kLaneOffset), 90.0f},
      {Vector3(200.0f, 0.0f, RoadLine(2) + kLaneOffset), -90.0f},
      {Vector3(RoadLine(2) - kLaneOffset, 0.0f, 200.0f), 180.0f},
  };

  // Two lanes a road (right-hand traffic), from the first crossing to the last.
  const float first = RoadLine(0), last = RoadLine(kBlocks);
  for (int i = 0; i <= kBlocks; ++i) {
    const float line = RoadLine(i);
    plan.lanes.push_back({Vector3(line + kLaneOffset, 0.0f, first), Vector3(line + kLaneOffset, 0.0f, last)});
    plan.lanes.push_back({Vector3(line - kLaneOffset, 0.0f, last), Vector3(line - kLaneOffset, 0.0f, first)});
    plan.lanes.push_back({Vector3(first, 0.0f, line - kLaneOffset), Vector3(last, 0.0f, line - kLaneOffset)});
    plan.lanes.push_back({Vector3(last, 0.0f, line + kLaneOffset), Vector3(first, 0.0f, line + kLaneOffset)});
  }

  // Parking courses on the pad, each harder than the one before: straight into a bay, a chicane
  // into a bay between two parked coaches, a tight turn, backing into a depot bay, and a
  // parallel park at a kerb.
  const float startZ = kPadMinZ + 15.0f;
  layout.courses.push_back(CorridorCourse(startZ, 48.0f, [](float) { return 300.0f; }, [](float z) {
    return z < 30.0f ? 4.0f : Mathf::Lerp(4.0f, 2.6f, (z - 30.0f) / 18.0f);
  }, 15.0f, false));
  layout.courses.push_back(CorridorCourse(startZ, 45.0f, [](float z) { return 370.0f + 8.0f * Mathf::InverseLerp(-20.0f, 10.0f, z); },
                                          [](float z) { return z < 30.0f ? 4.0f : Mathf::Lerp(4.0f, 2.6f, (z - 30.0f) / 15.0f); },
                                          8.0f, true));
  layout.courses.push_back(TightTurnCourse(276.0f, startZ));
  layout.courses.push_back(ReverseBayCourse(425.0f, -30.0f));
  layout.courses.push_back(ParallelParkCourse(455.0f, -20.0f));
  for (const CourseLayout& c : layout.courses) plan.parkingCourses.push_back(c.course);

  // Trees on the hills around.
  Rng outside(kCitySeed + 7u);
  for (int t = 0; t < 260; ++t) {
    const float x = outside.Range(-900.0f, 900.0f), z = outside.Range(-900.0f, 900.0f);
    const float d = FlatDistance(x, z);
    if (d < 25.0f) continue;
    layout.trees.push_back({Vector3(x, 0.0f, z), outside.Range(1.0f, 1.8f), outside.Chance(0.6f), kLeaves[outside.Range(0, 4)]});
  }
  return layout;
}

const Layout& TheLayout() {
  static const Layout layout = MakeLayout();
  return layout;
}

// ---------------------------------------------------------------- terrain data

constexpr std::string_view kTerrainDataPath = "City/Terrain Data";
constexpr std::string_view kCityMaterialPath = "City/Materials/Static";

std::unique_ptr<Object> MakeTerrainData() {
  auto data = std::make_unique<TerrainData>();
  data->SetName("City Terrain");
  data->size = Vector3(kTerrainSize, kTerrainHeight, kTerrainSize);
  data->SetResolution(kTerrainResolution);
  Rng hillsRng(kCitySeed + 11u);
  Waves hills(hillsRng);
  Waves patches(hillsRng);
  const float step = kTerrainSize / static_cast<float>(kTerrainResolution - 1);
  for (int z = 0; z < kTerrainResolution; ++z) {
    for (int x = 0; x < kTerrainResolution; ++x) {
      const float wx = -kTerrainSize * 0.5f + x * step, wz = -kTerrainSize * 0.5f + z * step;
      data->SetHeight(x, z, TerrainHeightAt(wx, wz, hills) / kTerrainHeight);
    }
  }
  data->SetAlphamapSize(kAlphamapSize, kAlphamapSize, kLayers);
  const float cell = kTerrainSize / static_cast<float>(kAlphamapSize);
  for (int z = 0; z < kAlphamapSize; ++z) {
    for (int x = 0; x < kAlphamapSize; ++x) {
      const float wx = -kTerrainSize * 0.5f + (x + 0.5f) * cell, wz = -kTerrainSize * 0.5f + (z + 0.5f) * cell;
      const float d = FlatDistance(wx, wz);
      float w[kLayers] = {0.0f, 0.0f, 0.0f, 0.0f};
      if (d <= 0.0f) {
        w[0] = 1.0f;
      } else {
        const float verge = Mathf::Clamp01(1.0f - d / 22.0f);
        const float dirt = std::max(verge, Mathf::InverseLerp(0.45f, 0.75f, patches.At(wx, wz, 0.011f)));
        const float sand = Mathf::InverseLerp(0.55f, 0.85f, patches.At(wz + 311.0f, wx - 97.0f, 0.008f)) * (1.0f - verge);
        w[2] = dirt * (1.0f - sand);
        w[3] = sand;
        w[1] = std::max(0.0f, 1.0f - w[2] - w[3]);
      }
      const float total = w[0] + w[1] + w[2] + w[3];
      for (int l = 0; l < kLayers; ++l) data->Alphamap(x, z, l) = w[l] / total;
    }
  }
  ++data->version;
  return data;
}

// ---------------------------------------------------------------- building the objects

// The merged static meshes, one per chunk, made as pieces arrive.
class Chunks {
 public:
  Chunks(Transform* parent, Material* material) : parent_(parent), material_(material) {}
  Mesh& At(float x, float z) {
    const int cx = std::clamp(static_cast<int>(std::floor((x + kTerrainSize * 0.5f) / kChunk)), 0, kChunksPerSide - 1);
    const int cz = std::clamp(static_cast<int>(std::floor((z + kTerrainSize * 0.5f) / kChunk)), 0, kChunksPerSide - 1);
    Mesh*& mesh = meshes_[cz * kChunksPerSide + cx];
    if (!mesh) {
      GameObject* object = GameObject::Create(Str("City_Mesh_", cx, "_", cz), parent_);
      mesh = object->AddComponent<MeshFilter>()->mesh();
      object->AddComponent<MeshRenderer>()->sharedMaterial = material_;
    }
    return *mesh;
  }
  Mesh& At(const Vector3& p) { return At(p.x, p.z); }
  void Finish() {
    for (Mesh* mesh : meshes_) {
      if (mesh) mesh->RecalculateBounds();
    }
  }

 private:
  Transform* parent_;
  Material* material_;
  std::array<Mesh*, kChunksPerSide * kChunksPerSide> meshes_{};
};

// Static box colliders gathered on one object per material.
class Boxes {
 public:
  Boxes(std::string_view name, Transform* parent, std::string_view materialPath)
      : object_(GameObject::Create(name, parent)), material_(Resources::Load<PhysicMaterial>(materialPath)) {}
  BoxCollider* Add(const Vector3& min, const Vector3& max) {
    auto* box = object_->AddComponent<BoxCollider>();
    box->center = (min + max) * 0.5f;
    box->size = max - min;
    box->sharedMaterial = material_;
    return box;
  }
  GameObject* object() const { return object_; }

 private:
  GameObject* object_;
  PhysicMaterial* material_;
};

void Marker(std::string_view name, Transform* parent, const CityPose& pose) {
  GameObject::Create(name, parent)->transform()->SetPositionAndRotation(pose.position, pose.rotation());
}

void Stripe(Mesh& mesh, float x0, float z0, float x1, float z1, const Color& color, float y = kMarkY) {
  AddQuad(mesh, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, Vector3::up, color);
}

// Paint on one road between two crossings: `alongX` roads run along x at `line`.
void PaintSegment(Chunks& chunks, bool alongX, float line, float from, float to) {
  auto stripe = [&](float a0, float w0, float a1, float w1, const Color& c) {
    if (alongX) {
      Stripe(chunks.At((a0 + a1) * 0.5f, line), a0, line + w0, a1, line + w1, c);
    } else {
      Stripe(chunks.At(line, (a0 + a1) * 0.5f), line + w0, a0, line + w1, a1, c);
    }
  };
  // Centre dashes, solid edge lines.
  for (float a = from + 8.0f; a + 3.0f <= to - 8.0f; a += 7.0f) stripe(a, -0.08f, a + 3.0f, 0.08f, kPaint);
  for (float w : {-kRoadHalf + 0.35f, kRoadHalf - 0.35f}) stripe(from + 4.0f, w - 0.07f, to - 4.0f, w + 0.07f, kPaint);
  // Zebra crossings at both ends, and a stop line in the lane coming in.
  for (float w = -kRoadHalf + 0.9f; w < kRoadHalf - 0.5f; w += 1.2f) {
    stripe(from + 0.6f, w - 0.3f, from + 3.4f, w + 0.3f, kPaint);
    stripe(to - 3.4f, w - 0.3f, to - 0.6f, w + 0.3f, kPaint);
  }
  // Right-hand traffic: heading +a the lane is on the -w side for roads along x (right = -z),
  // on the +w side for roads along z (right = +x).
  const float inSign = alongX ? -1.0f : 1.0f;
  if (inSign < 0.0f) {
    stripe(to - 4.6f, -kRoadHalf + 0.3f, to - 4.2f, 0.0f, kPaint);
    stripe(from + 4.2f, 0.0f, from + 4.6f, kRoadHalf - 0.3f, kPaint);
  } else {
    stripe(to - 4.6f, 0.0f, to - 4.2f, kRoadHalf - 0.3f, kPaint);
    stripe(from + 4.2f, -kRoadHalf + 0.3f, from + 4.6f, 0.0f, kPaint);
  }
}

// The block's raised slab: the block rectangle less its cuts, split on the cuts' edges and
// merged back into as few boxes as possible.
void BuildSlab(const Block& block, Chunks& chunks, Boxes& kerbs, Boxes& lawns) {
  std::vector<float> xs{block.rect.x0, block.rect.x1}, zs{block.rect.z0, block.rect.z1};
  for (const Cut& cut : block.cuts) {
    xs.push_back(std::clamp(cut.rect.x0, block.rect.x0, block.rect.x1));
    xs.push_back(std::clamp(cut.rect.x1, block.rect.x0, block.rect.x1));
    zs.push_back(std::clamp(cut.rect.z0, block.rect.z0, block.rect.z1));
    zs.push_back(std::clamp(cut.rect.z1, block.rect.z0, block.rect.z1));
  }
  auto tidy = [](std::vector<float>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 0.01f; }), v.end());
  };
  tidy(xs);
  tidy(zs);
  const int nx = static_cast<int>(xs.size()) - 1, nz = static_cast<int>(zs.size()) - 1;
  std::vector<int> kind(static_cast<size_t>(nx * nz), 0);
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      const float x = (xs[i] + xs[i + 1]) * 0.5f, z = (zs[j] + zs[j + 1]) * 0.5f;
      for (const Cut& cut : block.cuts) {
        if (cut.rect.Contains(x, z)) kind[static_cast<size_t>(j * nx + i)] = static_cast<int>(cut.kind);
      }
    }
  }
  std::vector<bool> done(kind.size(), false);
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      const size_t at = static_cast<size_t>(j * nx + i);
      if (done[at]) continue;
      const int k = kind[at];
      int i1 = i;
      while (i1 + 1 < nx && !done[static_cast<size_t>(j * nx + i1 + 1)] && kind[static_cast<size_t>(j * nx + i1 + 1)] == k) ++i1;
      int j1 = j;
      for (bool grow = true; grow && j1 + 1 < nz;) {
        for (int ii = i; ii <= i1; ++ii) {
          const size_t next = static_cast<size_t>((j1 + 1) * nx + ii);
          if (done[next] || kind[next] != k) grow = false;
        }
        if (grow) ++j1;
      }
      for (int jj = j; jj <= j1; ++jj) {
        for (int ii = i; ii <= i1; ++ii) done[static_cast<size_t>(jj * nx + ii)] = true;
      }
      if (k == static_cast<int>(CutKind::RoadLevel)) continue;
      const Vector3 min(xs[i], -0.3f, zs[j]), max(xs[i1 + 1], kKerb, zs[j1 + 1]);
      Mesh& mesh = chunks.At((min.x + max.x) * 0.5f, (min.z + max.z) * 0.5f);
      if (k == static_cast<int>(CutKind::Lawn)) {
        AddBox(mesh, Vector3(min.x, 0.0f, min.z), max, kKerbSide, kLawn);
        lawns.Add(min, max);
      } else {
        AddBox(mesh, Vector3(min.x, 0.0f, min.z), max, kKerbSide, kSidewalkTop);
        kerbs.Add(min, max);
      }
    }
  }
}

void BuildBuilding(const Building& b, Chunks& chunks, Boxes& solid) {
  const Rect& f = b.footprint;
  Mesh& mesh = chunks.At(f.cx(), f.cz());
  const float top = kKerb + b.height;
  AddBox(mesh, Vector3(f.x0, kKerb, f.z0), Vector3(f.x1, top, f.z1), b.wall, kRoof);
  // A low parapet, and sometimes a plant room on the roof.
  const Color parapet{b.wall.r * 0.85f, b.wall.g * 0.85f, b.wall.b * 0.85f};
  AddBox(mesh, Vector3(f.x0, top, f.z0), Vector3(f.x1, top + 0.6f, f.z0 + 0.3f), parapet);
  AddBox(mesh, Vector3(f.x0, top, f.z1 - 0.3f), Vector3(f.x1, top + 0.6f, f.z1), parapet);
  AddBox(mesh, Vector3(f.x0, top, f.z0 + 0.3f), Vector3(f.x0 + 0.3f, top + 0.6f, f.z1 - 0.3f), parapet);
  AddBox(mesh, Vector3(f.x1 - 0.3f, top, f.z0 + 0.3f), Vector3(f.x1, top + 0.6f, f.z1 - 0.3f), parapet);
  if (b.roofBox) {
    const float w = (f.x1 - f.x0) * 0.3f, d = (f.z1 - f.z0) * 0.25f;
    AddBox(mesh, Vector3(f.cx() - w * 0.5f, top, f.cz() - d * 0.5f), Vector3(f.cx() + w * 0.5f, top + 2.5f, f.cz() + d * 0.5f),
           kSteel, kRoof);
  }
  // Window bands, one a floor on every face, just proud of the wall; the ground floor is a shop front.
  const float out = 0.04f;
  for (float y0 = kKerb + 0.6f; y0 + 1.6f < top - 0.4f; y0 += 3.2f) {
    const float y1 = y0 + (y0 < kKerb + 1.0f ? 2.4f : 1.5f);
    const float m = 1.0f;
    AddQuad(mesh, {f.x0 + m, y0, f.z0 - out}, {f.x0 + m, y1, f.z0 - out}, {f.x1 - m, y1, f.z0 - out}, {f.x1 - m, y0, f.z0 - out},
            Vector3::back, kGlass);
    AddQuad(mesh, {f.x1 - m, y0, f.z1 + out}, {f.x1 - m, y1, f.z1 + out}, {f.x0 + m, y1, f.z1 + out}, {f.x0 + m, y0, f.z1 + out},
            Vector3::forward, kGlass);
    AddQuad(mesh, {f.x0 - out, y0, f.z1 - m}, {f.x0 - out, y1, f.z1 - m}, {f.x0 - out, y1, f.z0 + m}, {f.x0 - out, y0, f.z0 + m},
            Vector3::left, kGlass);
    AddQuad(mesh, {f.x1 + out, y0, f.z0 + m}, {f.x1 + out, y1, f.z0 + m}, {f.x1 + out, y1, f.z1 - m}, {f.x1 + out, y0, f.z1 - m},
            Vector3::right, kGlass);
  }
  solid.Add(Vector3(f.x0, 0.0f, f.z0), Vector3(f.x1, top, f.z1));
}

void BuildTree(const Tree& t, Chunks& chunks, Boxes& trunks) {
  Mesh& mesh = chunks.At(t.base);
  const float s = t.size;
  AddFrustum(mesh, t.base, 0.22f * s, 0.16f * s, 2.6f * s, 6, kTrunk);
  if (t.conifer) {
    AddFrustum(mesh, t.base + Vector3(0, 1.6f * s, 0), 2.0f * s, 0.0f, 4.2f * s, 7, t.leaves);
    AddFrustum(mesh, t.base + Vector3(0, 3.8f * s, 0), 1.4f * s, 0.0f, 3.4f * s, 7, t.leaves);
  } else {
    AddFrustum(mesh, t.base + Vector3(0, 2.2f * s, 0), 1.2f * s, 2.2f * s, 1.6f * s, 7, t.leaves);
    AddFrustum(mesh, t.base + Vector3(0, 3.8f * s, 0), 2.2f * s, 0.0f, 2.6f * s, 7, t.leaves);
  }
  trunks.Add(t.base + Vector3(-0.22f * s, -0.2f, -0.22f * s), t.base + Vector3(0.22f * s, 3.0f * s, 0.22f * s));
}

void BuildBusBay(const BusBay& bay, int index, Chunks& chunks, Boxes& solid, Transform* places) {
  const Vector3 p = bay.pose.position;
  Mesh& mesh = chunks.At(p);
  const float yaw = bay.pose.yaw;
  const Vector3 a = bay.along, w = bay.inward;
  // Yellow box lines on the bay floor.
  const Vector3 kerbEdge = p - w * (kBayDepth * 0.5f);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 end = p + a * (side * (kBayLength * 0.5f - 0.2f));
    AddTurnedBox(mesh, end + Vector3(0, kMarkY - 0.005f, 0), Vector3(kBayDepth - 0.2f, 0.01f, 0.2f), yaw, kYellow);
  }
  AddTurnedBox(mesh, kerbEdge + w * 0.15f + Vector3(0, kMarkY - 0.005f, 0), Vector3(0.15f, 0.01f, kBayLength - 0.4f), yaw, kYellow);
  // The shelter behind the sidewalk strip: back wall, roof, posts; the stop's sign at the front.
  const float depth = kBayDepth * 0.5f;  // from the bay's middle to its inner edge
  const Vector3 shelter = p + w * (depth + 0.5f + 1.6f) + a * 2.0f;
  AddTurnedBox(mesh, shelter + w * 0.8f + Vector3(0, kKerb + 1.25f, 0), Vector3(0.12f, 2.3f, 7.0f), yaw, kGlass);
  AddTurnedBox(mesh, shelter + Vector3(0, kKerb + 2.55f, 0), Vector3(2.0f, 0.15f, 7.6f), yaw, kSteel);
  for (float e : {-3.4f, 3.4f}) {
    AddTurnedBox(mesh, shelter - w * 0.8f + a * e + Vector3(0, kKerb + 1.25f, 0), Vector3(0.1f, 2.5f, 0.1f), yaw, kDarkSteel);
    AddTurnedBox(mesh, shelter + w * 0.8f + a * e + Vector3(0, kKerb + 1.25f, 0), Vector3(0.1f, 2.5f, 0.1f), yaw, kDarkSteel);
  }
  AddTurnedBox(mesh, shelter + w * 0.45f + Vector3(0, kKerb + 0.45f, 0), Vector3(0.45f, 0.08f, 5.0f), yaw, kFuelGreen);
  const Vector3 sign = p + w * (depth + 0.3f) + a * (kBayLength * 0.5f - 1.0f);
  AddTurnedBox(mesh, sign + Vector3(0, kKerb + 1.5f, 0), Vector3(0.1f, 3.0f, 0.1f), yaw, kDarkSteel);
  AddTurnedBox(mesh, sign + Vector3(0, kKerb + 2.7f, 0), Vector3(0.06f, 0.7f, 0.7f), yaw, kSignBlue);
  // One box about the shelter (it runs along x or z).
  const Vector3 half = Vector3(std::fabs(w.x) * 1.0f + std::fabs(a.x) * 3.8f, 0.0f, std::fabs(w.z) * 1.0f + std::fabs(a.z) * 3.8f);
  solid.Add(Vector3(shelter.x - half.x, 0.0f, shelter.z - half.z), Vector3(shelter.x + half.x, kKerb + 2.7f, shelter.z + half.z));
  Marker(Str("BusStop[", index, "]"), places, bay.pose);
}

void BuildDepot(const Block& block, const CityPlan& plan, Chunks& chunks, Boxes& solid) {
  const Rect& r = block.rect;
  Mesh& mesh = chunks.At(r.cx(), r.cz());
  // The hall: a long shed with six doors on its yard side.
  const Rect hall{r.x0 + kSidewalk, r.z0 + 5.0f, r.x0 + 30.0f, r.z1 - 5.0f};
  const float top = kKerb + 10.0f;
  AddBox(mesh, Vector3(hall.x0, kKerb, hall.z0), Vector3(hall.x1, top, hall.z1), Color(0.72f, 0.75f, 0.78f), kRoof);
  for (int d = 0; d < 6; ++d) {
    const float z = hall.z0 + 4.0f + d * ((hall.z1 - hall.z0 - 8.0f) / 5.0f);
    AddQuad(mesh, {hall.x1 + 0.04f, kKerb, z - 2.5f}, {hall.x1 + 0.04f, kKerb + 5.0f, z - 2.5f}, {hall.x1 + 0.04f, kKerb + 5.0f, z + 2.5f},
            {hall.x1 + 0.04f, kKerb, z + 2.5f}, Vector3::right, kDarkSteel);
  }
  AddQuad(mesh, {hall.x1 + 0.05f, top - 2.5f, r.cz() - 12.0f}, {hall.x1 + 0.05f, top - 0.8f, r.cz() - 12.0f},
          {hall.x1 + 0.05f, top - 0.8f, r.cz() + 12.0f}, {hall.x1 + 0.05f, top - 2.5f, r.cz() + 12.0f}, Vector3::right, kSignBlue);
  solid.Add(Vector3(hall.x0, 0.0f, hall.z0), Vector3(hall.x1, top, hall.z1));
  // Slot lines between the coaches, painted on the yard.
  for (size_t i = 0; i <= plan.depotSlots.size(); ++i) {
    float z;
    if (i == 0) {
      z = plan.depotSlots.front().position.z - 5.0f;
    } else if (i == plan.depotSlots.size()) {
      z = plan.depotSlots.back().position.z + 5.0f;
    } else {
      z = (plan.depotSlots[i - 1].position.z + plan.depotSlots[i].position.z) * 0.5f;
      if (plan.depotSlots[i].position.z - plan.depotSlots[i - 1].position.z > 12.0f) {
        // The driveway gap in the middle: a line at each side of it.
        Stripe(mesh, plan.depotSlots[i].position.x - 8.0f, plan.depotSlots[i - 1].position.z + 4.9f,
               plan.depotSlots[i].position.x + 8.0f, plan.depotSlots[i - 1].position.z + 5.1f, kPaint);
        z = plan.depotSlots[i].position.z - 5.0f;
      }
    }
    const float x = plan.depotSlots.front().position.x;
    Stripe(mesh, x - 8.0f, z - 0.1f, x + 8.0f, z + 0.1f, kPaint);
  }
}

void BuildFuelStation(const Block& block, Chunks& chunks, Boxes& solid, Transform* places, const CityPlan& plan) {
  const Rect& r = block.rect;
  Mesh& mesh = chunks.At(r.cx(), r.cz());
  const Vector3 bay = plan.fuelBay.position;
  const float islandZ = bay.z - 5.0f;  // between the two lanes
  const float x0 = bay.x - 14.0f, x1 = bay.x + 14.0f;
  // Pump island with three pumps, the canopy on two columns above both lanes.
  AddBox(mesh, Vector3(x0 + 2.0f, 0.0f, islandZ - 0.8f), Vector3(x1 - 2.0f, 0.2f, islandZ + 0.8f), kKerbSide, kSidewalkTop);
  solid.Add(Vector3(x0 + 2.0f, -0.2f, islandZ - 0.8f), Vector3(x1 - 2.0f, 0.2f, islandZ + 0.8f));
  for (float px : {-7.0f, 0.0f, 7.0f}) {
    AddBox(mesh, Vector3(bay.x + px - 0.5f, 0.2f, islandZ - 0.35f), Vector3(bay.x + px + 0.5f, 2.0f, islandZ + 0.35f), kFuelGreen, kWhite);
    solid.Add(Vector3(bay.x + px - 0.5f, 0.0f, islandZ - 0.35f), Vector3(bay.x + px + 0.5f, 2.0f, islandZ + 0.35f));
  }
  for (float cx : {x0 + 0.6f, x1 - 0.6f}) {
    AddBox(mesh, Vector3(cx - 0.35f, 0.2f, islandZ - 0.35f), Vector3(cx + 0.35f, 6.0f, islandZ + 0.35f), kWhite);
    solid.Add(Vector3(cx - 0.35f, 0.0f, islandZ - 0.35f), Vector3(cx + 0.35f, 6.0f, islandZ + 0.35f));
  }
  AddBox(mesh, Vector3(x0 - 1.0f, 6.0f, islandZ - 11.0f), Vector3(x1 + 1.0f, 6.8f, islandZ + 10.0f), kFuelGreen, true);
  solid.Add(Vector3(x0 - 1.0f, 6.0f, islandZ - 11.0f), Vector3(x1 + 1.0f, 6.8f, islandZ + 10.0f));
  // Lane arrows' worth of paint: the two lanes' edges.
  for (float z : {bay.z + 2.2f, islandZ - 2.2f - 4.0f}) Stripe(mesh, x0 - 4.0f, z - 0.08f, x1 + 4.0f, z + 0.08f, kPaint);
  // The shop at the forecourt's east end.
  const Rect shop{r.x1 - 18.0f, r.z0 + 6.0f, r.x1 - 4.0f, r.z0 + 22.0f};
  AddBox(mesh, Vector3(shop.x0, kKerb, shop.z0), Vector3(shop.x1, kKerb + 4.5f, shop.z1), kWhite, kRoof);
  AddQuad(mesh, {shop.x0 - 0.04f, kKerb + 0.3f, shop.z1 - 1.0f}, {shop.x0 - 0.04f, kKerb + 3.0f, shop.z1 - 1.0f},
          {shop.x0 - 0.04f, kKerb + 3.0f, shop.z0 + 1.0f}, {shop.x0 - 0.04f, kKerb + 0.3f, shop.z0 + 1.0f}, Vector3::left, kGlass);
  AddQuad(mesh, {shop.x0 - 0.05f, kKerb + 3.4f, shop.z1}, {shop.x0 - 0.05f, kKerb + 4.3f, shop.z1}, {shop.x0 - 0.05f, kKerb + 4.3f, shop.z0},
          {shop.x0 - 0.05f, kKerb + 3.4f, shop.z0}, Vector3::left, kFuelGreen);
  solid.Add(Vector3(shop.x0, 0.0f, shop.z0), Vector3(shop.x1, kKerb + 4.5f, shop.z1));
  // A totem sign at the road.
  AddBox(mesh, Vector3(r.x0 + 3.0f, kKerb, r.z0 + 1.5f), Vector3(r.x0 + 4.2f, kKerb + 7.0f, r.z0 + 2.3f), kFuelGreen, kWhite);
  solid.Add(Vector3(r.x0 + 3.0f, 0.0f, r.z0 + 1.5f), Vector3(r.x0 + 4.2f, kKerb + 7.0f, r.z0 + 2.3f));
  Marker("FuelBay", places, plan.fuelBay);
}

void BuildPark(const Block& block, Chunks& chunks, Boxes& solid) {
  const Rect& r = block.rect;
  Mesh& mesh = chunks.At(r.cx(), r.cz());
  const float y = kKerb + 0.01f;
  Stripe(mesh, r.cx() - 2.0f, r.z0 + kSidewalk, r.cx() + 2.0f, r.z1 - kSidewalk, kPlaza, y);
  Stripe(mesh, r.x0 + kSidewalk, r.cz() - 2.0f, r.x1 - kSidewalk, r.cz() + 2.0f, kPlaza, y + 0.002f);
  AddFrustum(mesh, Vector3(r.cx(), kKerb, r.cz()), 6.0f, 6.0f, 0.6f, 16, kKerbSide);
  AddFrustum(mesh, Vector3(r.cx(), kKerb + 0.05f, r.cz()), 5.6f, 5.6f, 0.6f, 16, Color(0.25f, 0.45f, 0.65f));
  AddFrustum(mesh, Vector3(r.cx(), kKerb, r.cz()), 0.8f, 0.5f, 2.5f, 8, kKerbSide);
  solid.Add(Vector3(r.cx() - 6.0f, 0.0f, r.cz() - 6.0f), Vector3(r.cx() + 6.0f, kKerb + 0.6f, r.cz() + 6.0f));
}

// A painted outline of a rectangle of `size` (width, length) at `pose`.
void Outline(Mesh& mesh, const CityPose& pose, Vector2 size, const Color& colour) {
  const Quaternion turn = pose.rotation();
  const Vector3 c = pose.position + Vector3(0.0f, kMarkY, 0.0f);
  const float hx = size.x * 0.5f, hz = size.y * 0.5f, w = 0.15f;
  auto quad = [&](float x0, float z0, float x1, float z1) {
    AddQuad(mesh, c + turn * Vector3(x0, 0, z0), c + turn * Vector3(x0, 0, z1), c + turn * Vector3(x1, 0, z1),
            c + turn * Vector3(x1, 0, z0), Vector3::up, colour);
  };
  quad(-hx, -hz, hx, -hz + w);
  quad(-hx, hz - w, hx, hz);
  quad(-hx, -hz, -hx + w, hz);
  quad(hx - w, -hz, hx, hz);
}

void BuildCourse(const CourseLayout& layout, int index, Transform* parent, CityObjects& out) {
  GameObject* course = GameObject::Create(Str("ParkingCourse[", index, "]"), parent);
  const Vector3 origin = layout.course.start.position;
  GameObject* visual = GameObject::Create("Props", course->transform());
  Mesh* mesh = visual->AddComponent<MeshFilter>()->mesh();
  visual->AddComponent<MeshRenderer>()->sharedMaterial = Resources::Load<Material>(kCityMaterialPath);
  // One object a cone or barrier ("Obstacle[j]"), so each can tell it was touched: loose props,
  // asleep until touched and gone a few seconds after a hard hit.
  GameObject* obstaclesObject = GameObject::Create("Obstacles", course->transform());
  Material* look = Resources::Load<Material>(kCityMaterialPath);
  std::vector<GameObject*> obstacles;
  for (const Obstacle& o : layout.obstacles) {
    GameObject* obstacle = o.cone ? AddCone(obstaclesObject->transform(), o.centre, look)
                                  : AddBarrier(obstaclesObject->transform(), o.centre, o.alongZ, look);
    obstacle->SetName(Str("Obstacle[", obstacles.size(), "]"));
    obstacles.push_back(obstacle);
  }
  // The bay's outline, a hatched target inside it, and a start box behind the coach.
  const ParkingCourse& plan = layout.course;
  Outline(*mesh, plan.bay, {plan.baySize.x, plan.baySize.z}, kYellow);
  Outline(*mesh, plan.target, {plan.targetSize.x, plan.targetSize.z}, kPaint);
  const Quaternion startTurn = plan.start.rotation();
  Outline(*mesh, {origin + startTurn * Vector3(0.0f, 0.0f, -1.5f), plan.start.yaw}, {3.4f, 13.0f}, kPaint);
  mesh->RecalculateBounds();
  GameObject* volume = GameObject::Create("ParkTarget", course->transform());
  volume->transform()->SetPositionAndRotation(plan.target.position, plan.target.rotation());
  auto* trigger = volume->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = Vector3(0.0f, plan.targetSize.y * 0.5f, 0.0f);
  trigger->size = plan.targetSize;
  GameObject* start = GameObject::Create("Start", course->transform());
  start->transform()->SetPositionAndRotation(origin, plan.start.rotation());
  out.parkingCourses.push_back(course);
  out.courseStarts.push_back(start);
  out.courseTargets.push_back(volume);
  out.courseObstacles.push_back(std::move(obstacles));
}

void BuildTerrain(Transform* parent, Chunks& chunks) {
  TerrainData* data = CityTerrainData();
  GameObject* object = GameObject::Create("City_Terrain", parent);
  object->transform()->SetPosition(Vector3(-kTerrainSize * 0.5f, kTerrainBase, -kTerrainSize * 0.5f));
  object->AddComponent<Terrain>()->terrainData = data;
  auto* collider = object->AddComponent<TerrainCollider>();
  collider->terrainData = data;
  collider->sharedMaterial = Resources::Load<PhysicMaterial>(kTerrainMaterialPath);

  // The drawn surface: one quad a cell, coloured by the cell's layer weights; none under the paving.
  const int cells = kTerrainResolution - 1;
  const float step = kTerrainSize / static_cast<float>(cells);
  Rng grain(kCitySeed + 3u);
  auto paved = [](float x, float z) {
    return (std::fabs(x) <= kCityHalf && std::fabs(z) <= kCityHalf) ||
           (x >= kPadMinX && x <= kPadMaxX && z >= kPadMinZ && z <= kPadMaxZ);
  };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const float x0 = -kTerrainSize * 0.5f + i * step, z0 = -kTerrainSize * 0.5f + j * step;
      const float x1 = x0 + step, z1 = z0 + step;
      const float variation = grain.Range(0.93f, 1.05f);
      if (paved(x0, z0) && paved(x1, z0) && paved(x0, z1) && paved(x1, z1)) continue;
      const Vector3 a(x0, kTerrainBase + data->GetHeight(i, j), z0), b(x0, kTerrainBase + data->GetHeight(i, j + 1), z1);
      const Vector3 c(x1, kTerrainBase + data->GetHeight(i + 1, j + 1), z1), d(x1, kTerrainBase + data->GetHeight(i + 1, j), z0);
      Color color(0, 0, 0);
      const int ax = std::min(i * kAlphamapSize / cells, kAlphamapSize - 1), az = std::min(j * kAlphamapSize / cells, kAlphamapSize - 1);
      for (int l = 0; l < kLayers; ++l) {
        const float w = data->GetAlphamap(ax, az, l);
        color.r += kLayerColors[l].r * w;
        color.g += kLayerColors[l].g * w;
        color.b += kLayerColors[l].b * w;
      }
      color = Color(color.r * variation, color.g * variation, color.b * variation);
      const Vector3 normal = Vector3::Cross(c - a, d - b).normalized();
      AddQuad(chunks.At((x0 + x1) * 0.5f, (z0 + z1) * 0.5f), a, b, c, d, normal.y >= 0.0f ? normal : -normal, color);
    }
  }
}

// The world's edge: a wall along each side of the terrain, in 50 m lengths that each stand
// from below the lowest ground under them to 4 m above the highest, so no slope runs over one.
void BuildBoundary(Transform* parent, Chunks& chunks) {
  static_assert(kWorldHalf == kTerrainSize * 0.5f, "the walls stand on the terrain's border");
  constexpr float kLength = 50.0f, kThickness = 2.0f, kInset = 1.0f, kAbove = 4.0f;
  const Color stone{0.52f, 0.49f, 0.44f};
  TerrainData* terrain = CityTerrainData();
  const auto groundAt = [terrain](float x, float z) {
    return kTerrainBase + terrain->GetInterpolatedHeight((x + kWorldHalf) / kTerrainSize, (z + kWorldHalf) / kTerrainSize);
  };
  Boxes walls("City_Boundary", parent, kConcreteMaterialPath);
  const float inner = kWorldHalf - kInset - kThickness, outer = kWorldHalf - kInset;
  for (int side = 0; side < 4; ++side) {
    for (float a = -kWorldHalf; a < kWorldHalf - 0.5f; a += kLength) {
      float low = std::numeric_limits<float>::infinity(), high = -low;
      for (float t = a; t <= a + kLength + 0.01f; t += kLength / 10.0f) {
        // Sampled along the wall's inner face, where the ground meets it.
        const float along = std::clamp(t, -kWorldHalf, kWorldHalf);
        const float x = side == 0 ? -inner : side == 1 ? inner : along;
        const float z = side == 2 ? -inner : side == 3 ? inner : along;
        low = std::min(low, groundAt(x, z));
        high = std::max(high, groundAt(x, z));
      }
      Vector3 min, max;
      if (side < 2) {
        const float x0 = side == 0 ? -outer : inner;
        min = Vector3(x0, low - 2.0f, a);
        max = Vector3(x0 + kThickness, high + kAbove, a + kLength);
      } else {
        const float z0 = side == 2 ? -outer : inner;
        min = Vector3(a, low - 2.0f, z0);
        max = Vector3(a + kLength, high + kAbove, z0 + kThickness);
      }
      AddBox(chunks.At((min.x + max.x) * 0.5f, (min.z + max.z) * 0.5f), min, max, stone, kRoof);
      walls.Add(min, max);
    }
  }
}

}  // namespace

const CityPlan& Plan() { return TheLayout().plan; }

TerrainData* CityTerrainData() {
  if (!Resources::Has(kTerrainDataPath)) Resources::Register(std::string(kTerrainDataPath), MakeTerrainData);
  return Resources::Load<TerrainData>(kTerrainDataPath);
}

CityObjects BuildCity() {
  if (!Resources::Has(kCityMaterialPath)) {
    Resources::Register(std::string(kCityMaterialPath), [] {
      auto material = std::make_unique<Material>(Color::white, "City Static");
      return std::unique_ptr<Object>(std::move(material));
    });
  }
  const Layout& layout = TheLayout();
  CityObjects out;
  out.root = GameObject::Create("City");
  Transform* root = out.root->transform();
  Chunks chunks(root, Resources::Load<Material>(kCityMaterialPath));

  // The paved ground: roads, yards and forecourts at y = 0.
  Boxes ground("City_Ground", root, kAsphaltMaterialPath);
  ground.Add(Vector3(-kCityHalf, -1.0f, -kCityHalf), Vector3(kCityHalf, 0.0f, kCityHalf));
  ground.Add(Vector3(kPadMinX, -1.0f, kPadMinZ), Vector3(kPadMaxX, 0.0f, kPadMaxZ));
  for (int cz = 0; cz < 4; ++cz) {
    for (int cx = 0; cx < 4; ++cx) {
      const float step = kCityHalf * 0.5f;
      const float x0 = -kCityHalf + cx * step, z0 = -kCityHalf + cz * step;
      Stripe(chunks.At(x0 + step * 0.5f, z0 + step * 0.5f), x0, z0, x0 + step, z0 + step, kAsphalt, 0.0f);
    }
  }
  Stripe(chunks.At((kPadMinX + kPadMaxX) * 0.5f, 0.0f), kPadMinX, kPadMinZ, kPadMaxX, kPadMaxZ, kPadColor, 0.0f);

  // Road paint between every pair of crossings.
  for (int line = 0; line <= kBlocks; ++line) {
    for (int seg = 0; seg < kBlocks; ++seg) {
      const float from = RoadLine(seg) + kRoadHalf, to = RoadLine(seg + 1) - kRoadHalf;
      PaintSegment(chunks, true, RoadLine(line), from, to);
      PaintSegment(chunks, false, RoadLine(line), from, to);
    }
  }

  Boxes kerbs("City_Kerbs", root, kConcreteMaterialPath);
  Boxes lawns("City_Lawns", root, kGrassMaterialPath);
  Boxes solid("City_Buildings", root, kConcreteMaterialPath);
  Boxes trunks("City_Trees", root, kConcreteMaterialPath);
  GameObject* placesObject = GameObject::Create("City_Places", root);
  Transform* places = placesObject->transform();

  for (const Block& block : layout.blocks) {
    BuildSlab(block, chunks, kerbs, lawns);
    if (block.kind == BlockKind::Buildings) {
      const Rect& r = block.rect;
      Stripe(chunks.At(r.cx(), r.cz()), r.x0 + kSidewalk, r.z0 + kSidewalk, r.x1 - kSidewalk, r.z1 - kSidewalk, kPlaza,
             kKerb + 0.01f);
    }
    if (block.kind == BlockKind::Park) BuildPark(block, chunks, solid);
    if (block.kind == BlockKind::Depot) BuildDepot(block, layout.plan, chunks, solid);
    if (block.kind == BlockKind::Fuel) BuildFuelStation(block, chunks, solid, places, layout.plan);
  }

  // Outer sidewalks round the ring road, open to the pad on the east.
  const float outer0 = RoadLine(kBlocks) + kRoadHalf, outer1 = outer0 + kSidewalk;
  std::vector<Block> rims;
  rims.push_back({{-outer1, -outer1, outer1, -outer0}, BlockKind::Buildings, {}});
  rims.push_back({{-outer1, outer0, outer1, outer1}, BlockKind::Buildings, {}});
  rims.push_back({{-outer1, -outer0, -outer0, outer0}, BlockKind::Buildings, {}});
  rims.push_back({{outer0, -outer0, outer1, outer0}, BlockKind::Buildings, {{{outer0, -60.0f, outer1, 60.0f}, CutKind::RoadLevel}}});
  for (const Block& rim : rims) BuildSlab(rim, chunks, kerbs, lawns);

  for (const Building& b : layout.buildings) BuildBuilding(b, chunks, solid);
  for (size_t i = 0; i < layout.bays.size(); ++i) BuildBusBay(layout.bays[i], static_cast<int>(i), chunks, solid, places);

  // Trees: those out of town stand on the terrain.
  TerrainData* terrain = CityTerrainData();
  for (Tree tree : layout.trees) {
    if (tree.base.y == 0.0f) {
      const float u = (tree.base.x + kTerrainSize * 0.5f) / kTerrainSize, v = (tree.base.z + kTerrainSize * 0.5f) / kTerrainSize;
      tree.base.y = kTerrainBase + terrain->GetInterpolatedHeight(u, v) - 0.1f;
    }
    BuildTree(tree, chunks, trunks);
  }

  const CityPlan& plan = layout.plan;
  for (size_t i = 0; i < plan.depotSlots.size(); ++i) Marker(Str("DepotSlot[", i, "]"), places, plan.depotSlots[i]);
  Marker("DepotGate", places, plan.depotGate);
  AddRepairBay("RepairBay", plan.repairBay.position, plan.repairBay.yaw, root);
  AddRepairBay("DepotRepairBay", plan.depotRepairBay.position, plan.depotRepairBay.yaw, root);
  for (size_t i = 0; i < plan.roadStarts.size(); ++i) Marker(Str("RoadStart[", i, "]"), places, plan.roadStarts[i]);

  // The pad: parking courses, and a spike strip across a test lane at its east side.
  GameObject* coursesObject = GameObject::Create("ParkingCourses", root);
  for (size_t i = 0; i < layout.courses.size(); ++i) {
    BuildCourse(layout.courses[i], static_cast<int>(i), coursesObject->transform(), out);
  }
  {
    Boxes spikes("SpikeStrip", root, kSpikeStripMaterialPath);
    const Vector3 c(485.0f, 0.0f, -60.0f);
    Mesh& mesh = chunks.At(c);
    AddBox(mesh, c + Vector3(-2.5f, 0.0f, -0.3f), c + Vector3(2.5f, 0.03f, 0.3f), kDarkSteel);
    for (float x = -2.3f; x <= 2.31f; x += 0.5f) {
      AddBox(mesh, c + Vector3(x - 0.1f, 0.03f, -0.25f), c + Vector3(x + 0.1f, 0.035f, 0.25f), kYellow);
    }
    spikes.Add(c + Vector3(-2.5f, -0.2f, -0.3f), c + Vector3(2.5f, 0.03f, 0.3f));
  }

  BuildTerrain(root, chunks);
  BuildBoundary(root, chunks);
  chunks.Finish();
  return out;
}

}  // namespace cw::content::city
