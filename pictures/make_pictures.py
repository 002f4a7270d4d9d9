#!/usr/bin/env python3
"""Draws Tessary's picture set, its window icon and the file panel's icons.

Writes the eleven 24 x 24 GIF pictures into the folder this script lives in
("0.gif" to "5.gif", "zoduv.gif", "zoduv0.gif" to "zoduv3.gif"), the
icon in 32, 64 and 128 pixels into ../packaging, and the file panel's icons
(an open folder, a closed folder and a drive: "folder-open.png",
"folder-closed.png" and "drive.png" in 16 pixels, the same names with "@2x"
in 32 pixels) into ../src/window/icons. Standard library only: the
shapes are signed distance functions, sampled several times per pixel for
smooth edges, and the GIF (LZW) and PNG writers are below.

The output is the same bytes on every run. With --check nothing is written:
the files on disk are compared with what the script would draw, and the exit
status is 1 when one of them is missing or differs.
"""

import math
import os
import struct
import sys
import zlib

CELL = 24          # a cell picture is CELL x CELL pixels; drawing units are cell pixels
SAMPLES = 6        # samples per pixel along each axis
ICON_SIZES = (32, 64, 128)
PANEL_ICON_SIZES = (16, 32)   # 1x and 2x

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGING = os.path.join(os.path.dirname(HERE), "packaging")
PANEL_ICONS = os.path.join(os.path.dirname(HERE), "src", "window", "icons")

LIGHT = (-0.45, -0.6, 0.66)   # from the top left, towards the viewer


# ---------------------------------------------------------------- geometry

