"""Full-window pictures: menu sky, intro story, tutorial hints and overlays.

Words sit away from where the game prints its own: the score at the top left and
the tutorial line at y 300 from x 200.  The menu leaves its lower right calm and
dark, where "Play" and "Exit" are written in white from (648, 384).
"""
import math
import os

import cairo

import sprites as S
from common import (FIRE_ORANGE, ICE_CYAN, OUTLINE, SKY_GLOW, SKY_MID, SKY_TOP, STAR_GOLD, TEXTURES,
                    rgb, rng, rounded_rect, save_png, star_path, surface, text)
from terrain import _forest, _pine

VW, VH = 960, 640


def place(ctx, surf, x, y, alpha=1.0):
    ctx.new_path()
    ctx.set_source_surface(surf, x, y)
    ctx.paint_with_alpha(alpha)


def night_sky(ctx, seed, w=VW, h=VH, glow_at=0.95, aurora=True, moon=(150, 110)):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *SKY_TOP)
    g.add_color_stop_rgb(glow_at * 0.55, *SKY_MID)
    g.add_color_stop_rgb(glow_at, *SKY_GLOW)
    g.add_color_stop_rgb(1, *SKY_GLOW)
    ctx.set_source(g)
    ctx.paint()
    r = rng(seed)
    for _ in range(260):
        x, y = r.uniform(0, w), r.uniform(0, h * 0.75)
        ctx.arc(x, y, r.choice((0.6, 0.9, 1.2, 1.7)), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.97, 0.9, r.uniform(0.3, 0.95) * (1 - y / h))
        ctx.fill()
    if aurora:
        ph = r.uniform(0, 6)
        for x in range(0, w, 2):
            y = h * 0.30 + 40 * math.sin(x / 170.0 + ph) + 14 * math.sin(x / 53.0)
            hg = 110 + 40 * math.sin(x / 90.0 + ph)
            lg = cairo.LinearGradient(0, y - hg, 0, y)
            a = 0.22 * (0.5 + 0.5 * math.sin(x / 37.0 + ph) ** 2)
            lg.add_color_stop_rgba(0, 0.35, 0.95, 0.75, 0)
            lg.add_color_stop_rgba(0.85, 0.35, 0.95, 0.75, a)
            lg.add_color_stop_rgba(1, 0.35, 0.95, 0.75, 0)
            ctx.rectangle(x, y - hg, 2, hg)
            ctx.set_source(lg)
            ctx.fill()
    if moon:
        mx, my = moon
        gl = cairo.RadialGradient(mx, my, 20, mx, my, 150)
        gl.add_color_stop_rgba(0, 0.95, 0.93, 1, 0.35)
        gl.add_color_stop_rgba(1, 0.95, 0.93, 1, 0)
        ctx.set_source(gl)
        ctx.paint()
        ctx.arc(mx, my, 34, 0, 2 * math.pi)
        rgb(ctx, (0.97, 0.96, 1.0))
        ctx.fill()


def hills(ctx, y, color, amp=30, freq=1 / 160.0, ph=0.0, w=VW, h=VH, snow_line=True):
    ctx.move_to(0, h)
    for x in range(0, w + 11, 10):
        ctx.line_to(x, y + amp * math.sin(x * freq + ph) + amp * 0.4 * math.sin(x * freq * 2.7 + ph))
    ctx.line_to(w, h)
    ctx.close_path()
    rgb(ctx, color)
    ctx.fill()


def snow_ground(ctx, y, w=VW, h=VH, amp=14, ph=0.0):
    ctx.move_to(0, h)
    for x in range(0, w + 11, 10):
        ctx.line_to(x, y + amp * math.sin(x / 140.0 + ph))
    ctx.line_to(w, h)
    ctx.close_path()
    g = cairo.LinearGradient(0, y - amp, 0, h)
    g.add_color_stop_rgb(0, 0.98, 0.99, 1.0)
    g.add_color_stop_rgb(1, 0.66, 0.74, 0.90)
    ctx.set_source(g)
    ctx.fill()


def falling_snow(ctx, seed, n=140, w=VW, h=VH):
    r = rng(seed)
    for _ in range(n):
        ctx.arc(r.uniform(0, w), r.uniform(0, h), r.choice((1.2, 1.8, 2.5)), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.35, 0.8))
        ctx.fill()


