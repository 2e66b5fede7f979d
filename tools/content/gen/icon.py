"""The desktop icon: the hero snowflake on a rounded square of the night sky.

Not game content: it goes to packaging/icons/, one file for each size the
hicolor theme lists it under, where `cmake --install` picks them up, and at
the sizes a home screen asks for to web/icons/, for the browser site.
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
WEB_ICONS = os.path.join(ROOT, "web", "icons")
WEB_SIZES = (192, 512)


def icon(size=SIZE):
    s, ctx = surface(size, size)
    k = size / SIZE
    ctx.scale(k, k)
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
    # The flake drawn at the icon's own size, never a scaled-up picture.
    flake_size = round(200 * k)
    flake = sprites.snowflake(0, size=(flake_size, flake_size))
    ctx.identity_matrix()
    ctx.set_source_surface(flake, (size - flake_size) / 2, (size - flake_size) / 2)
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
    for size in WEB_SIZES:
        save_png(icon(size), os.path.join(WEB_ICONS, "icon-%d.png" % size))
