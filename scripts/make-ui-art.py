#!/usr/bin/env python3
"""Writes the lobby and shop pictures: backgrounds, buttons with their icons, cards, the lock.
The settings-menu switches (content/sprites/ButtonUI) and the skins' shop pictures
(content/sprites/Skins) are drawn by brimlo-art with the rest of the game's art. Deterministic:
running it again gives the same bytes. Only the standard library is used; the outputs are
committed, so building needs no Python."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SPRITES = os.path.join(ROOT, "sprites")
SAMPLES = 4  # per pixel along each axis


def write_png(path, w, h, rgba):
    rows = b"".join(b"\0" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Image:
    """Straight-alpha RGBA floats, painted over with anti-aliased shapes; y grows downwards."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, inside, bbox, colour, alpha=1.0):
        """inside(x, y) -> bool in pixel units; colour is (r, g, b) or a function of (x, y)."""
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        step = 1.0 / SAMPLES
        offsets = [(i + 0.5) * step for i in range(SAMPLES)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SAMPLES * SAMPLES)
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                p = self.px[y * self.w + x]
                out_a = a + p[3] * (1 - a)
                for i in range(3):
                    p[i] = (c[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0.0
                p[3] = out_a

    def save(self, name):
        data = bytearray()
        for p in self.px:
            data += bytes([int(round(max(0.0, min(255.0, v)))) for v in p[:3]]) + bytes([int(round(p[3] * 255))])
        write_png(os.path.join(SPRITES, name + ".png"), self.w, self.h, data)


# Shapes: each returns (inside, bbox).
def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside, (x0, y0, x1, y1)


def circle(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r0, r1, a0=-math.pi, a1=math.pi):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if d < r0 * r0 or d > r1 * r1:
            return False
        a = math.atan2(y - cy, x - cx)
        return a0 <= a <= a1
    return inside, (cx - r1, cy - r1, cx + r1, cy + r1)


def polygon(points):
    def inside(x, y):
        n, hit = len(points), False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def segment(ax, ay, bx, by, width):
    half = width / 2

    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half
    return inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)


def box(cx, cy, w, h, degrees):
    """A rectangle centred at (cx, cy), turned by degrees (counter-clockwise on screen)."""
    a = math.radians(degrees)
    cs, sn = math.cos(a), math.sin(a)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * cs - dy * sn, dx * sn + dy * cs
        return abs(u) <= w / 2 and abs(v) <= h / 2
    r = math.hypot(w, h) / 2
    return inside, (cx - r, cy - r, cx + r, cy + r)


def union(*shapes):
    return (lambda x, y: any(s[0](x, y) for s in shapes)), (
        min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
        max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))


def minus(shape, cut):
    return (lambda x, y: shape[0](x, y) and not cut[0](x, y)), shape[1]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, max(0.0, min(1.0, (y - y0) / (y1 - y0))))


def hexcolour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


WHITE = (255, 255, 255)


def background(name, top, bottom):
    img = Image(8, 256)
    img.paint(*rrect(0, 0, 8, 256, 0), vertical(top, bottom, 0, 256))
    img.save(name)


def pill_button(name, w, h, face, lip, highlight=None):
    """A rounded button: a darker lip under a lit face, so that it reads as pressable."""
    img = Image(w, h)
    r = h * 0.32
    img.paint(*rrect(2, 6, w - 2, h - 2, r), lip)
    img.paint(*rrect(2, 2, w - 2, h - 10, r), vertical(highlight or mix(face, WHITE, 0.25), face, 2, h - 10))
    img.paint(*rrect(r * 0.6, 8, w - r * 0.6, h * 0.36, h * 0.12), WHITE, 0.18)
    img.save(name)
    return img


def round_button(name, size, face, lip, icon=None):
    img = Image(size, size)
    c, r = size / 2, size / 2 - 2
    img.paint(*circle(c, c + 3, r), lip)
    img.paint(*circle(c, c - 1, r - 3), WHITE)
    img.paint(*circle(c, c - 1, r - 9), vertical(mix(face, WHITE, 0.25), face, 0, size))
    if icon:
        icon(img, c, c - 1, r - 9)
    img.save(name)


# Icons, drawn in white into a disc of radius r centred at (cx, cy).
def bag_icon(img, cx, cy, r):
    s = r * 0.9
    img.paint(*ring(cx, cy - s * 0.18, s * 0.2, s * 0.32, -math.pi, 0), WHITE)
    img.paint(*rrect(cx - s * 0.5, cy - s * 0.22, cx + s * 0.5, cy + s * 0.55, s * 0.1), WHITE)


def grid_icon(img, cx, cy, r):
    s = r * 0.9
    for i in range(3):
        for j in range(3):
            x, y = cx + (i - 1) * s * 0.38, cy + (j - 1) * s * 0.38
            img.paint(*rrect(x - s * 0.14, y - s * 0.14, x + s * 0.14, y + s * 0.14, s * 0.05), WHITE)


