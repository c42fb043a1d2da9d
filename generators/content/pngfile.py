"""PNG writing for the content generators (standard library only).

The generators under assets/ draw their pictures in Python and write them with write_rgba, so
the encoding (8-bit RGBA, no interlace, zlib level 9) is the same for every generated picture.
"""

import struct
import zlib


def write_rgba(path, width, height, rows):
    """rows: `height` rows, top first, each `width` (r, g, b, a) ints 0..255."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
