# Reads a saved picture with Pillow, an independent reader, and prints its format, size, mode,
# how many pixels are not white, and for a JPEG the quality its quantisation tables tell.
import sys

from PIL import Image

image = Image.open(sys.argv[1])
print("format", image.format)
print("size", image.size[0], image.size[1])
rgb = image.convert("RGB")
small = rgb.resize((500, 500))
drawn = sum(1 for p in small.getdata() if min(p) < 200)
print("drawn", "yes" if drawn > 100 else "no")
if image.format == "JPEG":
    # Qt writes the standard IJG tables scaled by quality; quality 90 gives 3 as the first
    # luminance value (16 * (200 - 2 * 90) / 100 = 3.2, rounded).
    print("luminance0", image.quantization[0][0])
