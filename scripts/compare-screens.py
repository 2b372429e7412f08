#!/usr/bin/env python3
"""Compares every PNG under a golden folder with the same path under another folder, pixel by
pixel, and prints the largest channel difference per file. Exit 1 when any file differs or is
missing. Reads 8-bit non-interlaced PNGs (what the game writes) with the standard library only.

    scripts/compare-screens.py GOLDEN_DIR NEW_DIR
"""
import struct
import sys
import zlib
from pathlib import Path

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def decode(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in CHANNELS:
        raise ValueError(f"{path}: unsupported PNG (depth {depth}, colour {colour})")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytearray(stride)
    src = 0
    for y in range(height):
        kind = raw[src]
        line = bytearray(raw[src + 1:src + 1 + stride])
        src += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return (width, height, bpp), bytes(out)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip())
        return 2
    golden, other = Path(sys.argv[1]), Path(sys.argv[2])
    failed = False
    for g in sorted(golden.rglob("*.png")):
        rel = g.relative_to(golden)
        n = other / rel
        if not n.exists():
            print(f"MISSING  {rel}")
            failed = True
            continue
        gb, nb = g.read_bytes(), n.read_bytes()
        if gb == nb:
            print(f"0        {rel}")
            continue
        (gshape, gpix), (nshape, npix) = decode(g), decode(n)
        if gshape != nshape:
            print(f"SHAPE    {rel}: {gshape} vs {nshape}")
            failed = True
            continue
        width, bpp = gshape[0], gshape[2]
        stride = width * bpp
        worst, off = 0, 0
        for row in range(0, len(gpix), stride):
            if gpix[row:row + stride] == npix[row:row + stride]:
                continue
            for i in range(row, row + stride, bpp):
                d = max(abs(a - b) for a, b in zip(gpix[i:i + bpp], npix[i:i + bpp]))
                worst = max(worst, d)
                off += d > 32
        print(f"{worst:<8} {rel}" + (f"  ({off} px > 32)" if off else ""))
        failed |= worst != 0
    print("identical" if not failed else "DIFFERENT")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
