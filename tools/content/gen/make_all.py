"""Regenerates everything under bin/data/ (or the parts named on the command line)."""
import sys

import audio
import buttons
import fonts
import icon
import levels
import music
import screens
import sprites
import terrain

PARTS = {"fonts": fonts.build, "sprites": sprites.build, "screens": screens.build,
         "levels": levels.build, "terrain": terrain.build, "audio": audio.build,
         "music": music.build,
         "icon": icon.build, "buttons": buttons.build}

if __name__ == "__main__":
    for name in sys.argv[1:] or list(PARTS):
        print("content: %s" % name, flush=True)
        PARTS[name]()
