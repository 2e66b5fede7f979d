"""The desktop icon: the hero snowflake on a rounded square of the night sky.

Not game content: it goes to packaging/, where `cmake --install` picks it up,
and at the sizes a home screen asks for to web/icons/, for the browser site.
"""
import math
import os

import cairo

import sprites
from common import ROOT, SKY_GLOW, SKY_MID, SKY_TOP, rounded_rect, rng, save_png, surface

SIZE = 256
PACKAGING = os.path.join(ROOT, "packaging")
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


def build():
    save_png(icon(), os.path.join(PACKAGING, "brinmoor.png"))
    for size in WEB_SIZES:
        save_png(icon(size), os.path.join(WEB_ICONS, "icon-%d.png" % size))
