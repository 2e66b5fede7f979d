"""Sprites placed in the level, drawn at the size the level shows them.

Everything the snowflake can touch gets a thin dark outline and is opaque
(alpha >= 200) exactly where it is solid; glows and halos stay well below that,
so contacts happen where the player sees the object, not around it.
"""
import math
import os

import cairo

import layout as L
from common import (FIRE_ORANGE, FIRE_RED, ICE_CYAN, OUTLINE, PINE, PINE_DARK, POLE_RED, STAR_GOLD,
                    TEXTURES, mix, rgb, rng, rounded_rect, save_png, star_path, surface, text)


def canvas(w, h, design_w=100.0):
    """A surface at the drawn size with a design space design_w units wide."""
    s, ctx = surface(w, h)
    k = w / design_w
    ctx.scale(k, k)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx, k


def fill_stroke(ctx, fill, lw, line=OUTLINE, alpha=1.0):
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        rgb(ctx, fill, alpha)
    ctx.fill_preserve()
    rgb(ctx, line)
    ctx.set_line_width(lw)
    ctx.stroke()


# --- snowflake -------------------------------------------------------------

def _arm_points(length, droop, melt):
    """Centre line of one arm and its two branch pairs, bent by droop."""
    segs = []
    n = 8
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((t * length, droop * t * t * length))
    segs.append(pts)
    for bt, bl in ((0.45, 0.36), (0.72, 0.24)):
        if bt > 1 - melt * 0.9:
            continue
        bx, by = bt * length, droop * bt * bt * length
        for sgn in (-1, 1):
            a = sgn * math.radians(58)
            ex = bx + math.cos(a) * bl * length * (1 - melt * 0.5)
            ey = by + math.sin(a) * bl * length * (1 - melt * 0.5) + droop * bl * length * 0.6
            segs.append([(bx, by), (ex, ey)])
    return segs


def snowflake(state, size=None):
    w, h = size or (L.FLAKE, L.FLAKE)
    s, ctx, k = canvas(w, h)
    cx, cy = 50, 50
    if state == 0:
        body, inner, length, droop, melt = (0.97, 0.99, 1.0), ICE_CYAN, 40, 0.0, 0.0
    elif state == 1:
        body, inner, length, droop, melt = (1.0, 0.90, 0.88), (1.0, 0.62, 0.55), 35, 0.10, 0.45
    else:
        body, inner, length, droop, melt = (1.0, 0.78, 0.72), (0.95, 0.40, 0.30), 31, 0.45, 0.9
    # Faint halo, far below the solid threshold.
    halo = cairo.RadialGradient(cx, cy, 10, cx, cy, 50)
    halo.add_color_stop_rgba(0, inner[0], inner[1], inner[2], 0.30)
    halo.add_color_stop_rgba(1, inner[0], inner[1], inner[2], 0)
    ctx.set_source(halo)
    ctx.paint()
    for pass_ in ("outline", "body", "core"):
        for i in range(6):
            ang = -math.pi / 2 + i * math.pi / 3
            # A drooping flake sags: arms that point sideways bend towards the ground.
            side = math.cos(ang)
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(ang)
            d = droop * (1 if side >= 0 else -1) * (1 if abs(side) > 0.1 else 0)
            for seg in _arm_points(length, d, melt):
                ctx.move_to(*seg[0])
                for p in seg[1:]:
                    ctx.line_to(*p)
                if pass_ == "outline":
                    rgb(ctx, OUTLINE)
                    ctx.set_line_width(13)
                elif pass_ == "body":
                    rgb(ctx, body)
                    ctx.set_line_width(8)
                else:
                    rgb(ctx, inner, 0.9)
                    ctx.set_line_width(2.6)
                ctx.stroke()
            if melt > 0 and pass_ == "body":
                tip = _arm_points(length, d, melt)[0][-1]
                ctx.arc(tip[0], tip[1], 5.5 + melt * 1.5, 0, 2 * math.pi)
                rgb(ctx, body)
                ctx.fill()
            ctx.restore()
        # Hexagonal heart of the crystal.
        ctx.save()
        ctx.translate(cx, cy)
        for i in range(6):
            a = i * math.pi / 3
            (ctx.move_to if i == 0 else ctx.line_to)(15 * math.cos(a), 15 * math.sin(a))
        ctx.close_path()
        if pass_ == "outline":
            rgb(ctx, OUTLINE)
            ctx.set_line_width(6)
            ctx.stroke()
        elif pass_ == "body":
            g = cairo.LinearGradient(-15, -15, 15, 15)
            g.add_color_stop_rgb(0, 1, 1, 1)
            g.add_color_stop_rgb(1, *mix(body, inner, 0.45))
            ctx.set_source(g)
            ctx.fill()
        else:
            for i in range(6):
                a = i * math.pi / 3 + math.pi / 6
                ctx.move_to(0, 0)
                ctx.line_to(9 * math.cos(a), 9 * math.sin(a))
            rgb(ctx, inner, 0.8)
            ctx.set_line_width(2)
            ctx.stroke()
        ctx.restore()
    # Eyes: the player's hero has a face, and its mood follows its heat.
    ctx.save()
    ctx.translate(cx, cy)
    for ex in (-5.5, 5.5):
        ctx.arc(ex, -1.5, 2.4, 0, 2 * math.pi)
        rgb(ctx, (0.10, 0.12, 0.25))
        ctx.fill()
        ctx.arc(ex + 0.8, -2.3, 0.8, 0, 2 * math.pi)
        rgb(ctx, (1, 1, 1))
        ctx.fill()
    rgb(ctx, (0.10, 0.12, 0.25))
    ctx.set_line_width(1.6)
    if state == 0:
        ctx.arc(0, 2.5, 4.2, math.radians(25), math.radians(155))
    elif state == 1:
        ctx.move_to(-3.5, 6)
        ctx.line_to(3.5, 6)
    else:
        ctx.arc(0, 9, 4, math.radians(205), math.radians(335))
    ctx.stroke()
    ctx.restore()
    if state == 2:
        # Drips falling off the sagging tips.
        for dx, dy, r in ((18, 88, 4.5), (80, 90, 4.0), (50, 95, 3.2)):
            ctx.move_to(dx, dy - r * 2.4)
            ctx.curve_to(dx + r, dy - r * 0.5, dx + r, dy + r, dx, dy + r)
            ctx.curve_to(dx - r, dy + r, dx - r, dy - r * 0.5, dx, dy - r * 2.4)
            fill_stroke(ctx, (0.70, 0.88, 1.0), 1.8)
    return s


