"""Paints the level's sky (background tiles) and its snow terrain (map tiles).

The whole level is painted at full size and then cut into tiles, so nothing
seams at tile edges.  Map pixels are solid where alpha >= 200; icicles are
painted more transparent than that on purpose, so they are ice to look at but
never something to get caught on.
"""
import math
import os

import cairo
import numpy as np

import journey
import layout as L
from common import (LEVELS, OUTLINE, SKY_GLOW, SKY_MID, SKY_TOP, SNOW, SNOW_DEEP, SNOW_SHADE,
                    box_blur, catmull_rom, poly, rgb, rng, save_png, surface, to_rgba)

W, H = L.WIDTH, L.HEIGHT

# Snow colours of the first level; a later level shifts them a step (journey.py).
SNOW_COLOURS = {"snow": SNOW, "shade": SNOW_SHADE, "deep": SNOW_DEEP, "outline": OUTLINE,
                "strata": (0.80, 0.88, 1.0), "cap_shadow": (0.55, 0.63, 0.80),
                "cap_shade": (0.82, 0.87, 0.96), "underside": (0.30, 0.34, 0.56)}


def _use(level):
    """Paints the given level from now on (the painters share its size)."""
    global W, H
    W, H = level.WIDTH, level.HEIGHT


def terrain_mask(level=L):
    s, ctx = surface(W, H)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    for shape in level.TERRAIN:
        poly(ctx, L.smooth(shape))
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    return to_rgba(s)[:, :, 3].astype(np.float32) / 255.0


def _noise1d(n, seed, scale, octaves=3):
    r = np.random.RandomState(seed)
    out = np.zeros(n, np.float32)
    amp = 1.0
    for o in range(octaves):
        step = max(2, int(scale / (2 ** o)))
        pts = r.uniform(-1, 1, n // step + 3)
        xs = np.arange(n) / step
        i = xs.astype(int)
        t = xs - i
        t = t * t * (3 - 2 * t)
        out += amp * (pts[i] * (1 - t) + pts[i + 1] * t)
        amp *= 0.5
    return out


def _run_length(solid, reverse=False):
    """Pixels of solid snow above (or below) each pixel in its column."""
    d = np.zeros(solid.shape, np.float32)
    rows = range(H - 1, -1, -1) if reverse else range(H)
    prev = np.zeros(W, np.float32)
    for y in rows:
        prev = (prev + 1) * solid[y]
        d[y] = prev
    return d


def _inclusions(col, depth, solid, seed="", count=520):
    s, ctx = surface(W, H)
    r = rng(seed + "inclusions")
    for _ in range(count):
        x, y = r.uniform(0, W), r.uniform(0, H)
        ix, iy = int(x), int(y)
        if depth[iy, ix] < 0.55:
            continue
        if r.random() < 0.6:
            # A rounded stone, lit from the upper left.
            rad = r.uniform(6, 18)
            pts = []
            for k in range(9):
                a = k * 2 * math.pi / 9
                rr = rad * r.uniform(0.75, 1.15)
                pts.append((x + rr * math.cos(a) * 1.3, y + rr * math.sin(a)))
            poly(ctx, catmull_rom(pts, samples=4))
            g = cairo.LinearGradient(x - rad, y - rad, x + rad, y + rad)
            g.add_color_stop_rgba(0, 0.55, 0.58, 0.72, 0.9)
            g.add_color_stop_rgba(1, 0.26, 0.28, 0.42, 0.9)
            ctx.set_source(g)
            ctx.fill()
        else:
            # A sliver of clear blue ice.
            ln, ang = r.uniform(14, 40), r.uniform(-0.5, 0.5)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(ang)
            ctx.move_to(-ln, 0)
            ctx.line_to(0, -ln * 0.22)
            ctx.line_to(ln, 0)
            ctx.line_to(0, ln * 0.22)
            ctx.close_path()
            ctx.set_source_rgba(0.62, 0.86, 1.0, 0.55)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.92, 0.98, 1.0, 0.7)
            ctx.set_line_width(1.2)
            ctx.stroke()
            ctx.restore()
    inc = to_rgba(s).astype(np.float32) / 255.0
    a = (inc[:, :, 3] * solid)[:, :, None]
    return col * (1 - a) + inc[:, :, :3] * a


