/*
 * Draws the program icon with cairo on an ARGB image surface and returns it as a pixbuf that the
 * caller owns. Layers are painted in order, each over the last: a rounded square filled with a
 * vertical gradient, the lit grid cells, the inner grid lines, and then the die's outline.
 */
#include "shell/window_icon.hpp"

#include <gtk/gtk.h>

#include <array>
#include <numbers>

#include "shell/app_description.hpp"

namespace vorelith {
namespace {

constexpr double kSizePx = kWindowIconSizePx;
// The die sits inset by the same amount on each side; at a size of 128 it is 128 − 2·24 = 80
// pixels, so each of the 4 cells is 20 pixels.
constexpr double kCornerRadiusPx = 24;
constexpr double kDieInsetPx = 24;
constexpr int kGridCells = 4;

struct Rgb {
  double r, g, b;
};

// The lit cells (column, row, colour), hottest first.
struct LitCell {
  int column, row;
  Rgb colour;
};
// Column and row count from zero, from the die's top-left corner.
constexpr std::array<LitCell, 5> kLitCells{{
    {1, 1, {0.96, 0.33, 0.24}},
    {2, 1, {0.98, 0.62, 0.22}},
    {1, 2, {0.98, 0.62, 0.22}},
    {2, 2, {0.99, 0.84, 0.33}},
    {3, 0, {0.30, 0.72, 0.86}},
}};

void rounded_square(cairo_t* cr, double x, double y, double size, double radius) {
  constexpr double quarter = std::numbers::pi / 2;
  // A new sub-path keeps the first arc from joining any earlier current point; the corner arcs run
  // top-right, bottom-right, bottom-left, top-left, and cairo joins them with the straight edges.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size - radius, y + radius, radius, -quarter, 0);
  cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, quarter);
  cairo_arc(cr, x + radius, y + size - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

}  // namespace

GdkPixbuf* render_window_icon() {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWindowIconSizePx, kWindowIconSizePx);
  cairo_t* cr = cairo_create(surface);

  cairo_pattern_t* background = cairo_pattern_create_linear(0, 0, 0, kSizePx);
  cairo_pattern_add_color_stop_rgb(background, 0, 0.16, 0.20, 0.31);
  cairo_pattern_add_color_stop_rgb(background, 1, 0.07, 0.09, 0.15);
  rounded_square(cr, 0, 0, kSizePx, kCornerRadiusPx);
  cairo_set_source(cr, background);
  cairo_fill(cr);
  cairo_pattern_destroy(background);

  constexpr double die_size = kSizePx - 2 * kDieInsetPx;
  constexpr double cell = die_size / kGridCells;
  for (const auto& lit : kLitCells) {
    // With 20-pixel cells, column 3 and row 0 put the cell at x = 24 + 60 = 84 and y = 24.
    cairo_rectangle(cr, kDieInsetPx + lit.column * cell, kDieInsetPx + lit.row * cell, cell, cell);
    cairo_set_source_rgb(cr, lit.colour.r, lit.colour.g, lit.colour.b);
    cairo_fill(cr);
  }

  cairo_set_source_rgba(cr, 0.86, 0.90, 0.97, 0.55);
  cairo_set_line_width(cr, 1.5);
  // Only the inner lines are drawn here, all stroked together at once; the outer border comes
  // later as the thicker outline.
  for (int line = 1; line < kGridCells; ++line) {
    cairo_move_to(cr, kDieInsetPx + line * cell, kDieInsetPx);
    cairo_line_to(cr, kDieInsetPx + line * cell, kDieInsetPx + die_size);
    cairo_move_to(cr, kDieInsetPx, kDieInsetPx + line * cell);
    cairo_line_to(cr, kDieInsetPx + die_size, kDieInsetPx + line * cell);
  }
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0.93, 0.95, 0.99);
  cairo_set_line_width(cr, 5);
  cairo_rectangle(cr, kDieInsetPx, kDieInsetPx, die_size, die_size);
  cairo_stroke(cr);

  cairo_destroy(cr);
  // The pixbuf takes a copy of the pixels, so the surface can be destroyed right after.
  GdkPixbuf* icon = gdk_pixbuf_get_from_surface(surface, 0, 0, kWindowIconSizePx, kWindowIconSizePx);
  cairo_surface_destroy(surface);
  return icon;
}

}  // namespace vorelith
