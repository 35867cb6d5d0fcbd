/*
 * Builds the parts a coach can be customized with and hangs them under one "Customizer" object.
 * SplitPaintwork moves the livery-coloured triangles into a mesh of their own, so that
 * AddCustomizer can give the paintwork object a material apart from the body's. AddCustomizer then
 * adds a manager for each kind of part; the spoilers, sirens, decals and neon start inactive.
 * Their shared materials are loaded by path, so RegisterCustomizationAssets has to run before
 * AddCustomizer. KeepAuthoredLooks works on a finished vehicle and changes only its customizer's
 * settings.
 */
#include "content/vehicle/CoachCustomization.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/DVS_ChangableWheels.h"
#include "game/customization/DVS_CustomizationSetups.h"
#include "game/customization/DVS_Customizer.h"
#include "game/customization/DVS_Customizer_CustomizationManager.h"
#include "game/customization/DVS_Customizer_Decal.h"
#include "game/customization/DVS_Customizer_DecalManager.h"
#include "game/customization/DVS_Customizer_Neon.h"
#include "game/customization/DVS_Customizer_NeonManager.h"
#include "game/customization/DVS_Customizer_Paint.h"
#include "game/customization/DVS_Customizer_PaintManager.h"
#include "game/customization/DVS_Customizer_Siren.h"
#include "game/customization/DVS_Customizer_SirenManager.h"
#include "game/customization/DVS_Customizer_Spoiler.h"
#include "game/customization/DVS_Customizer_SpoilerManager.h"
#include "game/customization/DVS_Customizer_UpgradeManager.h"
#include "game/customization/DVS_Customizer_WheelManager.h"

namespace cw::content {

namespace {

constexpr float kCell = 0.3f;
const Color kTyre{0.05f, 0.05f, 0.05f, 1.0f};

// The rim sets every coach can take, on the coaches' 315/80 R22.5 tyre.
struct RimSet {
  std::string_view name;
  Color rim;
};
constexpr std::array<RimSet, 4> kRimSets = {{
    {"Rim_Chrome", {0.86f, 0.87f, 0.9f, 1.0f}},
    {"Rim_Gold", {0.86f, 0.66f, 0.18f, 1.0f}},
    {"Rim_Black", {0.09f, 0.09f, 0.1f, 1.0f}},
    {"Rim_Red", {0.78f, 0.1f, 0.1f, 1.0f}},
}};
// In metres; the width is the tyre's 315 mm section.
constexpr float kRimTyreRadius = 0.55f, kRimTyreWidth = 0.315f;

// Decals (a chevron band tinted by its material) and neon glows, as shipped materials.
struct Tint {
  // Serves both as the resource path and as the material's name.
  std::string_view path;
  Color colour;
};
constexpr std::array<Tint, 3> kDecals = {{
    {"Customization/Decal_White", {0.96f, 0.96f, 0.96f, 1.0f}},
    {"Customization/Decal_Black", {0.08f, 0.08f, 0.09f, 1.0f}},
    {"Customization/Decal_Gold", {0.95f, 0.72f, 0.15f, 1.0f}},
}};
constexpr std::array<Tint, 3> kNeons = {{
    {"Customization/Neon_Blue", {0.2f, 0.55f, 1.0f, 1.0f}},
    {"Customization/Neon_Pink", {1.0f, 0.2f, 0.7f, 1.0f}},
    {"Customization/Neon_Green", {0.2f, 1.0f, 0.4f, 1.0f}},
}};
constexpr std::string_view kNeonOffPath = "Customization/Neon_Off";
constexpr std::string_view kDecalNonePath = "Customization/Decal_None";

// With `glow` the material is unlit, so its colour shows at full strength by day and night.
std::unique_ptr<Material> Tinted(const Color& colour, std::string_view name, bool glow) {
  auto material = std::make_unique<Material>(colour, name);
  material->unlit = glow;
  return material;
}

Material* Shipped(std::string_view path) { return Resources::Load<Material>(path); }

// The paint material of one coach, keyed by its livery: the authored colour a paint job
// leaves and deleting the loadout brings back.
Material* PaintMaterial(std::string_view coach, const Color& livery) {
  const std::string path = "Customization/Paint_" + std::string(coach);
  // Only the first call for a coach makes the material. Later calls share it and their livery is
  // ignored, so a coach name has to go with one livery.
  if (!Resources::Has(path)) Resources::Add(path, Tinted(livery, path, false));
  return Shipped(path);
}

GameObject* Child(std::string_view name, Transform* parent, const Vector3& at = Vector3::zero) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  return object;
}

// Returns the object's mesh for the caller to fill. Without a material the renderer keeps the one
// it was created with, and the parts rely on their vertex colours.
Mesh* Draw(GameObject* object, Material* material = nullptr) {
  Mesh* mesh = object->AddComponent<MeshFilter>()->mesh();
  auto* renderer = object->AddComponent<MeshRenderer>();
  if (material) renderer->sharedMaterial = material;
  return mesh;
}

// Call it after the last box or wheel is appended, since both results depend on the whole mesh.
// Chevrons bring their own normals and need only the bounds.
void Finish(Mesh* mesh) {
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
}

// A chevron band, `length` long and `height` tall, on a side plane facing `outward` (±x) or
// the front/back plane (outward along ±z), white: its material tints it.
void AppendChevrons(Mesh& mesh, float length, float height, const Vector3& outward) {
  const Color white = Color::white;
  // The face is chosen by x alone: any x component makes it a side plane, so `outward` has to lie
  // along a single axis.
  const bool side = outward.x != 0.0f;
  auto at = [&](float u, float v) {  // u along the face, v up
    return side ? Vector3(0.0f, v, u) : Vector3(u, v, 0.0f);
  };
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const int base = mesh.vertexCount();
    for (const Vector3& p : {a, b, c, d}) {
      mesh.vertices.push_back(p);
      mesh.normals.push_back(outward);
      mesh.colors.push_back(white);
      mesh.uv.emplace_back(p.z, p.y);
    }
    // Wound to face `outward` whichever way it points.
    const bool flip = (side ? outward.x : -outward.z) < 0.0f;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    const int flipped[6] = {0, 2, 1, 0, 3, 2};
    for (int k : flip ? flipped : order) mesh.triangles.push_back(base + k);
  };
  const int count = 5;
  // Each chevron sits in the middle of its own pitch. A 3.6 m band has a pitch of 0.72 and a
  // thickness of 0.252, so the first is centred at -1.44 and runs from -1.692 to -1.188, leaving a
  // gap before the next.
  const float pitch = length / count, thick = pitch * 0.35f;
  for (int i = 0; i < count; ++i) {
    const float u = -length * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
    // The lower arm leans towards +u up to half height and the upper arm leans back, so the tip
    // points to +u: forward on the sides, to +x on the front and back.
    quad(at(u - thick, 0.0f), at(u - thick + thick, height * 0.5f), at(u + thick, height * 0.5f), at(u, 0.0f));
    quad(at(u - thick + thick, height * 0.5f), at(u - thick, height), at(u, height), at(u + thick, height * 0.5f));
  }
}

