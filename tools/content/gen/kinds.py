"""How the game turns level entries into pictures, for the preview and the checker."""

# list tag -> TYPE -> first frame picture
PICTURES = {
    "OBSTACLE": {"smoke": "smoke1.png", "fire": "firefs.png", "shovel": "shovel.png",
                 "snowtree": "snowtree.png", "tree": "tree.png", "star": "star.png"},
    "CHECKPOINT": {"icecube": "icesmall.png", "northpole": "polefs.png", "northpole2": "polefs2.png"},
    "BACKGROUNDOBJECT": {"kid1c": "kid1c.png", "kid2": "kid2.png", "kid3": "kid3.png",
                         "kid4": "kid4.png", "cabin": "cabin.png", "tree": "tree.png",
                         "snowtree": "snowtree.png", "northpole": "polefs.png",
                         "northpole2": "polefs2.png", "fan": "fan1.png"},
}

# Every frame of a kind, for the size check.
FRAMES = {
    "smoke": ["smoke1.png", "smoke2.png", "smoke3.png"],
    "fire": ["firefs.png", "fire2fs.png", "fire3fs.png"],
    "star": ["star.png", "star2.png"],
    "fan": ["fan1.png", "fan2.png", "fan3.png"],
}

# Kinds the snowflake bounces off or is hurt by; the route must stay clear of them.
BLOCKING = {"smoke", "fire", "shovel", "snowtree", "tree"}