def arrow_icon(img, cx, cy, r, direction):
    s = r * 0.8 * direction
    img.paint(*polygon([(cx + s * 0.5, cy), (cx - s * 0.1, cy - r * 0.5), (cx - s * 0.1, cy - r * 0.2),
                        (cx - s * 0.5, cy - r * 0.2), (cx - s * 0.5, cy + r * 0.2), (cx - s * 0.1, cy + r * 0.2),
                        (cx - s * 0.1, cy + r * 0.5)]), WHITE)


def lock(name, size):
    img = Image(size, size)
    s = size / 2
    img.paint(*ring(s, s * 0.8, s * 0.34, s * 0.52, -math.pi, 0), (70, 70, 90))
    img.paint(*rrect(s * 0.22, s * 0.8, s * 1.78, s * 1.86, s * 0.18), (70, 70, 90))
    img.paint(*rrect(s * 0.32, s * 0.9, s * 1.68, s * 1.76, s * 0.12), (255, 196, 60))
    img.paint(*circle(s, s * 1.25, s * 0.14), (70, 70, 90))
    img.paint(*rrect(s * 0.94, s * 1.25, s * 1.06, s * 1.55, s * 0.04), (70, 70, 90))
    img.save(name)


def card(name, w, h, face, rim):
    img = Image(w, h)
    r = min(w, h) * 0.12
    img.paint(*rrect(0, 6, w, h, r), (0, 0, 0), 0.22)
    img.paint(*rrect(0, 0, w, h - 6, r), rim)
    img.paint(*rrect(6, 6, w - 6, h - 12, r * 0.8), face)
    img.save(name)


def ribbon(name, w, h):
    img = Image(w, h)
    fold = (200, 70, 60)
    img.paint(*polygon([(0, h * 0.3), (w * 0.16, h * 0.3), (w * 0.16, h * 0.9), (0, h * 0.9), (w * 0.06, h * 0.6)]), fold)
    img.paint(*polygon([(w, h * 0.3), (w * 0.84, h * 0.3), (w * 0.84, h * 0.9), (w, h * 0.9), (w * 0.94, h * 0.6)]), fold)
    img.paint(*rrect(w * 0.1, h * 0.08, w * 0.9, h * 0.8, h * 0.12), vertical((255, 120, 100), (232, 76, 61), 0, h))
    img.paint(*rrect(w * 0.13, h * 0.14, w * 0.87, h * 0.22, h * 0.04), WHITE, 0.25)
    img.save(name)


def check_pill(name, w, h):
    img = Image(w, h)
    img.paint(*rrect(0, 0, w, h, h / 2), (39, 174, 96))
    c = h / 2
    img.paint(*segment(c * 0.6, c, c * 0.9, c * 1.3, h * 0.12), WHITE)
    img.paint(*segment(c * 0.9, c * 1.3, c * 1.45, c * 0.65, h * 0.12), WHITE)
    img.save(name)


def ad_icon(name, size):
    img = Image(size, size)
    s = size
    img.paint(*rrect(s * 0.06, s * 0.18, s * 0.94, s * 0.82, s * 0.12), WHITE)
    img.paint(*polygon([(s * 0.4, s * 0.32), (s * 0.68, s * 0.5), (s * 0.4, s * 0.68)]), (230, 126, 34))
    img.save(name)


def main():
    background("Lobby/Background_Lobby", (104, 206, 250), (46, 118, 214))
    background("Lobby/Background_Shop", (160, 120, 240), (84, 58, 176))
    background("Lobby/Background_Levels", (92, 212, 170), (32, 128, 150))
    pill_button("Lobby/Button_Play", 360, 132, (236, 236, 236), (150, 150, 150), (255, 255, 255))
    pill_button("Lobby/Button_Green", 280, 104, (72, 196, 92), (40, 140, 60))
    pill_button("Lobby/Button_Orange", 280, 104, (250, 152, 40), (196, 100, 20))
    blue, blue_lip = (64, 148, 236), (32, 92, 176)
    purple, purple_lip = (150, 96, 230), (96, 56, 168)
    round_button("Lobby/Button_Shop", 200, purple, purple_lip, bag_icon)
    round_button("Lobby/Button_Levels", 200, (40, 170, 140), (20, 110, 90), grid_icon)
    round_button("Lobby/Button_Back", 144, (232, 76, 61), (160, 40, 30), lambda i, x, y, r: arrow_icon(i, x, y, r, -1))
    round_button("Lobby/Button_Prev", 144, blue, blue_lip, lambda i, x, y, r: arrow_icon(i, x, y, r, -1))
    round_button("Lobby/Button_Next", 144, blue, blue_lip, lambda i, x, y, r: arrow_icon(i, x, y, r, 1))
    card("Lobby/Card_Skin", 150, 220, (255, 255, 255), (222, 214, 246))
    card("Lobby/Card_Level", 220, 100, (255, 255, 255), (200, 236, 226))
    card("Lobby/Card_Panel", 200, 200, (255, 255, 255), (230, 230, 240))
    lock("Lobby/Lock", 96)
    ribbon("Lobby/Ribbon", 420, 130)
    check_pill("Lobby/Used", 200, 72)
    ad_icon("Lobby/Icon_Ad", 64)


if __name__ == "__main__":
    main()
