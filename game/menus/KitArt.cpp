// The kit's drawings. Sliced shapes are drawn in whites and greys so one drawing serves every
// colour of the palette (the image's colour tints it); icons are drawn in their own colours
// on a unit square. Every drawing is plain cairo paths and gradients.

#include "game/menus/KitArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteArt.h"

namespace cw::menus {
namespace {

constexpr double kPi = 3.14159265358979;

// Only the four corners are drawn: cairo_arc joins each arc to the end of the one before with a
// straight line, and those lines are the sides. Angles run clockwise on screen because y points
// down.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 100 by 20 box asked for radius 30 gets 10, which
  // makes its ends half circles.
  r = std::min(r, std::min(w, h) * 0.5);
  // Without a new sub-path the first arc would be joined by a line to whatever point the path last
  // reached. It also lets callers gather several boxes in one path and fill them together.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A soft shadow: rounded rectangles growing outwards at falling opacity.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
  // About one layer per unit of spread, and at least two: a spread of 5.44 gives 5 layers.
  const int steps = std::max(2, static_cast<int>(spread));
  for (int i = steps; i >= 1; --i) {
    const double grow = spread * i / steps;
    RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
    // The layers overlap, so darkness builds up towards the middle while the outer edge has just
    // one faint layer. With alpha 0.45 and 5 steps, the outermost layer gets 0.09 * 1.6 * 0.3,
    // about 0.043, and the innermost about 0.124.
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps * 1.6 * (1.0 - 0.7 * i / steps));
    cairo_fill(cr);
  }
}

// Sets a grey ramp as the current source and leaves the path alone, so it can be called between
// building a shape and filling it. Above y0 and below y1 the end colours simply continue.
void VerticalGradient(cairo_t* cr, double y0, double y1, double top, double bottom, double alpha = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top, top, top, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom, bottom, bottom, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference after cairo_set_source, so this one can be dropped at
  // once; the other gradients here follow the same order.
  cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- sliced shapes

void DrawButton(cairo_t* cr, double w, double h, double b) {
  // All measures follow from b, so the shape keeps its proportions at any scale: b of 34 gives a
  // margin of 5.44, a lip of 6.8 and a corner radius of 28.56.
  const double m = b * 0.16;          // room for the shadow
  const double lip = b * 0.20;        // the darker edge under the face
  const double r = b - m;
  // The body is 2 * m shorter than the image, split into 0.6 * m above and 1.4 * m below, because
  // the shadow is shifted downwards.
  const double x = m, y = m * 0.6, fw = w - 2 * m, fh = h - m * 0.6 - m * 1.4;
  SoftShadow(cr, x, y + m * 0.8, fw, fh, r, m, 0.45);
  RoundedRect(cr, x, y, fw, fh, r);
  // The mid-grey body is painted at full height first. The lighter face then covers all but its
  // lowest strip, and that strip is the visible lip.
  cairo_set_source_rgb(cr, 0.58, 0.58, 0.58);
  cairo_fill(cr);
  RoundedRect(cr, x, y, fw, fh - lip, r);
  VerticalGradient(cr, y, y + fh - lip, 1.0, 0.84);
  cairo_fill(cr);
  // A thin bright rim at the top of the face.
  cairo_set_line_width(cr, std::max(1.0, b * 0.05));
  RoundedRect(cr, x + b * 0.05, y + b * 0.05, fw - b * 0.1, fh - lip - b * 0.1, r - b * 0.05);
  // The rim is stroked all the way round, but its source fades to nothing within b of the top, so
  // the lower part of the stroke leaves no mark.
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + b);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, rim);
  cairo_pattern_destroy(rim);
  cairo_stroke(cr);
}

void DrawPanel(cairo_t* cr, double w, double h, double b) {
  const double m = b * 0.3;
  const double r = b - m;
  SoftShadow(cr, m, m * 1.2, w - 2 * m, h - 2 * m, r, m, 0.5);
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  // The ramp ends b below the top edge and the grey stays at 0.92 from there on, so the part
  // between the borders has one even colour when it is stretched.
  VerticalGradient(cr, m, m + b, 1.0, 0.92);
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.0, b * 0.04));
  RoundedRect(cr, m + b * 0.03, m + b * 0.03, w - 2 * m - b * 0.06, h - 2 * m - b * 0.06, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_stroke(cr);
}

