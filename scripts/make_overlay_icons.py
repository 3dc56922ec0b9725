#!/usr/bin/env python3
"""Draws the intention, pin and board-pattern pictures of the battle overlays.

Run from the repository root: python3 scripts/make_overlay_icons.py
Plain Python (no imaging library): shapes are filled with 4x4 supersampling and written as PNG.
"""
import math
import os
import struct
import zlib

SIZE = 64
SS = 4  # samples per pixel along each axis


def write_png(path, w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w=SIZE, h=SIZE):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)  # premultiplied-free straight RGBA, 0..1

    def fill(self, inside, color):
        """Blends `color` wherever inside(x, y) holds, x and y in 0..1 with y down."""
        r, g, b, a = [c / 255.0 for c in color]
        for py in range(self.h):
            for px in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((px + (sx + 0.5) / SS) / self.w, (py + (sy + 0.5) / SS) / self.h):
                            hits += 1
                if not hits:
                    continue
                k = a * hits / (SS * SS)
                i = (py * self.w + px) * 4
                da = self.px[i + 3]
                oa = k + da * (1 - k)
                for c, v in enumerate((r, g, b)):
                    self.px[i + c] = (v * k + self.px[i + c] * da * (1 - k)) / oa if oa > 0 else 0
                self.px[i + 3] = oa

    def save(self, path):
        write_png(path, self.w, self.h, [max(0, min(255, round(v * 255))) for v in self.px])


