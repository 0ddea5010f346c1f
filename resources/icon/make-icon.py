#!/usr/bin/env python3
"""Draws QuoteShow's icon: a small picture of the program's own window (title
bar, the quote in yellow on its black band, the OK button).

Writes, next to this script:
  quoteshow-32x32-2.png    32 x 32, 2 colours (1 bit per pixel)
  quoteshow-32x32-16.png   32 x 32, 16 colours (4 bits per pixel)
  quoteshow-16x16-16.png   16 x 16, 16 colours (4 bits per pixel)
  quoteshow-24x24.png      24 x 24, 32-bit colour with alpha
  quoteshow.svg            the scalable picture, on a 48 x 48 grid
  quoteshow-48x48.png      the scalable picture's pixels at 48 x 48, 32-bit
  quoteshow-256x256.png    the scalable picture at 256 x 256, 32-bit
  quoteshow.ico            all of them as one Windows icon, for the Windows
                           build's icon resource (256 x 256 as PNG inside)
and, one folder up, ProgramIcon.xpm: the three classic images as the XPM
arrays the program compiles in.

The images up to 32 pixels are drawn pixel by pixel, since a scaled-down
drawing turns to mush there. The 256-pixel one is the 48 x 48 grid with
every edge moved to the nearest whole pixel, so that it stays as sharp. The outputs are committed; run this script again after
changing a drawing ("python3 resources/icon/make-icon.py"). It needs nothing
but Python's standard library, and the same drawing always gives the same
bytes, so "--check DIR" can tell whether committed files are up to date.
"""

import pathlib
import struct
import sys
import zlib

# The sixteen colours of the classic VGA/Windows palette, in their usual order.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
PALETTE_2 = [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF)]

# Letters of the drawings below -> index into PALETTE_16.
INK_16 = {"K": 0, "N": 4, "S": 7, "G": 8, "Y": 11, "W": 15}
# The same drawing in black and white: dark parts black, light parts white.
INK_2 = {"K": 0, "N": 0, "S": 1, "G": 0, "Y": 1, "W": 1}

# K black, N navy (title bar), S silver (window and button face),
# G grey (button shadow), Y yellow (the quote), W white.
DRAWING_32 = """
KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK
KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK
KNNNNNNNNNNNNNNNNNNNNNNNSSSSSSNK
KNNWWWWNWWWNWWWWWNNNNNNNSKSSKSNK
KNNWWWWNWWWNWWWWWNNNNNNNSSKKSSNK
KNNNNNNNNNNNNNNNNNNNNNNNSKSSKSNK
KNNNNNNNNNNNNNNNNNNNNNNNSSSSSSNK
KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK
KSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSK
KSSKKKKKKKKKKKKKKKKKKKKKKKKKKSSK
KSSKKYKKYKKKKKKKKKKKKKKKKKKKKSSK
KSSKYKKYKKYYYYKYYYYYYKYYYYYKKSSK
KSSKYYKYYKYYYYKYYYYYYKYYYYYKKSSK
KSSKYYKYYKKKKKKKKKKKKKKKKKKKKSSK
KSSKKKKKKKKKKKKKKKKKKKKKKKKKKSSK
KSSKKKKKKKYYYYYYKYYYYKYYYYKKKSSK
KSSKKKKKKKYYYYYYKYYYYKYYYYKKKSSK
KSSKKKKKKKKKKKKKKKKKKKKKKKKKKSSK
KSSKKKKKKKKKKKKKKKKKKKKKKKKKKSSK
KSSKKKKKKKYYYYKYYYYYKKKKKKKKKSSK
KSSKKKKKKKYYYYKYYYYYKKKKKKKKKSSK
KSSKKKKKKKKKKKKKKKKKKKKKKKKKKSSK
KSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSK
KSSSSSSSSKKKKKKKKKKKKKKSSSSSSSSK
KSSSSSSSSKWWWWWWWWWWWGKSSSSSSSSK
KSSSSSSSSKWSSKKSSKSKSGKSSSSSSSSK
KSSSSSSSSKWSKSSKSKKSSGKSSSSSSSSK
KSSSSSSSSKWSKSSKSKSKSGKSSSSSSSSK
KSSSSSSSSKWSSKKSSKSSKGKSSSSSSSSK
KSSSSSSSSKGGGGGGGGGGGGKSSSSSSSSK
KSSSSSSSSKKKKKKKKKKKKKKSSSSSSSSK
KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK
"""

