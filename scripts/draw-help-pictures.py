#!/usr/bin/python3
"""Redraws the help documents' pictures into frontend/public/help/.

The pictures are schematic illustrations at fixed pixel sizes; the PNG files are committed, so the build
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

    def text_width(self, value, size=12, bold=False):
        return self.draw.textlength(value, font=font(size, bold)) / SCALE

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


# --- The Align section of the properties panel -------------------------------------------------------


def align_icon(c, cx, cy, kind):
    """The icon of one align or distribute action, centred on (cx, cy), 20 px across."""
    bar = dict(fill=ICON)
    if kind in ("left", "centerH", "right"):
        guide = {"left": cx - 8, "centerH": cx, "right": cx + 8}[kind]
        for top, length in ((cy - 6, 14), (cy + 1, 9)):
            x0 = {"left": guide + 2, "centerH": guide - length / 2, "right": guide - 2 - length}[kind]
            c.rect(x0, top, x0 + length, top + 5, radius=1, **bar)
        c.line([(guide, cy - 9), (guide, cy + 9)], width=1.5)
    elif kind in ("top", "centerV", "bottom"):
        guide = {"top": cy - 8, "centerV": cy, "bottom": cy + 8}[kind]
        for left, length in ((cx - 6, 14), (cx + 1, 9)):
            y0 = {"top": guide + 2, "centerV": guide - length / 2, "bottom": guide - 2 - length}[kind]
            c.rect(left, y0, left + 5, y0 + length, radius=1, **bar)
        c.line([(cx - 9, guide), (cx + 9, guide)], width=1.5)
    elif kind == "distributeH":
        for x in (cx - 8, cx - 2, cx + 4):
            c.rect(x, cy - 6, x + 4, cy + 6, radius=1, **bar)
        c.line([(cx - 10, cy + 9), (cx + 10, cy + 9)], width=1)
    else:
        for y in (cy - 8, cy - 2, cy + 4):
            c.rect(cx - 6, y, cx + 6, y + 4, radius=1, **bar)
        c.line([(cx + 9, cy - 10), (cx + 9, cy + 10)], width=1)


def draw_align_objects(path):
    c = Canvas(454, 152, PANEL)
    c.rect(0, 0, 453, 151, outline=BORDER)
    c.text(16, 24, "Align", size=14, bold=True, anchor="lm")
    chevron_down(c, 436, 24, 5)
    c.line([(12, 46), (442, 46)], fill=BORDER)
    rows = (("left", "centerH", "right", "distributeH"), ("top", "centerV", "bottom", "distributeV"))
    width, height, gap, left, top = 98, 40, 8, 16, 58
    for r, row in enumerate(rows):
        for i, kind in enumerate(row):
            x0 = left + i * (width + gap)
            y0 = top + r * (height + gap)
            c.rect(x0, y0, x0 + width, y0 + height, fill=PANEL, outline=BORDER, radius=6)
            align_icon(c, x0 + width / 2, y0 + height / 2, kind)
    c.save(path)


# --- The drawing tool bar ------------------------------------------------------------------------------


def tool_icon(c, cx, cy, tool, colour):
    if tool == "select":  # an arrow pointer
        c.polygon([(cx - 5, cy - 8), (cx - 5, cy + 7), (cx - 1, cy + 3), (cx + 2, cy + 9), (cx + 4, cy + 8),
                   (cx + 1, cy + 2), (cx + 6, cy + 2)], fill=colour)
    elif tool == "rectangle":
        c.rect(cx - 8, cy - 6, cx + 8, cy + 6, outline=colour, radius=1, width=2)
    elif tool == "polygon":
        points = [(cx - 8, cy + 6), (cx - 5, cy - 7), (cx + 7, cy - 4), (cx + 8, cy + 7), (cx - 8, cy + 6)]
        c.line(points, fill=colour, width=2)
    elif tool == "vertex":
        c.line([(cx - 7, cy + 6), (cx, cy - 6), (cx + 7, cy + 6)], fill=colour, width=1.5)
        for x, y in ((cx - 7, cy + 6), (cx, cy - 6), (cx + 7, cy + 6)):
            c.rect(x - 2.5, y - 2.5, x + 2.5, y + 2.5, fill=PANEL, outline=colour, width=1)
    else:  # pan: a four-way arrow
        c.line([(cx - 8, cy), (cx + 8, cy)], fill=colour, width=1.5)
        c.line([(cx, cy - 8), (cx, cy + 8)], fill=colour, width=1.5)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            tip = (cx + 9 * dx, cy + 9 * dy)
            c.polygon([tip, (tip[0] - 4 * dx + 3 * dy, tip[1] - 4 * dy + 3 * dx),
                       (tip[0] - 4 * dx - 3 * dy, tip[1] - 4 * dy - 3 * dx)], fill=colour)


def switch(c, x, cy, label, on=True):
    c.rect(x, cy - 8, x + 28, cy + 8, fill=ACCENT if on else BORDER, radius=8)
    knob = x + 20 if on else x + 8
    c.rect(knob - 6, cy - 6, knob + 6, cy + 6, fill=PANEL, radius=6)
    c.text(x + 36, cy, label, size=12, anchor="lm")
    return x + 36 + c.text_width(label)


def draw_quick_toolbar(path):
    c = Canvas(360, 40, PANEL)
    c.line([(0, 39.5), (360, 39.5)], fill=BORDER)
    x = 8
    for i, tool in enumerate(("select", "rectangle", "polygon", "vertex", "pan")):
        pressed = i == 0
        if pressed:
            c.rect(x, 6, x + 28, 34, fill=ACCENT_SOFT, radius=5)
        tool_icon(c, x + 14, 20, tool, ACCENT if pressed else ICON)
        x += 32
    c.line([(x + 4, 10), (x + 4, 30)], fill=BORDER)
    x = switch(c, x + 16, 20, "Snap")
    switch(c, x + 16, 20, "Ortho")
    c.save(path)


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
    "align_objects.png": draw_align_objects,
    "quick_toolbar.png": draw_quick_toolbar,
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
