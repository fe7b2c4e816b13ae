# Makes a true bold face from Wine's bold Tahoma clone, whose glyphs are the regular outlines set
# in the bold advance widths. Each outline is emboldened, moved to the middle of the room its
# bold advance adds, and keeps that advance, so bold text keeps its width.
#
# Usage: fontforge -quiet -lang=py -script embolden.py BOLD.ttf REGULAR.ttf OUT.ttf
import sys

import fontforge

STEM = 120  # font units (of 2048) added to every stem

bold_path, regular_path, out_path = sys.argv[1:4]

regular = fontforge.open(regular_path)
regular_widths = {g.glyphname: g.width for g in regular.glyphs()}
regular.close()

font = fontforge.open(bold_path)
# Emboldening works on cubic outlines; the TrueType output is quadratic again.
font.is_quadratic = False
widths = {g.glyphname: g.width for g in font.glyphs()}
font.selection.all()
font.changeWeight(STEM, "LCG", 0, 0, "squish")
for glyph in font.glyphs():
    width = widths[glyph.glyphname]
    extra = width - regular_widths.get(glyph.glyphname, width)
    if extra and glyph.foreground:
        glyph.transform((1, 0, 0, 1, extra / 2, 0))
    glyph.width = width

# The face is a modified copy of an LGPL font: say so in its names.
font.fontname = "WineTahomaBold-Emboldened"
font.appendSFNTName("English (US)", "SubFamily", "Bold")
font.appendSFNTName("English (US)", "UniqueID", "Wine Tahoma Bold, emboldened")
font.appendSFNTName("English (US)", "Descriptor",
                    "Wine's Tahoma Bold clone with its outlines emboldened, made when PelmUtil "
                    "is built.")
font.generate(out_path)
