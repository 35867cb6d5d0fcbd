#pragma once
// The garage's paint shop: the "Customize" button on the garage panel and the customization
// screen it opens over the turntable.

namespace cw {
class Camera;
class CityCamSwipe;
class CityGarageBar;
class RectTransform;
class Transform;
}  // namespace cw

namespace cw::content {

// Builds the paint shop into the garage: `panel` is the garage panel (the button goes on
// it), `root` the garage canvas (the screen goes over everything but the loading cover).
void BuildGarageCustomization(CityGarageBar* bar, Transform* turntable, Camera* view, CityCamSwipe* swipe,
                              RectTransform* panel, RectTransform* root);

}  // namespace cw::content
