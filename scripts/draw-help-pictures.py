#!/usr/bin/python3
"""Redraws the help pictures of the simulator's windows into frontend/public/help/.

The pictures are schematic illustrations at fixed pixel sizes (the two that show the program itself are
captured from it by tests/e2e/tools/help-pictures.capture.mjs); the PNG files are committed, so the build
does not run this script. It needs Python 3 with Pillow and the DejaVu fonts (Debian: python3-pil,
fonts-dejavu-core). Usage: scripts/draw-help-pictures.py [output folder]
"""

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

SCALE = 2  # drawn at twice the size, then reduced: smooth edges and text
FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")

# A light desktop look: window chrome, panels, text and the accent of a selected control.
WINDOW = (246, 246, 247)
PANEL = (255, 255, 255)
BORDER = (208, 210, 214)
TEXT = (30, 32, 36)
MUTED = (110, 114, 122)
ACCENT = (38, 110, 214)
ACCENT_SOFT = (222, 234, 251)
TITLE = (232, 234, 238)
HEADER = (238, 240, 243)
ICON = (52, 56, 64)


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(str(FONT_DIR / name), size * SCALE)


class Canvas:
    """Drawing in the picture's own pixels on a canvas SCALE times larger."""

    def __init__(self, width, height, background):
        self.size = (width, height)
        self.image = Image.new("RGB", (width * SCALE, height * SCALE), background)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _box(x0, y0, x1, y1):
        return [round(v * SCALE) for v in (x0, y0, x1, y1)]

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, radius=0, width=1):
        self.draw.rounded_rectangle(
            self._box(x0, y0, x1, y1), radius=radius * SCALE, fill=fill, outline=outline, width=width * SCALE
        )

    def line(self, points, fill=ICON, width=1):
        self.draw.line([(x * SCALE, y * SCALE) for x, y in points], fill=fill, width=round(width * SCALE))

    def polygon(self, points, fill):
        self.draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=fill)

    def text(self, x, y, value, size=12, bold=False, fill=TEXT, anchor="la"):
        self.draw.text((x * SCALE, y * SCALE), value, font=font(size, bold), fill=fill, anchor=anchor)

    def save(self, path):
        self.image.resize(self.size, Image.LANCZOS).save(path, optimize=True)


def chevron_down(c, x, y, size=4, fill=ICON):
    c.line([(x - size, y - size / 2), (x, y + size / 2), (x + size, y - size / 2)], fill=fill, width=1.5)


def button(c, x0, y0, x1, y1, label, size=12, primary=False):
    c.rect(x0, y0, x1, y1, fill=ACCENT if primary else PANEL, outline=ACCENT if primary else BORDER, radius=3)
    c.text((x0 + x1) / 2, (y0 + y1) / 2, label, size=size, fill=(255, 255, 255) if primary else TEXT, anchor="mm")


def field(c, x0, y0, x1, y1, value, size=12, dropdown=False):
    c.rect(x0, y0, x1, y1, fill=PANEL, outline=BORDER, radius=2)
    c.text(x0 + 6, (y0 + y1) / 2, value, size=size, anchor="lm")
    if dropdown:
        chevron_down(c, x1 - 10, (y0 + y1) / 2, 3.5)


def section_header(c, x0, x1, y, label):
    c.rect(x0, y, x1, y + 22, fill=HEADER, outline=BORDER)
    chevron_down(c, x0 + 11, y + 11, 3.5)
    c.text(x0 + 22, y + 11, label, size=12, bold=True, anchor="lm")


# --- The simulator's windows ----------------------------------------------------------------------------


def window_frame(c, width, height, title):
    c.rect(0, 0, width - 1, height - 1, fill=WINDOW, outline=BORDER)
    c.rect(0, 0, width - 1, 26, fill=TITLE, outline=BORDER)
    c.text(10, 13, title, size=12, bold=True, anchor="lm")
    c.line([(width - 18, 9), (width - 10, 17)], width=1.2)
    c.line([(width - 18, 17), (width - 10, 9)], width=1.2)


