#!/usr/bin/env python3
"""Writes a choice of two networks per tile (weights LDWS): the noise gate
of a cleaning stage (an LDWP file, prestage.py) decides for each tile
whether a network trained on real photos (GRAINY) or the network for clean
blur (CLEAN) answers it, as prestage.py --choose scores it. Only the gate's
two layers are taken from the stage; its convolutions are left out. CLEAN
may be a choice itself (written by this tool, holding none), so that the
clean tiles get a choice of their own: camera shake's network where a shake
gate (prestage.py --fit-shake-gate) calls the tile shaken, as prestage.py
--choose ... --shake scores it:

    choose.py --gate STAGE.weights --grainy GRAINY.weights --clean CLEAN.weights OUT
    choose.py --gate SHAKE_GATE.weights --grainy SHAKEN.weights --clean E6.weights INNER
    choose.py --gate STAGE.weights --grainy GRAINY.weights --clean INNER OUT

--shift DELTA moves the gate's logit by DELTA (its second layer's bias):
below 0 fewer tiles go to GRAINY. --band B lets both networks answer the
tiles whose logit is within B of 0, GRAINY's share of the answer ramping
from 0 to 1 across the band (0.5 + logit / (2 B)), as prestage.py --score
... --shake-band B scores it; beyond the band one network runs, as without.

The gate may also be a gate alone (an LDWG file: costgate.py fit on crops of
draw --gate-block) over the spectrum of another DCT block.

The file: "LDWS", the gate's hidden units (int32), its first layer (hidden x
126 weights, hidden biases) and second (hidden weights, 1 bias) as float32,
the byte length of GRAINY's file (int32), GRAINY's file, then CLEAN's file.
A gate over another spectrum than the 8 x 8 one with its floor makes it
"LDWT": the gate's DCT block and 1 with the floor or 0 (int32) after the
magic, its first layer then of hidden x (block^2 - 1) weights (twice that
with the floor). A band makes it "LDWU": LDWT's with the band (float32)
after the floor.
"""

import argparse
import math
import struct
import sys

FLT_MAX = 3.4028234663852886e38  # the largest finite float32

STATISTICS = 126  # the raw tile's spectrum (63) and its floor (63)
SPECTRUM = (8, 1)  # the DCT block and floor an LDWS gate reads
CLEAN_OUTPUTS = 15  # the stage's tail: 12 folded corrections and 3 of the coarse image
CHOICES = (b"LDWS", b"LDWT", b"LDWU")
BLOCKS = range(2, 33)  # the DCT blocks a gate may read
MAX_HIDDEN = 256  # a gate's hidden units, as the model's generator allows


def statistics(block: int, floor: int) -> int:
    """How many statistics a gate over that spectrum reads."""
    return (block * block - 1) * (2 if floor else 1)


def gate_size(hidden: int, count: int = STATISTICS) -> int:
    """Bytes of a gate's two layers: hidden x count weights and hidden biases, hidden weights and 1 bias."""
    return 4 * (hidden * count + hidden + hidden + 1)


def gate_alone_of(data: bytes) -> tuple:
    """(block, floor, hidden, the two layers as bytes) of a gate alone (LDWG:
    its DCT block, 1 with the floor or 0, its hidden units as int32, then its
    layers); ValueError with the reason for a malformed one."""
    if data[:4] != b"LDWG" or len(data) < 16:
        raise ValueError("not a gate alone (LDWG)")
    block, floor, hidden = struct.unpack_from("<3i", data, 4)
    if block not in BLOCKS or floor not in (0, 1) or not 1 <= hidden <= MAX_HIDDEN:
        raise ValueError(f"implausible gate (block {block}, floor {floor}, hidden {hidden})")
    size = gate_size(hidden, statistics(block, floor))
    if len(data) != 16 + size:
        raise ValueError(f"{'shorter' if len(data) < 16 + size else 'longer'} than its gate")
    return block, floor, hidden, data[16:]


def gate_of(stage: bytes) -> tuple:
    """(block, floor, hidden, the gate's two layers as bytes) of an LDWP file
    (its gate reads the 8 x 8 spectrum and its floor) or an LDWG one."""
    if stage[:4] == b"LDWG":
        try:
            return gate_alone_of(stage)
        except ValueError as e:
            sys.exit(f"the gate's file: {e}")
    if stage[:4] != b"LDWP":
        sys.exit("the gate must come from a cleaning stage's weights (LDWP) or be a gate alone (LDWG)")
    width, blocks, hidden = struct.unpack_from("<3i", stage, 4)
    at = 20  # past the magic, three int32 and the units' slope
    at += 4 * (width * 18 * 9 + width)  # head
    at += 4 * 2 * blocks * (width * width * 9 + width)  # residual blocks
    at += 4 * (CLEAN_OUTPUTS * width * 9 + CLEAN_OUTPUTS)  # tail
    size = gate_size(hidden)
    if len(stage) < at + size:
        sys.exit("the cleaning stage's file is too short")
    return *SPECTRUM, hidden, stage[at:at + size]


