#!/usr/bin/env python3
"""Draws the screens' plain UI shapes into content/sprites/UI as PNG files, and simple emblems of
the four themes as the theme and progress-reward pictures (content/sprites/Themes, .../Rewards).

White shapes are tinted by the images that show them; the per-theme banners and progress bars
carry their theme's colours. Run from the repository root; it rewrites the files it owns only.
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


def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


WHITE = (255, 255, 255)
THEMES = {
    # banner, fill, track
    "Toilet": ("3D8BFD", "4FC3F7", "1E3A5F"),
    "Football": ("2E9E44", "9BE15D", "1B4D2A"),
    "Captain": ("C0392B", "F5B041", "4A1F1A"),
    "Dog": ("E67E22", "FFD54F", "5D3A1A"),
}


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
    for theme, (banner, fill, track) in THEMES.items():
        b, f, t = hexrgb(banner), hexrgb(fill), hexrgb(track)
        # The result banner: a ribbon with folded ends (sliced: border 48 of 512 x 160).
        def ribbon(x, y, b=b):
            body = 40 <= x <= 472 and 24 <= y <= 136
            tail = (x < 56 or x > 456) and 52 <= y <= 156 and (min(x, 512 - x) > abs(y - 104) * 0.5)
            if body:
                shade = 1.0 - 0.18 * (y - 24) / 112
                return (b[0] * shade, b[1] * shade, b[2] * shade, 1.0)
            if tail:
                return (b[0] * 0.62, b[1] * 0.62, b[2] * 0.62, 1.0)
            return (*b, 0.0)
        png("EndGame_" + theme, 512, 160, ribbon)
        bar = rounded(96, 48, 24)
        png("ProgressFill_" + theme, 96, 48, lambda x, y, f=f: (*f, 1.0 if bar(x, y) else 0.0))
        png("ProgressBackground_" + theme, 96, 48, lambda x, y, t=t: (*t, 1.0 if bar(x, y) else 0.0))
        picture = emblem(theme)
        png(theme, 256, 256, picture, os.path.join("content", "sprites", "Themes"))
        png(theme, 256, 256, picture, os.path.join("content", "sprites", "Rewards"))


def emblem(theme):
    """A 256 px badge: a ring in the theme's colour around its sign."""
    b, f, t = (hexrgb(c) for c in THEMES[theme])

    def pixel(x, y):
        dx, dy = x - 128, y - 128
        r = math.hypot(dx, dy)
        if r > 124:
            return (*WHITE, 0.0)
        if r > 108:
            return (*t, 1.0)
        if theme == "Toilet":  # a paper roll seen end on
            if r < 30:
                return (*t, 1.0)
            if r < 80:
                return (250, 250, 250, 1.0) if int(r) % 14 > 1 else (200, 205, 215, 1.0)
        elif theme == "Football":  # a ball: a dark pentagon in the middle and five patches round it
            a = math.atan2(dy, dx)
            pent = r * math.cos((a - math.pi / 2) % (2 * math.pi / 5) - math.pi / 5) < 30
            ring = 62 < r < 86 and math.cos(5 * (a - math.pi / 2)) > 0.55
            if r < 92:
                return (30, 30, 30, 1.0) if (pent or ring) else (250, 250, 250, 1.0)
        elif theme == "Captain":  # a captain's cap: crown, gold band and peak
            if -40 < dy < 10 and abs(dx) < 70 - (dy + 40) * 0.2:
                return (250, 250, 250, 1.0)
            if 10 <= dy < 28 and abs(dx) < 66:
                return (*f, 1.0)
            if 28 <= dy < 46 and abs(dx) < 58 - (dy - 28):
                return (30, 40, 70, 1.0)
        elif theme == "Dog":  # a paw: the pad and four toes
            toes = [(-46, -30), (-16, -58), (16, -58), (46, -30)]
            if (dx / 1.2) ** 2 + ((dy - 28) / 1.0) ** 2 < 38 ** 2 or any((dx - tx) ** 2 + (dy - ty) ** 2 < 17 ** 2 for tx, ty in toes):
                return (90, 55, 25, 1.0)
        return (*b, 1.0)

    return pixel


if __name__ == "__main__":
    main()
