#pragma once
// The ground friction table ("DVS Assets/DVS_GroundMaterials"): which physics materials (and
// terrain texture layers) are which ground, with the tyre grip, skid threshold, damping,
// sound, particles and skid strip of each. Entry 0 is the ground used when nothing matches.

#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace cw {

class AudioClip;
class GameObject;
class PhysicMaterial;
class DVS_Skidmarks;

class DVS_GroundMaterials final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_GroundMaterials";
  static inline Ptr<DVS_GroundMaterials> instance;
  static DVS_GroundMaterials* Instance();

  struct GroundMaterialFrictions {
    Ptr<PhysicMaterial> groundMaterial;
    float forwardStiffness = 1.0f;
    float sidewaysStiffness = 1.0f;
    float slip = 0.25f;   // above this the wheel skids here
    float damp = 1.0f;    // wheel damping rate at zero throttle
    float volume = 1.0f;  // full-scale skid sound volume
    Ptr<GameObject> groundParticles;
    Ptr<AudioClip> groundSound;
    Ptr<DVS_Skidmarks> skidmark;
    bool deflate = false;  // touching this ground deflates the tyre
    void VisitFields(FieldVisitor& v);
  };

  struct SplatmapIndexes {
    int index = 0;  // the `frictions` entry of one terrain texture layer
    void VisitFields(FieldVisitor& v);
  };

  struct TerrainFrictions {
    Ptr<PhysicMaterial> groundMaterial;
    std::vector<SplatmapIndexes> splatmapIndexes;  // entry k: where texture layer k dominates
    void VisitFields(FieldVisitor& v);
  };

  std::vector<GroundMaterialFrictions> frictions;
  std::vector<TerrainFrictions> terrainFrictions;

  void VisitFields(FieldVisitor& v) override;
  std::string_view className() const override { return "DVS_GroundMaterials"; }
};

}  // namespace cw