void DrawPill(cairo_t* cr, double w, double h, double b) {
  // Passing b as the radius relies on the clamp in RoundedRect: at height 60 and b of 36 the
  // radius becomes 29.5 and the ends are fully round. The half-unit inset keeps the smoothed edge
  // inside the image.
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, b);
  VerticalGradient(cr, 0, h, 1.0, 0.88);
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.0, b * 0.08));
  RoundedRect(cr, b * 0.06, b * 0.06, w - b * 0.12, h - b * 0.12, b);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_stroke(cr);
}

void DrawOutline(cairo_t* cr, double w, double h, double b) {
  const double line = std::max(2.0, b * 0.16);
  // A stroke lies half on each side of its path, so the path is moved in by half the line width.
  // With b of 30 the line is 4.8, the path radius 27.6 and the outer edge comes out at radius 30.
  // The inside stays transparent.
  RoundedRect(cr, line * 0.5, line * 0.5, w - line, h - line, b - line * 0.5);
  cairo_set_line_width(cr, line);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_stroke(cr);
}

void DrawTrack(cairo_t* cr, double w, double h, double b) {
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, b);
  // The ramp runs from dark to light, the reverse of the button's, so the bar looks sunken rather
  // than raised.
  VerticalGradient(cr, 0, h, 0.55, 1.0);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- whole pictures

// An evening city: a deep sky, a far row of towers with lit windows, a nearer row, a street.
void DrawBackdrop(cairo_t* cr, double w, double h, double) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.07, 0.10, 0.22);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.20, 0.24, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 0.78, 0.62, 0.42, 0.40);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.12, 0.12, 0.16);
  cairo_set_source(cr, sky);
  cairo_pattern_destroy(sky);
  cairo_paint(cr);
  // A fixed seed makes the skyline the same each time it is drawn at a given size. Every tower and
  // window takes the next numbers in turn, so adding, dropping or moving one rnd call changes
  // everything drawn after it.
  unsigned seed = 12345u;
  const auto rnd = [&seed] {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The 16 bits above
    // the lowest 8 are scaled to a number from 0 to 1, both ends included.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
  };
  const double street = h * 0.84;
  const double rows[2][4] = {{0.30, 0.60, 0.16, 0.22}, {0.22, 0.50, 0.10, 0.14}};  // height range, colour
  for (int row = 0; row < 2; ++row) {
    // Starts up to 5% of the width left of the image, so the row does not begin with a tower flush
    // against the edge.
    double x = -rnd() * w * 0.05;
    while (x < w) {
      const double bw = w * (0.05 + rnd() * 0.07);
      // The far row reaches 0.30 to 0.60 of the image height. The near row's range is cut by the
      // 0.8 factor to about 0.18 to 0.40, so the towers behind it still show above.
      const double bh = h * (rows[row][0] + rnd() * (rows[row][1] - rows[row][0])) * (row == 0 ? 1.0 : 0.8);
      const double top = street - bh;
      const double shade = row == 0 ? rows[row][2] : rows[row][3];
      cairo_rectangle(cr, x, top, bw, bh);
      cairo_set_source_rgb(cr, shade * 0.7, shade * 0.75, shade * 1.1);
      cairo_fill(cr);
      // Window size follows tower width, 9 for a tower 100 wide, which gives five columns. The
      // lower limit of 2 also keeps the steps of both loops above zero, so they come to an end.
      const double win = std::max(2.0, bw * 0.09);
      for (double wy = top + win * 1.5; wy < street - win * 2; wy += win * 2.2) {
        for (double wx = x + win; wx < x + bw - win * 1.5; wx += win * 2.0) {
          // Leaves a little under half of the windows dark. A dark window uses up one random
          // number and a lit one two.
          if (rnd() < 0.45) continue;
          cairo_rectangle(cr, wx, wy, win, win * 1.2);
          const double warm = 0.6 + rnd() * 0.4;
          cairo_set_source_rgba(cr, 1.0, 0.82 * warm, 0.45 * warm, row == 0 ? 0.35 : 0.8);
          cairo_fill(cr);
        }
      }
      x += bw + w * 0.004;
    }
  }
  // The street and its kerb, with a line of lamps.
  cairo_rectangle(cr, 0, street, w, h - street);
  VerticalGradient(cr, street, h, 0.16, 0.08);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, street, w, h * 0.012);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
  cairo_fill(cr);
  // The posts stand 16% of the width apart, six of them at width 1000, from 60 to 860. Each glow's
  // gradient has the same radius as its circle, so it reaches zero opacity at the edge and shows
  // no rim. The post is drawn over the glow.
  for (double lx = w * 0.06; lx < w; lx += w * 0.16) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(lx, street - h * 0.16, 0, lx, street - h * 0.16, h * 0.12);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.85, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.85, 0.55, 0.0);
    cairo_set_source(cr, glow);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, lx, street - h * 0.16, h * 0.12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, lx - w * 0.002, street - h * 0.16, w * 0.004, h * 0.16);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  // Each step is twice the dash length, so dashes and gaps are equally long.
  for (double dx = 0; dx < w; dx += w * 0.08) {
    cairo_rectangle(cr, dx, h * 0.93, w * 0.04, h * 0.008);
    cairo_fill(cr);
  }
}

