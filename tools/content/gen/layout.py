"""The shipped winter level "Snowdrift": terrain, placed objects and the flight route.

Everything that places something in the level lives here, so the terrain painter,
the level files, the preview and the checker all agree.  Coordinates are level
pixels, origin top-left, y down.

The level is a zig-zag through three lanes (see ROUTE.md for the flight plan):
  top lane     left -> right, over two hills whose crests sit under the first two
               tutorial zones, then fire pits;
  shaft        down through the third tutorial zone to an ice cube;
  middle lane  right -> left under the top lane's ground;
  left hall    down to the bottom, then right into the push zone;
  bottom lane  pushed fast to the right, through a long star chain, into the
               North Pole.
"""
from common import catmull_rom

TITLE = "Snowdrift"
WIDTH, HEIGHT = 4000, 2000
TILE = 500
FLAKE = 48
START = (260, 140)

# Fixed by the game, not by this level: (x, y, w, h, text).
ZONES = [
    (1200, 0, 200, 300, "Tap the screen"),
    (2000, 0, 200, 300, "Avoid Hot Obstacles"),
    (2900, 700, 300, 300, "Cool Down on the Cube"),
    (1650, 1500, 600, 500, "push"),
]

# Drawn size of every placed kind.  The pictures are made at exactly these sizes
# so the game never rescales them and contacts match what the player sees.
SIZES = {
    "fire": (64, 80), "smoke": (72, 96), "shovel": (44, 110), "star": (40, 40),
    "icecube": (72, 72), "northpole": (80, 340), "northpole2": (110, 170),
    "tree": (110, 180), "snowtree": (120, 190), "kid1c": (56, 84), "kid2": (56, 84),
    "kid3": (56, 84), "kid4": (56, 84), "cabin": (300, 230), "fan": (72, 100),
    "cloud": (128, 64),
}

# Terrain: closed outlines through control points, smoothed by Catmull-Rom.
# Top-lane ground.  Its crests at x 1300 and 2100 stay at or below y 300, so the
# only way over them runs through the first two tutorial zones.  The wall hanging
# at its right end (x 2700..2860, down to y 1015) keeps anyone from sneaking
# past the third zone into the middle lane.
SHELF_A = [
    (-60, 560), (150, 556), (400, 544), (650, 566), (850, 540), (980, 470), (1090, 385),
    (1200, 334), (1300, 320), (1400, 334), (1500, 405), (1600, 482), (1690, 508),
    (1790, 470), (1890, 365), (2000, 312), (2100, 302), (2200, 312), (2300, 378),
    (2400, 448), (2500, 462), (2600, 468), (2720, 472), (2815, 490), (2856, 560),
    (2864, 700), (2862, 900), (2850, 985), (2800, 1015), (2735, 1000), (2706, 900),
    (2690, 770), (2610, 718), (2400, 702), (2200, 714), (2000, 700), (1800, 710),
    (1600, 700), (1400, 714), (1200, 702), (1000, 710), (800, 698), (600, 712),
    (400, 700), (200, 708), (-60, 700),
]
# Right glacier and the shelf between middle and bottom lanes, in one piece.
# Its underside dips to ~1480 over the push zone so no one slips over the zone.
BLOCK_B = [
    (3240, 470), (3280, 432), (3450, 418), (3600, 426), (3800, 410), (4060, 414),
    (4060, 1420), (3800, 1424), (3500, 1418), (3200, 1426), (2900, 1420), (2600, 1422),
    (2420, 1432), (2310, 1466), (2150, 1484), (1950, 1488), (1800, 1478), (1728, 1444),
    (1706, 1350), (1722, 1270), (1780, 1250), (1900, 1246), (2100, 1240), (2300, 1250),
    (2500, 1244), (2700, 1252), (2900, 1250), (3100, 1246), (3200, 1240), (3232, 1150),
    (3236, 900), (3232, 650),
]
GROUND = [
    (-60, 1870), (200, 1862), (500, 1875), (800, 1856), (1100, 1868), (1400, 1860),
    (1700, 1872), (2000, 1862), (2400, 1870), (2800, 1858), (3200, 1868), (3600, 1860),
    (4060, 1866), (4060, 2120), (-60, 2120),
]
ISLAND = [
    (480, 1236), (600, 1198), (800, 1190), (960, 1206), (1020, 1250), (980, 1302),
    (850, 1330), (650, 1328), (520, 1302),
]
TERRAIN = [SHELF_A, BLOCK_B, GROUND, ISLAND]


