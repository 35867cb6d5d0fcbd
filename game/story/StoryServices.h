#pragma once
// The platform pieces the story drives through the objects that carry them: bool parameters
// of an object's animator (coach doors, walking passengers) and the minimap marker on an
// object (enabled, disabled, its icon hidden).

#include <string_view>

namespace cw {
class GameObject;
}

namespace cw::story {

// Sets the bool parameter `name` of the animator on `object`; nothing without one.
void SetAnimatorBool(GameObject* object, std::string_view name, bool value);

// Enables or disables the minimap marker on `object`; nothing without one.
void SetMarkerEnabled(GameObject* object, bool enabled);
// Hides the marker's icon; a marker without an icon logs "There is no item to disable.".
void HideMarkerIcon(GameObject* object);

}  // namespace cw::story
