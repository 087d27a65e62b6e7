#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_icc_profile and fuzz_icc_transform: small
ICC profiles of every tag type the reader knows, plus a few damaged ones.
The fuzzers' mended crashing inputs sit beside them (not written here)."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "profile_corpus")


def s15(v):
    return struct.pack(">i", int(round(v * 65536)))


def base(t):
    return t + b"\0\0\0\0"


def xyz(x, y, z):
    return base(b"XYZ ") + s15(x) + s15(y) + s15(z)


def desc(text):
    return base(b"desc") + struct.pack(">I", len(text) + 1) + text + b"\0" + b"\0" * 78


def mluc(text):
    s = text.encode("utf-16-be")
    return base(b"mluc") + struct.pack(">II", 1, 12) + b"enUS" + struct.pack(">II", len(s), 28) + s


def curv(entries):
    return base(b"curv") + struct.pack(">I", len(entries)) + b"".join(struct.pack(">H", e) for e in entries)


def para(f, params):
    return base(b"para") + struct.pack(">HH", f, 0) + b"".join(s15(p) for p in params)


def lut16(inputs, outputs, points):
    b = base(b"mft2") + bytes([inputs, outputs, points, 0])
    b += b"".join(s15(1.0 if i % 4 == 0 else 0.0) for i in range(9))
    b += struct.pack(">HH", 2, 2)
    b += b"".join(struct.pack(">HH", 0, 0xFFFF) for _ in range(inputs))
    b += b"".join(struct.pack(">H", (i * 977) & 0xFFFF) for i in range(outputs * points ** inputs))
    b += b"".join(struct.pack(">HH", 0, 0xFFFF) for _ in range(outputs))
    return b


def lut8(inputs, outputs, points):
    b = base(b"mft1") + bytes([inputs, outputs, points, 0])
    b += b"".join(s15(1.0 if i % 4 == 0 else 0.0) for i in range(9))
    b += bytes(range(256)) * inputs
    b += bytes((i * 7) & 0xFF for i in range(outputs * points ** inputs))
    b += bytes(range(256)) * outputs
    return b


def mab():
    # 3 in, 3 out: B curves, matrix, M curves, CLUT (2 points), A curves.
    head = base(b"mAB ") + bytes([3, 3, 0, 0])
    offs_at = len(head)
    body = b""
    start = offs_at + 20
    curves = para(0, [1.0]) * 3
    b_off = start
    body += curves
    m_off = start + len(body)
    body += b"".join(s15(1.0 if i % 4 == 0 else 0.0) for i in range(9)) + s15(0.1) + s15(0) + s15(0)
    mc_off = start + len(body)
    body += (curv([0, 65535]) + b"\0\0\0\0")[:16] * 3
    c_off = start + len(body)
    body += bytes([2, 2, 2] + [0] * 13 + [2, 0, 0, 0])
    body += b"".join(struct.pack(">H", i * 2800) for i in range(24))
    a_off = start + len(body)
    body += curves
    return head + struct.pack(">5I", b_off, m_off, mc_off, c_off, a_off) + body


def profile(tags, version=0x02100000, cls=b"mntr", space=b"RGB ", pcs=b"XYZ "):
    table = b""
    data = b""
    start = 128 + 4 + 12 * len(tags)
    for sig, blob in tags:
        table += sig + struct.pack(">II", start + len(data), len(blob))
        data += blob + b"\0" * (-len(blob) % 4)
    header = struct.pack(">I", 0) + b"lcms" + struct.pack(">I", version) + cls + space + pcs
    header += struct.pack(">6H", 2024, 5, 17, 12, 0, 0) + b"acsp" + b"APPL" + struct.pack(">I", 0)
    header += b"TEST" + struct.pack(">III", 0, 0, 0) + struct.pack(">I", 0)
    header += s15(0.9642) + s15(1.0) + s15(0.8249) + b"TEST" + b"\0" * 44
    body = header + struct.pack(">I", len(tags)) + table + data
    return struct.pack(">I", len(body)) + body[4:]