def is_choice(f: bytes) -> bool:
    return f[:4] in CHOICES


def plausible_band(band: float) -> bool:
    """0 (one network a tile) or a finite band above it whose ramp 1 / (2 band)
    stays finite in float32, as the model generator reads it; checked on the
    float32 the file holds, so a band too small to store is refused here
    rather than by the generator."""
    if not (math.isfinite(band) and 0 <= band <= FLT_MAX):
        return False
    stored = struct.unpack("<f", struct.pack("<f", band))[0]
    return band == 0 or (stored > 0 and 1 / (2 * stored) <= FLT_MAX)


def gate_head(block: int, floor: int, hidden: int, layers: bytes, band: float = 0.0) -> bytes:
    """A choice's magic and gate: with a band LDWU, else LDWS for the 8 x 8
    spectrum with its floor, else LDWT."""
    if band:
        return b"LDWU" + struct.pack("<2ifi", block, floor, band, hidden) + layers
    if (block, floor) == SPECTRUM:
        return b"LDWS" + struct.pack("<i", hidden) + layers
    return b"LDWT" + struct.pack("<3i", block, floor, hidden) + layers


def head_of(choice: bytes) -> tuple:
    """(block, floor, hidden, where the gate's layers start, band) of a choice."""
    if choice[:4] == b"LDWU" and len(choice) >= 20:
        block, floor, band, hidden = struct.unpack_from("<2ifi", choice, 4)
        if not plausible_band(band):
            sys.exit(f"the choice names an implausible band ({band})")
        return block, floor, hidden, 20, band
    if choice[:4] == b"LDWT" and len(choice) >= 16:
        return (*struct.unpack_from("<3i", choice, 4), 16, 0.0)
    if choice[:4] == b"LDWS" and len(choice) >= 8:
        return (*SPECTRUM, *struct.unpack_from("<i", choice, 4), 8, 0.0)
    sys.exit("not a choice of networks (LDWS, LDWT, LDWU)")


def parts_of(choice: bytes) -> tuple:
    """(the magic, the gate's width and layers; the grainy network's file; the other tiles' file) of a choice."""
    block, floor, hidden, at, _ = head_of(choice)
    if hidden < 1:
        sys.exit(f"the choice's gate has {hidden} hidden units")
    if floor not in (0, 1) or block not in BLOCKS:
        sys.exit(f"the choice's gate reads an implausible spectrum (block {block}, floor {floor})")
    at += gate_size(hidden, statistics(block, floor))
    if len(choice) < at + 4:
        sys.exit("the choice is shorter than its gate")
    (length,) = struct.unpack_from("<i", choice, at)
    if length < 0 or len(choice) < at + 4 + length:
        sys.exit("the choice is shorter than its grainy network")
    return choice[:at], choice[at + 4:at + 4 + length], choice[at + 4 + length:]


def choice_of(head: bytes, grainy: bytes, clean: bytes) -> bytes:
    """A choice's file from its magic, gate and the two networks' files (parts_of's inverse)."""
    return head + struct.pack("<i", len(grainy)) + grainy + clean


def other_of(choice: bytes) -> bytes:
    """The other tiles' file of a choice."""
    return parts_of(choice)[2]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--gate", required=True)
    ap.add_argument("--grainy", required=True)
    ap.add_argument("--clean", required=True)
    ap.add_argument("--shift", type=float, default=0.0, help="added to the gate's logit (its second layer's bias)")
    ap.add_argument("--band", type=float, default=0.0,
                    help="the logits within this of 0 get both networks' answers, blended (0: one network a tile)")
    ap.add_argument("out")
    args = ap.parse_args()
    read = lambda p: open(p, "rb").read()
    if not plausible_band(args.band):
        sys.exit(f"the band must be 0, or above 0 with a ramp 1 / (2 band) that float32 holds ({args.band})")
    block, floor, hidden, layers = gate_of(read(args.gate))
    if args.shift:
        (bias,) = struct.unpack_from("<f", layers, len(layers) - 4)
        layers = layers[:-4] + struct.pack("<f", bias + args.shift)
    grainy, clean = read(args.grainy), read(args.clean)
    if is_choice(grainy):
        sys.exit("the grainy network must not be a choice itself")
    if is_choice(clean) and is_choice(other_of(clean)):
        sys.exit("the clean network may be a choice, but not one that holds a choice itself")
    with open(args.out, "wb") as out:
        out.write(choice_of(gate_head(block, floor, hidden, layers, args.band), grainy, clean))


if __name__ == "__main__":
    main()
