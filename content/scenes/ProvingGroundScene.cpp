#include "content/scenes/SceneBuilders.h"
#include "engine/core/GameObject.h"

namespace cw::content {

// A flat test ground for driving the vehicles away from the city.
void BuildProvingGroundScene(Scene&) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetLocalScale({3000.0f, 1.0f, 3000.0f});
}

}  // namespace cw::content