void DrawVignette(cairo_t* cr, double w, double h, double) {
  // Fully clear inside the inner circle and darkest at the outer one, which lies beyond the
  // corners. At 1600 by 900 the radii are 270 and 1200; a corner is about 918 from the centre and
  // gets an opacity near 0.52.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::max(w, h) * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.75);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_paint(cr);
}

// ---------------------------------------------------------------- icons (unit square)

void Unit(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  cairo_scale(cr, s, s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void White(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }

// Walks ten points 36 degrees apart, starting straight up because y points down. Even points lie
// on the outer radius and odd ones on the inner, which gives five tips. It only builds the path;
// the caller fills or strokes it.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void DrawCoin(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  // The dark disc sits 0.03 lower than the gold one painted over it, so only a thin crescent shows
  // below as the coin's edge.
  cairo_arc(cr, 0.5, 0.53, 0.44, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.72, 0.45, 0.05);
  cairo_fill(cr);
  cairo_arc(cr, 0.5, 0.5, 0.44, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.06, 0, 0.94);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.88, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.62, 0.08);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_arc(cr, 0.5, 0.5, 0.33, 0, 2 * kPi);
  cairo_set_line_width(cr, 0.04);
  cairo_set_source_rgba(cr, 0.7, 0.42, 0.02, 0.8);
  cairo_stroke(cr);
  StarPath(cr, 0.5, 0.52, 0.22, 0.09);
  cairo_set_source_rgb(cr, 1.0, 0.97, 0.75);
  cairo_fill(cr);
}

void DrawLock(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_line_width(cr, 0.1);
  // From pi to 2 * pi the arc passes over the top, since y points down. The legs run to 0.5, past
  // the body's top edge at 0.46, so the body painted next hides their ends.
  cairo_arc(cr, 0.5, 0.38, 0.2, kPi, 2 * kPi);
  cairo_line_to(cr, 0.7, 0.5);
  cairo_move_to(cr, 0.3, 0.5);
  cairo_line_to(cr, 0.3, 0.38);
  cairo_set_source_rgb(cr, 0.85, 0.88, 0.92);
  cairo_stroke(cr);
  RoundedRect(cr, 0.18, 0.46, 0.64, 0.46, 0.08);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.46, 0, 0.92);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.84, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.58, 0.08);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  // The round hole and the slot overlap but run in the same direction, so one fill covers both
  // without a gap.
  cairo_arc(cr, 0.5, 0.64, 0.06, 0, 2 * kPi);
  cairo_rectangle(cr, 0.475, 0.64, 0.05, 0.14);
  cairo_set_source_rgb(cr, 0.45, 0.28, 0.05);
  cairo_fill(cr);
}

void DrawPlay(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_move_to(cr, 0.3, 0.15);
  cairo_line_to(cr, 0.85, 0.5);
  cairo_line_to(cr, 0.3, 0.85);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 0.08);
  White(cr);
  // The path is kept for the stroke, which widens the triangle by 0.04 on each side and rounds its
  // corners through the join set in Unit.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void DrawSettings(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  const int teeth = 8;
  // Sixteen arcs of 22.5 degrees alternate between radius 0.45 for a tooth and 0.34 for a gap. The
  // lines cairo adds between successive arcs form the sides of the teeth.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
    const double r = i % 2 ? 0.34 : 0.45;
    cairo_arc(cr, 0.5, 0.5, r, a0, a1);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hole runs against the direction of the outer edge, so under cairo's default winding rule
  // the two cancel and the centre stays transparent. A plain cairo_arc here would fill it.
  cairo_arc_negative(cr, 0.5, 0.5, 0.15, 2 * kPi, 0);
  White(cr);
  cairo_fill(cr);
}