def caption(ctx, line, y=585):
    band = cairo.LinearGradient(0, y - 80, 0, VH)
    band.add_color_stop_rgba(0, 0.02, 0.03, 0.12, 0)
    band.add_color_stop_rgba(0.5, 0.02, 0.03, 0.12, 0.55)
    band.add_color_stop_rgba(1, 0.02, 0.03, 0.12, 0.7)
    ctx.rectangle(0, y - 80, VW, VH - y + 80)
    ctx.set_source(band)
    ctx.fill()
    text(ctx, line, VW / 2, y, 40, align="center", shadow=0.6)


def glow(ctx, x, y, r, c, a):
    g = cairo.RadialGradient(x, y, 1, x, y, r)
    g.add_color_stop_rgba(0, c[0], c[1], c[2], a)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()


# --- intro story ------------------------------------------------------------

def intro1():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro1", moon=(800, 120))
    hills(ctx, 520, (0.36, 0.35, 0.58), amp=26)
    hills(ctx, 560, (0.24, 0.26, 0.45), amp=18, ph=2)
    cl = S.cloud((520, 260))
    place(ctx, cl, 200, 70, 0.95)
    glow(ctx, 470, 330, 150, ICE_CYAN, 0.45)
    place(ctx, S.snowflake(0, (150, 150)), 395, 255)
    r = rng("sparkle1")
    for _ in range(18):
        a, d = r.uniform(0, 6.28), r.uniform(95, 150)
        star_path(ctx, 470 + d * math.cos(a), 330 + d * math.sin(a), 6, 2, points=4)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.5, 1))
        ctx.fill()
    falling_snow(ctx, "i1")
    caption(ctx, "High above Brinmoor, a snowflake is born.")
    return s


def intro2():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro2", moon=None, glow_at=0.8)
    hills(ctx, 420, (0.50, 0.47, 0.70), amp=60, freq=1 / 120.0)
    hills(ctx, 470, (0.36, 0.35, 0.58), amp=40, ph=1)
    _forest(ctx, "i2forest", 560, 60, 110, (0.13, 0.17, 0.29), 40, snow=(0.45, 0.5, 0.66), wave=10)
    snow_ground(ctx, 560)
    glow(ctx, 700, 330, 180, (1, 0.9, 0.5), 0.35)
    place(ctx, S.north_pole((90, 382)), 655, 190)
    place(ctx, S.snowflake(0, (90, 90)), 190, 150)
    # Dotted dream path from the flake to the pole.
    ctx.set_dash([2, 14])
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(290, 200)
    ctx.curve_to(420, 120, 560, 140, 640, 220)
    ctx.set_source_rgba(1, 0.95, 0.7, 0.8)
    ctx.stroke()
    ctx.set_dash([])
    falling_snow(ctx, "i2")
    caption(ctx, "She dreams of the North Pole.")
    return s


def intro3():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro3", moon=(120, 90), aurora=False)
    hills(ctx, 430, (0.36, 0.35, 0.58), amp=30)
    _forest(ctx, "i3forest", 520, 70, 130, (0.13, 0.17, 0.29), 42, snow=(0.45, 0.5, 0.66), wave=8)
    snow_ground(ctx, 510)
    glow(ctx, 470, 440, 260, FIRE_ORANGE, 0.25)
    place(ctx, S.cabin((390, 299)), 80, 230)
    for i, x in enumerate((560, 700, 820)):
        place(ctx, S.smoke(i, (108, 144)), x - 20, 300)
        place(ctx, S.fire(i, (96, 120)), x - 14, 410)
    place(ctx, S.snowflake(1, (80, 80)), 600, 120)
    caption(ctx, "But the way is long, and the valley is warm...")
    return s


def tap_ring(ctx, x, y, r, a):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, a)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(x, y, 12, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, min(1, a + 0.3))
    ctx.fill()


def pointer(ctx, x, y, size):
    """A mouse pointer with its tip at (x, y): a player with a mouse clicks."""
    k = size / 24.0
    pts = [(0, 0), (0, 19), (4.6, 14.8), (8.0, 22.4), (11.2, 21.0), (7.9, 13.6), (14, 13.6)]
    ctx.new_path()
    ctx.move_to(x, y)
    for px, py in pts[1:]:
        ctx.line_to(x + px * k, y + py * k)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(*OUTLINE, 1)
    ctx.set_line_width(max(1.5, 2.2 * k))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def press(ctx, x, y, r, a, click):
    """Where the player presses: a finger's ring, or a click's ring under a pointer."""
    if click:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.set_line_width(4)
        ctx.stroke()
        pointer(ctx, x, y, max(26, r * 1.5))
    else:
        tap_ring(ctx, x, y, r, a)