def sharing(signatures, block):
    """A profile whose tag entries all lie on one block."""
    start = 128 + 4 + 12 * len(signatures)
    table = b"".join(sig + struct.pack(">II", start, len(block)) for sig in signatures)
    return profile([])[:128] + struct.pack(">I", len(signatures)) + table + block


seeds = {
    "v2_matrix_shaper.icc": profile([(b"desc", desc(b"Seed RGB")), (b"wtpt", xyz(0.95, 1.0, 1.09)),
                                     (b"rXYZ", xyz(0.43, 0.22, 0.01)), (b"rTRC", curv([0x233])),
                                     (b"gTRC", curv([])), (b"bTRC", curv([0, 1000, 30000, 65535])),
                                     (b"vcgt", base(b"vcgt") + b"\1\2\3")]),
    "v4_text_para_chad.icc": profile([(b"desc", mluc("Seed v4")), (b"cprt", mluc("none")),
                                      (b"wtpt", xyz(0.9642, 1.0, 0.8249)),
                                      (b"chad", base(b"sf32") + b"".join(s15(v) for v in
                                               [1.0478, 0.0229, -0.0501, 0.0295, 0.9905, -0.0171, -0.0092, 0.015, 0.7521])),
                                      (b"kTRC", para(3, [2.4, 0.95, 0.05, 0.077, 0.04])),
                                      (b"chrm", base(b"chrm") + struct.pack(">HH", 3, 0) + b"".join(s15(v) for v in [0.64, 0.33, 0.3, 0.6, 0.15, 0.06])),
                                      (b"calt", base(b"dtim") + struct.pack(">6H", 2020, 1, 2, 3, 4, 5))],
                                     version=0x04300000, space=b"GRAY"),
    "lut16_lut8.icc": profile([(b"desc", desc(b"Seed LUT")), (b"A2B0", lut16(3, 3, 3)), (b"B2A0", lut8(3, 3, 3))],
                              cls=b"prtr", pcs=b"Lab "),
    "lutAtoB.icc": profile([(b"A2B0", mab()), (b"desc", desc(b"AtoB"))], version=0x04200000, pcs=b"Lab "),
    "link_rgb_cmyk.icc": profile([(b"desc", desc(b"Link")), (b"A2B0", lut16(3, 4, 2))], cls=b"link",
                                 pcs=b"CMYK"),
    "cmyk_printer.icc": profile([(b"desc", desc(b"CMYK")), (b"wtpt", xyz(0.9, 0.93, 0.75)),
                                 (b"A2B0", lut16(4, 3, 2)), (b"B2A0", lut8(3, 4, 3))],
                                cls=b"prtr", space=b"CMYK", pcs=b"Lab "),
    # Tables whose channels do not fit the spaces they join.
    "mismatched_channels.icc": profile([(b"desc", desc(b"Mismatch")), (b"A2B0", lut16(3, 3, 2)),
                                        (b"B2A0", lut16(3, 3, 2)), (b"A2B1", lut16(4, 1, 2))],
                                       cls=b"prtr", space=b"CMYK", pcs=b"Lab "),
}
seeds["truncated.icc"] = seeds["v2_matrix_shaper.icc"][:200]
bad = bytearray(seeds["v2_matrix_shaper.icc"])
bad[128 + 4 + 4:128 + 4 + 8] = struct.pack(">I", 0x7FFFFFF0)
seeds["offset_beyond.icc"] = bytes(bad)
# Forty private tags on one block of 1 KiB: the reads exceed the budget.
shared = bytearray(sharing([struct.pack(">I", 0x70000000 + i) for i in range(40)], b"\1" * 1024))
shared[0:4] = struct.pack(">I", len(shared))
seeds["shared_block_private_tags.icc"] = bytes(shared)

os.makedirs(here, exist_ok=True)
for name, blob in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(blob)