void AddPaint(Transform* customizer, GameObject* paintwork, const std::string& coach, const Color& livery) {
  GameObject* paints = Child("Paints", customizer);
  auto* manager = paints->AddComponent<DVS_Customizer_PaintManager>();
  auto* painter = Child("Paintwork", paints->transform())->AddComponent<DVS_Customizer_Paint>();
  painter->paintMaterial = PaintMaterial(coach, livery);
  // The renderer and the painter hold the same material, so a colour set on the painter's material
  // shows on the bodywork at once. The paintwork object must already have its MeshRenderer.
  paintwork->GetComponent<MeshRenderer>()->sharedMaterial = painter->paintMaterial;
  manager->paints.emplace_back(painter);
}

void AddSpoilers(Transform* customizer, const VehicleFigures& f) {
  GameObject* holder = Child("Spoilers", customizer);
  auto* manager = holder->AddComponent<DVS_Customizer_SpoilerManager>();
  // Part heights are measured from the road, so the ground clearance is added to the body's
  // height.
  const float roof = f.groundClearanceM + f.heightM;
  // 0: a roof sign over the windscreen in its own colours.
  GameObject* sign = Child("RoofSign", holder->transform(), Vector3(0.0f, roof, f.lengthM * 0.5f - 1.2f));
  Mesh* mesh = Draw(sign);
  AppendGridBox(*mesh, Vector3(0.0f, 0.04f, 0.0f), Vector3(1.6f, 0.08f, 0.5f), kCell, Color(0.15f, 0.15f, 0.17f, 1.0f));
  // The board's centre at 0.3 less half its 0.44 height is 0.08, exactly the top of the base plate
  // below it.
  AppendGridBox(*mesh, Vector3(0.0f, 0.3f, 0.0f), Vector3(1.5f, 0.44f, 0.36f), kCell, Color(1.0f, 0.85f, 0.2f, 1.0f));
  // The dark panel is 0.02 deeper than the board, so it stands 1 cm proud at the front and back
  // and does not flicker against it.
  AppendGridBox(*mesh, Vector3(0.0f, 0.3f, 0.0f), Vector3(1.2f, 0.26f, 0.38f), kCell, Color(0.1f, 0.1f, 0.1f, 1.0f));
  Finish(mesh);
  auto* signPart = sign->AddComponent<DVS_Customizer_Spoiler>();
  signPart->Reset();
  // 1: a rear roof spoiler in the body's paint.
  GameObject* wing = Child("RearSpoiler", holder->transform(), Vector3(0.0f, roof, -f.lengthM * 0.5f + 0.45f));
  mesh = Draw(wing);
  for (float x : {-0.9f, 0.9f}) {
    AppendGridBox(*mesh, Vector3(x, 0.15f, 0.0f), Vector3(0.08f, 0.3f, 0.3f), kCell, Color(0.75f, 0.75f, 0.75f, 1.0f));
  }
  AppendGridBox(*mesh, Vector3(0.0f, 0.33f, -0.05f), Vector3(f.widthM - 0.1f, 0.07f, 0.7f), kCell, Color::white);
  Finish(mesh);
  auto* wingPart = wing->AddComponent<DVS_Customizer_Spoiler>();
  wingPart->Reset();
  // Set after Reset, so that this value is the one that stands.
  wingPart->index = 0;  // painted with the body
  // The order here is the spoiler's index in the manager's list: the sign is 0 and the wing 1.
  for (DVS_Customizer_Spoiler* part : {signPart, wingPart}) {
    part->gameObject()->SetActive(false);
    manager->spoilers.emplace_back(part);
  }
}

