#!/usr/bin/env python3
"""Writes the hand-made seeds of lumidor_pad_fuzz into fuzz/ (one exchange per file).

Each message: [code u8][flags u8][size u16 LE][block u8][payload]; flags bit 0
claims a message_size larger than the payload (the whole format, with 32-bit
sizes, a raised capacity and a fatal host, is in PadScript.h). The seeds
fault_* are recorded from the hostile-host tests instead (see the README)."""
import os
import struct

def msg(code, payload=b'', block=0, flags=0):
    return bytes([code, flags]) + struct.pack('<H', len(payload)) + bytes([block]) + payload

def init(idx=2, size=8):
    return msg(3, struct.pack('<Ii', size, idx))

def rec600(data=0, w=64, h=48, planes=3, mode=3):
    b = bytearray(600)
    struct.pack_into('<I', b, 0, 600)
    struct.pack_into('<q', b, 8, data)
    for i in range(24, 32):
        b[i] = 1
    b[28] = 0
    b[30] = 0
    struct.pack_into('<iih', b, 48, w, h, planes)
    struct.pack_into('<iiii', b, 60, 0, 0, h, w)
    struct.pack_into('<ii', b, 180, w, h)
    struct.pack_into('<h', b, 160, mode)
    return bytes(b)

def big600():
    b = bytearray(rec600(w=40000, h=20))
    b[32] = 1
    struct.pack_into('<hhh', b, 296, 1, 2, 3)
    struct.pack_into('<Q', b, 304, 0x1234)
    return bytes(b)

TREE = b'z\n{\n    v 41\n    n sKRa\n    t long\n    f 0\n}\nz\n{\n    v x\n    n sKRa\n    t long\n    f 0\n}\n'

PTREE = (b'z\n{\n    v BlurIris\n    n sKPm\n    t TEXT\n    f 0\n}\n'
         b'z\n{\n    v "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/><BlurIris>0.5;0.5;0;0.1;0.1;0;2;0.5;<BlurIris/>"\n'
         b'    n sBIp\n    t TEXT\n    f 0\n}\n'
         b'z\n{\n    v 1e400\n    n sRCx\n    t doub\n    f 0\n}\n')

def tree600(data):
    b = bytearray(rec600(data))
    b[32] = 1
    struct.pack_into('<Q', b, 304, 0x77)
    return bytes(b)

V = msg(11)
B = msg(12, struct.pack('<Ii', 8, 0))
def i32(v): return msg(13, struct.pack('<Ii', 8, v))
def handle(h): return msg(14, struct.pack('<IIQ', 16, 0, h))
START_CALLBACKS = V + B + V  # progress, abort, progress

about = bytearray(40)
struct.pack_into('<Iiq', about, 0, 40, 0, 7)
auto = bytearray(176)
struct.pack_into('<I', auto, 0, 176)
auto[8:14] = b'caller'
auto[168] = 1

seeds = {
    'full_run': init() + msg(6, rec600()) + msg(7, rec600(1)) + msg(8, rec600(2)) + START_CALLBACKS
                + msg(9, rec600(3)) + msg(10, rec600(4)),
    'about': init() + msg(5, bytes(about)),
    'automation': init() + msg(22, bytes(auto)) + msg(6, rec600()),
    'handles': init() + msg(8, rec600(0x4A7)) + START_CALLBACKS + handle(0x7000) + i32(16)
               + msg(16, b'0123456789abcdef') + msg(17) + V + i32(16) + V,
    'handle_two_blocks': init() + msg(8, rec600(0x4A7)) + START_CALLBACKS + handle(0x7000) + i32(6000)
                         + msg(16, bytes(4096)) + msg(16, bytes(1904), block=1) + msg(17) + msg(17) + V + i32(6000),
    'empty_handle': init() + msg(8, rec600(0x4A7)) + START_CALLBACKS + handle(0x7000) + i32(0) + msg(16)
                    + V + i32(0),
    'big_document': init() + msg(7, big600()) + msg(10, big600()),
    'bad_init_size': init(size=12),
    'bad_init_index': init(idx=9),
    'missing_entry': init(idx=1) + msg(6, rec600()),
    'unknown_code': init() + msg(11),
    'short_record': init() + msg(6, rec600()[:300]),
    'oversized_claim': init() + msg(6, rec600(), flags=1),
    'wrong_reply': init() + msg(8, rec600()) + B,
    'stream_out_of_sequence': init() + msg(8, rec600(0x4A7)) + START_CALLBACKS + handle(0x7000) + i32(6000)
                              + msg(16, bytes(4096), block=1),
    # The test entry inverts a 16 x 8 gray image: out and in rectangles are
    # fetched as streams, the output goes back after the call.
    'rects_gray8': init() + msg(8, rec600(0x1AB, w=16, h=8, planes=1, mode=1)) + START_CALLBACKS
                   + msg(16, bytes(range(128))) + msg(16, bytes(range(128))) + msg(17) + V,
    'rects_rgb48_two_blocks': init() + msg(8, rec600(0x1AB, w=40, h=20, planes=3, mode=11)) + START_CALLBACKS
                              + msg(16, bytes(4096)) + msg(16, bytes(704), block=1)
                              + msg(16, bytes(4096)) + msg(16, bytes(704), block=1) + msg(17) + msg(17) + V,
    'rects_short_stream': init() + msg(8, rec600(0x1AB, w=16, h=8, planes=1, mode=1)) + START_CALLBACKS
                          + msg(16, bytes(100)),
    'rects_no_sample_size': init() + msg(8, rec600(0x1AB, w=16, h=8, planes=1, mode=2)) + START_CALLBACKS,
    # Parameter tree text read through the descriptor procedures, then written back.
    'tree_read_write': init() + msg(8, tree600(0x9A1)) + START_CALLBACKS + i32(len(TREE)) + msg(16, TREE)
                       + msg(17) + msg(14, struct.pack('<IIQ', 16, 0, 0xDE5C)),
    'tree_unbalanced': init() + msg(8, tree600(0x9A1)) + START_CALLBACKS + i32(12) + msg(16, b'z\n{\n  v 41\n')
                       + msg(17) + msg(14, struct.pack('<IIQ', 16, 0, 1)),
    'tree_huge_length': init() + msg(8, tree600(0x9A1)) + START_CALLBACKS + i32(-1),
    # The product's own tree: read into a settings record, written back.
    'param_tree_record': init() + msg(8, rec600(0x9A3)) + START_CALLBACKS + i32(len(PTREE)) + msg(16, PTREE)
                         + msg(17) + msg(14, struct.pack('<IIQ', 16, 0, 0xDE5C)),
    'entry_throws': init() + msg(7, rec600(0xBAD)),
}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fuzz')
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
