#pragma once
// The skid-mark strips of the ground table: dark rubber on paved ground, fainter ruts on
// grass, dirt and sand. The scene's skid-mark manager copies one per ground.

namespace cw {
class DVS_Skidmarks;
}

namespace cw::content {

// The templates in the running engine, made on first use there (null without an engine).
DVS_Skidmarks* PavedSkidmarksTemplate();
DVS_Skidmarks* LooseSkidmarksTemplate();

}  // namespace cw::content
