/*
 * Keeps, for each of the four places, a decal pointer and an index that starts at -1, beside the
 * one list of materials they share. Upgrade takes a place number and a material rather than an
 * index. The private lookups take a place number or an index and return pointers.
 */
#pragma once
// Decals at four places (0 front, 1 back, 2 left, 3 right), each one of `decals` or none.

#include <vector>

#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class DVS_Customizer_Decal;

class DVS_Customizer_DecalManager final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_DecalManager)

 public:
  Ptr<DVS_Customizer_Decal> decalFront;
  Ptr<DVS_Customizer_Decal> decalBack;
  Ptr<DVS_Customizer_Decal> decalLeft;
  Ptr<DVS_Customizer_Decal> decalRight;
  int index_decalFront = -1;
  int index_decalBack = -1;
  int index_decalLeft = -1;
  int index_decalRight = -1;
  std::vector<Ptr<Material>> decals;
  Ptr<Material> decal_Null;

  void Initialize();
  void Upgrade(int location, Material* material);
  void Restore();
  void HideAll();
  void ShowAll();
  void VisitFields(FieldVisitor& v) override;

 private:
  DVS_Customizer_Decal* DecalAt(int location) const;
  // Gives a pointer rather than a value, so the index of a place can be changed through it.
  int* IndexAt(int location);
  Material* MaterialAt(int index) const;
};

}  // namespace cw