def arrow(ctx, x0, y0, x1, y1, color=(1, 0.9, 0.4), lw=7, head=18):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    rgb(ctx, color)
    ctx.set_line_width(lw)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    a = math.atan2(y1 - y0, x1 - x0)
    ctx.move_to(x1 + math.cos(a) * head * 0.6, y1 + math.sin(a) * head * 0.6)
    ctx.line_to(x1 + math.cos(a + 2.5) * head, y1 + math.sin(a + 2.5) * head)
    ctx.line_to(x1 + math.cos(a - 2.5) * head, y1 + math.sin(a - 2.5) * head)
    ctx.close_path()
    ctx.fill()


def intro4(click=False):
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro4", moon=(830, 100))
    hills(ctx, 500, (0.36, 0.35, 0.58), amp=24)
    snow_ground(ctx, 560)
    # Ghost trail of the flake drifting away from the tap.
    for i, (x, y, a) in enumerate(((300, 420, 0.25), (400, 340, 0.45), (520, 270, 1.0))):
        place(ctx, S.snowflake(0, (96, 96)), x, y, a)
    if click:
        press(ctx, 250, 500, 30, 0.85, True)
        ctx.arc(250, 500, 56, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(4)
        ctx.stroke()
    else:
        tap_ring(ctx, 250, 500, 46, 0.85)
        tap_ring(ctx, 250, 500, 72, 0.35)
    arrow(ctx, 300, 470, 500, 340)
    if click:
        text(ctx, "click", 148, 512, 30, align="center", color=(1, 1, 1))
    else:
        text(ctx, "tap", 250, 590 - 50, 30, align="center", color=(1, 1, 1))
    for x, y in ((690, 220), (760, 180), (830, 160)):
        place(ctx, S.star(0, (56, 56)), x, y)
    falling_snow(ctx, "i4", n=80)
    caption(ctx, "Click anywhere: she drifts away from the pointer." if click
            else "Tap anywhere: she drifts away from your touch.")
    return s


def intro5():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro5", moon=None)
    hills(ctx, 470, (0.36, 0.35, 0.58), amp=20)
    snow_ground(ctx, 500)
    # Three panels: good, bad, good.
    for i, (cx, label) in enumerate(((180, "Catch stars"), (480, "Dodge heat"), (780, "Cool off on ice"))):
        rounded_rect(ctx, cx - 130, 110, 260, 320, 26)
        ctx.set_source_rgba(0.05, 0.07, 0.20, 0.55)
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(3)
        ctx.stroke()
        text(ctx, label, cx, 410, 28, align="center", shadow=0.5)
    for x, y in ((110, 190), (180, 150), (250, 190)):
        place(ctx, S.star(0, (64, 64)), x - 32, y)
    place(ctx, S.snowflake(0, (80, 80)), 140, 270)
    place(ctx, S.smoke(0, (90, 120)), 435, 130)
    place(ctx, S.fire(1, (96, 120)), 432, 240)
    ctx.new_path()
    ctx.arc(480, 270, 95, 0, 2 * math.pi)
    ctx.move_to(480 - 67, 270 - 67)
    ctx.line_to(480 + 67, 270 + 67)
    ctx.set_source_rgba(0.95, 0.2, 0.2, 0.9)
    ctx.set_line_width(10)
    ctx.stroke()
    place(ctx, S.icecube((120, 120)), 720, 250)
    place(ctx, S.snowflake(0, (80, 80)), 740, 160)
    for x, y in ((700, 190), (850, 170), (860, 260)):
        star_path(ctx, x, y, 10, 3, points=4)
        rgb(ctx, ICE_CYAN)
        ctx.fill()
    caption(ctx, "Every star counts. Heat melts you. Ice heals.")
    return s


def intro6():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "intro6", moon=(140, 110))
    hills(ctx, 440, (0.50, 0.47, 0.70), amp=50, freq=1 / 110.0)
    _forest(ctx, "i6forest", 540, 60, 120, (0.13, 0.17, 0.29), 40, snow=(0.45, 0.5, 0.66), wave=8)
    snow_ground(ctx, 540)
    glow(ctx, 780, 300, 200, (1, 0.9, 0.5), 0.3)
    place(ctx, S.north_pole((80, 340)), 740, 210)
    place(ctx, S.signpost((132, 204)), 420, 350)
    glow(ctx, 250, 240, 120, ICE_CYAN, 0.4)
    place(ctx, S.snowflake(0, (128, 128)), 186, 176)
    for i in range(5):
        place(ctx, S.star(i % 2, (44, 44)), 340 + i * 70, 200 - 20 * math.sin(i), 0.95)
    falling_snow(ctx, "i6")
    caption(ctx, "Fly, little flake! Find the North Pole.")
    return s


