#!/usr/bin/env python3
"""Draws the screens' plain UI shapes into content/sprites/UI as PNG files: white shapes tinted by
the images that show them. The per-theme banners and progress bars of the end-of-level panel and
the theme and progress-reward pictures are drawn by brimlo-art with the rest of the game's art.
Run from the repository root; it rewrites the files it owns only.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("content", "sprites", "UI")
SS = 4  # samples per pixel along each axis


def png(path, w, h, pixel, folder=None):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    r, g, b, a = pixel((x + (sx + 0.5) / SS), (y + (sy + 0.5) / SS))
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            rows += bytes([round(rgb[0]), round(rgb[1]), round(rgb[2]), round(a * 255)])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    target = folder or OUT
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, path + ".png"), "wb") as f:
        f.write(data)


def rounded(w, h, radius):
    def inside(x, y):
        cx = min(max(x, radius), w - radius)
        cy = min(max(y, radius), h - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


WHITE = (255, 255, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    # A white disc and a white rounded square (sliced: border 40 of 96).
    png("Round", 128, 128, lambda x, y: (*WHITE, 1.0 if (x - 64) ** 2 + (y - 64) ** 2 <= 62 ** 2 else 0.0))
    inside = rounded(96, 96, 40)
    png("Rounded", 96, 96, lambda x, y: (*WHITE, 1.0 if inside(x, y) else 0.0))
    # A light ring of sixteen rays fading outward, spun behind a reward.
    def rays(x, y):
        dx, dy = x - 128, y - 128
        r = math.hypot(dx, dy)
        if r > 126 or r < 8:
            return (*WHITE, 0.0)
        ray = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 16)
        return (*WHITE, (1.0 if ray > 0.55 else 0.0) * (1.0 - r / 126) * 0.9)
    png("Rays", 256, 256, rays)
    # A cross on a disc, for closing a popup.
    def cross(x, y):
        dx, dy = x - 48, y - 48
        if dx * dx + dy * dy > 46 ** 2:
            return (*WHITE, 0.0)
        u, v = (dx + dy) / math.sqrt(2), (dx - dy) / math.sqrt(2)
        bar = (abs(u) < 6 and abs(v) < 24) or (abs(v) < 6 and abs(u) < 24)
        return ((90, 90, 100) if bar else WHITE) + (1.0,)
    png("Cross", 96, 96, cross)


if __name__ == "__main__":
    main()
