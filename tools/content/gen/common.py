"""Shared helpers for the content generator: paths, palette, cairo <-> PNG."""
import math
import os
import random

import cairo
import numpy as np
from PIL import Image

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(os.path.dirname(TOOLS))
DATA = os.path.join(ROOT, "bin", "data")
TEXTURES = os.path.join(DATA, "Textures")
AUDIO = os.path.join(DATA, "Audio")
FONTS = os.path.join(DATA, "Fonts")
LEVELS = os.path.join(DATA, "Levels")
DOCS = os.path.join(ROOT, "docs")

# One family for every word painted into a picture, so slides, hints and the
# menu read as one game. Installed from fonts-quicksand (see packages.txt).
FONT_FAMILY = "Quicksand"

# Palette (art direction): cold world, warm danger.
SKY_TOP = (0.06, 0.07, 0.20)
SKY_MID = (0.16, 0.15, 0.38)
SKY_GLOW = (0.55, 0.42, 0.66)
SNOW = (0.97, 0.98, 1.0)
SNOW_SHADE = (0.72, 0.79, 0.90)
SNOW_DEEP = (0.50, 0.58, 0.76)
OUTLINE = (0.16, 0.20, 0.34)
PINE = (0.12, 0.24, 0.22)
PINE_DARK = (0.07, 0.15, 0.16)
FIRE_ORANGE = (1.0, 0.55, 0.10)
FIRE_RED = (0.90, 0.18, 0.08)
STAR_GOLD = (1.0, 0.82, 0.25)
ICE_CYAN = (0.55, 0.90, 1.0)
POLE_RED = (0.85, 0.12, 0.16)


def rng(name):
    """A random source seeded from a fixed name, so every picture is repeatable."""
    seed = sum((i + 1) * ord(c) for i, c in enumerate(name))
    return random.Random(seed)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def to_rgba(surf):
    """Cairo keeps premultiplied BGRA; PNGs want straight RGBA."""
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32)
    a = bgra[:, :, 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    safe = np.where(a > 0, a, 1.0)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        out[:, :, dst] = np.clip(np.round(bgra[:, :, src] * 255.0 / safe), 0, 255).astype(np.uint8)
    out[:, :, 3] = a.astype(np.uint8)
    out[a == 0, :3] = 0
    return out


def save_png(arr_or_surf, path, opaque=False):
    arr = arr_or_surf if isinstance(arr_or_surf, np.ndarray) else to_rgba(arr_or_surf)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = Image.fromarray(arr, "RGBA")
    if opaque:
        img = img.convert("RGB")
    img.save(path, optimize=True)


def rgb(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def catmull_rom(points, closed=True, samples=10):
    """Smooth curve through the control points (terrain and hill outlines)."""
    pts = list(points)
    n = len(pts)
    out = []
    rng_end = n if closed else n - 1
    for i in range(rng_end):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def text(ctx, s, x, y, size, color=(1, 1, 1), align="left", weight=cairo.FONT_WEIGHT_BOLD,
         shadow=0.0, outline=None):
    """Draw a line of text; x is the left edge, centre or right edge by align, y the baseline."""
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    if align == "center":
        x -= ext.x_advance / 2
    elif align == "right":
        x -= ext.x_advance
    if shadow:
        ctx.save()
        ctx.set_source_rgba(0.02, 0.03, 0.10, shadow)
        ctx.move_to(x + size * 0.05, y + size * 0.07)
        ctx.show_text(s)
        ctx.restore()
    if outline:
        ctx.save()
        ctx.move_to(x, y)
        ctx.text_path(s)
        rgb(ctx, outline[0])
        ctx.set_line_width(outline[1])
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.restore()
    ctx.move_to(x, y)
    rgb(ctx, color)
    ctx.show_text(s)
    ctx.new_path()
    return ext.x_advance


def box_blur(a, r):
    """Separable box blur via cumulative sums; r is the half width in pixels."""
    if r <= 0:
        return a.astype(np.float32)
    a = a.astype(np.float32)
    for axis in (0, 1):
        pad = [(0, 0), (0, 0)]
        pad[axis] = (r + 1, r)
        p = np.pad(a, pad, mode="edge")
        c = np.cumsum(p, axis=axis, dtype=np.float64)
        if axis == 0:
            a = ((c[2 * r + 1:, :] - c[: -2 * r - 1, :]) / (2 * r + 1)).astype(np.float32)
        else:
            a = ((c[:, 2 * r + 1:] - c[:, : -2 * r - 1]) / (2 * r + 1)).astype(np.float32)
    return a