def normalise(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


LIGHT = normalise(LIGHT)


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def box(px, py, cx, cy, hw, hh, radius=0.0):
    """Signed distance to an axis-aligned box with rounded corners."""
    qx = abs(px - cx) - hw + radius
    qy = abs(py - cy) - hh + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def polygon(px, py, points):
    """Signed distance to a simple polygon (negative inside)."""
    best = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        best = min(best, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -best if inside else best


def star_points(cx, cy, outer, inner, tips=5, turn=-math.pi / 2):
    points = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / tips
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def lit(colour, normal, ambient=0.45, shine=0.0, power=24):
    """A colour lit from LIGHT on a surface with the given normal."""
    nx, ny, nz = normalise(normal)
    diffuse = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    k = ambient + (1.0 - ambient) * diffuse * 1.25
    hx, hy, hz = normalise((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))
    specular = max(0.0, nx * hx + ny * hy + nz * hz) ** power * shine
    return tuple(min(255.0, c * k + 255.0 * specular) for c in colour)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------- scenes
# A scene maps a point (in cell pixels) to an (r, g, b, a) sample, a 0 or 1.

FLOOR = (58, 66, 86)
FLOOR_LIGHT = (84, 95, 122)
FLOOR_DARK = (34, 39, 52)
OUTLINE = (16, 18, 26)


def floor(x, y):
    """The empty floor tile: a bevelled slab with a faint inset panel."""
    edge = CELL - 1.0
    if (y < 1.0 and x < edge) or (x < 1.0 and y < edge):
        return FLOOR_LIGHT
    if x >= edge or y >= edge or y < 1.0 or x < 1.0:
        return FLOOR_DARK
    if box(x, y, 12, 12, 6.5, 6.5, 1.5) < 0:
        return mix(FLOOR, FLOOR_DARK, 0.35)
    return FLOOR


def with_outline(distance, x, y, body, width=1.1, edge=OUTLINE, around=floor):
    """The body's colour inside, an outline of colour edge just outside, else
    what around draws at (x, y): the floor unless told otherwise."""
    if distance < 0:
        return body()
    if distance < width:
        return edge
    return around(x, y)


def sphere_cell(x, y):
    cx, cy, r = 12.0, 12.0, 8.6

    def body():
        dx, dy = (x - cx) / r, (y - cy) / r
        nz = math.sqrt(max(0.0, 1.0 - dx * dx - dy * dy))
        return lit((50, 120, 240), (dx, dy, nz), ambient=0.35, shine=0.9, power=30)

    return with_outline(circle(x, y, cx, cy, r), x, y, body)


def block_cell(x, y):
    hw = 9.0
    face = (212, 58, 52)

    def body():
        inset = box(x, y, 12, 12, hw - 2.6, hw - 2.6, 1.0)
        if inset < 0:
            return lit(face, (0, 0, 1))
        # the bevel: each side faces its own way
        dx, dy = x - 12, y - 12
        if abs(dx) > abs(dy):
            normal = (math.copysign(1.0, dx), 0, 1.1)
        else:
            normal = (0, math.copysign(1.0, dy), 1.1)
        return lit(face, normal, ambient=0.3)

    return with_outline(box(x, y, 12, 12, hw, hw, 2.0), x, y, body)


def ring_cell(x, y):
    cx, cy, mid, half = 12.0, 12.0, 6.6, 2.6
    gold = (245, 190, 40)

    def body():
        d = math.hypot(x - cx, y - cy)
        t = max(-1.0, min(1.0, (d - mid) / half))
        rx, ry = ((x - cx) / d, (y - cy) / d) if d > 0 else (0.0, 0.0)
        return lit(gold, (rx * t, ry * t, math.sqrt(1.0 - t * t)),
                   ambient=0.4, shine=0.8, power=20)

    distance = abs(math.hypot(x - cx, y - cy) - mid) - half
    return with_outline(distance, x, y, body)


STAR = star_points(12.0, 12.6, 10.4, 4.4)


def star_cell(x, y):
    green = (70, 200, 90)

    def body():
        # each arm has two facets sloping away from its ridge
        a = math.atan2(y - 12.6, x - 12.0) + math.pi / 2
        sector = math.floor(a / (math.pi / 5))
        mid = (sector + 0.5) * math.pi / 5 - math.pi / 2
        return lit(green, (math.cos(mid), math.sin(mid), 1.3), ambient=0.35, shine=0.3)

    return with_outline(polygon(x, y, STAR), x, y, body)


DIAMOND = [(12.0, 1.8), (22.2, 12.0), (12.0, 22.2), (1.8, 12.0)]
TABLE = [(12.0, 7.2), (16.8, 12.0), (12.0, 16.8), (7.2, 12.0)]


def diamond_cell(x, y):
    violet = (176, 92, 232)

    def body():
        if polygon(x, y, TABLE) < 0:
            return lit(violet, (0, 0, 1), shine=0.5, power=8)
        dx, dy = x - 12, y - 12
        return lit(violet, (math.copysign(1.0, dx), math.copysign(1.0, dy), 1.6),
                   ambient=0.35, shine=0.4)

    return with_outline(polygon(x, y, DIAMOND), x, y, body)


def start_tool(x, y):
    """The start-position tool: a chequered flag on a pad."""
    pad = box(x, y, 12, 19.5, 7.5, 2.2, 2.2)
    pole = box(x, y, 7.0, 11.5, 0.9, 8.5)
    flag_left, flag_top, square = 7.9, 3.0, 3.0
    waved_y = y - 0.8 * math.sin((x - flag_left) / 11.0 * math.pi * 1.3)
    flag = box(x, waved_y, flag_left + 6.0, flag_top + 4.5, 6.0, 4.5)
    if flag < 0:
        column = int((x - flag_left) // square)
        row = int((waved_y - flag_top) // square)
        return (250, 250, 245) if (column + row) % 2 == 0 else (22, 24, 30)
    if pole < 0:
        return lit((200, 205, 215), (-(x - 7.0) / 0.9, 0, 1), shine=0.6)
    if flag < 1.0 or pole < 1.0:
        return OUTLINE
    if pad < 0:
        return lit((60, 190, 200), (0, -0.4, 1), shine=0.3)
    if pad < 1.0:
        return OUTLINE
    return floor(x, y)


ARROW = [(12.0, 2.2), (21.0, 11.4), (15.4, 11.4), (15.4, 21.6),
         (8.6, 21.6), (8.6, 11.4), (3.0, 11.4)]
ARROW_FILL = (120, 226, 255)
ARROW_EDGE = 1.6


def arrow(turns):
    """An arrow pointing up, turned counter-clockwise by turns quarters.

    Transparent around the arrow; its dark outline keeps it visible over
    every cell picture.
    """
    def scene(x, y):
        # turn the sample back onto the upward arrow
        dx, dy = x - 12.0, y - 12.0
        for _ in range(turns % 4):
            dx, dy = -dy, dx
        ux, uy = 12.0 + dx, 12.0 + dy
        d = polygon(ux, uy, ARROW)
        if d < 0:
            # brighter towards the tip
            colour = mix(ARROW_FILL, (235, 252, 255), max(0.0, (12.0 - uy) / 12.0))
            if d > -1.0:
                colour = mix(colour, (40, 150, 200), 0.6)
            return colour + (1,)
        if d < ARROW_EDGE:
            return OUTLINE + (1,)
        return (0, 0, 0, 0)
    return scene


# ---------------------------------------------------------------- the icon

ICON = 32.0  # drawing units of the icon


def icon(x, y):
    """A rounded slab holding a 3 x 3 grid of tiles of the cell kinds."""
    slab = box(x, y, 16, 16, 16.0, 16.0, 4.5)
    if slab >= 0:
        return (0, 0, 0, 0)
    if slab > -1.0:
        return OUTLINE + (1,)
    kinds = [
        (50, 120, 240), (212, 58, 52), (245, 190, 40),
        (70, 200, 90), FLOOR_LIGHT, (176, 92, 232),
        (245, 190, 40), (50, 120, 240), (212, 58, 52),
    ]
    # The tiles lie apart, so only the one nearest to (x, y) can hold it.
    tile_column = max(0, min(2, round((x - 6.0) / 10.0)))
    tile_row = max(0, min(2, round((y - 6.0) / 10.0)))
    colour = kinds[tile_row * 3 + tile_column]
    cx = 6.0 + tile_column * 10.0
    cy = 6.0 + tile_row * 10.0
    if box(x, y, cx, cy, 4.0, 4.0, 1.2) < 0:
        top = max(0.0, min(1.0, ((cy - y) + (cx - x)) / 8.0 + 0.5))
        return mix(mix(colour, (0, 0, 0), 0.25), mix(colour, (255, 255, 255), 0.3), top) + (1,)
    return mix(FLOOR_DARK, (20, 22, 30), max(0.0, min(1.0, y / 32.0))) + (1,)


# ---------------------------------------------------------------- panel icons
# Drawn on a 16-unit square. Each shape is given by its path; the 1-unit pen
# is centred on the path, so the fill is what lies more than half a unit
# inside it and the outline is the unit-wide band across it.

PANEL = 16.0  # drawing units of a panel icon
PEN = 1.0

FOLDER_EDGE = (150, 110, 30)
FOLDER_BACK = (226, 180, 72)
FOLDER_FRONT = (246, 210, 110)
FOLDER_TAB = [(1.5, 3.5), (6.5, 3.5), (7.5, 5.0), (14.5, 5.0), (14.5, 13.5), (1.5, 13.5)]
FOLDER_OPEN_FRONT = [(3.5, 7.5), (15.5, 7.5), (13.5, 13.5), (1.5, 13.5)]

DRIVE_EDGE = (90, 90, 90)
DRIVE_BODY = (200, 200, 200)
DRIVE_LIGHT = (40, 170, 60)


def empty(x, y):
    return (0, 0, 0, 0)


def outlined(path_distance, x, y, colour, edge, around=empty):
    """A filled path stroked with the pen, over what around draws."""
    return with_outline(path_distance + PEN / 2, x, y, lambda: colour,
                        width=PEN, edge=edge, around=around)


def folder(opened):
    """A folder: the back with its tab, and in front of it the front, tipped
    forward when the folder is open."""
    def back(x, y):
        return outlined(polygon(x, y, FOLDER_TAB), x, y, FOLDER_BACK, FOLDER_EDGE)

    def scene(x, y):
        if opened:
            front = polygon(x, y, FOLDER_OPEN_FRONT)
        else:
            front = box(x, y, 8.0, 10.0, 6.5, 3.5)
        return outlined(front, x, y, FOLDER_FRONT, FOLDER_EDGE, around=back)
    return scene


def drive(x, y):
    """A drive: a rounded grey case with a green light on its right."""
    if box(x, y, 12.0, 8.75, 1.0, 0.75) < 0:
        return DRIVE_LIGHT
    return outlined(box(x, y, 8.0, 8.5, 6.5, 3.0, 1.5), x, y, DRIVE_BODY, DRIVE_EDGE)


# ---------------------------------------------------------------- rendering

def coverage(scene, size, units):
    """Samples scene over [0, units) in both axes, size x size pixels.

    Yields, pixel by pixel, the sums of red, green and blue over the samples
    that are not transparent, and how many those are.
    """
    scale = units / size
    for row in range(size):
        for column in range(size):
            r = g = b = covered = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) * scale
                    y = (row + (sy + 0.5) / SAMPLES) * scale
                    sample = scene(x, y)
                    alpha = sample[3] if len(sample) == 4 else 1
                    if alpha:
                        r += sample[0]
                        g += sample[1]
                        b += sample[2]
                        covered += 1
            yield r, g, b, covered


def render(scene, size, units):
    """size x size RGBA pixels of scene over [0, units) in both axes.

    A pixel is opaque when at least half of its samples are; its colour is the
    mean of its opaque samples.
    """
    count = SAMPLES * SAMPLES
    pixels = []
    for r, g, b, covered in coverage(scene, size, units):
        if covered * 2 >= count:
            pixels.append((round(r / covered), round(g / covered), round(b / covered), 255))
        else:
            pixels.append((0, 0, 0, 0))
    return pixels


def render_soft(scene, size, units):
    """Like render, but alpha is the covered share of each pixel (for PNG)."""
    count = SAMPLES * SAMPLES
    pixels = []
    for r, g, b, covered in coverage(scene, size, units):
        if covered:
            pixels.append((round(r / covered), round(g / covered), round(b / covered),
                           round(255 * covered / count)))
        else:
            pixels.append((0, 0, 0, 0))
    return pixels


# ---------------------------------------------------------------- GIF

def palette_of(pixels):
    """A colour table of at most 256 entries (one kept for transparency)."""
    transparent = any(p[3] == 0 for p in pixels)
    room = 255 if transparent else 256
    step = 1
    while True:
        def snap(c):
            return min(255, int(round(c / step)) * step)
        colours = sorted({(snap(p[0]), snap(p[1]), snap(p[2])) for p in pixels if p[3]})
        if len(colours) <= room:
            break
        step += 1
    offset = 1 if transparent else 0
    table = [(0, 0, 0)] * offset + colours
    lookup = {c: i + offset for i, c in enumerate(colours)}
    indices = [lookup[(snap(p[0]), snap(p[1]), snap(p[2]))] if p[3] else 0 for p in pixels]
    return table, indices, (0 if transparent else None)


def lzw(indices, min_size):
    clear = 1 << min_size
    end = clear + 1
    out = bytearray()
    acc = bits = 0

    def emit(code, size):
        nonlocal acc, bits
        acc |= code << bits
        bits += size
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    size = min_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = indices[0]
    for index in indices[1:]:
        key = (prefix, index)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # the reader widens its codes one entry later than the writer adds them
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {}
            next_code = end + 1
            size = min_size + 1
        prefix = index
    emit(prefix, size)
    emit(end, size)
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif(size, pixels):
    table, indices, transparent = palette_of(pixels)
    depth = max(1, (len(table) - 1).bit_length())
    entries = 1 << depth
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", size, size, 0x80 | ((depth - 1) << 4) | (depth - 1), 0, 0)
    for i in range(entries):
        data += bytes(table[i] if i < len(table) else (0, 0, 0))
    if transparent is not None:
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparent, 0)
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, size, size, 0)
    min_size = max(2, depth)
    data.append(min_size)
    stream = lzw(indices, min_size)
    for start in range(0, len(stream), 255):
        chunk = stream[start:start + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3B"
    return bytes(data)


# ---------------------------------------------------------------- PNG

def png_chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def png(size, pixels):
    raw = bytearray()
    for row in range(size):
        raw.append(0)
        for p in pixels[row * size:(row + 1) * size]:
            raw += bytes(p)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))