# --- tutorial hint cards (drawn at 200 by 163) -----------------------------

HW, HH = 200, 163


def card():
    s, ctx = surface(HW, HH)
    rounded_rect(ctx, 3, 3, HW - 6, HH - 6, 18)
    g = cairo.LinearGradient(0, 0, 0, HH)
    g.add_color_stop_rgba(0, 0.16, 0.22, 0.45, 0.92)
    g.add_color_stop_rgba(1, 0.07, 0.09, 0.25, 0.92)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.75, 0.88, 1, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


def hint_tap(frame, click=False):
    s, ctx = card()
    tx, ty = 52, 122
    fx, fy = [(96, 70), (116, 54), (138, 38)][frame]
    for i in range(frame):
        px, py = [(96, 70), (116, 54)][i]
        place(ctx, S.snowflake(0, (40, 40)), px - 20, py - 20, 0.25 + 0.15 * i)
    if click:
        ctx.arc(tx, ty, [10, 16, 22][frame], 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, [0.9, 0.6, 0.3][frame])
        ctx.set_line_width(3)
        ctx.stroke()
    else:
        tap_ring(ctx, tx, ty, [14, 22, 30][frame], [0.9, 0.6, 0.3][frame])
    arrow(ctx, tx + 14, ty - 12, fx - 22, fy + 18, lw=4, head=11)
    place(ctx, S.snowflake(0, (48, 48)), fx - 24, fy - 24)
    if click:
        pointer(ctx, tx, ty, 21)
    text(ctx, "click" if click else "tap", tx, ty + 34 - 2, 15, align="center")
    return s


def hint_heat(frame):
    s, ctx = card()
    place(ctx, S.smoke(frame, (52, 70)), 78, 46)
    place(ctx, S.fire(frame, (48, 60)), 76, 94)
    path = [(22, 120), (46, 70), (92, 30), (150, 56), (176, 116)]
    ctx.move_to(*path[0])
    ctx.curve_to(40, 40, 150, 0, path[-1][0], path[-1][1])
    ctx.set_dash([3, 8])
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.set_dash([])
    fx, fy = [(40, 80), (100, 34), (162, 82)][frame]
    place(ctx, S.snowflake(0, (44, 44)), fx - 22, fy - 22)
    ctx.arc(100, 118, 30, 0, 2 * math.pi)
    ctx.move_to(100 - 21, 118 - 21)
    ctx.line_to(100 + 21, 118 + 21)
    ctx.set_source_rgba(1, 0.25, 0.25, 0.85)
    ctx.set_line_width(5)
    ctx.stroke()
    return s


def hint_ice(frame):
    s, ctx = card()
    place(ctx, S.icecube((64, 64)), 68, 84)
    fy = [34, 62, 62][frame]
    state = 1 if frame < 2 else 0
    if frame == 2:
        glow(ctx, 100, 80, 50, ICE_CYAN, 0.5)
    place(ctx, S.snowflake(state, (48, 48)), 76, fy - 24)
    if frame == 0:
        arrow(ctx, 140, 30, 118, 56, lw=3, head=9)
    if frame >= 1:
        for x, y in ((58, 60), (146, 70), (140, 120), (56, 118)):
            star_path(ctx, x, y, 8 if frame == 2 else 5, 2, points=4)
            rgb(ctx, ICE_CYAN)
            ctx.fill()
    if frame == 2:
        place(ctx, S.aah(), 128, 24)
    return s


# --- menu and overlays -------------------------------------------------------