def paint_map(mask, seed="", colours=None, offset=0):
    c = dict(SNOW_COLOURS, **(colours or {}))
    solid = (mask > 0.5).astype(np.float32)
    d_top = _run_length(solid)
    d_bot = _run_length(solid, reverse=True)
    xs = np.arange(W)
    ys = np.arange(H)[:, None]

    # Light from the upper left: the outward normal of a softened mask tells
    # which rims face the light.
    soft = box_blur(mask, 7)
    gy, gx = np.gradient(soft)
    light = (gx * 0.6 + gy * 0.8) * 7.0  # outward normal is -grad; light dir (-0.6, -0.8)
    light = np.clip(light, -1, 1)

    base = np.array(c["shade"], np.float32)
    deep = np.array(c["deep"], np.float32)
    snow = np.array(c["snow"], np.float32)
    # How deep inside the snow a pixel is, from all sides, so big masses darken
    # towards their heart without seams where two shapes meet.
    inside = box_blur(mask, 45)
    depth = np.clip((inside - 0.55) / 0.45, 0, 1) ** 1.5
    depth = np.maximum(depth, np.clip((d_top - 60) / 260.0, 0, 1) * 0.6)[:, :, None]
    col = base * (1 - depth) + deep * depth

    # Compacted snow shows soft wavy strata deeper down.
    wob = _noise1d(W, 11 + offset, 300)[None, :] * 18
    strata = 0.5 + 0.5 * np.sin((ys + wob) / 11.0)
    strata = (strata ** 6)[:, :, None] * np.clip((d_top[:, :, None] - 50) / 60, 0, 1)
    col = col * (1 - 0.10 * strata) + np.array(c["strata"], np.float32) * 0.10 * strata

    # The fresh snow cap: white, with a wavy lower edge and a blue-grey shadow under it.
    cap = (26 + 9 * _noise1d(W, 5 + offset, 90))[None, :]
    capf = np.clip((cap - d_top) / 4.0, 0, 1)[:, :, None]
    under = np.clip(1 - np.abs(d_top - cap - 3) / 4.0, 0, 1)[:, :, None] * 0.35
    col = col * (1 - under) + np.array(c["cap_shadow"], np.float32) * under
    shade_cap = np.clip(d_top / cap, 0, 1)[:, :, None]
    cap_col = snow * (1 - 0.10 * shade_cap) + np.array(c["cap_shade"], np.float32) * 0.10 * shade_cap
    col = col * (1 - capf) + cap_col * capf

    # Stones and ice lenses frozen into the deeper snow.
    col = _inclusions(col, depth[:, :, 0], solid, seed, 520 * W * H // (4000 * 2000))

    # Undersides in cool shadow.
    uf = np.clip(1 - d_bot / 26.0, 0, 1)[:, :, None] * (1 - capf)
    col = col * (1 - 0.55 * uf) + np.array(c["underside"], np.float32) * 0.55 * uf

    lt = light[:, :, None]
    col = np.where(lt > 0, col + (1 - col) * lt * 0.7, col * (1 + lt * 0.35))

    # Sparkles on the snow cap.
    r = np.random.RandomState(21 + offset)
    n = 9000 * W * H // (4000 * 2000)
    sx = r.randint(0, W, n)
    sy = r.randint(0, H, n)
    ok = (solid[sy, sx] > 0) & (d_top[sy, sx] < 24)
    for x, y, b in zip(sx[ok], sy[ok], r.uniform(0.5, 1, n)[ok]):
        col[y, x] = np.array([0.85, 0.95, 1.0]) * 0.3 + col[y, x] * 0.7 * (1 - b) + b * 0.7

    # A thin darker outline on everything the snowflake can touch.
    inner = box_blur(mask, 2)
    edge = np.clip((1.0 - inner) * 2.6, 0, 1)[:, :, None] * (mask[:, :, None] > 0)
    col = col * (1 - edge) + np.array(c["outline"], np.float32) * edge

    rgba = np.zeros((H, W, 4), np.uint8)
    rgba[:, :, :3] = np.clip(col * 255 + 0.5, 0, 255).astype(np.uint8)
    rgba[:, :, 3] = np.clip(mask * 255 + 0.5, 0, 255).astype(np.uint8)
    rgba[rgba[:, :, 3] == 0, :3] = 0
    return rgba, d_bot


def icicles(rgba, mask, shapes=(L.SHELF_A, L.BLOCK_B, L.ISLAND), seed=""):
    """Translucent icicles under overhangs, painted only where nothing is solid."""
    s, ctx = surface(W, H)
    r = rng(seed + "icicles")
    solid = mask > 0.5
    for shape in shapes:
        pts = L.smooth(shape)
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if x2 >= x1 or not (0 < x1 < W):
                continue  # undersides are walked right to left
            x = x1
            while x > x2:
                x -= r.uniform(9, 22)
                t = (x - x1) / (x2 - x1)
                y = y1 + (y2 - y1) * t
                iy = int(y) - 2
                if iy < 2 or iy >= H - 80 or not solid[iy, int(max(0, min(W - 1, x)))]:
                    continue
                ln = r.uniform(10, 42) * (1.0 if r.random() > 0.3 else 0.45)
                wd = r.uniform(3, 7)
                grad = cairo.LinearGradient(0, y, 0, y + ln)
                grad.add_color_stop_rgba(0, 0.80, 0.93, 1.0, 0.70)
                grad.add_color_stop_rgba(1, 0.60, 0.85, 1.0, 0.25)
                ctx.move_to(x - wd, y - 3)
                ctx.line_to(x + wd, y - 3)
                ctx.line_to(x + r.uniform(-1, 1), y + ln)
                ctx.close_path()
                ctx.set_source(grad)
                ctx.fill()
    ice = to_rgba(s)
    ia = ice[:, :, 3].astype(np.float32) / 255.0
    free = rgba[:, :, 3] < 8
    a = np.where(free, np.minimum(ia, 0.70), 0)
    out = rgba.copy()
    put = a > 0
    out[put, :3] = ice[put, :3]
    out[put, 3] = (a[put] * 255).astype(np.uint8)
    return out


def _mountains(ctx, seed, base_y, amp, peaks, color, snowcap=None, step=40):
    r = rng(seed)
    ctrl = [(-100, base_y + 200)]
    x = -100
    while x < W + 200:
        ctrl.append((x, base_y - r.uniform(0.3, 1.0) * amp))
        x += r.uniform(0.6, 1.4) * W / peaks
    ctrl.append((W + 200, base_y + 200))
    pts = []
    for (xa, ya), (xb, yb) in zip(ctrl[1:-1], ctrl[2:-1]):
        mid = ((xa + xb) / 2, max(ya, yb) + r.uniform(0.2, 0.6) * amp)
        pts += [(xa, ya), mid]
    pts.append(ctrl[-2])
    outline = [(-100, H + 10)] + pts + [(W + 200, H + 10)]
    poly(ctx, outline)
    rgb(ctx, color)
    ctx.fill()
    if snowcap:
        for (xa, ya) in ctrl[1:-1]:
            ctx.move_to(xa, ya)
            for dx, dy in ((-amp * 0.18, amp * 0.22), (-amp * 0.07, amp * 0.17), (0, amp * 0.25),
                           (amp * 0.08, amp * 0.16), (amp * 0.2, amp * 0.24)):
                ctx.line_to(xa + dx, ya + dy)
            ctx.close_path()
            rgb(ctx, snowcap, 0.55)
            ctx.fill()


def _pine(ctx, x, base, h, color, snow=None):
    w = h * 0.42
    tiers = 4
    for i in range(tiers):
        t0 = i / tiers
        top = base - h + h * t0 * 0.8
        bot = base - h * 0.12 - (tiers - 1 - i) * h * 0.15
        half = w * (0.35 + 0.65 * (i + 1) / tiers) / 2
        ctx.move_to(x, top)
        ctx.line_to(x + half, bot)
        ctx.line_to(x - half, bot)
        ctx.close_path()
        rgb(ctx, color)
        ctx.fill()
        if snow:
            ctx.move_to(x, top)
            ctx.line_to(x + half * 0.45, top + (bot - top) * 0.45)
            ctx.line_to(x - half * 0.45, top + (bot - top) * 0.4)
            ctx.close_path()
            rgb(ctx, snow, 0.6)
            ctx.fill()
    ctx.rectangle(x - h * 0.03, base - h * 0.15, h * 0.06, h * 0.15)
    rgb(ctx, color)
    ctx.fill()


def _forest(ctx, seed, base_y, hmin, hmax, color, density, snow=None, wave=30, fill_to=None, lift=0):
    r = rng(seed)
    if fill_to is not None:
        # The forest floor follows the same swell as the tree line, so no flat edge shows.
        # Lifted, it hides the trunks: what shows between them reads as a dashed stripe.
        ctx.move_to(-50, fill_to)
        for x in range(-50, W + 60, 10):
            ctx.line_to(x, base_y + wave * math.sin(x / 410.0 + len(seed)) - 6 - lift)
        ctx.line_to(W + 60, fill_to)
        ctx.close_path()
        rgb(ctx, color)
        ctx.fill()
    x = -40
    while x < W + 40:
        b = base_y + wave * math.sin(x / 410.0 + len(seed)) + r.uniform(-8, 8)
        _pine(ctx, x, b, r.uniform(hmin, hmax), color, snow)
        x += r.uniform(0.4, 1.0) * density


def paint_background():
    s, ctx = surface(W, H)
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgb(0.0, *SKY_TOP)
    g.add_color_stop_rgb(0.40, *SKY_MID)
    g.add_color_stop_rgb(0.72, *SKY_GLOW)
    g.add_color_stop_rgb(1.0, 0.70, 0.62, 0.78)
    ctx.set_source(g)
    ctx.paint()

    # Stars, thinning out towards the glow.
    r = rng("stars")
    for _ in range(1100):
        x, y = r.uniform(0, W), r.uniform(0, 1300) ** 1.0
        y = y * y / 1300
        a = max(0.0, 1 - y / 1300) * r.uniform(0.35, 1.0)
        rad = r.choice((0.7, 0.9, 1.1, 1.4, 1.9))
        ctx.arc(x, y, rad, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.97, 0.9, a)
        ctx.fill()
        if rad > 1.5:
            ctx.set_source_rgba(0.9, 0.95, 1, a * 0.5)
            ctx.set_line_width(0.8)
            ctx.move_to(x - 6, y)
            ctx.line_to(x + 6, y)
            ctx.move_to(x, y - 6)
            ctx.line_to(x, y + 6)
            ctx.stroke()

    # Aurora ribbons high in the sky.
    for k, (yc, amp, hue, alpha) in enumerate(((330, 90, (0.35, 0.95, 0.75), 0.16),
                                               (520, 120, (0.45, 0.75, 1.0), 0.10))):
        r = rng("aurora%d" % k)
        ph = r.uniform(0, 6)
        for x in range(0, W, 3):
            y = yc + amp * math.sin(x / 520.0 + ph) + 40 * math.sin(x / 170.0 + ph * 2)
            hgt = 170 + 80 * math.sin(x / 260.0 + ph)
            a = alpha * (0.55 + 0.45 * math.sin(x / 60.0 + ph) ** 2)
            lg = cairo.LinearGradient(0, y - hgt, 0, y)
            lg.add_color_stop_rgba(0, hue[0], hue[1], hue[2], 0)
            lg.add_color_stop_rgba(0.85, hue[0], hue[1], hue[2], a)
            lg.add_color_stop_rgba(1, hue[0], hue[1], hue[2], 0)
            ctx.rectangle(x, y - hgt, 3, hgt)
            ctx.set_source(lg)
            ctx.fill()

    # The moon, upper left, the one light of the scene.
    mx, my = 640, 230
    glow = cairo.RadialGradient(mx, my, 40, mx, my, 260)
    glow.add_color_stop_rgba(0, 0.95, 0.93, 1.0, 0.35)
    glow.add_color_stop_rgba(1, 0.95, 0.93, 1.0, 0)
    ctx.set_source(glow)
    ctx.arc(mx, my, 260, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(mx, my, 54, 0, 2 * math.pi)
    mg = cairo.RadialGradient(mx - 18, my - 18, 5, mx, my, 54)
    mg.add_color_stop_rgb(0, 1, 1, 0.97)
    mg.add_color_stop_rgb(1, 0.85, 0.86, 0.95)
    ctx.set_source(mg)
    ctx.fill()
    for cx, cy, cr in ((-14, 8, 10), (16, -12, 7), (10, 22, 6)):
        ctx.arc(mx + cx, my + cy, cr, 0, 2 * math.pi)
        ctx.set_source_rgba(0.70, 0.72, 0.86, 0.35)
        ctx.fill()

    # Distant ranges, each nearer one darker, with mist between them.
    def mist(y0, y1, a):
        mg = cairo.LinearGradient(0, y0, 0, y1)
        mg.add_color_stop_rgba(0, 0.78, 0.70, 0.86, 0)
        mg.add_color_stop_rgba(1, 0.78, 0.70, 0.86, a)
        # Runs on to the bottom; nearer layers painted later cover it.
        ctx.rectangle(0, y0, W, H - y0)
        ctx.set_source(mg)
        ctx.fill()

    _mountains(ctx, "far", 1180, 380, 9, (0.50, 0.47, 0.70), snowcap=(0.90, 0.88, 1.0))
    mist(1050, 1320, 0.35)
    _mountains(ctx, "mid", 1430, 300, 13, (0.36, 0.35, 0.58), snowcap=(0.78, 0.78, 0.95))
    mist(1350, 1560, 0.30)
    _forest(ctx, "hillpines", 1640, 70, 130, (0.24, 0.26, 0.45), 34, snow=(0.6, 0.62, 0.8), fill_to=H)
    mist(1600, 1760, 0.22)
    _forest(ctx, "nearpines", 1830, 110, 200, (0.13, 0.17, 0.29), 46, snow=(0.45, 0.5, 0.66), wave=20,
            fill_to=H)

    # Soft falling snow over everything in the back.
    r = rng("snowfall")
    for _ in range(2600):
        x, y = r.uniform(0, W), r.uniform(0, H)
        rad = r.choice((1.0, 1.3, 1.6, 2.2))
        ctx.arc(x, y, rad, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.25, 0.6))
        ctx.fill()
    return to_rgba(s)


def cut_tiles(rgba, prefix, folder, opaque):
    for row in range(H // L.TILE):
        for col in range(W // L.TILE):
            tile = rgba[row * L.TILE:(row + 1) * L.TILE, col * L.TILE:(col + 1) * L.TILE]
            save_png(np.ascontiguousarray(tile),
                     os.path.join(folder, "%s%d%d.png" % (prefix, row, col)), opaque=opaque)


def vents(rgba, level):
    """A vent in the snow under each column of smoke that has no fire of its own.

    The smoke stands there as a vent breathing hot air; without a vent it floated
    over bare snow.  Only the colour of ground already solid changes, never its
    alpha, so what the snowflake touches stays exactly as it was.
    """
    objs = level.obstacles()
    sw, sh = L.SIZES["smoke"]
    fires = [o for o in objs if o[0] in ("fire", "heater")]
    out = rgba.copy()
    h, w = out.shape[:2]
    for o in objs:
        if o[0] != "smoke":
            continue
        x, y = o[1], o[2]
        if any(f[1] < x + sw and f[1] + L.SIZES[f[0]][0] > x and 0 <= f[2] - y < sh + 200 for f in fires):
            continue
        cx, top = x + sw // 2, y + sh - 20
        y0, y1, x0, x1 = max(top - 30, 0), min(top + 60, h), max(cx - 60, 0), min(cx + 60, w)
        ys, xs = np.mgrid[y0:y1, x0:x1]
        block = out[y0:y1, x0:x1].astype(np.float32)
        solid = block[:, :, 3] >= 255
        # A warm glow on the snow round the vent, then its dark rim and three
        # glowing slots.
        d = np.hypot((xs - cx) / 1.6, ys - (top + 8))
        warm = np.clip(1 - d / 40.0, 0, 1)[:, :, None] * 0.55
        glow = np.array((255, 150, 70), np.float32)
        block[:, :, :3] = np.where(solid[:, :, None], block[:, :, :3] * (1 - warm) + glow * warm, block[:, :, :3])
        rim = (np.abs(xs - cx) <= 24) & (ys >= top + 3) & (ys <= top + 19)
        block[rim & solid, :3] = (52, 44, 62)
        for k in range(3):
            slot = (np.abs(xs - cx) <= 18) & (ys >= top + 6 + 5 * k) & (ys <= top + 7 + 5 * k)
            block[slot & solid, :3] = (255, 170 - 25 * k, 60)
        out[y0:y1, x0:x1] = np.clip(block + 0.5, 0, 255).astype(np.uint8)
    return out


def build_level(level):
    """Paints one level of the journey (journey.py) into its tile folder."""
    _use(level)
    folder = os.path.join(LEVELS, level.TITLE)
    mask = terrain_mask(level)
    fg, _ = paint_map(mask, level.TITLE, level.SNOW, level.OFFSET)
    fg = icicles(fg, mask, level.ICICLES, level.TITLE)
    fg = vents(fg, level)
    cut_tiles(fg, "map", folder, opaque=False)
    cut_tiles(journey_background(level), "background", folder, opaque=True)


def build(which=None):
    """Paints the first level, then every later one (or only the titles named)."""
    if which is None or L.TITLE in which:
        _use(L)
        folder = os.path.join(LEVELS, L.TITLE)
        mask = terrain_mask()
        fg, _ = paint_map(mask)
        fg = icicles(fg, mask)
        cut_tiles(fg, "map", folder, opaque=False)
        bg = paint_background()
        cut_tiles(bg, "background", folder, opaque=True)
    for level in journey.LEVELS:
        if which is None or level.TITLE in which:
            build_level(level)


if __name__ == "__main__":
    build()


def _lake(ctx, y, seed, moon):
    """A frozen lake from y down, with the moon's light lying across the ice."""
    g = cairo.LinearGradient(0, y, 0, H)
    g.add_color_stop_rgb(0, 0.30, 0.36, 0.60)
    g.add_color_stop_rgb(1, 0.16, 0.20, 0.40)
    ctx.rectangle(0, y, W, H - y)
    ctx.set_source(g)
    ctx.fill()
    r = rng(seed + "lake")
    for _ in range(160):
        x0, yy = r.uniform(0, W), r.uniform(y + 4, H)
        ctx.move_to(x0, yy)
        ctx.line_to(x0 + r.uniform(40, 220), yy + r.uniform(-3, 3))
        ctx.set_source_rgba(0.75, 0.85, 1.0, r.uniform(0.08, 0.25))
        ctx.set_line_width(r.uniform(0.8, 2.0))
        ctx.stroke()
    if moon:
        mx, _, mr = moon
        for k in range(40):
            yy = y + 6 + k * (H - y) / 40.0
            half = mr * (0.6 + 1.4 * k / 40.0) * r.uniform(0.7, 1.2)
            ctx.rectangle(mx - half, yy, 2 * half, 3)
            ctx.set_source_rgba(0.92, 0.94, 1.0, 0.22 * (1 - k / 44.0))
            ctx.fill()


def _village(ctx, seed, y_top, y_bottom, rows):
    """Snowed-in houses stepped up a hillside; their lanterns burn cold and pale."""
    r = rng(seed + "village")
    for i in range(rows):
        base = y_top + (y_bottom - y_top) * i / max(1, rows - 1)
        shade = 0.30 + 0.25 * i / max(1, rows - 1)
        hill = (0.22 * shade + 0.10, 0.22 * shade + 0.12, 0.40 * shade + 0.22)
        ctx.move_to(-20, base + 60)
        for x in range(-20, W + 40, 20):
            ctx.line_to(x, base + 40 + 14 * math.sin(x / 90.0 + i))
        ctx.line_to(W + 20, base + 420)
        ctx.line_to(-20, base + 420)
        ctx.close_path()
        rgb(ctx, hill)
        ctx.fill()
        x = r.uniform(-40, 40)
        while x < W:
            w, h = r.uniform(90, 150), r.uniform(60, 100)
            wall = (0.16 + 0.1 * shade, 0.16 + 0.1 * shade, 0.30 + 0.12 * shade)
            ctx.rectangle(x, base + 50 - h, w, h)
            rgb(ctx, wall)
            ctx.fill()
            ctx.move_to(x - 12, base + 52 - h)
            ctx.line_to(x + w / 2, base + 52 - h - w * 0.45)
            ctx.line_to(x + w + 12, base + 52 - h)
            ctx.close_path()
            rgb(ctx, (0.80, 0.84, 0.96), 0.9)
            ctx.fill()
            for k in range(int(w // 45)):
                wx, wy = x + 16 + k * 45, base + 50 - h * 0.62
                glow = cairo.RadialGradient(wx + 8, wy + 9, 2, wx + 8, wy + 9, 34)
                glow.add_color_stop_rgba(0, 0.78, 0.86, 1.0, 0.35)
                glow.add_color_stop_rgba(1, 0.78, 0.86, 1.0, 0)
                ctx.arc(wx + 8, wy + 9, 34, 0, 2 * math.pi)
                ctx.set_source(glow)
                ctx.fill()
                ctx.rectangle(wx, wy, 16, 18)
                rgb(ctx, (0.82, 0.90, 1.0), 0.85)
                ctx.fill()
            x += w + r.uniform(40, 160)


def journey_background(level):
    """The sky and far scenery of a later level, from its SKY description."""
    sky, seed = level.SKY, level.TITLE
    s, ctx = surface(W, H)
    g = cairo.LinearGradient(0, 0, 0, H)
    for stop, colour in sky["gradient"]:
        g.add_color_stop_rgb(stop, *colour)
    ctx.set_source(g)
    ctx.paint()

    r = rng(seed + "stars")
    for _ in range(sky["stars"]):
        x, y = r.uniform(0, W), r.uniform(0, H * 0.65)
        y = y * y / (H * 0.65)
        a = max(0.0, 1 - y / (H * 0.65)) * r.uniform(0.35, 1.0)
        ctx.arc(x, y, r.choice((0.7, 0.9, 1.1, 1.4, 1.9)), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.97, 0.92, a)
        ctx.fill()

    for k, (yc, amp, hue, alpha) in enumerate(sky["aurora"]):
        r = rng(seed + "aurora%d" % k)
        ph = r.uniform(0, 6)
        for x in range(0, W, 3):
            y = yc + amp * math.sin(x / 520.0 + ph) + 40 * math.sin(x / 170.0 + ph * 2)
            hgt = 200 + 90 * math.sin(x / 260.0 + ph)
            a = alpha * (0.55 + 0.45 * math.sin(x / 60.0 + ph) ** 2)
            lg = cairo.LinearGradient(0, y - hgt, 0, y)
            lg.add_color_stop_rgba(0, hue[0], hue[1], hue[2], 0)
            lg.add_color_stop_rgba(0.85, hue[0], hue[1], hue[2], a)
            lg.add_color_stop_rgba(1, hue[0], hue[1], hue[2], 0)
            ctx.rectangle(x, y - hgt, 3, hgt)
            ctx.set_source(lg)
            ctx.fill()

    moon = sky["moon"]
    if moon:
        mx, my, mr = moon
        glow = cairo.RadialGradient(mx, my, mr * 0.7, mx, my, mr * 5)
        glow.add_color_stop_rgba(0, 0.95, 0.94, 1.0, 0.30)
        glow.add_color_stop_rgba(1, 0.95, 0.94, 1.0, 0)
        ctx.arc(mx, my, mr * 5, 0, 2 * math.pi)
        ctx.set_source(glow)
        ctx.fill()
        mg = cairo.RadialGradient(mx - mr / 3, my - mr / 3, 3, mx, my, mr)
        mg.add_color_stop_rgb(0, 1, 1, 0.98)
        mg.add_color_stop_rgb(1, 0.84, 0.86, 0.96)
        ctx.arc(mx, my, mr, 0, 2 * math.pi)
        ctx.set_source(mg)
        ctx.fill()

    for k, layer in enumerate(sky["layers"]):
        kind, args = layer[0], layer[1:]
        if kind == "mountains":
            base, amp, peaks, colour, cap = args
            _mountains(ctx, "%s-mountains%d" % (seed, k), base, amp, peaks, colour, snowcap=cap)
        elif kind == "forest":
            base, hmin, hmax, colour, density, snow, wave = args[:7]
            lift = args[7] if len(args) > 7 else 0
            _forest(ctx, "%s-forest%d" % (seed, k), base, hmin, hmax, colour, density, snow=snow,
                    wave=wave, fill_to=H, lift=lift)
        elif kind == "mist":
            y0, y1, a = args
            mg = cairo.LinearGradient(0, y0, 0, y1)
            mg.add_color_stop_rgba(0, 0.74, 0.70, 0.88, 0)
            mg.add_color_stop_rgba(1, 0.74, 0.70, 0.88, a)
            ctx.rectangle(0, y0, W, H - y0)
            ctx.set_source(mg)
            ctx.fill()
        elif kind == "lake":
            _lake(ctx, args[0], seed, moon)
        elif kind == "village":
            _village(ctx, seed, args[0], args[1], args[2])

    r = rng(seed + "snowfall")
    for _ in range(sky["snowfall"]):
        x, y = r.uniform(0, W), r.uniform(0, H)
        ctx.arc(x, y, r.choice((1.0, 1.3, 1.6, 2.2)), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.25, 0.6))
        ctx.fill()
    return to_rgba(s)