void DrawBack(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_line_width(cr, 0.13);
  cairo_move_to(cr, 0.82, 0.5);
  cairo_line_to(cr, 0.22, 0.5);
  cairo_move_to(cr, 0.48, 0.22);
  cairo_line_to(cr, 0.2, 0.5);
  cairo_line_to(cr, 0.48, 0.78);
  White(cr);
  cairo_stroke(cr);
}

void DrawShare(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  const double p[3][2] = {{0.74, 0.22}, {0.26, 0.5}, {0.74, 0.78}};
  cairo_set_line_width(cr, 0.07);
  cairo_move_to(cr, p[0][0], p[0][1]);
  cairo_line_to(cr, p[1][0], p[1][1]);
  cairo_line_to(cr, p[2][0], p[2][1]);
  White(cr);
  cairo_stroke(cr);
  // Each disc is filled on its own: filling clears the path, so the next arc starts fresh with no
  // line from the previous disc.
  for (const auto& q : p) {
    cairo_arc(cr, q[0], q[1], 0.13, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void DrawStar(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  StarPath(cr, 0.5, 0.54, 0.46, 0.2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.08, 0, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.4);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.62, 0.1);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.035);
  cairo_set_source_rgb(cr, 0.75, 0.45, 0.05);
  cairo_stroke(cr);
}

void DrawFuel(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  RoundedRect(cr, 0.18, 0.12, 0.42, 0.76, 0.06);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.25, 0.2, 0.28, 0.2);
  cairo_set_source_rgb(cr, 0.25, 0.3, 0.4);
  cairo_fill(cr);
  // The window colour is still the source, so white has to be set again before the hose is
  // stroked.
  White(cr);
  cairo_set_line_width(cr, 0.06);
  cairo_move_to(cr, 0.6, 0.32);
  cairo_line_to(cr, 0.74, 0.4);
  cairo_line_to(cr, 0.74, 0.72);
  cairo_curve_to(cr, 0.74, 0.8, 0.86, 0.8, 0.86, 0.72);
  cairo_line_to(cr, 0.86, 0.3);
  cairo_stroke(cr);
}

void DrawDoor(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_line_width(cr, 0.07);
  White(cr);
  cairo_rectangle(cr, 0.22, 0.1, 0.56, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.5, 0.1);
  cairo_line_to(cr, 0.5, 0.9);
  cairo_stroke(cr);
  // The panes are half transparent, so they stand apart from the solid frame although both are
  // white.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_rectangle(cr, 0.28, 0.17, 0.16, 0.34);
  cairo_rectangle(cr, 0.56, 0.17, 0.16, 0.34);
  cairo_fill(cr);
}

void DrawEngine(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  cairo_move_to(cr, 0.2, 0.35);
  cairo_line_to(cr, 0.35, 0.35);
  cairo_line_to(cr, 0.4, 0.25);
  cairo_line_to(cr, 0.65, 0.25);
  cairo_line_to(cr, 0.7, 0.35);
  cairo_line_to(cr, 0.8, 0.35);
  cairo_line_to(cr, 0.8, 0.45);
  cairo_line_to(cr, 0.9, 0.45);
  cairo_line_to(cr, 0.9, 0.7);
  cairo_line_to(cr, 0.8, 0.7);
  cairo_line_to(cr, 0.8, 0.78);
  cairo_line_to(cr, 0.35, 0.78);
  cairo_line_to(cr, 0.28, 0.68);
  cairo_line_to(cr, 0.2, 0.68);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.07);
  cairo_move_to(cr, 0.1, 0.42);
  cairo_line_to(cr, 0.1, 0.62);
  cairo_stroke(cr);
}

void DrawLights(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  cairo_move_to(cr, 0.48, 0.2);
  cairo_curve_to(cr, 0.1, 0.2, 0.1, 0.8, 0.48, 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.07);
  for (int i = 0; i < 4; ++i) {
    const double y = 0.26 + i * 0.16;
    cairo_move_to(cr, 0.6, y);
    cairo_line_to(cr, 0.9, y + 0.04);
  }
  cairo_stroke(cr);
}

