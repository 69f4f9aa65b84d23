#!/usr/bin/env python3
"""Writes the wall tiles of the four themes (content/sprites/tiles, content/PurpleTile) and the
game's sound clips (content/audio). Deterministic: running it again gives the same bytes.
Only the standard library is used; the outputs are committed, so building needs no Python."""
import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def bevel(face, light, dark, inner):
    """A square tile with a lit top-left rim and a shaded bottom-right rim; inner(x, y) tints the face."""
    def pixel(x, y):
        if x < 2 or y < 2:
            c = light
        elif x > 29 or y > 29:
            c = dark
        else:
            c = inner(x, y, face)
        return (*c, 255)
    return pixel


def tiles():
    rng = random.Random(7)
    noise = [[rng.random() for _ in range(32)] for _ in range(32)]
    themes = {
        # The plain wall every level is authored with; each theme swaps it for its own.
        "Wall": bevel((124, 92, 196), (160, 132, 226), (84, 58, 150),
                      lambda x, y, f: mix(f, (104, 76, 176), noise[y][x] * 0.5)),
        "Toilet_Wall": bevel((150, 210, 230), (214, 240, 250), (88, 150, 178),
                             lambda x, y, f: (236, 244, 248) if x in (15, 16) or y in (15, 16) else f),
        "Football_Wall": bevel((92, 170, 84), (140, 206, 120), (52, 118, 50),
                               lambda x, y, f: mix(f, (74, 150, 68), 1.0 if (y // 8) % 2 else 0.0)),
        "Captain_Wall": bevel((168, 112, 64), (204, 150, 96), (110, 70, 38),
                              lambda x, y, f: (120, 78, 42) if y in (10, 21) else mix(f, (150, 98, 54), noise[y][x] * 0.6)),
        "Dog_Wall": bevel((232, 168, 92), (250, 206, 140), (176, 112, 52),
                          lambda x, y, f: (250, 232, 200) if y in (15, 16) or (x in (15, 16) and y < 15)
                          or (x in (3, 4) and y > 16) else f),
    }
    for name, pixel in themes.items():
        png(os.path.join(ROOT, "sprites", "tiles", name + ".png"), 32, 32, pixel)
        with open(os.path.join(ROOT, "PurpleTile", name + ".json"), "w") as f:
            f.write('{ "sprite": "tiles/%s" }\n' % name)


def clip(name, seconds, sample, rate=22050, bits=16):
    n = int(seconds * rate)
    fade = int(0.01 * rate)
    with wave.open(os.path.join(ROOT, "audio", name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(n):
            t = i / rate
            v = sample(t, t / seconds)
            v *= min(1.0, i / fade, (n - i) / fade)
            v = max(-1.0, min(1.0, v))
            frames += struct.pack("<h", int(v * 32000)) if bits == 16 else bytes([int(128 + v * 120)])
        w.writeframes(bytes(frames))


def sounds():
    rng = random.Random(11)
    tone = lambda f, t: math.sin(2 * math.pi * f * t)
    noise = lambda: rng.uniform(-1, 1)
    clip("tap", 0.08, lambda t, p: 0.5 * tone(880, t) * (1 - p))
    clip("throw", 0.25, lambda t, p: 0.35 * noise() * (1 - p) + 0.2 * tone(300 + 500 * p, t))
    clip("football_kick", 0.2, lambda t, p: 0.6 * tone(90 - 40 * p, t) * (1 - p) + 0.2 * noise() * (1 - p) ** 4)
    clip("bee_fly", 0.4, lambda t, p: 0.3 * math.copysign(1, tone(220 + 15 * tone(30, t), t)) * (1 - p))
    clip("catch", 0.3, lambda t, p: 0.4 * tone(660 if p < 0.4 else 990, t) * (1 - p))
    clip("goal", 0.6, lambda t, p: 0.35 * (tone(523, t) + tone(659, t) + tone(784, t)) / 1.5 * (1 - p))
    clip("dog_hurt", 0.35, lambda t, p: 0.5 * tone(700 - 400 * p, t) * (1 - p))
    clip("round_fail", 0.7, lambda t, p: 0.4 * tone(392 - 150 * p, t) * (1 - p))
    clip("round_win", 0.8, lambda t, p: 0.4 * tone([523, 659, 784, 1046][min(3, int(p * 4))], t) * (1 - p * 0.5))
    clip("new_map", 0.6, lambda t, p: 0.35 * tone(440 * 2 ** (int(p * 6) / 12), t))
    # The burn: a level is lost when this has played out, so it stays short.
    clip("paper_on_fire", 0.6, lambda t, p: 0.4 * noise() * (0.4 + 0.6 * abs(tone(7, t))) * (1 - p))
    melody = [0, 4, 7, 4, 5, 9, 7, 4, 2, 5, 4, 0, 2, 4, 2, -1]
    clip("music_background", 8.0, lambda t, p: 0.18 * tone(262 * 2 ** (melody[int(t * 2) % 16] / 12), t)
         * (0.6 + 0.4 * math.cos(2 * math.pi * ((t * 2) % 1) / 2)) + 0.08 * tone(131 * 2 ** (melody[int(t / 2) * 4 % 16] / 12), t),
         rate=11025, bits=8)


if __name__ == "__main__":
    tiles()
    sounds()
