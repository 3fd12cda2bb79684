#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace vorelith {

// The program's 128 × 128 icon: a die on its power-map grid, a few regions lit.
GdkPixbuf* render_window_icon();

}  // namespace vorelith
