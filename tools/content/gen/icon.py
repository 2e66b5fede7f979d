"""The desktop icon: the hero snowflake on a rounded square of the night sky.

Not game content: it goes to packaging/, where `cmake --install` picks it up.
"""
import math
import os

import cairo

import sprites
from common import ROOT, SKY_GLOW, SKY_MID, SKY_TOP, rounded_rect, rng, save_png, surface

SIZE = 256
PACKAGING = os.path.join(ROOT, "packaging")


def icon():
    s, ctx = surface(SIZE, SIZE)
    # Inset a little, as desktop icons are, so the corners read at small sizes.
    inset, radius = 8, 44
    rounded_rect(ctx, inset, inset, SIZE - 2 * inset, SIZE - 2 * inset, radius)
    g = cairo.LinearGradient(0, inset, 0, SIZE - inset)
    g.add_color_stop_rgb(0, *SKY_TOP)
    g.add_color_stop_rgb(0.6, *SKY_MID)
    g.add_color_stop_rgb(1, *SKY_GLOW)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    r = rng("icon")
    for _ in range(40):
        x, y = r.uniform(inset, SIZE - inset), r.uniform(inset, SIZE * 0.8)
        ctx.arc(x, y, r.choice((1.0, 1.5, 2.2)), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.97, 0.9, r.uniform(0.3, 0.8))
        ctx.fill()
    ctx.restore()
    flake = sprites.snowflake(0, size=(200, 200))
    ctx.set_source_surface(flake, (SIZE - 200) / 2, (SIZE - 200) / 2)
    ctx.paint()
    return s


def build():
    save_png(icon(), os.path.join(PACKAGING, "brinmoor.png"))