def smooth(shape):
    return catmull_rom(shape, closed=True, samples=12)


def surface_y(x, y_from=0, shapes=None):
    """First terrain edge at or below y_from in column x (the ground under a point)."""
    best = None
    for shape in shapes or TERRAIN:
        pts = smooth(shape)
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if (x1 - x) * (x2 - x) <= 0 and x1 != x2:
                y = y1 + (y2 - y1) * (x - x1) / (x2 - x1)
                if y >= y_from and (best is None or y < best):
                    best = y
    return int(round(best))


def on_ground(kind, x, y_from=0, sink=8):
    """Place a kind standing on the ground under (x, y_from); sink hides its foot in the snow."""
    w, h = SIZES[kind]
    g = max(surface_y(x + 6, y_from), surface_y(x + w // 2, y_from), surface_y(x + w - 6, y_from))
    return (kind, x, g - h + sink)


def star_line(points):
    """Stars centred on the given points."""
    w, h = SIZES["star"]
    return [("star", int(cx - w // 2), int(cy - h // 2)) for cx, cy in points]


def ballistic_stars(count, x0, x1):
    """Stars on the path the snowflake takes with no tap after the intro.

    The intro leaves it moving right at 12.5 px a frame; gravity adds about
    0.0242 px a frame to its fall speed every frame.
    """
    pts = []
    for i in range(count):
        cx = x0 + (x1 - x0) * i / (count - 1)
        frames = (cx - START[0] - FLAKE / 2) / 12.5
        cy = START[1] + FLAKE / 2 + 0.0242 * frames * (frames - 1) / 2
        pts.append((cx, cy))
    return star_line(pts)


def _fire_with_smoke(x, y_from):
    fire = on_ground("fire", x, y_from, sink=10)
    # Smoke sits above the flames and rises 120 px before it starts again.
    smoke = ("smoke", x - 4, fire[2] - 70)
    return [fire, smoke]


def obstacles():
    objs = []
    # Top lane.
    objs += ballistic_stars(6, 520, 1120)
    objs.append(on_ground("shovel", 1010, 300, sink=22))
    objs += star_line([(1500, 250), (1590, 300), (1680, 320), (1770, 300), (1860, 250)])
    objs.append(on_ground("tree", 1595, 300, sink=14))
    objs.append(on_ground("snowtree", 760, 300, sink=14))
    objs += _fire_with_smoke(2390, 300)
    objs += _fire_with_smoke(2640, 300)
    objs += star_line([(2340, 110), (2440, 80), (2540, 70), (2640, 80), (2740, 110)])
    # Shaft: a falling chain towards the cube.
    objs += star_line([(3050, 360), (3050, 470), (3050, 580), (3050, 690)])
    # Middle lane, flown right to left.
    objs.append(on_ground("snowtree", 2400, 1100, sink=14))
    objs += _fire_with_smoke(2200, 1100)
    objs.append(on_ground("shovel", 1950, 1100, sink=22))
    objs += star_line([(2640, 1080), (2540, 1010), (2440, 960), (2340, 930), (2240, 920),
                       (2140, 930), (2040, 960), (1940, 1000), (1840, 1040)])
    # Left hall, on the way down.
    objs += star_line([(1560, 1200), (1520, 1300), (1500, 1400), (1500, 1500)])
    objs.append(on_ground("tree", 860, 1100, sink=14))
    objs += star_line([(620, 1120), (720, 1100), (820, 1090)])
    # Bottom lane: after the push the snowflake is fast, a long chain plays the scale.
    objs += star_line([(2300 + 110 * i, 1660 - (20 if i % 2 else 0)) for i in range(13)])
    objs.append(on_ground("snowtree", 3300, 1700, sink=14))
    # Bonus stars on the glacier, for those who explore.
    objs += star_line([(3450, 330), (3560, 300), (3670, 300), (3780, 330)])
    return objs


def checkpoints():
    return [
        ("icecube", 3014, surface_y(3050, 1100) - SIZES["icecube"][1] + 6, "true"),
        ("icecube", 1300, surface_y(1336, 1700) - SIZES["icecube"][1] + 6, "true"),
        ("northpole", 3800, surface_y(3840, 1700) - SIZES["northpole"][1] + 12, "false"),
    ]


def background_objects():
    return [
        on_ground("cabin", 30, 300, sink=10),
        on_ground("northpole2", 420, 300, sink=12),
        on_ground("kid1c", 560, 300),
        on_ground("fan", 345, 300, sink=6),
        on_ground("kid2", 1720, 300),
        on_ground("snowtree", 2780, 1100, sink=14),
        on_ground("cabin", 220, 1700, sink=10),
        on_ground("kid3", 600, 1700),
        on_ground("kid4", 720, 1700),
        on_ground("tree", 930, 1700, sink=14),
        on_ground("snowtree", 1060, 1700, sink=14),
        on_ground("fan", 1180, 1700, sink=6),
        on_ground("cabin", 3600, 300, sink=10),
        on_ground("kid2", 3500, 300),
        on_ground("tree", 2500, 1700, sink=14),
        on_ground("kid1c", 3680, 1700),
        on_ground("kid4", 3930, 1700),
        on_ground("northpole2", 2290, 1700, sink=12),
    ]


# Flight plan: snowflake centres joined by straight segments.  Flying each
# segment in a straight line touches no terrain and no tree, shovel, fire or
# smoke; stars, ice cubes and the North Pole are meant to be touched.
ROUTE = [
    ("start", (284, 164)),
    ("over the first hill, zone Tap the screen", (1300, 235)),
    ("valley star arc", (1680, 300)),
    ("over the second hill, zone Avoid Hot Obstacles", (2100, 215)),
    ("high over the fire pits", (2560, 90)),
    ("over the shaft", (3050, 220)),
    ("down the shaft, zone Cool Down on the Cube", (3050, 850)),
    ("onto the ice cube", (3050, 1160)),
    ("under the hanging wall", (2780, 1130)),
    ("up into the middle lane", (2600, 1000)),
    ("middle lane, over the fire", (2240, 920)),
    ("middle lane exit", (1700, 1000)),
    ("left hall, down", (1500, 1500)),
    ("bottom of the hall", (1420, 1690)),
    ("into the push zone", (1760, 1680)),
    ("bottom lane star chain", (3000, 1660)),
    ("North Pole", (3840, 1660)),
]

# Smaller fallback level: the top lane only, on the same tiles.
TUTORIAL_WIDTH, TUTORIAL_HEIGHT = 2500, 1000


def tutorial_objects():
    obs = ballistic_stars(6, 520, 1120)
    obs += star_line([(1500, 250), (1590, 300), (1680, 320), (1770, 300), (1860, 250)])
    obs.append(on_ground("tree", 1595, 300, sink=14))
    obs += _fire_with_smoke(2250, 300)
    obs += star_line([(2200, 110), (2300, 80)])
    cps = [("northpole", 2400, surface_y(2440, 300) - SIZES["northpole"][1] + 12, "false")]
    bgs = [on_ground("cabin", 30, 300, sink=10), on_ground("northpole2", 420, 300, sink=12),
           on_ground("kid1c", 560, 300)]
    return obs, cps, bgs
