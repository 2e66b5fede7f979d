#!/usr/bin/env python3
"""Writes the seed inputs of the settings and picture fuzz targets.

The seeds are committed; run this again only to change them. Each seed
carries the small header its target reads first (see the targets' notes).
"""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    path = os.path.join(here, "corpus", folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# Settings: a 16-bit little-endian document length, the document, then the
# bytes that steer the walk through it.
def xml_seed(name, document, walk=b""):
    doc = document.encode("utf-8") if isinstance(document, str) else document
    write("xml_settings", name, struct.pack("<H", min(len(doc), 0xFFFF)) + doc + walk)


walk = bytes(range(0, 256, 7)) * 2
xml_seed("flat.xml", "<TITLE>Snow</TITLE><WIDTH>800</WIDTH><HEIGHT>0x40</HEIGHT>", walk)
xml_seed("level.xml",
         "<?xml version=\"1.0\"?>\n<LEVEL>\n  <TITLE>Snow</TITLE>\n  <TILES><WIDTH>100</WIDTH>"
         "<HEIGHT>50</HEIGHT></TILES>\n  <OBSTACLE><TYPE>fire</TYPE><X>-3</X><Y>2.5e1</Y></OBSTACLE>\n"
         "  <OBSTACLE><TYPE>tree</TYPE><X>7</X></OBSTACLE>\n</LEVEL>\n", walk)
xml_seed("nested.xml", "<A><B><A><B>1</B><B>2</B></A></B><B>x</B></A><A>-2147483649</A>", walk[::-1])
xml_seed("several-top.xml", "<!-- c --><A>1</A><A> 2 </A><B/><A><![CDATA[3]]></A>", walk)
xml_seed("empty.xml", "", walk)
xml_seed("too-deep-unclosed.xml", "<A>" * 10000, walk)
xml_seed("too-deep.xml", "<A>" * 8000 + "1" + "</A>" * 8000, walk)


# Pictures: four choice bytes (bit 0 of the first: recompute the chunk
# checksums; then the resize width and height choices), then the file.
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, depth, colour, rows, extra=b""):
    """rows: the unfiltered scanlines' bytes, each without its filter byte."""
    raw = b"".join(b"\x00" + row for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_seed(name, data, choices=b"\x01\x05\x07\x00"):
    write("png_image", name, choices + data)


rgba = png(3, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0])] * 2)
png_seed("rgba.png", rgba)
png_seed("rgb16.png", png(2, 2, 16, 2, [bytes(range(12)), bytes(range(12, 24))]))
png_seed("gray1.png", png(9, 3, 1, 0, [b"\xa5\x80"] * 3))
png_seed("gray-alpha.png", png(2, 1, 8, 4, [b"\x10\xff\x80\x00"]), b"\x01\xd0\xf1\x22")
png_seed("palette-trns.png",
         png(4, 4, 2, 3, [b"\x1b"] * 4,
             chunk(b"PLTE", b"\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff") + chunk(b"tRNS", b"\x00\x80")))
png_seed("interlaced.png",
         b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 1)) +
         chunk(b"gAMA", struct.pack(">I", 45455)) + chunk(b"IDAT", zlib.compress(b"\x00\x7f")) +
         chunk(b"IEND", b""))
# Bad files: nothing at all, cut off, a checksum that does not match (kept
# as it is), a header with no picture data, a long thin picture.
png_seed("empty.png", b"")
png_seed("truncated.png", rgba[: len(rgba) // 2])
bad_crc = bytearray(rgba)
bad_crc[29] ^= 0xFF  # the IHDR checksum
png_seed("bad-crc.png", bytes(bad_crc), b"\x00\x05\x07\x00")
png_seed("no-idat.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4096, 4096, 8, 6, 0, 0, 0)) +
         chunk(b"IEND", b""))
png_seed("wide.png", png(100000, 1, 8, 0, [bytes(100000)]), b"\x01\xf6\xc7\x00")