def draw_vorelith_define(path):
    width, height = 334, 437
    c = Canvas(width, height, WINDOW)
    window_frame(c, width, height, "Vorelith")
    x0, x1 = 10, width - 10

    y = 36
    section_header(c, x0, x1, y, "Selection")
    c.rect(x0, y + 22, x1, y + 96, fill=PANEL, outline=BORDER)
    c.text(x0 + 10, y + 36, "Solid to apply the power map to", size=11, fill=MUTED, anchor="lm")
    c.rect(x0 + 10, y + 46, x1 - 10, y + 66, fill=ACCENT_SOFT, outline=ACCENT, radius=2)
    c.text(x0 + 18, y + 56, "Die", size=12, anchor="lm")
    c.text(x0 + 10, y + 78, "Coordinate system", size=11, fill=MUTED, anchor="lm")
    field(c, x0 + 130, y + 69, x1 - 10, y + 88, "Global Coordinate System", size=10, dropdown=True)

    y = 142
    section_header(c, x0, x1, y, "Die")
    c.rect(x0, y + 22, x1, y + 150, fill=PANEL, outline=BORDER)
    c.text(x0 + 10, y + 40, "Number of tiles", size=12, anchor="lm")
    field(c, x1 - 110, y + 30, x1 - 10, y + 50, "300")
    c.text(x0 + 10, y + 66, "Die material", size=12, anchor="lm")
    field(c, x0 + 10, y + 76, x1 - 10, y + 96, "Pre-Defined \\ Semiconductors \\ Silicon", size=10, dropdown=True)
    button(c, x0 + 10, y + 110, x0 + 110, y + 134, "Polygons…")

    y = 310
    section_header(c, x0, x1, y, "Solid Parameters")
    c.rect(x0, y + 22, x1, y + 64, fill=PANEL, outline=BORDER)
    c.text(x0 + 10, y + 43, "Temperature", size=12, anchor="lm")
    field(c, x1 - 110, y + 33, x1 - 10, y + 53, "20 °C")

    button(c, width - 178, height - 38, width - 98, height - 12, "OK", primary=True)
    button(c, width - 90, height - 38, width - 10, height - 12, "Cancel")
    c.save(path)


def table_button(c, x, y, arrow_up):
    """A small table icon with an arrow: import (into the table) or export (out of it)."""
    c.rect(x, y, x + 28, y + 24, fill=PANEL, outline=BORDER, radius=3)
    c.rect(x + 6, y + 6, x + 18, y + 18, outline=ICON, width=1)
    c.line([(x + 6, y + 10), (x + 18, y + 10)], width=1)
    c.line([(x + 12, y + 10), (x + 12, y + 18)], width=1)
    ax = x + 22
    if arrow_up:
        c.line([(ax, y + 18), (ax, y + 7)], fill=ACCENT, width=1.5)
        c.polygon([(ax - 3, y + 9), (ax + 3, y + 9), (ax, y + 5)], fill=ACCENT)
    else:
        c.line([(ax, y + 6), (ax, y + 17)], fill=ACCENT, width=1.5)
        c.polygon([(ax - 3, y + 15), (ax + 3, y + 15), (ax, y + 19)], fill=ACCENT)


