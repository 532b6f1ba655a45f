# Reads glyph data of a TrueType font with fontTools (an independent reader) and prints what
# the glyph-cache tests compare: the em square, ascender and descender, then per character its
# code, advance, ink box and the area its outline encloses (all in font units).
#   font_reference.py <font file> <code> [<code> ...]
import sys

from fontTools.pens.areaPen import AreaPen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
glyphs = font.getGlyphSet()
cmap = font.getBestCmap()
hhea = font["hhea"]
print("em", font["head"].unitsPerEm, hhea.ascent, hhea.descent)
for code in (int(c) for c in sys.argv[2:]):
    name = cmap.get(code)
    if name is None:
        print("missing", code)
        continue
    bounds = BoundsPen(glyphs)
    glyphs[name].draw(bounds)
    area = AreaPen(glyphs)
    glyphs[name].draw(area)
    box = bounds.bounds or (0, 0, 0, 0)
    print("glyph", code, glyphs[name].width, *box, abs(area.value))
