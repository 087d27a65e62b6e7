#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_resample into fuzz/ (one call per file).

Layout: mode, kind, type, source w, h, destination w, h (bytes), rectangle and
bounds (4 int16 each), the record (see fuzz_resample.cpp), the window limit
byte, then content bytes."""
import os
import struct

def head(mode, kind, typ, sw=40, sh=30, dw=50, dh=40, rect=(0, 0, 50, 40), bounds=(0, 0, 40, 30)):
    return bytes([mode, kind, typ, sw, sh, dw, dh]) + struct.pack('<4h', *rect) + struct.pack('<4h', *bounds)

def placement(angle=0, sx=8, sy=8, shear=0, dx=0, dy=0, persp=None, special=None):
    how = 0
    tail = b''
    if persp is not None:
        how |= 2
        tail = struct.pack('<3b', *persp)
    if special is not None:
        how |= 4
    b = bytes([how, angle, sx, sy, shear & 0xFF]) + struct.pack('<2h', dx, dy) + tail
    if special is not None:
        b += bytes(special)
    return b

def raw(values, special=None):
    how = 1 | (4 if special is not None else 0)
    b = bytes([how]) + struct.pack('<9d', *values)
    if special is not None:
        b += bytes(special)
    return b

CONTENT = bytes((i * 37 + 11) % 256 for i in range(97))

def seed(h, rec, limit=0):
    return h + rec + bytes([limit]) + CONTENT

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, 'fuzz')
os.makedirs(out, exist_ok=True)
seeds = {}
for kind in range(3):
    for typ in range(3):
        seeds[f'plane_k{kind}_t{typ}'] = seed(head(64 | 4, kind, typ), placement(angle=20, sx=9, sy=8, dx=12, dy=-8))
        seeds[f'channel_k{kind}_t{typ}'] = seed(head(16 | 1, kind, typ), placement(angle=40, sx=7, sy=9, dx=20, dy=4))
seeds['plane_perspective'] = seed(head(64, 2, 0), placement(angle=10, sx=8, sy=8, persp=(20, -15, 0)))
seeds['plane_folded'] = seed(head(64 | 128, 1, 1), raw([1, 0, -1 / 30, 0, 1, 0, 3, 2, 1]))
seeds['channel_folded'] = seed(head(16, 2, 2), raw([1.5, 0, -1 / 20, 0, 1.5, 0, 10, 5, 1]))
seeds['not_a_number'] = seed(head(64 | 1, 2, 0), placement(angle=5, special=(0, 1)))
seeds['infinity'] = seed(head(16, 1, 0), placement(special=(4, 2)))
seeds['singular'] = seed(head(64, 1, 0), raw([0] * 9))
seeds['huge_shrink'] = seed(head(64, 1, 0, sw=150, sh=150, dw=4, dh=4, rect=(0, 0, 4, 4)), placement(sx=32, sy=30))
seeds['huge_shrink_bicubic_limit'] = seed(head(64 | 1, 2, 1, sw=150, sh=150, dw=6, dh=6, rect=(0, 0, 6, 6)),
                                          placement(sx=20, sy=14, dx=3), limit=3)
seeds['strong_magnify'] = seed(head(16, 2, 2), placement(sx=0, sy=1, dx=10, dy=10))
seeds['negative_rect'] = seed(head(64, 0, 0, rect=(-30000, -5, 20, 30000)), placement(angle=3, sx=8, sy=8))
seeds['empty_rect'] = seed(head(64, 1, 0, rect=(30, 20, 10, 40)), placement())
seeds['mistyped_destination'] = seed(head(64 | 8, 2, 0), placement(angle=9))
seeds['double_type'] = seed(head(16, 1, 3), placement())
seeds['user_type'] = seed(head(64, 1, 4), placement())
seeds['cancelled'] = seed(head(64 | 4 | 2, 2, 0, dw=150, dh=140, rect=(0, 0, 150, 140)), placement(sx=7))
seeds['into_itself'] = seed(head(16 | 32, 1, 0, sw=50, sh=40), placement(angle=30, sx=8))
seeds['gray_no_alpha_destination'] = seed(head(32 | 64, 2, 0), placement(angle=60, sx=10), limit=2)
seeds['small_limit_perspective'] = seed(head(64 | 1, 1, 2, dw=80, dh=70, rect=(0, 0, 80, 70)),
                                        placement(angle=15, sx=8, sy=8, persp=(40, 30, 5)), limit=5)
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
print(len(seeds), 'seeds')
