"""The desktop icon: the hero snowflake on a rounded square of the night sky.

Not game content: it goes to packaging/icons/, one file for each size the
hicolor theme lists it under, where `cmake --install` picks them up.
"""
import math
import os

import cairo

import sprites
from common import ROOT, SKY_GLOW, SKY_MID, SKY_TOP, rounded_rect, rng, save_png, surface

SIZE = 256
# Launchers and software centres look for these; 64 and 128 are the sizes
# AppStream catalogues cache.
SIZES = (48, 64, 128, 256)
ICONS = os.path.join(ROOT, "packaging", "icons")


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


def scaled(big, size):
    """The large icon shrunk with cairo's best filter, so each size matches it."""
    s, ctx = surface(size, size)
    ctx.scale(size / SIZE, size / SIZE)
    ctx.set_source_surface(big, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return s


def build():
    big = icon()
    for size in SIZES:
        save_png(big if size == SIZE else scaled(big, size), os.path.join(ICONS, "brinmoor-%d.png" % size))