void DrawIndicators(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_source_rgb(cr, 0.35, 0.9, 0.4);
  // One arrow is drawn twice, with side turning every horizontal offset around. The shafts begin
  // at 0.46 and 0.54 and the tips reach 0.02 and 0.98.
  for (int side = -1; side <= 1; side += 2) {
    const double c = 0.5 + side * 0.04;
    cairo_move_to(cr, c, 0.3);
    cairo_line_to(cr, c + side * 0.16, 0.3);
    cairo_line_to(cr, c + side * 0.16, 0.16);
    cairo_line_to(cr, c + side * 0.44, 0.5);
    cairo_line_to(cr, c + side * 0.16, 0.84);
    cairo_line_to(cr, c + side * 0.16, 0.7);
    cairo_line_to(cr, c, 0.7);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void DrawCamera(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  RoundedRect(cr, 0.1, 0.3, 0.8, 0.52, 0.08);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.36, 0.2, 0.28, 0.12);
  cairo_fill(cr);
  cairo_arc(cr, 0.5, 0.56, 0.17, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.2, 0.25, 0.35);
  cairo_fill(cr);
  // The smaller white disc leaves a dark ring 0.08 wide as the lens.
  cairo_arc(cr, 0.5, 0.56, 0.09, 0, 2 * kPi);
  White(cr);
  cairo_fill(cr);
}

void DrawPause(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  RoundedRect(cr, 0.24, 0.18, 0.18, 0.64, 0.05);
  RoundedRect(cr, 0.58, 0.18, 0.18, 0.64, 0.05);
  cairo_fill(cr);
}

void DrawCheck(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_arc(cr, 0.5, 0.52, 0.44, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.1, 0.45, 0.15);
  cairo_fill(cr);
  cairo_arc(cr, 0.5, 0.5, 0.44, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.25, 0.78, 0.32);
  // The disc's path is kept for its white rim; that stroke then clears it, so the tick starts on
  // an empty path and is still drawn in white.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.05);
  White(cr);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.12);
  cairo_move_to(cr, 0.28, 0.52);
  cairo_line_to(cr, 0.44, 0.67);
  cairo_line_to(cr, 0.73, 0.35);
  cairo_stroke(cr);
}

void DrawCoach(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  RoundedRect(cr, 0.04, 0.26, 0.92, 0.46, 0.08);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.26, 0, 0.72);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.82, 0.25);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.55, 0.1);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.18, 0.28, 0.42);
  // Five windows 0.12 wide at steps of 0.15 leave gaps of 0.03. The last ends at 0.82, just before
  // the taller pane that starts at 0.84.
  for (int i = 0; i < 5; ++i) cairo_rectangle(cr, 0.1 + i * 0.15, 0.32, 0.12, 0.16);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.84, 0.32, 0.08, 0.3);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_arc(cr, 0.24, 0.72, 0.09, 0, 2 * kPi);
  cairo_arc(cr, 0.76, 0.72, 0.09, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.78);
  cairo_arc(cr, 0.24, 0.72, 0.04, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 0.76, 0.72, 0.04, 0, 2 * kPi);
  cairo_fill(cr);
}

void DrawExit(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_line_width(cr, 0.1);
  White(cr);
  // Leaves out 0.6 radians on each side of the top, an opening of about 69 degrees through which
  // the upright bar passes.
  cairo_arc(cr, 0.5, 0.54, 0.32, -kPi / 2 + 0.6, 3 * kPi / 2 - 0.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.5, 0.12);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_stroke(cr);
}

void DrawClock(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  cairo_set_line_width(cr, 0.08);
  cairo_arc(cr, 0.5, 0.54, 0.36, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.5, 0.54);
  cairo_line_to(cr, 0.5, 0.32);
  cairo_move_to(cr, 0.5, 0.54);
  cairo_line_to(cr, 0.66, 0.62);
  cairo_stroke(cr);
  // The ring's outer edge is at 0.54 - 0.36 - 0.04 = 0.14, exactly where this button ends, so the
  // two touch.
  cairo_rectangle(cr, 0.42, 0.06, 0.16, 0.08);
  cairo_fill(cr);
}

void DrawParking(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  RoundedRect(cr, 0.1, 0.1, 0.8, 0.8, 0.16);
  White(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.15, 0.4, 0.85);
  cairo_set_line_width(cr, 0.12);
  cairo_move_to(cr, 0.38, 0.76);
  cairo_line_to(cr, 0.38, 0.26);
  cairo_line_to(cr, 0.52, 0.26);
  cairo_curve_to(cr, 0.72, 0.26, 0.72, 0.54, 0.52, 0.54);
  cairo_line_to(cr, 0.38, 0.54);
  cairo_stroke(cr);
}

