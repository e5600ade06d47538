#!/usr/bin/env python3
"""Draws the program's images and writes them next to this script.

nrvlogo.pbm       the logo of the main window, 1024 x 714, black on white (binary PBM, P4)
kdiconlo.ppm      the window icon, 32 x 32, colour (binary PPM, P6)
kormidex-32.png   the same icon as a PNG, for the desktop menu (installed as kormidex.png)
kormidex-128.png  the icon drawn four times as large, for desktops that show big icons

All are drawn from rectangles and straight lines only, so the files can be re-made at any
time with the standard library alone:  python3 generate_images.py
The build embeds the logo and the window icon as they are, and the install copies the PNG
files; run this script again only to change the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Canvas:
    """An RGB picture with the few drawing operations the images need."""

    def __init__(self, width, height, background=WHITE):
        self.width = width
        self.height = height
        self.pixels = [list(background) for _ in range(width * height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(colour)

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle; right and bottom lie just outside it."""
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y * self.width + x] = list(colour)

    def frame(self, left, top, right, bottom, thickness, colour):
        self.fill(left, top, right, top + thickness, colour)
        self.fill(left, bottom - thickness, right, bottom, colour)
        self.fill(left, top, left + thickness, bottom, colour)
        self.fill(right - thickness, top, right, bottom, colour)

    def line(self, x0, y0, x1, y1, thickness, colour):
        """A straight stroke: every pixel whose centre lies within thickness/2 of the segment."""
        reach = thickness / 2.0
        dx, dy = x1 - x0, y1 - y0
        length_squared = float(dx * dx + dy * dy) or 1.0
        for y in range(int(min(y0, y1) - reach) - 1, int(max(y0, y1) + reach) + 2):
            for x in range(int(min(x0, x1) - reach) - 1, int(max(x0, x1) + reach) + 2):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length_squared))
                ex, ey = x0 + t * dx - px, y0 + t * dy - py
                if ex * ex + ey * ey <= reach * reach:
                    self.put(x, y, colour)

    def envelope(self, left, top, width, height, stroke, ink, paper):
        """A closed envelope seen from the back: body, outline and the two edges of the flap."""
        right, bottom = left + width, top + height
        self.fill(left, top, right, bottom, paper)
        self.frame(left, top, right, bottom, stroke, ink)
        tip_x, tip_y = left + width / 2.0, top + height * 0.55
        inset = stroke / 2.0
        self.line(left + inset, top + inset, tip_x, tip_y, stroke, ink)
        self.line(right - inset, top + inset, tip_x, tip_y, stroke, ink)


# Block letters on a grid of 5 x 7 cells; neighbouring cells of a row are drawn as one rectangle.
LETTERS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "X": ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
}
LETTER_COLUMNS = 5
LETTER_ROWS = 7


def letter_rectangles(rows, left, top, cell):
    for row_index, row in enumerate(rows):
        column = 0
        while column < len(row):
            if row[column] != "X":
                column += 1
                continue
            start = column
            while column < len(row) and row[column] == "X":
                column += 1
            yield (left + start * cell, top + row_index * cell,
                   left + column * cell, top + (row_index + 1) * cell)


def word(canvas, text, left, top, cell, colour):
    for index, letter in enumerate(text):
        letter_left = left + index * (LETTER_COLUMNS + 1) * cell
        for rectangle in letter_rectangles(LETTERS[letter], letter_left, top, cell):
            canvas.fill(*rectangle, colour)


def word_width(text, cell):
    return (len(text) * (LETTER_COLUMNS + 1) - 1) * cell


def draw_logo():
    canvas = Canvas(1024, 714)
    # The window shows only the top-left part of the logo, behind the counters and the two big
    # buttons, so its picture sits in the free band below the buttons and right of the counters:
    # the name in small block letters over a mailing list, one bar per address, the fourth a
    # duplicate of the second, drawn hollow because it is the one taken out.
    word(canvas, "KORMIDEX", 76, 62, 5, BLACK)
    for row, length in enumerate([150, 110, 180, 110]):
        top = 106 + 9 * row
        canvas.fill(76, top, 82, top + 6, BLACK)
        if row == 3:
            canvas.frame(88, top, 88 + length, top + 6, 1, BLACK)
        else:
            canvas.fill(88, top, 88 + length, top + 6, BLACK)
    for step in (2, 1, 0):
        canvas.envelope(300 + 12 * step, 108 - 6 * step, 52, 30, 3, BLACK, WHITE)
    # Below that, centred in the space left: the name in large block letters, a rule, and a
    # row of small letters, one under each block letter.
    cell = 20
    name = "KORMIDEX"
    name_left = (canvas.width - word_width(name, cell)) // 2
    name_right = name_left + word_width(name, cell)
    word(canvas, name, name_left, 288, cell, BLACK)
    canvas.fill(name_left, 468, name_right, 476, BLACK)
    for index in range(len(name)):
        letter_left = name_left + index * (LETTER_COLUMNS + 1) * cell
        canvas.envelope(letter_left + 6, 516, 88, 54, 3, BLACK, WHITE)
    return canvas


def draw_icon(scale=1):
    """Two overlapping envelopes; a larger scale draws the same picture with finer diagonals."""
    canvas = Canvas(32 * scale, 32 * scale)
    canvas.envelope(2 * scale, 4 * scale, 21 * scale, 15 * scale, scale,
                    (20, 40, 100), (90, 130, 215))
    canvas.envelope(9 * scale, 13 * scale, 21 * scale, 15 * scale, scale,
                    (110, 60, 10), (250, 200, 80))
    return canvas


def write_pbm(canvas, path):
    """Binary PBM: one bit per pixel, 1 for black, each row padded to whole bytes."""
    data = bytearray()
    for y in range(canvas.height):
        byte, bits = 0, 0
        for x in range(canvas.width):
            dark = sum(canvas.pixels[y * canvas.width + x]) < 3 * 128
            byte = (byte << 1) | (1 if dark else 0)
            bits += 1
            if bits == 8:
                data.append(byte)
                byte, bits = 0, 0
        if bits:
            data.append(byte << (8 - bits))
    with open(path, "wb") as out:
        out.write(b"P4\n%d %d\n" % (canvas.width, canvas.height))
        out.write(bytes(data))


def write_ppm(canvas, path):
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (canvas.width, canvas.height))
        out.write(bytes(channel for pixel in canvas.pixels for channel in pixel))


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(canvas, path):
    """PNG, 8-bit RGBA, no filtering: desktop menus want PNG rather than Netpbm, and they draw
    the icon on a background of their own, so the white around the envelopes is left clear."""
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)  # filter type 0: the row as it is
        for pixel in canvas.pixels[y * canvas.width:(y + 1) * canvas.width]:
            rows.extend(pixel)
            rows.append(0 if tuple(pixel) == WHITE else 255)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(png_chunk(b"IEND", b""))


def main():
    write_pbm(draw_logo(), os.path.join(HERE, "nrvlogo.pbm"))
    icon = draw_icon()
    write_ppm(icon, os.path.join(HERE, "kdiconlo.ppm"))
    write_png(icon, os.path.join(HERE, "kormidex-32.png"))
    write_png(draw_icon(4), os.path.join(HERE, "kormidex-128.png"))


if __name__ == "__main__":
    main()
