#pragma once
// The on-screen controls of the driving screen, for a phone held sideways (16:9, still usable
// at 4:3 and 21:9): every control layout is built once and DVS_MobileButtons shows the one
// chosen. Pedals and their buttons keep to the bottom right, steering to the bottom left, each
// cluster anchored to its corner; the top strip (above y 780 of the 1080 reference) and the
// centre bottom (x 700 to 1220 at 16:9, y below 260) stay free for the dashboard.

namespace cw {
class RectTransform;
}

namespace cw::content {

// Builds the controls (and the full-screen camera drag area behind them) under `hudRoot`, a
// rectangle that fills a HUD canvas.
void BuildMobileControls(RectTransform* hudRoot);

// A canvas of its own holding the controls, for a driving scene without another HUD canvas.
void AddMobileControlsCanvas();

}  // namespace cw::content