def menu_background():
    s, ctx = surface(VW, VH)
    night_sky(ctx, "menu", moon=(840, 90), glow_at=0.9)
    hills(ctx, 430, (0.50, 0.47, 0.70), amp=40, freq=1 / 130.0, ph=0.5)
    hills(ctx, 480, (0.30, 0.31, 0.52), amp=30, ph=2.1)
    _forest(ctx, "menuforest", 560, 70, 140, (0.13, 0.17, 0.29), 36, snow=(0.45, 0.5, 0.66), wave=12)
    # Keep the menu corner calm and dark for white words.
    shade = cairo.RadialGradient(780, 420, 40, 780, 420, 330)
    shade.add_color_stop_rgba(0, 0.03, 0.04, 0.14, 0.75)
    shade.add_color_stop_rgba(1, 0.03, 0.04, 0.14, 0)
    ctx.set_source(shade)
    ctx.paint()
    snow_ground(ctx, 585, amp=10)
    place(ctx, S.cabin((240, 184)), 40, 420)
    ctx.set_source_rgba(0, 0, 0, 0)
    place(ctx, S.pine(True, (90, 142)), 290, 458)
    place(ctx, S.kid(0, (44, 66)), 300, 540)
    # The snowflake stands clear below the subtitle (its baseline at 196).
    glow(ctx, 420, 300, 150, ICE_CYAN, 0.45)
    place(ctx, S.snowflake(0, (160, 160)), 340, 222)
    falling_snow(ctx, "menu", n=120)
    # The game's name, painted in.
    ctx.select_font_face("Quicksand", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(118)
    ext = ctx.text_extents("Brinmoor")
    x, y = 480 - ext.x_advance / 2, 150
    glow(ctx, 480, 110, 330, (0.55, 0.85, 1.0), 0.22)
    ctx.move_to(x + 4, y + 6)
    ctx.text_path("Brinmoor")
    ctx.set_source_rgba(0.02, 0.03, 0.12, 0.6)
    ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path("Brinmoor")
    g = cairo.LinearGradient(0, y - 90, 0, y)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.70, 0.88, 1.0)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.20, 0.30, 0.60, 1)
    ctx.set_line_width(3)
    ctx.stroke()
    text(ctx, "a snowflake's journey north", 480, 196, 28, align="center", color=(0.85, 0.92, 1.0),
         shadow=0.5)
    return s


def fade_overlay():
    s, ctx = surface(VW, VH)
    g = cairo.RadialGradient(VW / 2, VH / 2, 100, VW / 2, VH / 2, 620)
    g.add_color_stop_rgb(0, 0.05, 0.07, 0.18)
    g.add_color_stop_rgb(1, 0.01, 0.02, 0.07)
    ctx.set_source(g)
    ctx.paint()
    return s


def hurt_prompt():
    """Red heat glow around the window's edge; the game fades it by alpha."""
    s, ctx = surface(VW, VH)
    edge = 150.0
    for side in range(4):
        if side == 0:
            g, rect = cairo.LinearGradient(0, 0, edge, 0), (0, 0, edge, VH)
        elif side == 1:
            g, rect = cairo.LinearGradient(VW, 0, VW - edge, 0), (VW - edge, 0, edge, VH)
        elif side == 2:
            g, rect = cairo.LinearGradient(0, 0, 0, edge), (0, 0, VW, edge)
        else:
            g, rect = cairo.LinearGradient(0, VH, 0, VH - edge), (0, VH - edge, VW, edge)
        g.add_color_stop_rgba(0, 1.0, 0.22, 0.08, 1.0)
        g.add_color_stop_rgba(0.45, 1.0, 0.35, 0.10, 0.45)
        g.add_color_stop_rgba(1, 1.0, 0.45, 0.10, 0)
        ctx.rectangle(*rect)
        ctx.set_source(g)
        ctx.fill()
    return s


def build():
    out = lambda name, surf, opaque=False: save_png(surf, os.path.join(TEXTURES, name), opaque=opaque)
    for name, fn in (("intro1.png", intro1), ("intro2.png", intro2), ("intro3b.png", intro3),
                     ("intro4.png", intro4), ("intro5.png", intro5), ("intro6.png", intro6)):
        out(name, fn(), opaque=True)
    # A picture that shows a tap has a click variant, NAME_click.png, which
    # the game shows a player with a mouse.
    out("intro4_click.png", intro4(click=True), opaque=True)
    for i in range(3):
        out("impulse_msg_%d.png" % (i + 1), hint_tap(i))
        out("impulse_msg_%d_click.png" % (i + 1), hint_tap(i, click=True))
        out("impulse2_msg_%d.png" % (i + 1), hint_heat(i))
        out("impulse3_msg_%d.png" % (i + 1), hint_ice(i))
    out("skybg2.png", menu_background(), opaque=True)
    out("fade_overlay.png", fade_overlay(), opaque=True)
    out("hurt_prompt2.png", hurt_prompt())


if __name__ == "__main__":
    build()