DRAWING_16 = """
KKKKKKKKKKKKKKKK
KNNNNNNNNNNNSSNK
KNWWWNWWWNNNSSNK
KNNNNNNNNNNNNNNK
KSSSSSSSSSSSSSSK
KSKKKKKKKKKKKKSK
KSKYKYYYKYYYYKSK
KSKKKKKKKKKKKKSK
KSKKYYYYKYYYKKSK
KSKKKKKKKKKKKKSK
KSSSSSSSSSSSSSSK
KSSSKKKKKKKKSSSK
KSSSKWWWWWWGSSSK
KSSSKGGGGGGGSSSK
KSSSKKKKKKKKSSSK
KKKKKKKKKKKKKKKK
"""

DRAWING_24 = """
KKKKKKKKKKKKKKKKKKKKKKKK
KNNNNNNNNNNNNNNNNNNNNNNK
KNWWWWNWWWNWWWWNNSKSKSNK
KNWWWWNWWWNWWWWNNSSKSSNK
KNNNNNNNNNNNNNNNNSKSKSNK
KNNNNNNNNNNNNNNNNNNNNNNK
KSSSSSSSSSSSSSSSSSSSSSSK
KSKKKKKKKKKKKKKKKKKKKKSK
KSKYKYKKKKKKKKKKKKKKKKSK
KSKYKYKYYYYKYYYYYKYYYKSK
KSKKKKKKKKKKKKKKKKKKKKSK
KSKKKKKYYYYYKYYYKYYYYKSK
KSKKKKKKKKKKKKKKKKKKKKSK
KSKKKKKYYYKYYYYKKKKKKKSK
KSKKKKKKKKKKKKKKKKKKKKSK
KSSSSSSSSSSSSSSSSSSSSSSK
KSSSSSKKKKKKKKKKKKSSSSSK
KSSSSSKWWWWWWWWWGKSSSSSK
KSSSSSKWSKKKSKSKGKSSSSSK
KSSSSSKWSKSKSKKSGKSSSSSK
KSSSSSKWSKKKSKSKGKSSSSSK
KSSSSSKGGGGGGGGGGKSSSSSK
KSSSSSKKKKKKKKKKKKSSSSSK
KKKKKKKKKKKKKKKKKKKKKKKK
"""

