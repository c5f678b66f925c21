#!/usr/bin/env python3
"""Draws the numbered pictures of the main window's icon lists (imlMain 16 px, imlMain32 32 px)
as simple coloured glyphs and writes the Qt resource file that lists them.

    scripts/make_icons.py src/ui/mainwindow/icons
"""
import colorsys, math, os, struct, sys, zlib

def png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))

def glyph(n, size):
    hue = (n * 0.137) % 1.0
    r, g, b = (int(v * 255) for v in colorsys.hsv_to_rgb(hue, 0.55, 0.85))
    dr, dg, db = (int(v * 255) for v in colorsys.hsv_to_rgb(hue, 0.7, 0.55))
    shape = n % 5
    rows = []
    m = size / 16.0
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = (x + 0.5) / m, (y + 0.5) / m  # in 16-pixel units
            # rounded square body
            inside = 1 <= cx <= 15 and 1 <= cy <= 15
            corner = min(abs(cx - 1), abs(cx - 15)) < 2 and min(abs(cy - 1), abs(cy - 15)) < 2
            if corner:
                ox = 3 if cx < 8 else 13
                oy = 3 if cy < 8 else 13
                inside = inside and math.hypot(cx - ox, cy - oy) <= 2
            if not inside:
                row.append((0, 0, 0, 0))
                continue
            edge = cx < 2 or cx > 14 or cy < 2 or cy > 14
            mark = False
            if shape == 0:
                mark = math.hypot(cx - 8, cy - 8) < 3.5
            elif shape == 1:
                mark = 4.5 < cy < 11.5 and abs(cx - 8) < (cy - 4.5) * 0.6
            elif shape == 2:
                mark = 4 < cx < 12 and (4 < cy < 5.8 or 7.1 < cy < 8.9 or 10.2 < cy < 12)
            elif shape == 3:
                mark = (abs(cx - 8) < 1.2 and 4 < cy < 12) or (abs(cy - 8) < 1.2 and 4 < cx < 12)
            else:
                mark = 4.5 < cx < 11.5 and 4.5 < cy < 11.5 and not (6 < cx < 10 and 6 < cy < 10)
            if mark:
                row.append((255, 255, 255, 255))
            elif edge:
                row.append((dr, dg, db, 255))
            else:
                row.append((r, g, b, 255))
        rows.append(row)
    return rows

def main(folder):
    lists = {"imlMain": (16, 128), "imlMain32": (32, 40)}
    entries = []
    for name, (size, count) in lists.items():
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        for n in range(1, count + 1):
            png(os.path.join(folder, name, f"{n}.png"), size, glyph(n, size))
            entries.append(f"    <file>{name}/{n}.png</file>")
    with open(os.path.join(folder, "icons.qrc"), "w") as f:
        f.write('<RCC>\n  <qresource prefix="/">\n' + "\n".join(entries) + "\n  </qresource>\n</RCC>\n")

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/ui/mainwindow/icons")
