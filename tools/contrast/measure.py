#!/usr/bin/env python3
"""Contrast of the score's glyphs against what is directly around them, on
screenshots (binary PPM, as tests/window/xprobe writes them).

In the score's corner of each shot, the glyphs' inner pixels are those within
a few levels of the normal or the enlarged score's blue. One pixel further
out is their antialiased edge; the pixels one further still, all round, are
what the eye reads the glyphs against. For each shot this prints the share of those
pixels at 4.5:1 or more against the glyph colour, and the lowest ratio met
by 99 % of them (WCAG relative luminance). Exit status 1 when any shot with
a score falls below 4.5:1 at that 99 % point.

With --box X Y WIDTH HEIGHT the glyphs are looked for there instead: the
clock beside the score is drawn in the score's blues (--box 240 0 140 56).
With --fill R G B they are of that colour instead (a split's green or red)."""
import sys

SCORE_BOX = (0, 0, 300, 56)  # x, y, width, height: the score's corner
FILLS = {"normal": (0, 80, 255), "enlarged": (0, 160, 255)}
NEAR = 24  # per-channel distance that still counts as the fill


def read_ppm(path):
    data = open(path, "rb").read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            while data[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[i + 1:i + 1 + width * height * 3]


def luminance(rgb):
    def channel(v):
        s = v / 255
        return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def measure(path, box=SCORE_BOX, fills=None):
    fills = fills or FILLS
    width, height, pixels = read_ppm(path)
    x0, y0, w, h = box
    at = lambda x, y: tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
    best = None
    for name, fill in fills.items():
        core = {(x, y) for y in range(y0, min(y0 + h, height)) for x in range(x0, min(x0 + w, width))
                if all(abs(c - f) <= NEAR for c, f in zip(at(x, y), fill))}
        if best is None or len(core) > len(best[1]):
            best = (name, core, fill)
    name, core, fill = best
    if len(core) < 40:
        return None
    def grow(pixels):
        return {(x + dx, y + dy) for (x, y) in pixels for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                if 0 <= x + dx < width and 0 <= y + dy < height}
    edge = grow(core)  # the glyphs with their antialiased edge
    ring = grow(edge) - edge
    ratios = sorted(ratio(fill, at(*p)) for p in ring)
    share = sum(r >= 4.5 for r in ratios) / len(ratios)
    return name, len(core), share, ratios[len(ratios) // 100], ratios[0]


def main(args):
    box, fills = SCORE_BOX, None
    if args[:1] == ["--box"]:
        box, args = tuple(int(v) for v in args[1:5]), args[5:]
    if args[:1] == ["--fill"]:
        fills, args = {"given": tuple(int(v) for v in args[1:4])}, args[4:]
    paths = args
    worst = None
    for path in paths:
        result = measure(path, box, fills)
        if result is None:
            print(f"{path}: no score shown")
            continue
        name, glyph, share, p1, lowest = result
        print(f"{path}: {name} score, {glyph} glyph pixels, {100 * share:.1f}% of the pixels around at 4.5:1 "
              f"or more, 99% at {p1:.2f}:1 or more, lowest {lowest:.2f}:1")
        worst = p1 if worst is None else min(worst, p1)
    if worst is None:
        print("no shot shows the score")
        return 1
    print(f"worst shot: 99% of the pixels around the glyphs at {worst:.2f}:1 or more")
    return 0 if worst >= 4.5 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