# The scalable picture on a 48 x 48 grid: (x, y, width, height, colour), each
# painted over the ones before it.
NAVY, SILVER, GREY, YELLOW = "#000080", "#c0c0c0", "#808080", "#ffff00"
BLACK, WHITE = "#000000", "#ffffff"
RECTS_48 = [
    (0, 0, 48, 48, BLACK),          # frame
    (1, 1, 46, 46, SILVER),         # window
    (1, 1, 46, 10, NAVY),           # title bar
    (4, 4, 7, 3, WHITE),            # title text
    (12, 4, 5, 3, WHITE),
    (18, 4, 8, 3, WHITE),
    (36, 3, 8, 6, SILVER),          # close box
    (38, 4, 1, 1, BLACK), (41, 4, 1, 1, BLACK),
    (39, 5, 2, 2, BLACK),
    (38, 7, 1, 1, BLACK), (41, 7, 1, 1, BLACK),
    (4, 13, 40, 19, BLACK),         # the quote's band
    (8, 15, 1, 1, YELLOW),          # opening quotation mark
    (7, 16, 1, 1, YELLOW),
    (6, 17, 2, 2, YELLOW),
    (12, 15, 1, 1, YELLOW),
    (11, 16, 1, 1, YELLOW),
    (10, 17, 2, 2, YELLOW),
    (14, 16, 8, 3, YELLOW),         # the quote's lines
    (23, 16, 10, 3, YELLOW),
    (34, 16, 7, 3, YELLOW),
    (14, 21, 10, 3, YELLOW),
    (25, 21, 6, 3, YELLOW),
    (32, 21, 8, 3, YELLOW),
    (14, 26, 7, 3, YELLOW),
    (22, 26, 9, 3, YELLOW),
    (14, 35, 20, 10, BLACK),        # OK button: outline,
    (15, 36, 18, 8, WHITE),         # light upper-left edge,
    (16, 37, 17, 7, GREY),          # dark lower-right edge,
    (16, 37, 16, 6, SILVER),        # face
    (19, 38, 4, 1, BLACK),          # "O"
    (19, 42, 4, 1, BLACK),
    (18, 39, 1, 3, BLACK),
    (23, 39, 1, 3, BLACK),
    (25, 38, 1, 5, BLACK),          # "K"
    (26, 40, 1, 1, BLACK),
    (27, 39, 1, 1, BLACK), (28, 38, 1, 1, BLACK),
    (27, 41, 1, 1, BLACK), (28, 42, 1, 1, BLACK),
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, bit_depth, rows, palette=None):
    """rows: one list per row of palette indexes or (r, g, b) tuples."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        if colour_type == 6:
            for rgba_pixel in row:
                raw.extend(rgba_pixel)
        else:
            per_byte = 8 // bit_depth
            for start in range(0, width, per_byte):
                byte = 0
                group = row[start:start + per_byte]
                for i, index in enumerate(group):
                    byte |= index << (8 - bit_depth * (i + 1))
                raw.append(byte)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    return out


def parse(drawing, size, ink):
    lines = drawing.strip().splitlines()
    if len(lines) != size or any(len(line) != size for line in lines):
        raise SystemExit(f"the {size} x {size} drawing is not {size} x {size}")
    return [[ink[letter] for letter in line] for line in lines]


def hex_rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def render(size):
    """The 48 x 48 picture at `size` pixels, each edge on the whole pixel
    nearest to it, as (r, g, b, a) rows: every pixel is one colour of the
    drawing, none a blur of two."""
    edge = lambda at: (at * size + 24) // 48  # noqa: E731
    pixels = [[(0, 0, 0, 255)] * size for _ in range(size)]
    for x, y, w, h, colour in RECTS_48:
        for row in range(edge(y), edge(y + h)):
            for col in range(edge(x), edge(x + w)):
                pixels[row][col] = hex_rgb(colour) + (255,)
    return pixels


def rgba(rows):
    """Palette indexes as (r, g, b, a) rows, every pixel opaque."""
    return [[PALETTE_16[index] + (255,) for index in row] for row in rows]


def svg():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- QuoteShow: its window, with a quote in yellow on black and the OK button.'
        ' Made by make-icon.py. -->',
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48"'
        ' shape-rendering="crispEdges">',
    ]
    for x, y, w, h, colour in RECTS_48:
        lines.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour}"/>')
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def xpm_array(name, rows, palette):
    size = len(rows)
    used = sorted({index for row in rows for index in row})
    lines = [f"static const char *const {name}[] = {{", f'    "{size} {size} {len(used)} 1",']
    lines += [f'    "{index:x} c #{"".join(f"{c:02X}" for c in palette[index])}",' for index in used]
    lines += [f'    "{"".join(f"{index:x}" for index in row)}",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return "\n".join(lines) + "\n};\n"


def xpm():
    """The three small images as XPM arrays, which the program compiles in:
    QImage reads XPM without loading an image-format plugin."""
    return ("/* XPM */\n"
            "/* The three images of icon/, as XPM arrays that QImage reads without an\n"
            "   image-format plugin. Same pixels as icon/quoteshow-*.png. */\n\n"
            + xpm_array("kIcon32TwoColoursXpm", parse(DRAWING_32, 32, INK_2), PALETTE_2) + "\n"
            + xpm_array("kIcon32SixteenColoursXpm", parse(DRAWING_32, 32, INK_16), PALETTE_16) + "\n"
            + xpm_array("kIcon16SixteenColoursXpm", parse(DRAWING_16, 16, INK_16), PALETTE_16)).encode()


def ico_image(rows, palette, bit_depth):
    """One icon image as Windows stores it: a device-independent bitmap of
    twice the height (the colour pixels, then the transparency mask), rows
    bottom-up, each padded to four bytes. With a palette, `rows` holds its
    indexes and every pixel is opaque; without, (r, g, b, a) pixels stored
    as 32 bits, the mask marking the wholly transparent ones."""
    size = len(rows)
    colour_stride = (size * bit_depth + 31) // 32 * 4
    mask_stride = (size + 31) // 32 * 4
    colours = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(colour_stride)
        mask_line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if palette is None:
                r, g, b, a = pixel
                line[4 * x:4 * x + 4] = bytes((b, g, r, a))
                if a == 0:
                    mask_line[x // 8] |= 0x80 >> x % 8
            else:
                bit = x * bit_depth
                line[bit // 8] |= pixel << (8 - bit_depth - bit % 8)
        colours += line
        mask += mask_line
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bit_depth, 0,
                         len(colours) + len(mask), 0, 0, 0, 0)
    entries = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette or [])
    return header + entries + bytes(colours) + bytes(mask)


def ico(images_32_bit):
    """The classic images (32 x 32 and 16 x 16 in 16 colours, 32 x 32 in 2
    colours) and the 32-bit ones, `images_32_bit` {size: PNG bytes}: Windows
    picks the one that suits the screen, its scale and the place it is
    shown. 256 x 256 is stored as its PNG, as Windows reads it there."""
    images = [
        (32, 16, 4, ico_image(parse(DRAWING_32, 32, INK_16), PALETTE_16, 4)),
        (16, 16, 4, ico_image(parse(DRAWING_16, 16, INK_16), PALETTE_16, 4)),
        (32, 2, 1, ico_image(parse(DRAWING_32, 32, INK_2), PALETTE_2, 1)),
        (24, 0, 32, ico_image(rgba(parse(DRAWING_24, 24, INK_16)), None, 32)),
        (48, 0, 32, ico_image(render(48), None, 32)),
        (256, 0, 32, images_32_bit[256]),
    ]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = len(out) + 16 * len(images)
    for size, colour_count, bit_depth, data in images:
        # A width and height of 256 are written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bit_depth, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, _, data in images)


def outputs():
    large = {
        24: png(24, 24, 6, 8, rgba(parse(DRAWING_24, 24, INK_16))),
        48: png(48, 48, 6, 8, render(48)),
        256: png(256, 256, 6, 8, render(256)),
    }
    return {
        "../ProgramIcon.xpm": xpm(),
        "quoteshow-32x32-2.png": png(32, 32, 3, 1, parse(DRAWING_32, 32, INK_2), PALETTE_2),
        "quoteshow-32x32-16.png": png(32, 32, 3, 4, parse(DRAWING_32, 32, INK_16), PALETTE_16),
        "quoteshow-16x16-16.png": png(16, 16, 3, 4, parse(DRAWING_16, 16, INK_16), PALETTE_16),
        "quoteshow-24x24.png": large[24],
        "quoteshow.svg": svg(),
        "quoteshow-48x48.png": large[48],
        "quoteshow-256x256.png": large[256],
        "quoteshow.ico": ico(large),
    }


def main(argv):
    here = pathlib.Path(__file__).resolve().parent
    if len(argv) == 3 and argv[1] == "--check":
        stale = [name for name, data in outputs().items()
                 if not (pathlib.Path(argv[2]) / name).is_file()
                 or (pathlib.Path(argv[2]) / name).read_bytes() != data]
        for name in stale:
            print(f"{name} differs from what make-icon.py draws", file=sys.stderr)
        return 1 if stale else 0
    if len(argv) != 1:
        print("usage: make-icon.py [--check DIR]", file=sys.stderr)
        return 2
    for name, data in outputs().items():
        (here / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