def png_content(data):
    """The header and pixel rows of a PNG, so that zlib versions do not matter."""
    header, rows, at = b"", b"", 8
    while at < len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            rows += body
        at += 12 + length
    return header, zlib.decompress(rows)


# ---------------------------------------------------------------- main

def pictures():
    cells = [floor, sphere_cell, block_cell, ring_cell, star_cell, diamond_cell]
    files = []
    for code, scene in enumerate(cells):
        files.append((os.path.join(HERE, "%d.gif" % code), gif(CELL, render(scene, CELL, CELL))))
    files.append((os.path.join(HERE, "zoduv.gif"), gif(CELL, render(start_tool, CELL, CELL))))
    for k in range(4):
        files.append((os.path.join(HERE, "zoduv%d.gif" % k),
                      gif(CELL, render(arrow(k), CELL, CELL))))
    for size in ICON_SIZES:
        name = "tessary.png" if size == 32 else "tessary-%d.png" % size
        files.append((os.path.join(PACKAGING, name), png(size, render_soft(icon, size, ICON))))
    panel = [("folder-open", folder(True)), ("folder-closed", folder(False)), ("drive", drive)]
    for name, scene in panel:
        for size in PANEL_ICON_SIZES:
            suffix = "" if size == PANEL else "@%dx" % round(size / PANEL)
            files.append((os.path.join(PANEL_ICONS, name + suffix + ".png"),
                          png(size, render_soft(scene, size, PANEL))))
    return files


def same(path, data):
    try:
        with open(path, "rb") as f:
            old = f.read()
    except OSError:
        return False
    if path.endswith(".png"):
        try:
            return png_content(old) == png_content(data)
        except (zlib.error, struct.error):
            return False
    return old == data


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print("usage: make_pictures.py [--check]", file=sys.stderr)
        return 2
    stale = 0
    for path, data in pictures():
        if check:
            if not same(path, data):
                print("differs from what make_pictures.py draws: " + path)
                stale += 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
