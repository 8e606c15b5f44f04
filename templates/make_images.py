#!/usr/bin/env python3
"""Draws the pictures of the sample templates (PNG, standard library only).

Run from this folder; it rewrites the *.png files the templates use. The
pictures are procedural so the repository holds no third-party images.
"""
import math
import random
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v)))


def wood(x, y):
    ring = math.sin((x * 0.08 + 6 * math.sin(y * 0.03)) * 2.2)
    shade = 150 + 40 * ring + 10 * math.sin(y * 0.9)
    return clamp(shade), clamp(shade * 0.68), clamp(shade * 0.38), 255


def weave(x, y):
    # A transparent light/dark pattern laid over a tinted region.
    over = ((x // 4) + (y // 4)) % 2
    a = 70 if over else 25
    v = 255 if over else 0
    return v, v, v, a


random.seed(7)
noise = [[random.random() for _ in range(64)] for _ in range(64)]


def tile(x, y):
    tx, ty = x % 64, y % 64
    if tx < 3 or ty < 3:
        return 200, 200, 195, 255  # grout
    n = noise[ty][tx] * 12
    return clamp(236 - n), clamp(240 - n), clamp(244 - n), 255


if __name__ == "__main__":
    write_png("Sofa/weave.png", 64, 64, weave)
    write_png("Wardrobe/wood.png", 128, 256, wood)
    write_png("KitchenWall/tiles.png", 256, 256, tile)