def draw_import_polygons(path):
    width, height = 1490, 254
    c = Canvas(width, height, WINDOW)
    window_frame(c, width, height, "Vorelith Polygons")
    # The one tab.
    c.rect(10, 34, 100, 58, fill=PANEL, outline=BORDER, radius=3)
    c.line([(11, 57.5), (99, 57.5)], fill=PANEL, width=2)
    c.text(55, 46, "Polygons", size=12, bold=True, anchor="mm")
    c.rect(10, 57, width - 10, height - 10, fill=PANEL, outline=BORDER)
    table_button(c, 20, 66, arrow_up=False)
    table_button(c, 54, 66, arrow_up=True)
    c.text(92, 78, "Import table  /  Export table", size=11, fill=MUTED, anchor="lm")

    columns = [
        ("Name", 120), ("Polygons", 90), ("Dynamic Power", 120), ("Derating Factor", 120),
        ("Leakage Model", 130), ("Leakage Power at T0", 150), ("Priority", 80), ("Goal", 90),
        ("Average Temperature", 150), ("Maximum Temperature", 160), ("Dynamic Power", 120),
        ("Leakage Power", 120),
    ]
    row = ["Default", "4", "0 W", "1", "", "0 W", "10", "Off", "", "", "", ""]
    x, top = 20, 100
    total = sum(w for _, w in columns)
    c.rect(x, top, x + total, top + 28, fill=HEADER, outline=BORDER)
    c.rect(x, top + 28, x + total, top + 56, fill=PANEL, outline=BORDER)
    for (title, column_width), value in zip(columns, row):
        c.line([(x, top), (x, top + 56)], fill=BORDER)
        c.text(x + 8, top + 14, title, size=11, bold=True, anchor="lm")
        if value:
            c.text(x + 8, top + 42, value, size=12, anchor="lm")
        x += column_width
    c.line([(x, top), (x, top + 56)], fill=BORDER)
    c.rect(21, top + 29, 139, top + 55, outline=ACCENT, width=1)
    c.save(path)


def draw_import_leakage_model(path):
    width, height = 399, 191
    c = Canvas(width, height, WINDOW)
    window_frame(c, width, height, "Engineering Database")
    # The menu bar with File open.
    c.rect(1, 27, width - 2, 47, fill=PANEL)
    c.line([(1, 47.5), (width - 2, 47.5)], fill=BORDER)
    c.rect(4, 29, 44, 46, fill=ACCENT_SOFT, radius=2)
    for x, label in ((10, "File"), (54, "Edit"), (98, "View"), (146, "Tools"), (198, "Help")):
        c.text(x, 37, label, size=12, anchor="lm")
    # The folder tree behind the menu.
    for i, label in enumerate(("Materials", "Leakage Models", "User Defined")):
        c.text(190 + 12 * min(i, 1) + (12 if i == 2 else 0), 70 + 22 * i, ("▾ " if i < 2 else "") + label,
               size=11, fill=MUTED, anchor="lm")
    # The open File menu.
    left, top, menu_width = 4, 48, 170
    items = [("New", ""), ("Import…", "Ctrl+I"), ("Export…", ""), (None, None), ("Refresh", ""),
             ("Save", "Ctrl+S")]
    menu_height = 8 + sum(9 if label is None else 24 for label, _ in items)
    c.rect(left + 3, top + 3, left + menu_width + 3, top + menu_height + 3, fill=(225, 226, 230), radius=3)
    c.rect(left, top, left + menu_width, top + menu_height, fill=PANEL, outline=BORDER, radius=3)
    y = top + 4
    for label, shortcut in items:
        if label is None:
            c.line([(left + 8, y + 4.5), (left + menu_width - 8, y + 4.5)], fill=BORDER)
            y += 9
            continue
        if label == "Import…":
            c.rect(left + 3, y, left + menu_width - 3, y + 24, fill=ACCENT, radius=2)
        colour = (255, 255, 255) if label == "Import…" else TEXT
        c.text(left + 14, y + 12, label, size=12, fill=colour, anchor="lm")
        if shortcut:
            c.text(left + menu_width - 12, y + 12, shortcut, size=11,
                   fill=colour if label == "Import…" else MUTED, anchor="rm")
        y += 24
    c.save(path)


PICTURES = {
    "vorelith_define.png": draw_vorelith_define,
    "import_polygons.png": draw_import_polygons,
    "import_leakage_model.png": draw_import_leakage_model,
}


def main():
    default = Path(__file__).resolve().parent.parent / "frontend" / "public" / "help"
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        draw(folder / name)
        print(folder / name)


if __name__ == "__main__":
    main()