void AddSirens(Transform* customizer, const VehicleFigures& f) {
  GameObject* holder = Child("Sirens", customizer);
  auto* manager = holder->AddComponent<DVS_Customizer_SirenManager>();
  const float roof = f.groundClearanceM + f.heightM;
  // 0: a light bar across the front of the roof, red and blue; 1: an amber beacon mid-roof.
  GameObject* bar = Child("LightBar", holder->transform(), Vector3(0.0f, roof, f.lengthM * 0.5f - 0.6f));
  // The lamp material is white and unlit, so the boxes' own vertex colours show undimmed; both
  // sirens share it.
  Mesh* mesh = Draw(bar, Shipped("Customization/Lamp"));
  AppendGridBox(*mesh, Vector3(0.0f, 0.04f, 0.0f), Vector3(1.9f, 0.08f, 0.35f), kCell, Color(0.12f, 0.12f, 0.13f, 1.0f));
  // The red and blue lamps reach from 0.075 to 0.925 either side of the middle, which leaves a
  // 0.15 gap between them and keeps both within the 1.9 wide base.
  AppendGridBox(*mesh, Vector3(-0.5f, 0.17f, 0.0f), Vector3(0.85f, 0.18f, 0.3f), kCell, Color(1.0f, 0.1f, 0.1f, 1.0f));
  AppendGridBox(*mesh, Vector3(0.5f, 0.17f, 0.0f), Vector3(0.85f, 0.18f, 0.3f), kCell, Color(0.15f, 0.35f, 1.0f, 1.0f));
  Finish(mesh);
  GameObject* beacon = Child("Beacon", holder->transform(), Vector3(0.0f, roof, 0.0f));
  mesh = Draw(beacon, Shipped("Customization/Lamp"));
  AppendGridBox(*mesh, Vector3(0.0f, 0.05f, 0.0f), Vector3(0.4f, 0.1f, 0.4f), kCell, Color(0.12f, 0.12f, 0.13f, 1.0f));
  AppendGridBox(*mesh, Vector3(0.0f, 0.22f, 0.0f), Vector3(0.3f, 0.25f, 0.3f), kCell, Color(1.0f, 0.6f, 0.05f, 1.0f));
  Finish(mesh);
  // The list order gives the sirens their indices, the bar 0 and the beacon 1.
  for (GameObject* siren : {bar, beacon}) {
    siren->SetActive(false);
    manager->sirens.emplace_back(siren->AddComponent<DVS_Customizer_Siren>());
  }
}

