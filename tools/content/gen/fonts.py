"""Ships open-licensed fonts under the file names the game loads, licences beside them."""
import os
import shutil

from common import FONTS

# game file name -> (Debian font file, Debian copyright file)
FONT_FILES = {
    # Menu entries and score: rounded and friendly.
    "Stanberry.ttf": ("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/doc/fonts-quicksand/copyright"),
    # Title.
    "frabk.ttf": ("/usr/share/fonts/truetype/lato/Lato-Heavy.ttf",
                  "/usr/share/doc/fonts-lato/copyright"),
    # Tutorial lines: wide, plain and readable over the veil.
    "verdana.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                    "/usr/share/doc/fonts-dejavu-core/copyright"),
}


def build():
    os.makedirs(FONTS, exist_ok=True)
    for name, (ttf, licence) in FONT_FILES.items():
        shutil.copyfile(ttf, os.path.join(FONTS, name))
        with open(os.path.join(FONTS, name[:-4] + ".LICENSE.txt"), "w") as out:
            out.write("%s is %s, copied unchanged from the Debian package that ships it.\n"
                      "Its copyright and licence follow.\n\n" % (name, os.path.basename(ttf)))
            with open(licence) as src:
                out.write(src.read())


if __name__ == "__main__":
    build()
