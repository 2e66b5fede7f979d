"""Writes the level files from the layout.

The game's loader reads integers with base detection (a leading 0 means octal)
and takes an element's value only when its first child is text, so values are
written as plain decimals and no comment ever sits inside an element.
"""
import os

import journey
import layout as L
from common import LEVELS


def _obj(tag, kind, x, y, extra=()):
    w, h = L.SIZES[kind]
    lines = ["  <%s>" % tag, "    <TYPE>%s</TYPE>" % kind,
             "    <X>%d</X>" % int(x), "    <Y>%d</Y>" % int(y),
             "    <WIDTH>%d</WIDTH>" % w, "    <HEIGHT>%d</HEIGHT>" % h]
    lines += ["    <%s>%s</%s>" % (k, v, k) for k, v in extra]
    lines.append("  </%s>" % tag)
    return lines


def _hint(x, y, w, h, text, picture):
    lines = ["  <HINT>", "    <TEXT>%s</TEXT>" % text, "    <X>%d</X>" % x, "    <Y>%d</Y>" % y,
             "    <WIDTH>%d</WIDTH>" % w, "    <HEIGHT>%d</HEIGHT>" % h]
    if picture:
        lines.append("    <PICTURE>%s</PICTURE>" % picture)
    lines.append("  </HINT>")
    return lines


def level_xml(width, height, start, end, obstacles, checkpoints, backgrounds, title=L.TITLE, hints=()):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<LEVEL>",
           "  <TITLE>%s</TITLE>" % title,
           "  <WIDTH>%d</WIDTH>" % width, "  <HEIGHT>%d</HEIGHT>" % height,
           "  <TILES>", "    <WIDTH>%d</WIDTH>" % L.TILE, "    <HEIGHT>%d</HEIGHT>" % L.TILE, "  </TILES>",
           "  <SNOWFLAKE>", "    <WIDTH>%d</WIDTH>" % L.FLAKE, "    <HEIGHT>%d</HEIGHT>" % L.FLAKE,
           "    <VELOCITY_X>0</VELOCITY_X>", "    <VELOCITY_Y>0</VELOCITY_Y>", "  </SNOWFLAKE>",
           "  <STARTPOINT>", "    <X>%d</X>" % start[0], "    <Y>%d</Y>" % start[1], "  </STARTPOINT>",
           "  <ENDPOINT>", "    <X>%d</X>" % end[0], "    <Y>%d</Y>" % end[1], "  </ENDPOINT>"]
    for kind, x, y, restore in checkpoints:
        out += _obj("CHECKPOINT", kind, x, y, (("ISRESTOREPOINT", restore), ("ZROT", "0.0")))
    for kind, x, y in obstacles:
        out += _obj("OBSTACLE", kind, x, y, (("ZROT", "0.0"),))
    for kind, x, y in backgrounds:
        out += _obj("BACKGROUNDOBJECT", kind, x, y, (("ALPHA", "255"), ("ZROT", "0.0")))
    # Hints come last: a loader that knows nothing of them reads the rest as before.
    for hint in hints:
        out += _hint(*hint)
    out.append("</LEVEL>")
    return "\n".join(out) + "\n"


def _goal(cps):
    kind, x, y, _ = [c for c in cps if c[0] == "northpole"][0]
    return (x, y)


def build():
    os.makedirs(LEVELS, exist_ok=True)
    cps = L.checkpoints()
    with open(os.path.join(LEVELS, "level1.xml"), "w") as f:
        f.write(level_xml(L.WIDTH, L.HEIGHT, L.START, _goal(cps), L.obstacles(), cps,
                          L.background_objects()))
    obs, tcps, bgs = L.tutorial_objects()
    with open(os.path.join(LEVELS, "tutorial.xml"), "w") as f:
        f.write(level_xml(L.TUTORIAL_WIDTH, L.TUTORIAL_HEIGHT, L.START, _goal(tcps), obs, tcps, bgs))
    for lv in journey.LEVELS:
        cps = lv.checkpoints()
        with open(os.path.join(LEVELS, lv.FILE), "w") as f:
            f.write(level_xml(lv.WIDTH, lv.HEIGHT, lv.START, _goal(cps), lv.obstacles(), cps,
                              lv.background_objects(), lv.TITLE, lv.HINTS))


if __name__ == "__main__":
    build()