void AddDecals(Transform* customizer, const VehicleFigures& f) {
  GameObject* holder = Child("Decals", customizer);
  auto* manager = holder->AddComponent<DVS_Customizer_DecalManager>();
  // The decals stand 1 cm off the body so that they do not fight with its surface for depth: a
  // body 2.5 m wide has them at 1.26 m from the middle.
  const float hw = f.widthM * 0.5f + 0.01f, hl = f.lengthM * 0.5f + 0.01f;
  const float low = f.groundClearanceM + 0.35f;
  struct Place {
    std::string_view name;
    Vector3 at, outward;
    float length, height;
    // The manager's member that receives this decal, which lets one loop fill four separate
    // fields.
    Ptr<DVS_Customizer_Decal> DVS_Customizer_DecalManager::*slot;
  };
  // A band is centred on `at` along its length and grows upwards from it: the left one runs from z
  // -1.4 to 2.2, the right one from 0.8 to 2.4.
  const Place places[] = {
      {"DecalFront", {0.0f, low, hl + 0.03f}, Vector3::forward, f.widthM * 0.7f, 0.3f, &DVS_Customizer_DecalManager::decalFront},
      {"DecalBack", {0.0f, low + 0.1f, -hl}, Vector3::back, f.widthM * 0.7f, 0.3f, &DVS_Customizer_DecalManager::decalBack},
      // The sides between the arches (on the right, between the city bus's doors too).
      {"DecalLeft", {-hw, low, 0.4f}, Vector3::left, 3.6f, 0.45f, &DVS_Customizer_DecalManager::decalLeft},
      {"DecalRight", {hw, low, 1.6f}, Vector3::right, 1.6f, 0.45f, &DVS_Customizer_DecalManager::decalRight},
  };
  for (const Place& place : places) {
    GameObject* decal = Child(place.name, holder->transform(), place.at);
    // All four start with the first tint; the manager's list below holds every tint in table
    // order.
    Mesh* mesh = Draw(decal, Shipped(kDecals[0].path));
    AppendChevrons(*mesh, place.length, place.height, place.outward);
    // Only the bounds are computed here, because AppendChevrons has already set each vertex's
    // normal to the face's direction.
    mesh->RecalculateBounds();
    decal->SetActive(false);
    manager->*place.slot = decal->AddComponent<DVS_Customizer_Decal>();
  }
  for (const Tint& tint : kDecals) manager->decals.emplace_back(Shipped(tint.path));
  manager->decal_Null = Shipped(kDecalNonePath);
}

void AddNeon(Transform* customizer, const VehicleFigures& f) {
  GameObject* holder = Child("Neons", customizer);
  auto* manager = holder->AddComponent<DVS_Customizer_NeonManager>();
  // Raised 3 cm so that the glow does not lie in the same plane as the road.
  GameObject* neon = Child("Neon", holder->transform(), Vector3(0.0f, 0.03f, 0.0f));
  Mesh* mesh = Draw(neon, Shipped(kNeons[0].path));
  // A glow a little wider and longer than the body's footprint, on the road under it.
  AppendGridBox(*mesh, Vector3::zero, Vector3(f.widthM + 0.1f, 0.01f, f.lengthM - 2.0f), 1.0f, Color::white);
  Finish(mesh);
  neon->AddComponent<DVS_Customizer_Neon>();
  neon->SetActive(false);
  for (const Tint& tint : kNeons) manager->neons.emplace_back(Shipped(tint.path));
  manager->neon_Null = Shipped(kNeonOffPath);
}

// Each set is a template object whose single mesh holds tyre and rim together, coloured by vertex.
// The order of kRimSets becomes the wheel index, so a new set belongs at the end if existing
// indices are to keep their meaning.
std::unique_ptr<DVS_ChangableWheels> MakeRimSets() {
  auto asset = std::make_unique<DVS_ChangableWheels>();
  for (const RimSet& set : kRimSets) {
    GameObject* rim = GameObject::CreateTemplate(set.name);
    Mesh* mesh = Draw(rim);
    AppendWheel(*mesh, kRimTyreRadius, kRimTyreWidth, 24, kTyre, set.rim);
    Finish(mesh);
    asset->wheels.push_back({rim});
  }
  return asset;
}

}  // namespace