void DrawGift(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_set_source_rgb(cr, 0.95, 0.3, 0.35);
  cairo_rectangle(cr, 0.14, 0.42, 0.72, 0.48);
  cairo_fill(cr);
  // The lighter lid overlaps the box by 0.04 and is wider on both sides; the ribbon comes last so
  // that it crosses both.
  cairo_set_source_rgb(cr, 1.0, 0.45, 0.48);
  cairo_rectangle(cr, 0.1, 0.3, 0.8, 0.16);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
  cairo_rectangle(cr, 0.44, 0.3, 0.12, 0.6);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.07);
  cairo_arc(cr, 0.38, 0.22, 0.09, 0, 2 * kPi);
  cairo_arc(cr, 0.62, 0.22, 0.09, 0, 2 * kPi);
  cairo_stroke(cr);
}

void DrawShield(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  cairo_move_to(cr, 0.5, 0.08);
  cairo_line_to(cr, 0.86, 0.22);
  cairo_curve_to(cr, 0.86, 0.62, 0.68, 0.82, 0.5, 0.92);
  // Mirrors the curve before it about x = 0.5, with the control points in reverse order because
  // this side is drawn upwards.
  cairo_curve_to(cr, 0.32, 0.82, 0.14, 0.62, 0.14, 0.22);
  cairo_close_path(cr);
  White(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.25, 0.45, 0.75);
  cairo_set_line_width(cr, 0.09);
  cairo_move_to(cr, 0.33, 0.5);
  cairo_line_to(cr, 0.46, 0.63);
  cairo_line_to(cr, 0.68, 0.38);
  cairo_stroke(cr);
}

void DrawGrid(cairo_t* cr, double w, double h, double) {
  Unit(cr, w, h);
  White(cr);
  // The remainder picks the column and the whole-number division the row, so i of 3 lands at 0.52,
  // 0.52. Tiles of 0.34 at steps of 0.38 leave a gap of 0.04.
  for (int i = 0; i < 4; ++i) RoundedRect(cr, 0.14 + (i % 2) * 0.38, 0.14 + (i / 2) * 0.38, 0.34, 0.34, 0.06);
  cairo_fill(cr);
}

}  // namespace

void RegisterKitArt() {
  static bool registered = false;
  // Later calls return here, so several callers may ask for the kit without adding the drawings
  // twice.
  if (registered) return;
  registered = true;
  SpriteArtSet::Add(sprites::kButton, {DrawButton, 34.0f});
  SpriteArtSet::Add(sprites::kPanel, {DrawPanel, 44.0f});
  SpriteArtSet::Add(sprites::kPill, {DrawPill, 36.0f});
  SpriteArtSet::Add(sprites::kOutline, {DrawOutline, 30.0f});
  SpriteArtSet::Add(sprites::kTrack, {DrawTrack, 14.0f});
  SpriteArtSet::Add(sprites::kBackdrop, {DrawBackdrop, 0.0f});
  SpriteArtSet::Add(sprites::kVignette, {DrawVignette, 0.0f});
  const struct {
    std::string_view name;
    SpriteArt::Draw draw;
  } kIcons[] = {
      {icons::kCoin, DrawCoin},         {icons::kLock, DrawLock},     {icons::kPlay, DrawPlay},
      {icons::kSettings, DrawSettings}, {icons::kBack, DrawBack},     {icons::kShare, DrawShare},
      {icons::kStar, DrawStar},         {icons::kFuel, DrawFuel},     {icons::kDoor, DrawDoor},
      {icons::kEngine, DrawEngine},     {icons::kLights, DrawLights}, {icons::kIndicators, DrawIndicators},
      {icons::kCamera, DrawCamera},     {icons::kPause, DrawPause},   {icons::kCheck, DrawCheck},
      {icons::kCoach, DrawCoach},       {icons::kExit, DrawExit},     {icons::kClock, DrawClock},
      {icons::kParking, DrawParking},   {icons::kGift, DrawGift},     {icons::kShield, DrawShield},
      {icons::kGrid, DrawGrid},
  };
  // Icons register 0, as the two whole pictures do; their drawing functions leave the last
  // parameter unnamed and work from width and height alone.
  for (const auto& icon : kIcons) SpriteArtSet::Add(icon.name, {icon.draw, 0.0f});
}

}  // namespace cw::menus
