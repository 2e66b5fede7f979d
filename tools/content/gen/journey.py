"""The levels after Snowdrift: one journey north, one evening into one night.

Each level is a class with the same names as layout.py has for the first one
(TITLE, WIDTH, HEIGHT, START, TERRAIN, obstacles(), checkpoints(),
background_objects()) plus its sky (SKY), its snow colours (SNOW), the
outlines that grow icicles (ICICLES) and its hints (HINTS), so the painter,
the level files, the preview and the checker all read one description.

The first level's four tutorial zones are placed by the game at fixed
positions.  They belong to Snowdrift, so every later level keeps them out of
the snowflake's reach (inside solid snow or outside the level); the checker
proves it.  Then a level plays the same whether or not the game places them.
"""
import layout as L
from layout import SIZES, star_line


def surface_y(shapes, x, y_from=0):
    return L.surface_y(x, y_from, shapes)


class Level:
    FILE = ""
    TITLE = ""
    SETTING = ""
    TEACHES = ""
    WIDTH = HEIGHT = 0
    TILE = L.TILE
    FLAKE = L.FLAKE
    START = (0, 0)
    TERRAIN = []
    ICICLES = []
    OFFSET = 0
    SNOW = {}
    SKY = {}
    HINTS = []

    @classmethod
    def on_ground(cls, kind, x, y_from=0, sink=8):
        w, h = SIZES[kind]
        g = max(surface_y(cls.TERRAIN, x + 6, y_from), surface_y(cls.TERRAIN, x + w // 2, y_from),
                surface_y(cls.TERRAIN, x + w - 6, y_from))
        return (kind, x, g - h + sink)

    @classmethod
    def fire_with_smoke(cls, x, y_from):
        fire = cls.on_ground("fire", x, y_from, sink=10)
        return [fire, ("smoke", x - 4, fire[2] - 70)]

    @classmethod
    def chimney_smoke(cls, x, y_from):
        """Smoke with no fire under it: a vent in the snow that breathes hot air."""
        w, h = SIZES["smoke"]
        return ("smoke", x, surface_y(cls.TERRAIN, x + w // 2, y_from) - h + 20)

    @classmethod
    def cube(cls, x, y_from, restore="true"):
        return ("icecube", x, surface_y(cls.TERRAIN, x + 36, y_from) - SIZES["icecube"][1] + 6, restore)

    @classmethod
    def pole(cls, x, y_from):
        return ("northpole", x, surface_y(cls.TERRAIN, x + 40, y_from) - SIZES["northpole"][1] + 12, "false")

    @classmethod
    def ballistic_stars(cls, count, x0, x1):
        pts = []
        for i in range(count):
            cx = x0 + (x1 - x0) * i / (count - 1)
            frames = (cx - cls.START[0] - cls.FLAKE / 2) / 12.5
            pts.append((cx, cls.START[1] + cls.FLAKE / 2 + 0.0242 * frames * (frames - 1) / 2))
        return star_line(pts)


def slab(x0, x1, top, bottom, r=26, seed=0):
    """A ledge of packed snow: a rectangle with rounded corners and a gently
    wavy top, its outline dense enough that smoothing adds no lips."""
    import math
    pts = []
    n = max(2, int((x1 - x0 - 2 * r) // 90))
    for i in range(n + 1):            # top, left to right
        x = x0 + r + (x1 - x0 - 2 * r) * i / n
        pts.append((x, top + 5 * math.sin(x / 67.0 + seed)))
    for a in (60, 30):                # top right corner
        pts.append((x1 - r + r * math.sin(math.radians(90 - a)), top + r - r * math.cos(math.radians(90 - a))))
    m = max(1, int((bottom - top - 2 * r) // 80))
    for i in range(m + 1):            # right side, down
        pts.append((x1, top + r + (bottom - top - 2 * r) * i / m))
    for a in (30, 60):                # bottom right corner
        pts.append((x1 - r + r * math.cos(math.radians(a)), bottom - r + r * math.sin(math.radians(a))))
    for i in range(n + 1):            # bottom, right to left
        pts.append((x1 - r - (x1 - x0 - 2 * r) * i / n, bottom))
    for a in (60, 30):                # bottom left corner
        pts.append((x0 + r - r * math.sin(math.radians(90 - a)), bottom - r + r * math.cos(math.radians(90 - a))))
    for i in range(m + 1):            # left side, up
        pts.append((x0, bottom - r - (bottom - top - 2 * r) * i / m))
    for a in (30, 60):                # top left corner
        pts.append((x0 + r - r * math.cos(math.radians(a)), top + r - r * math.sin(math.radians(a))))
    return pts


def _gradient(top, mid, glow, low):
    return [(0.0, top), (0.40, mid), (0.72, glow), (1.0, low)]


class Duskwood(Level):
    FILE = "level2.xml"
    TITLE = "Duskwood"
    SETTING = "a pine forest at dusk, the last violet light low in the west"
    TEACHES = "a long chain of fires flown under snow-laden boughs; stars between the smoke"
    WIDTH, HEIGHT = 4000, 1500
    START = (180, 330)
    OFFSET = 101
    # Snow-laden boughs hang from the top over the middle of the top lane.
    BOUGHS = [(1060, -80), (2340, -80), (2325, 150), (2290, 260), (2230, 340), (2120, 356), (1990, 340),
              (1860, 358), (1730, 342), (1600, 360), (1470, 344), (1340, 358), (1210, 340),
              (1140, 310), (1095, 220)]
    # The top lane's floor, the roof of the bottom lane; it dips under the fires
    # and rises into a hill over the rock the third zone sits in.
    SHELF = [(-80, 700), (200, 705), (500, 690), (800, 712), (1000, 745), (1200, 782), (1400, 788),
             (1650, 780), (1900, 790), (2150, 782), (2350, 752), (2550, 705), (2750, 660), (2900, 636),
             (3050, 628), (3200, 636), (3300, 660), (3380, 705), (3420, 790), (3430, 900), (3410, 1000),
             (3350, 1042), (3200, 1056), (3000, 1052), (2800, 1044), (2600, 1024), (2400, 1004),
             (2200, 994), (1900, 998), (1600, 988), (1300, 995), (1000, 984), (700, 992), (400, 986),
             (-80, 992)]
    GROUND = [(-80, 1420), (300, 1412), (700, 1425), (1100, 1410), (1500, 1422), (1900, 1414),
              (2300, 1425), (2700, 1412), (3100, 1420), (3500, 1410), (3800, 1418), (4080, 1412),
              (4080, 1580), (-80, 1580)]
    TERRAIN = [BOUGHS, SHELF, GROUND]
    ICICLES = [BOUGHS, SHELF]
    SNOW = {"shade": (0.72, 0.76, 0.90), "deep": (0.50, 0.54, 0.76), "outline": (0.18, 0.18, 0.34),
            "underside": (0.30, 0.30, 0.54)}
    SKY = {"gradient": _gradient((0.09, 0.07, 0.22), (0.24, 0.17, 0.42), (0.62, 0.44, 0.68), (0.74, 0.60, 0.78)),
           "stars": 500, "moon": None, "aurora": [],
           "layers": [("mountains", 1000, 300, 8, (0.52, 0.44, 0.70), (0.88, 0.84, 1.0)),
                      ("mist", 850, 1100, 0.35),
                      # Spaced trees on floors that hide their trunks: packed close, with
                      # the far layer showing between the trunks, the forest read as noise
                      # over dashed stripes.
                      ("forest", 1050, 110, 190, (0.26, 0.24, 0.44), 46, (0.62, 0.60, 0.82), 40, 24),
                      ("mist", 1000, 1250, 0.25),
                      ("forest", 1250, 160, 280, (0.14, 0.15, 0.28), 60, (0.46, 0.46, 0.66), 30, 32),
                      ("forest", 1480, 220, 360, (0.08, 0.10, 0.19), 80, (0.36, 0.38, 0.56), 20, 40)],
           "snowfall": 800}
    HINTS = [(800, 360, 300, 330, "Keep low under the boughs, high over the smoke", "impulse2_msg_1.png"),
             (3440, 700, 560, 300, "Drop down and fly back west", "")]

    @classmethod
    def obstacles(cls):
        objs = cls.ballistic_stars(6, 420, 980)
        objs.append(cls.on_ground("snowtree", 640, 600, sink=14))
        for x in (1280, 1500, 1720, 1940, 2160):
            objs += cls.fire_with_smoke(x, 600)
        objs += star_line([(1200 + 110 * i, 440) for i in range(11)])
        # Between the smokes, down where it is hot: for the brave.
        objs += star_line([(1424, 720), (1644, 720), (1864, 720)])
        objs.append(cls.on_ground("tree", 2560, 600, sink=14))
        objs += star_line([(2900, 520), (3000, 500), (3100, 500), (3200, 520)])
        objs += star_line([(3700, 760), (3700, 860), (3700, 960), (3700, 1060)])
        # The bottom lane, flown west.
        objs += star_line([(3300 - 100 * i, 1150 + (15 if i % 2 else 0)) for i in range(8)])
        for x in (2200, 1950, 1700):
            objs += cls.fire_with_smoke(x, 1200)
        objs += star_line([(1580 + 220 * i, 1360) for i in range(3)])
        objs.append(cls.on_ground("shovel", 1200, 1200, sink=22))
        objs.append(cls.on_ground("tree", 820, 1200, sink=14))
        objs += star_line([(1100, 1120), (1000, 1100), (900, 1100), (800, 1120)])
        return objs

    @classmethod
    def checkpoints(cls):
        return [cls.cube(3640, 1200), cls.pole(200, 1200)]

    @classmethod
    def background_objects(cls):
        return [cls.on_ground("cabin", 20, 500, sink=10), cls.on_ground("fan", 330, 500, sink=6),
                cls.on_ground("kid2", 420, 500), cls.on_ground("snowtree", 900, 600, sink=14),
                cls.on_ground("tree", 2780, 500, sink=14), cls.on_ground("kid1c", 3100, 500),
                cls.on_ground("snowtree", 3860, 1200, sink=14), cls.on_ground("fan", 3480, 1200, sink=6),
                cls.on_ground("cabin", 380, 1200, sink=10), cls.on_ground("kid3", 700, 1200),
                cls.on_ground("tree", 2450, 1200, sink=14)]


class Moonmere(Level):
    FILE = "level3.xml"
    TITLE = "Moonmere"
    SETTING = "a frozen lake under a low moon, icefalls hanging from the cliffs"
    TEACHES = "ice cubes as stepping stones over fire on the ice; climbing over smoke, diving under ice"
    WIDTH, HEIGHT = 4000, 1500
    START = (140, 330)
    OFFSET = 202
    LAKE = [(-80, 1300), (400, 1296), (800, 1304), (1200, 1298), (1600, 1302), (2000, 1296),
            (2400, 1303), (2800, 1298), (3200, 1302), (3600, 1297), (4080, 1300), (4080, 1580),
            (-80, 1580)]
    SHORE = [(-80, 640), (150, 630), (350, 662), (520, 740), (680, 880), (800, 1040), (880, 1200),
             (940, 1320), (-80, 1330)]
    ICEFALL1 = [(1100, -80), (1500, -80), (1492, 300), (1474, 620), (1446, 860), (1404, 990), (1330, 1028),
                (1250, 1020), (1180, 966), (1140, 800), (1120, 520), (1110, 250)]
    ICEFALL2 = [(x + 800, y) for x, y in ICEFALL1]
    ICEFALL3 = [(2810, -80), (3300, -80), (3292, 400), (3282, 800), (3262, 1000), (3200, 1058),
                (3050, 1072), (2900, 1060), (2842, 1000), (2822, 800), (2812, 400)]
    TERRAIN = [LAKE, SHORE, ICEFALL1, ICEFALL2, ICEFALL3]
    ICICLES = [ICEFALL1, ICEFALL2, ICEFALL3]
    SNOW = {"shade": (0.70, 0.82, 0.92), "deep": (0.46, 0.62, 0.80), "strata": (0.78, 0.92, 1.0),
            "outline": (0.14, 0.22, 0.36), "underside": (0.26, 0.36, 0.58)}
    SKY = {"gradient": _gradient((0.04, 0.06, 0.18), (0.10, 0.14, 0.34), (0.36, 0.38, 0.62), (0.52, 0.52, 0.74)),
           "stars": 1300, "moon": (2600, 980, 110), "aurora": [(260, 60, (0.45, 0.75, 1.0), 0.08)],
           "layers": [("mountains", 1000, 330, 10, (0.30, 0.33, 0.56), (0.80, 0.84, 1.0)),
                      ("mist", 900, 1080, 0.25),
                      ("forest", 1090, 50, 110, (0.14, 0.17, 0.32), 26, (0.42, 0.48, 0.66), 12),
                      ("lake", 1100)],
           "snowfall": 900}
    HINTS = [(1490, 700, 420, 600, "Climb over the smoke, then dive under the ice", ""),
             (3290, 700, 700, 300, "Rest on the ice cubes to cool down", "impulse3_msg_1.png")]

    @classmethod
    def obstacles(cls):
        objs = cls.ballistic_stars(5, 360, 800)
        objs.append(cls.on_ground("snowtree", 380, 600, sink=14))
        objs += star_line([(1200 + 80 * i, 1170) for i in range(4)])
        objs += cls.fire_with_smoke(1680, 1200)
        objs += star_line([(1560, 960), (1640, 900), (1720, 900), (1800, 960)])
        objs += star_line([(1700, 600), (1700, 520)])          # high above, off the way
        objs += star_line([(2000 + 80 * i, 1170) for i in range(4)])
        for x in (2440, 2660):
            objs += cls.fire_with_smoke(x, 1200)
        objs += star_line([(2550, 820), (2550, 740), (2550, 660)])
        objs += star_line([(2960 + 80 * i, 1200) for i in range(3)])
        for x in (3380, 3540, 3700):
            objs += cls.fire_with_smoke(x, 1200)
        objs += star_line([(3460, 880), (3620, 880), (3780, 880)])
        return objs

    @classmethod
    def checkpoints(cls):
        return [cls.cube(1840, 1200), ("icecube", 2514, 900, "true"), cls.cube(3300, 1200),
                ("icecube", 3434, 960, "true"), ("icecube", 3594, 960, "true"), cls.pole(3880, 1200)]

    @classmethod
    def background_objects(cls):
        return [cls.on_ground("cabin", 10, 500, sink=10), cls.on_ground("kid1c", 320, 500),
                cls.on_ground("fan", 260, 500, sink=6), cls.on_ground("kid4", 1560, 1200),
                cls.on_ground("kid3", 2320, 1200), cls.on_ground("kid2", 3780, 1200)]


class Lanternfold(Level):
    FILE = "level4.xml"
    TITLE = "Lanternfold"
    SETTING = "a village under deep snow on a steep hillside, its lanterns lit cold and pale"
    TEACHES = "narrow shafts flown downward; vents of hot air beside them"
    WIDTH, HEIGHT = 1000, 4000
    START = (90, 150)
    OFFSET = 303
    TERRACE1 = slab(-80, 840, 558, 716)
    TERRACE2 = slab(170, 1080, 1100, 1270)
    TERRACE3_LEFT = slab(-80, 420, 1646, 1906)
    TERRACE3_RIGHT = slab(556, 1080, 1644, 1904)
    TERRACE4_LEFT = slab(-80, 138, 2298, 2506)
    TERRACE4_RIGHT = slab(272, 1080, 2296, 2506)
    TERRACE5_LEFT = slab(-80, 690, 2894, 3104)
    TERRACE5_RIGHT = slab(830, 1080, 2898, 3104)
    TERRACE6 = slab(300, 1080, 3400, 3522)
    GROUND = [(-80, 3890), (300, 3884), (600, 3892), (1080, 3886), (1080, 4080), (-80, 4080)]
    TERRAIN = [TERRACE1, TERRACE2, TERRACE3_LEFT, TERRACE3_RIGHT, TERRACE4_LEFT, TERRACE4_RIGHT,
               TERRACE5_LEFT, TERRACE5_RIGHT, TERRACE6, GROUND]
    ICICLES = [TERRACE1, TERRACE2, TERRACE3_LEFT, TERRACE3_RIGHT, TERRACE4_RIGHT, TERRACE5_LEFT,
               TERRACE6]
    SNOW = {"shade": (0.74, 0.80, 0.92), "deep": (0.52, 0.58, 0.78)}
    SKY = {"gradient": [(0.0, (0.05, 0.06, 0.19)), (0.35, (0.12, 0.13, 0.36)), (0.75, (0.22, 0.22, 0.48)),
                        (1.0, (0.30, 0.30, 0.56))],
           "stars": 900, "moon": (760, 260, 50), "aurora": [],
           "layers": [("village", 700, 3900, 9), ("mist", 600, 4000, 0.12)],
           "snowfall": 1600}
    HINTS = [(0, 300, 1000, 420, "Drop down the gap at the far end", ""),
             (0, 1900, 1000, 420, "Shafts are narrow: fall straight, tap gently", "impulse_msg_1.png")]

    @classmethod
    def obstacles(cls):
        objs = star_line([(300, 200), (420, 210), (540, 230), (660, 260)])
        objs.append(cls.chimney_smoke(640, 500))
        objs += star_line([(920, 640), (920, 760), (920, 880), (920, 1000)])
        objs += cls.fire_with_smoke(640, 1000)
        objs.append(cls.chimney_smoke(260, 1000))
        objs += star_line([(100, 1200), (100, 1320), (100, 1440)])
        objs.append(cls.on_ground("shovel", 300, 1600, sink=22))
        objs += star_line([(486, 1700), (486, 1800), (486, 1900)])
        objs.append(cls.chimney_smoke(620, 1600))
        objs += star_line([(206, 2350), (206, 2450)])
        objs.append(cls.chimney_smoke(300, 2200))
        objs += star_line([(60, 2200), (900, 2200)])          # in the corners, off the way
        objs += cls.fire_with_smoke(420, 2800)
        objs.append(cls.chimney_smoke(870, 2800))
        objs += star_line([(763, 2960), (763, 3060)])
        objs.append(cls.chimney_smoke(520, 3300))
        objs += star_line([(150, 3560), (250, 3680), (400, 3720), (550, 3720), (700, 3720)])
        return objs

    @classmethod
    def checkpoints(cls):
        return [cls.cube(500, 1000), cls.cube(700, 2200), cls.cube(200, 2800), cls.pole(860, 3800)]

    @classmethod
    def background_objects(cls):
        return [cls.on_ground("cabin", 360, 500, sink=10), cls.on_ground("kid1c", 60, 500),
                cls.on_ground("fan", 740, 500, sink=6), cls.on_ground("cabin", 680, 1000, sink=10),
                cls.on_ground("kid2", 400, 1000), cls.on_ground("cabin", 660, 1600, sink=10),
                cls.on_ground("fan", 80, 1600, sink=6), cls.on_ground("snowtree", 520, 2200, sink=14),
                cls.on_ground("cabin", 20, 2800, sink=10), cls.on_ground("kid3", 330, 2800),
                cls.on_ground("cabin", 700, 3300, sink=10), cls.on_ground("kid4", 300, 3800),
                cls.on_ground("snowtree", 40, 3800, sink=14)]


class Skyreach(Level):
    FILE = "level5.xml"
    TITLE = "Skyreach"
    SETTING = "a high mountain pass under the aurora"
    TEACHES = "everything at once: a corridor of fire under an overhang, a shaft, fire pairs with cubes between"
    WIDTH, HEIGHT = 4500, 2000
    START = (150, 170)
    OFFSET = 404
    # The western massif: the ridge, the corridor floor under the overhang,
    # and everything below them (the fourth zone lies deep inside it).
    WEST = [(-80, 560), (200, 568), (450, 540), (700, 580), (900, 640), (1050, 690), (1200, 712),
            (1500, 706), (1800, 716), (2100, 708), (2300, 712), (2400, 722), (2416, 800), (2420, 1000),
            (2418, 1300), (2414, 1500), (2500, 1506), (2800, 1452), (3200, 1456), (3600, 1450),
            (4000, 1456), (4180, 1452), (4210, 1480), (4216, 1600), (4216, 1800), (4236, 1890),
            (4300, 1922), (4450, 1926), (4580, 1920), (4580, 2080), (-80, 2080)]
    OVERHANG = [(1070, -80), (2330, -80), (2320, 160), (2280, 280), (2200, 346), (2000, 354),
                (1800, 346), (1600, 356), (1400, 348), (1200, 354), (1120, 320), (1085, 200)]
    # The eastern massif over the lower lane: its top is a col with bonus
    # stars, its heart holds the third zone.
    EAST = [(2552, 700), (2600, 650), (2800, 626), (3000, 612), (3200, 620), (3400, 600), (3700, 560),
            (4000, 520), (4580, 500), (4580, 1080), (4220, 1084), (4000, 1078), (3600, 1084),
            (3200, 1078), (2800, 1086), (2600, 1080), (2556, 1000), (2550, 800)]
    TERRAIN = [WEST, OVERHANG, EAST]
    ICICLES = [OVERHANG, EAST]
    SNOW = {"shade": (0.70, 0.74, 0.88), "deep": (0.44, 0.48, 0.68), "strata": (0.74, 0.84, 1.0),
            "outline": (0.13, 0.15, 0.30), "underside": (0.24, 0.28, 0.50)}
    SKY = {"gradient": _gradient((0.03, 0.04, 0.14), (0.08, 0.10, 0.30), (0.24, 0.22, 0.50), (0.34, 0.30, 0.58)),
           "stars": 1600, "moon": (3900, 200, 36),
           "aurora": [(300, 110, (0.35, 0.95, 0.70), 0.26), (480, 140, (0.45, 0.80, 1.0), 0.18),
                      (640, 90, (0.70, 0.55, 1.0), 0.12)],
           "layers": [("mountains", 1300, 520, 7, (0.30, 0.30, 0.54), (0.86, 0.88, 1.0)),
                      ("mist", 1150, 1450, 0.22),
                      ("mountains", 1600, 380, 11, (0.20, 0.21, 0.42), (0.70, 0.74, 0.95)),
                      ("mist", 1500, 1800, 0.18),
                      ("forest", 1900, 90, 170, (0.09, 0.12, 0.24), 40, (0.40, 0.44, 0.62), 25)],
           "snowfall": 1800}
    HINTS = [(1000, 360, 400, 350, "Hug the overhang: the smoke climbs high", ""),
             (2600, 1080, 400, 370, "Cool down on a cube between the fires", "impulse3_msg_2.png")]

    @classmethod
    def obstacles(cls):
        objs = cls.ballistic_stars(5, 360, 760)
        objs += cls.fire_with_smoke(560, 400)
        objs.append(cls.on_ground("shovel", 860, 400, sink=22))
        for x in (1260, 1520, 1780, 2040):
            objs += cls.fire_with_smoke(x, 600)
        objs += star_line([(1150 + 130 * i, 400) for i in range(9)])
        objs += star_line([(2360, 800), (2486, 900), (2486, 1000), (2486, 1100)])
        objs += star_line([(2800, 520), (3000, 500), (3200, 500), (3400, 480)])   # on the col
        for x in (2700, 2880, 3200, 3380, 3700, 3880):
            objs += cls.fire_with_smoke(x, 1300)
        objs += star_line([(2640 + 120 * i, 1140) for i in range(14)])
        objs += star_line([(4300, 1300), (4300, 1420), (4300, 1540)])
        return objs

    @classmethod
    def checkpoints(cls):
        return [cls.cube(3044, 1300), cls.cube(3544, 1300), cls.pole(4380, 1700)]

    @classmethod
    def background_objects(cls):
        return [cls.on_ground("northpole2", 20, 400, sink=12), cls.on_ground("kid4", 300, 400),
                cls.on_ground("snowtree", 700, 400, sink=14), cls.on_ground("fan", 2470, 1300, sink=6),
                cls.on_ground("tree", 4240, 1700, sink=14), cls.on_ground("kid2", 4300, 1700)]


LEVELS = [Duskwood, Moonmere, Lanternfold, Skyreach]