// Moves every triangle whose three corners have the livery colour from `body` to `paintwork`; a
// triangle with even one corner of another colour stays. The body's vertices are left in place, so
// its remaining indices and its bounds still hold. Each body vertex needs a colour and a normal,
// while the uv list may be empty.
void SplitPaintwork(Mesh& body, Mesh& paintwork, const Color& livery) {
  auto painted = [&](int v) {
    const Color& c = body.colors[static_cast<size_t>(v)];
    // An exact comparison, alpha aside: the body has to be built with the very same livery value,
    // and a shade that differs by rounding stays unpainted.
    return c.r == livery.r && c.g == livery.g && c.b == livery.b;
  };
  std::vector<int> kept;
  std::map<int, int> moved;  // body vertex -> paintwork vertex
  for (size_t t = 0; t + 2 < body.triangles.size(); t += 3) {
    const int a = body.triangles[t], b = body.triangles[t + 1], c = body.triangles[t + 2];
    if (!(painted(a) && painted(b) && painted(c))) {
      kept.insert(kept.end(), {a, b, c});
      continue;
    }
    for (int v : {a, b, c}) {
      // A vertex shared by several triangles is copied once. Triangles 5, 6, 7 and 5, 7, 8 put
      // four vertices in an empty paintwork mesh and the indices 0, 1, 2 and 0, 2, 3. Starting
      // from vertexCount() also keeps the indices right when the mesh already holds something.
      auto [it, added] = moved.try_emplace(v, paintwork.vertexCount());
      if (added) {
        paintwork.vertices.push_back(body.vertices[static_cast<size_t>(v)]);
        paintwork.normals.push_back(body.normals[static_cast<size_t>(v)]);
        // White, because the paint material now supplies the colour; keeping the livery here would
        // tint it twice.
        paintwork.colors.push_back(Color::white);
        paintwork.uv.push_back(body.uv.empty() ? Vector2::zero : body.uv[static_cast<size_t>(v)]);
      }
      paintwork.triangles.push_back(it->second);
    }
  }
  body.triangles = std::move(kept);
  paintwork.RecalculateBounds();
}

// `paintwork` must be an object with a MeshRenderer, and `livery` becomes the starting colour of
// its paint. The figures place the parts, so they have to describe the same body that `root`
// carries.
void AddCustomizer(GameObject* root, const VehicleFigures& f, GameObject* paintwork, const Color& livery) {
  GameObject* holder = Child("Customizer", root->transform());
  auto* customizer = holder->AddComponent<DVS_Customizer>();
  customizer->saveFileName = std::string(f.name);  // the vehicle's object name, as the set-up aid fills it
  Transform* t = holder->transform();
  AddPaint(t, paintwork, std::string(f.name), livery);
  Child("Wheels", t)->AddComponent<DVS_Customizer_WheelManager>();
  auto* upgrades = Child("Upgrades", t)->AddComponent<DVS_Customizer_UpgradeManager>();
  upgrades->Engine(), upgrades->Brake(), upgrades->Handling(), upgrades->Speed();  // their objects, made now
  AddSpoilers(t, f);
  AddSirens(t, f);
  Child("Customization", t)->AddComponent<DVS_Customizer_CustomizationManager>();
  AddDecals(t, f);
  AddNeon(t, f);
}

// Vehicles of one model carry the same saveFileName, so one that is not the player's gets no
// initialization method and no autosave. The search takes in inactive children, and a vehicle
// without a customizer is left as it is.
void KeepAuthoredLooks(GameObject& vehicle) {
  if (auto* customizer = vehicle.GetComponentInChildren<DVS_Customizer>(true)) {
    customizer->initializeMethod = DVS_Customizer::InitializeMethod::None;
    customizer->autoSave = false;
  }
}

// Registers makers rather than finished assets. The paint materials are not among them, because
// PaintMaterial adds each one when its coach is built.
void RegisterCustomizationAssets() {
  for (const Tint& tint : kDecals) {
    // The tint is captured by value, as the loop variable is gone when the maker runs; its path
    // still points at a string literal, which lives as long as the program.
    Resources::Register(std::string(tint.path), [tint] { return Tinted(tint.colour, tint.path, false); });
  }
  for (const Tint& tint : kNeons) {
    Resources::Register(std::string(tint.path), [tint] { return Tinted(tint.colour, tint.path, true); });
  }
  Resources::Register(std::string(kNeonOffPath), [] { return Tinted(Color::black, kNeonOffPath, true); });
  Resources::Register(std::string(kDecalNonePath), [] { return Tinted(Color::clear, kDecalNonePath, false); });
  Resources::Register("Customization/Lamp", [] { return Tinted(Color::white, "Customization/Lamp", true); });
  Resources::Register(std::string(DVS_ChangableWheels::kPath), [] { return MakeRimSets(); });
  Resources::Register(std::string(DVS_CustomizationSetups::kPath), [] { return std::make_unique<DVS_CustomizationSetups>(); });
}

}  // namespace cw::content