# --- hazards ---------------------------------------------------------------

def _flame(ctx, x, base, w, h, lean):
    ctx.move_to(x - w / 2, base)
    ctx.curve_to(x - w / 2, base - h * 0.45, x - w * 0.1 + lean * 0.3, base - h * 0.6, x + lean, base - h)
    ctx.curve_to(x + w * 0.15 + lean * 0.4, base - h * 0.62, x + w / 2, base - h * 0.45, x + w / 2, base)
    ctx.close_path()


def fire(frame, size=None):
    w, h = size or L.SIZES["fire"]
    s, ctx, k = canvas(w, h)          # design space 100 x 125
    r = rng("fire%d" % frame)
    # Glow around the flames (not solid).
    g = cairo.RadialGradient(50, 85, 5, 50, 80, 55)
    g.add_color_stop_rgba(0, 1, 0.6, 0.2, 0.35)
    g.add_color_stop_rgba(1, 1, 0.5, 0.1, 0)
    ctx.set_source(g)
    ctx.paint()
    leans = [(-6, 4, -3), (5, -5, 6), (-2, 7, -7)][frame]
    sway = [0, 4, -3][frame]
    _flame(ctx, 50, 108, 76, 98 + 6 * math.sin(frame * 2.1), leans[0] + sway)
    fill_stroke(ctx, FIRE_RED, 4.5)
    _flame(ctx, 48, 106, 54, 76 + 5 * math.cos(frame * 1.7), leans[1])
    rgb(ctx, FIRE_ORANGE)
    ctx.fill()
    _flame(ctx, 51, 104, 30, 48 + 4 * math.sin(frame * 2.9), leans[2])
    rgb(ctx, (1.0, 0.90, 0.45))
    ctx.fill()
    for _ in range(3):
        ex, ey = r.uniform(22, 78), r.uniform(8, 40)
        ctx.arc(ex, ey, r.uniform(2, 3.5), 0, 2 * math.pi)
        rgb(ctx, (1.0, 0.75, 0.3), 0.35)
        ctx.fill()
    # Logs.
    for (x0, y0, x1, y1) in ((18, 118, 82, 104), (20, 104, 84, 118)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        rgb(ctx, OUTLINE)
        ctx.set_line_width(15)
        ctx.stroke()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        rgb(ctx, (0.45, 0.27, 0.16))
        ctx.set_line_width(10)
        ctx.stroke()
    return s


def smoke(frame, size=None):
    w, h = size or L.SIZES["smoke"]
    s, ctx, k = canvas(w, h)          # design space 100 x 133
    r = rng("smoke%d" % frame)
    # A plume that widens as it climbs: small puffs low, big soft ones high.
    puffs = []
    y = 122
    while y > 20:
        up = (122 - y) / 100.0
        for j in range(2 if up < 0.3 else 3):
            rad = 9 + 14 * up + r.uniform(-2, 3)
            drift = 10 * math.sin(up * 4 + frame * 2.1) * up
            x = 50 + drift + (j - (0.5 if up < 0.3 else 1)) * (8 + 14 * up) + r.uniform(-3, 3)
            puffs.append((x, y + r.uniform(-3, 3), rad, up))
        y -= 11 + 6 * up
    # Soft haze around the plume: there to see, not to touch.
    for x, y, rad, up in puffs:
        ctx.arc(x, y, rad + 7, 0, 2 * math.pi)
        ctx.set_source_rgba(0.55, 0.50, 0.56, 0.06)
        ctx.fill()
    for x, y, rad, up in puffs:               # dark rim, the outline of the cloud
        ctx.arc(x, y, rad + 2.4, 0, 2 * math.pi)
        rgb(ctx, (0.20, 0.16, 0.22))
        ctx.fill()
    for x, y, rad, up in puffs:
        g = cairo.RadialGradient(x - rad * 0.35, y - rad * 0.45, 1, x, y, rad)
        lo = 0.30 + 0.22 * up
        g.add_color_stop_rgb(0, lo + 0.22, lo + 0.18, lo + 0.20)
        g.add_color_stop_rgb(1, lo, lo * 0.88, lo * 0.94)
        ctx.arc(x, y, rad, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    # Embers: this smoke is hot.
    for _ in range(5):
        ex, ey = r.uniform(36, 64), r.uniform(50, 120)
        ctx.arc(ex, ey, r.uniform(1.6, 2.6), 0, 2 * math.pi)
        rgb(ctx, FIRE_ORANGE)
        ctx.fill()
    return s


def shovel():
    w, h = L.SIZES["shovel"]
    s, ctx, k = canvas(w, h)          # design 100 x 250
    # Handle with D-grip.
    ctx.rectangle(42, 40, 16, 140)
    fill_stroke(ctx, (0.62, 0.42, 0.24), 5)
    ctx.move_to(50, 40)
    ctx.arc(50, 28, 22, 0, 2 * math.pi)
    ctx.new_path()
    ctx.arc(50, 26, 24, math.pi, 2 * math.pi)
    ctx.arc_negative(50, 26, 12, 2 * math.pi, math.pi)
    ctx.close_path()
    fill_stroke(ctx, (0.30, 0.30, 0.38), 5)
    ctx.rectangle(26, 40, 48, 10)
    fill_stroke(ctx, (0.30, 0.30, 0.38), 5)
    # Blade.
    ctx.move_to(14, 172)
    ctx.line_to(86, 172)
    ctx.line_to(88, 226)
    ctx.curve_to(80, 246, 20, 246, 12, 226)
    ctx.close_path()
    g = cairo.LinearGradient(10, 170, 90, 240)
    g.add_color_stop_rgb(0, 0.95, 0.30, 0.28)
    g.add_color_stop_rgb(1, 0.60, 0.10, 0.14)
    fill_stroke(ctx, g, 5)
    ctx.move_to(24, 186)
    ctx.line_to(30, 226)
    rgb(ctx, (1, 0.7, 0.7), 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    # Snow heaped on the blade's shoulder.
    ctx.move_to(10, 176)
    ctx.curve_to(22, 160, 40, 168, 52, 166)
    ctx.curve_to(66, 160, 84, 164, 90, 176)
    ctx.close_path()
    fill_stroke(ctx, (0.96, 0.98, 1.0), 4)
    return s


def star(frame, size=None):
    w, h = size or L.SIZES["star"]
    s, ctx, k = canvas(w, h)
    g = cairo.RadialGradient(50, 52, 10, 50, 52, 50)
    g.add_color_stop_rgba(0, 1, 0.9, 0.5, 0.32 if frame else 0.25)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    ctx.set_source(g)
    ctx.paint()
    rot = -math.pi / 2 + (0.12 if frame else 0)
    star_path(ctx, 50, 53, 42, 19, rot=rot)
    sg = cairo.LinearGradient(20, 15, 80, 90)
    sg.add_color_stop_rgb(0, 1.0, 0.95, 0.55)
    sg.add_color_stop_rgb(0.5, *STAR_GOLD)
    sg.add_color_stop_rgb(1, 0.90, 0.55, 0.10)
    ctx.set_source(sg)
    ctx.fill_preserve()
    rgb(ctx, (0.45, 0.26, 0.08))
    ctx.set_line_width(5)
    ctx.stroke()
    star_path(ctx, 46, 47, 20, 9, rot=rot)
    rgb(ctx, (1, 1, 0.85), 0.7)
    ctx.fill()
    if frame:
        for a, ln in ((0.6, 16), (2.3, 12)):
            x, y = 50 + 40 * math.cos(a), 50 - 40 * math.sin(a)
            ctx.move_to(x - ln / 2, y)
            ctx.line_to(x + ln / 2, y)
            ctx.move_to(x, y - ln / 2)
            ctx.line_to(x, y + ln / 2)
        rgb(ctx, (1, 1, 0.9), 0.4)
        ctx.set_line_width(3)
        ctx.stroke()
    return s


def icecube(size=None):
    w, h = size or L.SIZES["icecube"]
    s, ctx, k = canvas(w, h)
    top = [(12, 30), (56, 14), (90, 28), (46, 44)]
    left = [(12, 30), (46, 44), (46, 92), (12, 78)]
    right = [(46, 44), (90, 28), (90, 76), (46, 92)]
    for face, c in ((left, (0.55, 0.82, 0.95)), (right, (0.40, 0.68, 0.88)), (top, (0.85, 0.97, 1.0))):
        ctx.move_to(*face[0])
        for p in face[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        rgb(ctx, c)
        ctx.fill()
    # Frost inside and light catching the edges.
    ctx.move_to(18, 40)
    ctx.line_to(18, 70)
    ctx.move_to(24, 44)
    ctx.line_to(24, 58)
    ctx.move_to(54, 24)
    ctx.line_to(76, 30)
    rgb(ctx, (1, 1, 1), 0.85)
    ctx.set_line_width(4)
    ctx.stroke()
    for x, y in ((64, 60), (72, 52), (34, 76)):
        ctx.arc(x, y, 2.5, 0, 2 * math.pi)
        rgb(ctx, (1, 1, 1), 0.7)
        ctx.fill()
    ctx.move_to(46, 44)
    ctx.line_to(46, 92)
    ctx.move_to(12, 30)
    ctx.line_to(46, 44)
    ctx.line_to(90, 28)
    rgb(ctx, (0.95, 1, 1), 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.move_to(12, 30)
    ctx.line_to(56, 14)
    ctx.line_to(90, 28)
    ctx.line_to(90, 76)
    ctx.line_to(46, 92)
    ctx.line_to(12, 78)
    ctx.close_path()
    rgb(ctx, (0.12, 0.26, 0.45))
    ctx.set_line_width(4)
    ctx.stroke()
    return s


def aah():
    s, ctx = surface(35, 27)
    rounded_rect(ctx, 1.5, 1.5, 32, 19, 8)
    ctx.move_to(8, 20)
    ctx.line_to(6, 26)
    ctx.line_to(14, 20)
    rgb(ctx, (1, 1, 1))
    ctx.fill_preserve()
    rgb(ctx, (0.2, 0.45, 0.7))
    ctx.set_line_width(1.5)
    ctx.stroke()
    text(ctx, "aah", 17.5, 15.5, 12, color=(0.1, 0.4, 0.7), align="center")
    return s


# --- goal and signpost ------------------------------------------------------

def _stripes(ctx, x, y0, y1, w, lw):
    ctx.save()
    ctx.rectangle(x, y0, w, y1 - y0)
    ctx.clip()
    g = cairo.LinearGradient(x, 0, x + w, 0)
    g.add_color_stop_rgb(0, 0.86, 0.86, 0.92)
    g.add_color_stop_rgb(0.35, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.70, 0.74, 0.86)
    ctx.set_source(g)
    ctx.paint()
    yy = y0 - w
    while yy < y1 + w:
        ctx.move_to(x - 1, yy + w * 0.6)
        ctx.line_to(x + w + 1, yy)
        ctx.line_to(x + w + 1, yy + w * 0.55)
        ctx.line_to(x - 1, yy + w * 1.15)
        ctx.close_path()
        yy += w * 1.1
    rgb(ctx, POLE_RED)
    ctx.fill()
    ctx.restore()
    ctx.rectangle(x, y0, w, y1 - y0)
    rgb(ctx, OUTLINE)
    ctx.set_line_width(lw)
    ctx.stroke()


def north_pole(size=None):
    w, h = size or L.SIZES["northpole"]
    s, ctx, k = canvas(w, h)          # design 100 x 425
    g = cairo.RadialGradient(50, 40, 5, 50, 40, 60)
    g.add_color_stop_rgba(0, 1, 0.9, 0.5, 0.5)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    ctx.set_source(g)
    ctx.paint()
    _stripes(ctx, 34, 60, 410, 32, 4)
    ctx.arc(50, 40, 24, 0, 2 * math.pi)
    bg = cairo.RadialGradient(42, 32, 3, 50, 40, 24)
    bg.add_color_stop_rgb(0, 1, 0.97, 0.7)
    bg.add_color_stop_rgb(1, 0.92, 0.62, 0.12)
    fill_stroke(ctx, bg, 4)
    # Sign: a little board reading NORTH POLE.
    rounded_rect(ctx, 4, 120, 92, 56, 8)
    fill_stroke(ctx, (0.55, 0.32, 0.20), 4)
    text(ctx, "NORTH", 50, 144, 19, color=(1, 0.95, 0.85), align="center")
    text(ctx, "POLE", 50, 166, 19, color=(1, 0.95, 0.85), align="center")
    # Snow mound at the foot.
    ctx.move_to(2, 425)
    ctx.curve_to(8, 392, 30, 386, 50, 388)
    ctx.curve_to(70, 386, 92, 392, 98, 425)
    ctx.close_path()
    fill_stroke(ctx, (0.96, 0.98, 1), 4)
    return s


def signpost(size=None):
    w, h = size or L.SIZES["northpole2"]
    s, ctx, k = canvas(w, h)          # design 100 x 155
    # A plain wooden post pointing on with a star: it must not pass for the
    # North Pole (no stripes, no gold ball, no name), which ends a level.
    ctx.rectangle(13, 30, 10, 120)
    fill_stroke(ctx, (0.50, 0.30, 0.18), 3)
    ctx.move_to(28, 42)
    ctx.line_to(84, 42)
    ctx.line_to(98, 58)
    ctx.line_to(84, 74)
    ctx.line_to(28, 74)
    ctx.close_path()
    fill_stroke(ctx, (0.60, 0.36, 0.22), 3)
    star_path(ctx, 58, 58, 10, 4.5)
    fill_stroke(ctx, STAR_GOLD, 2)
    ctx.move_to(28, 44)
    ctx.curve_to(46, 36, 70, 38, 84, 42)
    ctx.line_to(28, 42)
    rgb(ctx, (1, 1, 1))
    ctx.fill()
    ctx.move_to(0, 155)
    ctx.curve_to(4, 140, 16, 136, 30, 140)
    ctx.curve_to(40, 143, 46, 150, 48, 155)
    ctx.close_path()
    fill_stroke(ctx, (0.96, 0.98, 1), 3)
    return s


# --- scenery ---------------------------------------------------------------

def cloud(size=None):
    w, h = size or L.SIZES["cloud"]
    s, ctx, k = canvas(w, h)
    rounded_rect(ctx, 8, 30, 86, 18, 9)
    rgb(ctx, (0.80, 0.82, 0.93))
    ctx.fill()
    for x, y, r in ((28, 32, 16), (48, 24, 20), (70, 28, 17), (86, 36, 12), (16, 38, 10)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        g = cairo.RadialGradient(x - r * 0.3, y - r * 0.5, 1, x, y, r)
        g.add_color_stop_rgb(0, 1, 1, 1)
        g.add_color_stop_rgb(1, 0.82, 0.84, 0.95)
        ctx.set_source(g)
        ctx.fill()
    rounded_rect(ctx, 8, 30, 86, 18, 9)
    rgb(ctx, (0.86, 0.88, 0.96))
    ctx.fill()
    return s


def pine(snowy, size=None):
    key = "snowtree" if snowy else "tree"
    w, h = size or L.SIZES[key]
    s, ctx, k = canvas(w, h)          # design 100 x ~160
    dh = 100.0 * h / w
    ctx.rectangle(44, dh - 26, 12, 24)
    fill_stroke(ctx, (0.36, 0.24, 0.18), 3.5)
    tiers = [(6, 0.42), (22, 0.62), (40, 0.82), (58, 1.0)]
    for i, (top, wf) in enumerate(tiers):
        ytop = 4 + top * (dh - 30) / 100
        ybot = ytop + (dh - 30) * 0.40
        half = 48 * wf
        ctx.move_to(50, ytop)
        ctx.curve_to(56, ytop + 10, 50 + half * 0.7, ybot - 12, 50 + half, ybot)
        ctx.curve_to(50 + half * 0.4, ybot + 4, 50 - half * 0.4, ybot + 4, 50 - half, ybot)
        ctx.curve_to(50 - half * 0.7, ybot - 12, 44, ytop + 10, 50, ytop)
        ctx.close_path()
        g = cairo.LinearGradient(50 - half, ytop, 50 + half, ybot)
        g.add_color_stop_rgb(0, *mix(PINE, (0.3, 0.45, 0.45), 0.3))
        g.add_color_stop_rgb(1, *PINE_DARK)
        fill_stroke(ctx, g, 3.5)
        if snowy:
            ctx.move_to(50, ytop + 1)
            ctx.curve_to(56, ytop + 8, 50 + half * 0.6, ybot - 18, 50 + half * 0.92, ybot - 3)
            ctx.curve_to(50 + half * 0.55, ybot - 10, 50 + half * 0.3, ybot - 4, 50 + half * 0.05, ybot - 9)
            ctx.curve_to(50 - half * 0.3, ybot - 3, 50 - half * 0.6, ybot - 10, 50 - half * 0.9, ybot - 4)
            ctx.curve_to(50 - half * 0.6, ybot - 18, 44, ytop + 8, 50, ytop + 1)
            ctx.close_path()
            sg = cairo.LinearGradient(0, ytop, 0, ybot)
            sg.add_color_stop_rgb(0, 1, 1, 1)
            sg.add_color_stop_rgb(1, 0.78, 0.84, 0.95)
            ctx.set_source(sg)
            ctx.fill()
    return s


def kid(variant, size=None):
    w, h = size or L.SIZES["kid1c"]
    s, ctx, k = canvas(w, h)          # design 100 x 150
    coat, hat, skin, extra = [
        ((0.85, 0.25, 0.25), (0.20, 0.45, 0.85), (0.98, 0.82, 0.70), "sled"),
        ((0.20, 0.62, 0.45), (0.95, 0.75, 0.20), (0.80, 0.60, 0.45), "snowball"),
        ((0.55, 0.35, 0.80), (0.95, 0.95, 1.00), (0.96, 0.78, 0.64), "wave"),
        ((0.98, 0.72, 0.20), (0.85, 0.22, 0.30), (0.62, 0.44, 0.32), "scarf"),
    ][variant]
    dark = mix(coat, (0.05, 0.05, 0.15), 0.45)
    if extra == "sled":
        ctx.move_to(4, 140)
        ctx.curve_to(2, 130, 10, 126, 16, 132)
        ctx.line_to(96, 132)
        rgb(ctx, (0.45, 0.28, 0.18))
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.rectangle(20, 120, 74, 10)
        rgb(ctx, (0.75, 0.45, 0.25))
        ctx.fill()
    # Legs and boots.
    for x in (36, 58):
        ctx.rectangle(x, 108, 12, 26)
        rgb(ctx, (0.22, 0.25, 0.40))
        ctx.fill()
        rounded_rect(ctx, x - 3, 130, 19, 12, 5)
        rgb(ctx, (0.30, 0.20, 0.16))
        ctx.fill()
    # Coat.
    ctx.move_to(28, 62)
    ctx.curve_to(28, 52, 74, 52, 74, 62)
    ctx.line_to(80, 114)
    ctx.curve_to(60, 120, 42, 120, 22, 114)
    ctx.close_path()
    g = cairo.LinearGradient(22, 55, 80, 115)
    g.add_color_stop_rgb(0, *mix(coat, (1, 1, 1), 0.15))
    g.add_color_stop_rgb(1, *dark)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(51, 64)
    ctx.line_to(51, 114)
    rgb(ctx, dark)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # Arms.
    arms = {"wave": ((30, 66, 12, 30), (72, 66, 90, 30)), "snowball": ((30, 66, 14, 96), (72, 66, 92, 44))}
    for x0, y0, x1, y1 in arms.get(extra, ((30, 66, 18, 100), (72, 66, 84, 100))):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        rgb(ctx, dark)
        ctx.set_line_width(13)
        ctx.stroke()
        ctx.arc(x1, y1, 6.5, 0, 2 * math.pi)
        rgb(ctx, hat)
        ctx.fill()
    if extra == "snowball":
        ctx.arc(92, 34, 9, 0, 2 * math.pi)
        rgb(ctx, (1, 1, 1))
        ctx.fill()
    # Head, hat, face.
    ctx.arc(51, 42, 19, 0, 2 * math.pi)
    rgb(ctx, skin)
    ctx.fill()
    ctx.arc(51, 36, 21, math.pi, 2 * math.pi)
    ctx.close_path()
    rgb(ctx, hat)
    ctx.fill()
    rounded_rect(ctx, 28, 30, 46, 9, 4)
    rgb(ctx, mix(hat, (1, 1, 1), 0.5))
    ctx.fill()
    ctx.arc(51, 12, 7, 0, 2 * math.pi)
    rgb(ctx, (1, 1, 1))
    ctx.fill()
    for ex in (44, 58):
        ctx.arc(ex, 46, 2.4, 0, 2 * math.pi)
        rgb(ctx, (0.12, 0.10, 0.15))
        ctx.fill()
    ctx.arc(51, 50, 6, math.radians(20), math.radians(160))
    ctx.set_line_width(2)
    ctx.stroke()
    for ex in (40, 62):
        ctx.arc(ex, 52, 3.5, 0, 2 * math.pi)
        rgb(ctx, (1, 0.5, 0.5), 0.5)
        ctx.fill()
    if extra in ("scarf", "sled"):
        sc = (0.2, 0.7, 0.9) if extra == "scarf" else (1, 0.85, 0.3)
        rounded_rect(ctx, 30, 58, 42, 9, 4)
        rgb(ctx, sc)
        ctx.fill()
        ctx.rectangle(60, 62, 9, 24)
        ctx.fill()
    return s


def cabin(size=None):
    w, h = size or L.SIZES["cabin"]
    s, ctx, k = canvas(w, h, design_w=300.0)
    # Chimney.
    ctx.rectangle(206, 20, 30, 70)
    rgb(ctx, (0.42, 0.38, 0.44))
    ctx.fill()
    ctx.rectangle(200, 14, 42, 12)
    rgb(ctx, (0.96, 0.98, 1))
    ctx.fill()
    # Log walls.
    ctx.rectangle(30, 100, 240, 122)
    wg = cairo.LinearGradient(0, 100, 0, 222)
    wg.add_color_stop_rgb(0, 0.40, 0.26, 0.20)
    wg.add_color_stop_rgb(1, 0.28, 0.18, 0.16)
    ctx.set_source(wg)
    ctx.fill()
    for y in range(108, 222, 14):
        ctx.move_to(30, y)
        ctx.line_to(270, y)
    rgb(ctx, (0.20, 0.12, 0.10), 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    # Warm windows, soft light spilling out.
    for x in (58, 196):
        glow = cairo.RadialGradient(x + 23, 150, 5, x + 23, 150, 60)
        glow.add_color_stop_rgba(0, 1, 0.85, 0.45, 0.35)
        glow.add_color_stop_rgba(1, 1, 0.85, 0.45, 0)
        ctx.set_source(glow)
        ctx.arc(x + 23, 150, 60, 0, 2 * math.pi)
        ctx.fill()
        rounded_rect(ctx, x, 128, 46, 44, 4)
        g = cairo.LinearGradient(0, 128, 0, 172)
        g.add_color_stop_rgb(0, 1, 0.92, 0.6)
        g.add_color_stop_rgb(1, 1, 0.70, 0.35)
        ctx.set_source(g)
        ctx.fill()
        ctx.move_to(x + 23, 128)
        ctx.line_to(x + 23, 172)
        ctx.move_to(x, 150)
        ctx.line_to(x + 46, 150)
        rgb(ctx, (0.30, 0.18, 0.12))
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.rectangle(x - 4, 170, 54, 8)
        rgb(ctx, (0.96, 0.98, 1))
        ctx.fill()
    # Door with a wreath.
    rounded_rect(ctx, 126, 138, 48, 84, 6)
    rgb(ctx, (0.50, 0.20, 0.18))
    ctx.fill()
    ctx.arc(150, 160, 10, 0, 2 * math.pi)
    rgb(ctx, (0.18, 0.42, 0.25))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.arc(162, 186, 3, 0, 2 * math.pi)
    rgb(ctx, STAR_GOLD)
    ctx.fill()
    # Roof under thick snow.
    ctx.move_to(8, 112)
    ctx.line_to(150, 28)
    ctx.line_to(292, 112)
    ctx.close_path()
    rgb(ctx, (0.30, 0.20, 0.22))
    ctx.fill()
    ctx.move_to(2, 114)
    ctx.curve_to(40, 86, 110, 40, 150, 20)
    ctx.curve_to(190, 40, 260, 86, 298, 114)
    ctx.curve_to(290, 126, 270, 118, 258, 124)
    ctx.curve_to(240, 116, 220, 124, 200, 118)
    ctx.curve_to(170, 126, 140, 114, 110, 122)
    ctx.curve_to(80, 114, 50, 124, 30, 118)
    ctx.curve_to(18, 126, 6, 122, 2, 114)
    ctx.close_path()
    g = cairo.LinearGradient(60, 20, 240, 126)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.76, 0.82, 0.94)
    ctx.set_source(g)
    ctx.fill()
    # Snow bank along the foot.
    ctx.move_to(0, 230)
    ctx.curve_to(20, 212, 60, 216, 90, 220)
    ctx.curve_to(150, 212, 230, 222, 300, 214)
    ctx.line_to(300, 230)
    ctx.close_path()
    rgb(ctx, (0.93, 0.96, 1))
    ctx.fill()
    return s


def fan(frame):
    w, h = L.SIZES["fan"]
    s, ctx, k = canvas(w, h)          # design 100 x 139
    ctx.move_to(50, 60)
    ctx.line_to(40, 134)
    ctx.line_to(60, 134)
    ctx.close_path()
    rgb(ctx, (0.50, 0.54, 0.66))
    ctx.fill()
    ctx.save()
    ctx.translate(50, 52)
    ctx.rotate(frame * math.pi / 6)
    for i in range(4):
        ctx.rotate(math.pi / 2)
        ctx.move_to(0, 0)
        ctx.curve_to(10, -10, 14, -38, 4, -44)
        ctx.curve_to(-4, -40, -6, -14, 0, 0)
        g = cairo.LinearGradient(0, 0, 0, -44)
        g.add_color_stop_rgb(0, 0.70, 0.86, 0.98)
        g.add_color_stop_rgb(1, 0.92, 0.97, 1.0)
        ctx.set_source(g)
        ctx.fill()
    ctx.restore()
    ctx.arc(50, 52, 7, 0, 2 * math.pi)
    rgb(ctx, (0.35, 0.40, 0.55))
    ctx.fill()
    ctx.move_to(30, 139)
    ctx.curve_to(36, 128, 64, 128, 70, 139)
    ctx.close_path()
    rgb(ctx, (0.94, 0.97, 1))
    ctx.fill()
    return s


def build():
    out = lambda name, surf: save_png(surf, os.path.join(TEXTURES, name))
    for i, name in enumerate(("snow4c.png", "snow3hurt2.png", "snow3veryhurt.png")):
        out(name, snowflake(i))
    for i, name in enumerate(("firefs.png", "fire2fs.png", "fire3fs.png")):
        out(name, fire(i))
    for i in range(3):
        out("smoke%d.png" % (i + 1), smoke(i))
        out("fan%d.png" % (i + 1), fan(i))
    out("shovel.png", shovel())
    out("star.png", star(0))
    out("star2.png", star(1))
    out("icesmall.png", icecube())
    out("aah.png", aah())
    out("polefs.png", north_pole())
    out("polefs2.png", signpost())
    out("cloudfix.png", cloud())
    out("tree.png", pine(False))
    out("snowtree.png", pine(True))
    out("cabin.png", cabin())
    for i, name in enumerate(("kid1c.png", "kid2.png", "kid3.png", "kid4.png")):
        out(name, kid(i))


if __name__ == "__main__":
    build()