def poly(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def turned(points, deg, cx=0.5, cy=0.5):
    """Points turned by `deg` anticlockwise on screen (y runs down)."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c) for x, y in points]


BACK = (24, 27, 38, 235)
EDGE = (236, 228, 210, 255)


def backdrop(cv):
    cv.fill(rounded(0.02, 0.02, 0.98, 0.98, 0.2), EDGE)
    cv.fill(rounded(0.07, 0.07, 0.93, 0.93, 0.16), BACK)


# An arrow pointing right, centred; turned for each board direction.
ARROW = [(0.2, 0.42), (0.55, 0.42), (0.55, 0.26), (0.82, 0.5), (0.55, 0.74), (0.55, 0.58), (0.2, 0.58)]
DIRS = {"Up": 90, "RightUp": 30, "RightDown": -30, "Down": -90, "LeftDown": -150, "LeftUp": 150,
        "Left": 180, "Right": 0}


def star(cx, cy, r0, r1, n=5):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r0
        a = math.radians(90 + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return poly(pts)


def draw_action(name, cv):
    backdrop(cv)
    if name == "Melee":  # a sword, point up and to the right
        blade = turned([(0.46, 0.16), (0.54, 0.16), (0.54, 0.66), (0.46, 0.66)], -45)
        guard = turned([(0.34, 0.64), (0.66, 0.64), (0.66, 0.7), (0.34, 0.7)], -45)
        grip = turned([(0.47, 0.7), (0.53, 0.7), (0.53, 0.84), (0.47, 0.84)], -45)
        tip = turned([(0.46, 0.16), (0.54, 0.16), (0.5, 0.09)], -45)
        for p in (blade, tip):
            cv.fill(poly(p), (235, 238, 244, 255))
        cv.fill(poly(guard), (222, 170, 60, 255))
        cv.fill(poly(grip), (150, 95, 50, 255))
    elif name == "Shoot":  # a target
        cv.fill(ring(0.5, 0.5, 0.24, 0.32), (255, 150, 60, 255))
        cv.fill(ring(0.5, 0.5, 0.08, 0.15), (255, 150, 60, 255))
        cv.fill(rect(0.47, 0.12, 0.53, 0.88), (255, 150, 60, 255))
        cv.fill(rect(0.12, 0.47, 0.88, 0.53), (255, 150, 60, 255))
    elif name == "Heal":  # a cross
        cv.fill(rounded(0.4, 0.18, 0.6, 0.82, 0.04), (90, 220, 110, 255))
        cv.fill(rounded(0.18, 0.4, 0.82, 0.6, 0.04), (90, 220, 110, 255))
    elif name == "Defense":  # a shield
        cv.fill(poly([(0.22, 0.2), (0.5, 0.12), (0.78, 0.2), (0.74, 0.56), (0.5, 0.86), (0.26, 0.56)]),
                (90, 200, 235, 255))
        cv.fill(poly([(0.5, 0.22), (0.68, 0.27), (0.65, 0.54), (0.5, 0.74)]), (200, 240, 255, 255))
    elif name == "Move":  # two chevrons
        for dx in (0.0, 0.22):
            cv.fill(poly([(0.2 + dx, 0.22), (0.34 + dx, 0.22), (0.58 + dx, 0.5), (0.34 + dx, 0.78),
                          (0.2 + dx, 0.78), (0.44 + dx, 0.5)]), (240, 240, 240, 255))
    elif name == "Idle":  # three dots
        for cx in (0.28, 0.5, 0.72):
            cv.fill(circle(cx, 0.52, 0.08), (180, 185, 200, 255))
    elif name == "Push":  # an arrow against a wall
        cv.fill(poly(ARROW), (240, 200, 90, 255))
        cv.fill(rect(0.82, 0.18, 0.9, 0.82), (240, 240, 240, 255))
    elif name == "CastState":  # a star
        cv.fill(star(0.5, 0.52, 0.15, 0.36), (220, 120, 240, 255))
    elif name == "PickUp":  # an arrow down into a tray
        cv.fill(poly(turned(ARROW, -90, 0.5, 0.42)), (240, 210, 90, 255))
        cv.fill(rect(0.2, 0.76, 0.8, 0.84), (240, 240, 240, 255))


def draw_dir(deg, cv):
    backdrop(cv)
    cv.fill(poly(turned(ARROW, deg)), (255, 214, 80, 255))


def draw_pin(name, cv):
    if name == "Arrow":  # points down: the bottom edge's way out
        cv.fill(poly([(0.1, 0.15), (0.9, 0.15), (0.5, 0.9)]), (255, 255, 255, 255))
        return
    cv.fill(circle(0.5, 0.5, 0.48), EDGE)
    back = {"Enemy": (190, 50, 45, 255), "Gold": (60, 50, 30, 255), "Treasure": (60, 40, 25, 255),
            "Fair": (40, 70, 90, 255), "Smithy": (55, 55, 60, 255), "Door": (35, 80, 45, 255)}[name]
    cv.fill(circle(0.5, 0.5, 0.42), back)
    if name == "Enemy":  # a horned face
        cv.fill(poly([(0.26, 0.3), (0.36, 0.12), (0.42, 0.34)]), (245, 235, 220, 255))
        cv.fill(poly([(0.74, 0.3), (0.64, 0.12), (0.58, 0.34)]), (245, 235, 220, 255))
        cv.fill(poly([(0.3, 0.46), (0.46, 0.52), (0.3, 0.56)]), (255, 230, 120, 255))
        cv.fill(poly([(0.7, 0.46), (0.54, 0.52), (0.7, 0.56)]), (255, 230, 120, 255))
        cv.fill(rect(0.38, 0.68, 0.62, 0.73), (245, 235, 220, 255))
    elif name == "Gold":
        cv.fill(circle(0.5, 0.5, 0.26), (250, 200, 60, 255))
        cv.fill(ring(0.5, 0.5, 0.16, 0.2), (200, 140, 30, 255))
    elif name == "Treasure":
        cv.fill(rounded(0.22, 0.34, 0.78, 0.74, 0.04), (170, 105, 50, 255))
        cv.fill(rect(0.22, 0.44, 0.78, 0.5), (240, 190, 60, 255))
        cv.fill(rect(0.46, 0.4, 0.54, 0.56), (240, 190, 60, 255))
    elif name == "Fair":  # a tent
        cv.fill(poly([(0.5, 0.18), (0.8, 0.72), (0.2, 0.72)]), (235, 110, 90, 255))
        cv.fill(poly([(0.5, 0.4), (0.6, 0.72), (0.4, 0.72)]), (245, 235, 220, 255))
    elif name == "Smithy":  # an anvil
        cv.fill(poly([(0.2, 0.36), (0.8, 0.36), (0.72, 0.48), (0.6, 0.5), (0.6, 0.6), (0.7, 0.7),
                      (0.3, 0.7), (0.4, 0.6), (0.4, 0.5), (0.28, 0.46)]), (200, 205, 215, 255))
    elif name == "Door":  # a flag
        cv.fill(rect(0.34, 0.2, 0.39, 0.8), (245, 235, 220, 255))
        cv.fill(poly([(0.39, 0.22), (0.74, 0.34), (0.39, 0.48)]), (240, 80, 60, 255))


def draw_hatch(cv):
    """White with grey diagonal bands: multiplied by a cell's colour it gives stripes of it."""
    cv.fill(rect(0, 0, 1, 1), (255, 255, 255, 255))
    cv.fill(lambda x, y: ((x + y) * 4) % 1.0 < 0.42, (120, 120, 120, 255))


def main():
    for name in ("Melee", "Shoot", "Heal", "Defense", "Move", "Idle", "Push", "CastState", "PickUp"):
        cv = Canvas()
        draw_action(name, cv)
        cv.save(f"content/UI/Sprites/Intent/{name}.png")
    for name, deg in DIRS.items():
        cv = Canvas()
        draw_dir(deg, cv)
        cv.save(f"content/UI/Sprites/Intent/Dir{name}.png")
    for name in ("Arrow", "Enemy", "Gold", "Treasure", "Fair", "Smithy", "Door"):
        cv = Canvas()
        draw_pin(name, cv)
        cv.save(f"content/UI/Sprites/Pin/{name}.png")
    cv = Canvas()
    draw_hatch(cv)
    cv.save("content/Materials/Hatch.png")


if __name__ == "__main__":
    main()
