"""The on-screen buttons a touch screen gets in place of keys: pause, sound on,
sound off, restart and full screen, each a white sign on a dark round plate.

The plate is nearly opaque so the sign keeps its contrast over any part of
the level, snow or night sky alike, and a thin light rim shows the plate's
edge against the dark sky.
"""
import math
import os

import cairo

from common import OUTLINE, SKY_TOP, SNOW, TEXTURES, rgb, save_png, surface

SIZE = 72  # drawn at its own size in the game's 960 by 640 picture


def plate():
    s, ctx = surface(SIZE, SIZE)
    c = SIZE / 2
    ctx.arc(c, c, c - 3, 0, 2 * math.pi)
    g = cairo.RadialGradient(c - 10, c - 12, 4, c, c, c)
    g.add_color_stop_rgba(0, *OUTLINE, 0.92)
    g.add_color_stop_rgba(1, *SKY_TOP, 0.92)
    ctx.set_source(g)
    ctx.fill_preserve()
    rgb(ctx, SNOW, 0.55)
    ctx.set_line_width(2)
    ctx.stroke()
    rgb(ctx, SNOW)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    return s, ctx


def pause():
    s, ctx = plate()
    for x in (27, 41):
        ctx.rectangle(x, 22, 7, 28)
    ctx.fill()
    return s


def speaker(ctx):
    ctx.move_to(18, 30)
    ctx.line_to(26, 30)
    ctx.line_to(36, 21)
    ctx.line_to(36, 51)
    ctx.line_to(26, 42)
    ctx.line_to(18, 42)
    ctx.close_path()
    ctx.fill()


def sound_on():
    s, ctx = plate()
    speaker(ctx)
    ctx.set_line_width(4)
    for r in (8, 15):
        ctx.arc(38, 36, r, -math.pi / 4, math.pi / 4)
        ctx.stroke()
    return s


def sound_off():
    s, ctx = plate()
    speaker(ctx)
    ctx.set_line_width(4)
    ctx.move_to(42, 29)
    ctx.line_to(55, 43)
    ctx.move_to(55, 29)
    ctx.line_to(42, 43)
    ctx.stroke()
    return s


def restart():
    s, ctx = plate()
    c, r = SIZE / 2, 15
    start, end = -math.pi * 0.30, math.pi * 1.25
    ctx.arc(c, c, r, start, end)
    ctx.stroke()
    # A filled head at the arc's end, pointing on round the circle.
    ux, uy = math.cos(end), math.sin(end)
    tx, ty = -uy, ux
    ctx.move_to(c + (r - 8) * ux, c + (r - 8) * uy)
    ctx.line_to(c + (r + 8) * ux, c + (r + 8) * uy)
    ctx.line_to(c + r * ux + 10 * tx, c + r * uy + 10 * ty)
    ctx.close_path()
    ctx.fill()
    return s


def full_screen():
    s, ctx = plate()
    lo, hi, arm = 21, 51, 9
    for x, y, dx, dy in ((lo, lo, 1, 1), (hi, lo, -1, 1), (lo, hi, 1, -1), (hi, hi, -1, -1)):
        ctx.move_to(x, y + dy * arm)
        ctx.line_to(x, y)
        ctx.line_to(x + dx * arm, y)
    ctx.stroke()
    return s


def build():
    for name, draw in (("button_pause", pause), ("button_sound", sound_on), ("button_muted", sound_off),
                       ("button_restart", restart), ("button_fullscreen", full_screen)):
        save_png(draw(), os.path.join(TEXTURES, name + ".png"))
