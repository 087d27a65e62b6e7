#!/usr/bin/env python3
"""A cleaning stage before a trained network (weights LDWP): the committed
network restores clean blur well and sharpens a sensor's grain and JPEG's
blocks into texture, so a small network at half resolution first takes the
grain and the blocks out of the fine tile and the coarse image, scaled per
tile by a noise gate (a small estimator over the spectrum of the raw tile
and its floor). On a clean tile the gate is near 0 and the network behind
gives its own answer; behind the stage it stays frozen, and the stage is
trained through it on the degradation model of real photos
(degradation.py). See README.md, "A cleaning stage before the committed
network".

    prestage.py --base WEIGHTS --out DIR [--steps N] ...   train
    prestage.py --score WEIGHTS --inputs DIR [--unsharp FULL_BENCH]   the quality benchmark's rows in Python
    prestage.py --score CLEAN --choose GATE GRAINY --inputs DIR ...   the same, a network chosen per tile
    prestage.py --record WEIGHTS [--choose GATE GRAINY] --out DIR   the model test's reference values
"""

import argparse
import math
import os
import struct
import sys
import tempfile
import time

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import choose  # noqa: E402
import train  # noqa: E402
import degradation  # noqa: E402
import recipe  # noqa: E402

MAGIC = b"LDWP"
GATE_STATS = 2 * train.SPECTRUM_STATS  # the spectrum and its floor
GATE_SLOPE = 0.1
COARSE_CLEANED = 3  # the coarse image's colours; its restoration is left as it came


class GateLayers(nn.Module):
    """A gate's two layers (statistics -> hidden leaky units -> one logit)
    over the tile's spectrum at DCT block `block`, with its floor or not."""

    block, floor = train.SPECTRUM_BLOCK, True

    def stats(self, fine):
        return train.spectrum_stats(fine, floor=self.floor, block=self.block)

    def gate(self, fine):
        """(n,): the gate's sigmoid (for a cleaning stage, how much of the cleaning the tile gets)."""
        return torch.sigmoid(self.gate_logit(self.stats(fine)))

    def gate_arrays(self):
        return [self.gate_w1, self.gate_b1, self.gate_w2, self.gate_b2]

    def gate_logit(self, stats):
        a = F.leaky_relu(F.linear(stats, self.gate_w1, self.gate_b1), GATE_SLOPE)
        return F.linear(a, self.gate_w2, self.gate_b2)[:, 0]


class PreStage(GateLayers):
    """The cleaning stage and the network behind it (`base`, frozen). The
    stage reads what the base's head reads (the fine tile folded 2 x 2, the
    coarse image, the coarse restoration's difference from it, which it
    keeps at zero weight) and gives 12 folded corrections of the fine tile
    and 3 of the coarse image, times the tile's noise gate. Its tail starts
    at zero: the stage starts as nothing at all."""

    def __init__(self, base, width, blocks, hidden, slope=0.1):
        super().__init__()
        self.base = base
        self.width, self.blocks, self.hidden, self.slope = width, blocks, hidden, slope
        self.head = nn.Conv2d(18, width, 3, padding=1)
        self.body = nn.ModuleList([nn.Conv2d(width, width, 3, padding=1) for _ in range(2 * blocks)])
        self.tail = nn.Conv2d(width, 12 + COARSE_CLEANED, 3, padding=1)
        self.gate_w1 = nn.Parameter(torch.zeros(hidden, GATE_STATS))
        self.gate_b1 = nn.Parameter(torch.zeros(hidden))
        self.gate_w2 = nn.Parameter(torch.zeros(1, hidden))
        self.gate_b2 = nn.Parameter(torch.zeros(1))
        with torch.no_grad():
            self.head.weight[:, 15:18] = 0
            self.tail.weight.zero_()
            self.tail.bias.zero_()
        for p in base.parameters():
            p.requires_grad_(False)

    def convs(self):
        return [self.head, *self.body, self.tail]

    def stage_parameters(self):
        return [p for c in self.convs() for p in c.parameters()]

    def cleaned(self, coarse, fine, g=None):
        """The coarse input and the fine tile after the stage."""
        if g is None:
            g = self.gate(fine)
        h = train.head_input(coarse, fine).contiguous(memory_format=torch.channels_last)
        act = lambda v: F.leaky_relu(v, self.slope)
        x = act(self.head(h))
        for b in range(self.blocks):
            y = act(self.body[2 * b](x))
            x = act(x + self.body[2 * b + 1](y))
        c = self.tail(x) * g[:, None, None, None]
        fine2 = fine + train.depth_to_space(c[:, :12])
        coarse2 = torch.cat([coarse[:, :3] + c[:, 12:], coarse[:, 3:]], 1)
        return coarse2, fine2

    def forward(self, coarse, fine):
        c2, f2 = self.cleaned(coarse, fine)
        return self.base(c2, f2)


class SpectrumGate(GateLayers):
    """A gate alone: two layers over the tile's spectrum at a DCT block of
    its own, with or without the floor, as a choice's gate reads it. A shake
    gate reads the 16 x 16 spectrum: the 8 x 8 one is too coarse to tell a
    hand's path from a textbook blur on photos no training saw."""

    def __init__(self, block, floor, hidden):
        super().__init__()
        self.block, self.floor, self.hidden = block, floor, hidden
        n = choose.statistics(block, floor)
        self.gate_w1 = nn.Parameter(torch.zeros(hidden, n))
        self.gate_b1 = nn.Parameter(torch.zeros(hidden))
        self.gate_w2 = nn.Parameter(torch.zeros(1, hidden))
        self.gate_b2 = nn.Parameter(torch.zeros(1))


# ---------------------------------------------------------------- weights file
#
# LDWP: width, blocks, the gate's hidden units (int32), the units' slope
# (float32); the stage's convolutions (head (W, 18, 3, 3), two per block
# (W, W, 3, 3), tail (15, W, 3, 3), each then its biases; the tail's first 12
# outputs in the unfold's (c, dy, dx) order, then the coarse image's 3); the
# gate's (H, 126), (H), (1, H), (1); then the whole weights file of the
# network behind it, its own magic first.
HEADER = "<iiif"


def save(net, path):
    base_path = path + ".base.tmp"
    train.save_weights(net.base, base_path)
    with open(base_path, "rb") as f:
        base = f.read()
    os.remove(base_path)
    with open(path + ".tmp", "wb") as f:
        f.write(MAGIC + struct.pack(HEADER, net.width, net.blocks, net.hidden, net.slope))
        for c in net.convs():
            f.write(c.weight.detach().numpy().astype("<f4").tobytes())
            f.write(c.bias.detach().numpy().astype("<f4").tobytes())
        for a in net.gate_arrays():
            f.write(a.detach().numpy().astype("<f4").tobytes())
        f.write(base)
    os.replace(path + ".tmp", path)


def gate_stage(base_path, arrays):
    """A cleaning stage that does nothing (width 1, no blocks, its tail zero)
    holding the gate's four arrays, as --fit-shake-gate writes a gate, so that
    choose.py and the scoring read it as they read P1's."""
    torch.manual_seed(0)  # the stage's convolutions (and the base's start), which nothing reads
    net = PreStage(train.read_weights(base_path), 1, 0, arrays[0].shape[0])
    with torch.no_grad():
        net.tail.weight.zero_()
        for a, b in zip(net.gate_arrays(), arrays):
            a.copy_(b)
    return net


# LDWG: a gate alone (SpectrumGate): its DCT block, 1 with the floor or 0,
# its hidden units (int32); its (H, S), (H), (1, H), (1) as float32, S the
# statistics of that block.
GATE_MAGIC = b"LDWG"


def save_gate(gate, path):
    with open(path + ".tmp", "wb") as f:
        f.write(GATE_MAGIC + struct.pack("<iii", gate.block, int(gate.floor), gate.hidden))
        for a in gate.gate_arrays():
            f.write(a.detach().numpy().astype("<f4").tobytes())
    os.replace(path + ".tmp", path)


def gate_alone(block, floor, arrays):
    """A SpectrumGate holding the gate's four arrays."""
    gate = SpectrumGate(block, floor, arrays[0].shape[0])
    with torch.no_grad():
        for a, b in zip(gate.gate_arrays(), arrays):
            a.copy_(b)
    return gate.eval()


def layer_arrays(layers, hidden, count):
    """A gate's four arrays from its two layers' bytes (count statistics)."""
    values = np.frombuffer(layers, "<f4").copy()
    shapes = ((hidden, count), (hidden,), (1, hidden), (1,))
    cuts = np.cumsum((0,) + tuple(int(np.prod(shape)) for shape in shapes))
    return [torch.from_numpy(values[a:b].reshape(shape)) for a, b, shape in zip(cuts, cuts[1:], shapes)]


def load_gate(data, path):
    try:
        block, floor, hidden, layers = choose.gate_alone_of(data)
    except ValueError as e:
        raise ValueError(f"{path}: {e}") from None
    return gate_alone(block, bool(floor), layer_arrays(layers, hidden, choose.statistics(block, floor)))


# LDWV: the count of views (int32: 1, 2 or 4), then the whole weights file
# of the network that answers them (not a choice, nor one with views again).
VIEWS_MAGIC = b"LDWV"


def check_views(count, data):
    """ValueError unless COUNT views of the network whose file is DATA can be an LDWV file."""
    if count not in (1, 2, 4):
        raise ValueError(f"a network answers 1, 2 or 4 views of a tile, not {count}")
    if data[:4] == VIEWS_MAGIC or choose.is_choice(data):
        raise ValueError("only one network can answer views, not a choice or a network with views")


def views_file(data, count):
    """The bytes of an LDWV file: the network whose file is DATA answering COUNT views."""
    check_views(count, data)
    return VIEWS_MAGIC + struct.pack("<i", count) + data


def load_inner(data, path, reader):
    """reader of the weights file held in a file's bytes: through a private
    temporary file, not one beside PATH, so that runs reading the same file at
    once do not remove each other's copy, and a file in a folder one may not
    write to can be read. Errors name PATH."""
    fd, inner = tempfile.mkstemp(suffix=".weights")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        try:
            return reader(inner)
        except ValueError as e:
            raise ValueError(str(e).replace(inner, f"{path} (its inner network)")) from None
    finally:
        os.remove(inner)


def load(path):
    """A stage and its base from an LDWP file, a gate alone from an LDWG file,
    a network answering views from an LDWV file, or any other weights file as it is."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == GATE_MAGIC:
        return load_gate(data, path)
    if data[:4] == VIEWS_MAGIC:
        if len(data) < 8:
            raise ValueError(f"{path}: shorter than its count of views")
        (count,) = struct.unpack("<i", data[4:8])
        try:
            check_views(count, data[8:])
        except ValueError as e:
            raise ValueError(f"{path}: {e}") from None
        return Views(load_inner(data[8:], path, load), count).eval()
    if data[:4] != MAGIC:
        return train.load_weights(path)
    at = 4 + struct.calcsize(HEADER)
    width, blocks, hidden, slope = struct.unpack(HEADER, data[4:at])
    if not (1 <= width <= 256 and 0 <= blocks <= 32 and 1 <= hidden <= 256 and 0 <= slope < 1):
        raise ValueError(f"{path}: implausible cleaning stage (width {width}, blocks {blocks}, hidden {hidden})")
    stage = PreStage(train.Net(8, 1), width, blocks, hidden, slope)
    for p in [a for c in stage.convs() for a in (c.weight, c.bias)] + stage.gate_arrays():
        n = p.numel()
        if len(data) < at + 4 * n:
            raise ValueError(f"{path}: shorter than its cleaning stage")
        p.data = torch.from_numpy(np.frombuffer(data, "<f4", n, at).copy()).reshape(p.shape)
        at += 4 * n
    stage.base = load_inner(data[at:], path, train.load_weights)
    for p in stage.base.parameters():
        p.requires_grad_(False)
    return stage.eval()


# ---------------------------------------------------------------- the benchmark's rows in Python

def read_png(path):
    return torch.from_numpy(train.load_rgb(path)).permute(2, 0, 1).contiguous()


def run_path(net, x, sigma=6 / 9, levels=5):
    """As the path runs a network that reads nothing of the coarse
    restoration: padded by its edge to a multiple of 2^(levels + 1), the
    finest level alone with the pyramid's next level as its coarse input,
    clipped and rounded to 8 bits."""
    h, w = x.shape[1:]
    m = 2 ** (levels + 1)
    xp = F.pad(x[None], (0, -w % m, 0, -h % m), mode="replicate")
    p = train.pyramid(xp, sigma, 2)
    with torch.no_grad():
        y = net(torch.cat([p[1], p[1]], 1), p[0]).clamp(0, 1)[0, :, :h, :w]
    return torch.round(y * 255) / 255


def bench_rows(inputs):
    """(group, photo, row, sharp, input) of `deblur_quality_bench --save-inputs`."""
    out, sharp = [], {}
    with open(os.path.join(inputs, "inputs.txt")) as f:
        for line in f:
            group, photo, row, s, i = line.rstrip("\n").split("\t")
            if s not in sharp:
                sharp[s] = read_png(os.path.join(inputs, s))
            out.append((group, photo, row, sharp[s], read_png(os.path.join(inputs, i))))
    return out


def unsharp_of(full_bench):
    """(group key, photo, row) -> the tuned unsharp mask's PSNR, from a full
    run of the benchmark's text."""
    keys = {"textbook": "textbook", "soft photos": "noise", "camera shake": "shake", "sharp photos": "sharp"}
    out, group = {}, None
    for line in open(full_bench):
        if line.startswith("### "):
            group = next(v for k, v in keys.items() if line[4:].startswith(k))
        elif line.startswith("| ") and not line.startswith("| photo") and group:
            c = [v.strip() for v in line.split("|")[1:-1]]
            if c[3]:
                out[(group, c[0], c[1])] = float(c[3].split()[0])
    return out


SAMPLE_PHOTOS = ("chelsea", "coffee x 360-600", "astronaut x 256-512")


def score(net, rows, unsharp, log=print, detail=False):
    """The benchmark's summary of the rows and the targets' checks; returns
    the per-group figures."""
    res, routes = {}, {}
    for group, photo, row, sharp, x in rows:
        y = run_path(net, x)
        routes.setdefault(group, []).append(branch_counts(net))
        res.setdefault(group, []).append((photo, row, train.psnr(x, sharp), train.psnr(y, sharp), train.psnr(y, x),
                                          unsharp.get((group, photo, row))))
        if detail:
            log(f"{group} | {photo} | {row} | {res[group][-1][2]:.2f} | {res[group][-1][3]:.2f}")
    summary = {}
    for group, r in res.items():
        if routes[group] and routes[group][0]:
            log(f"{group}: tiles sent to each gate's other branch, outermost first: "
                f"{[sum(v) for v in zip(*routes[group])]} of {len(routes[group])}")
        if group == "sharp":
            low = min(v[4] for v in r)
            summary[group] = low
            log(f"sharp: lowest against the input {low:.2f} dB, {sum(v[4] < 40 for v in r)} of {len(r)} under 40")
            continue
        for part, pick in (("all", lambda v: True), ("sample", lambda v: v[0] in SAMPLE_PHOTOS)):
            rr = [v for v in r if pick(v)]
            gain = sum(v[3] - v[2] for v in rr) / len(rr)
            mask = [v for v in rr if v[5] is not None]
            ug = sum(v[5] - v[2] for v in mask) / max(1, len(mask))
            under_mask = sum(v[3] < v[5] for v in mask)
            gd = sum(v[3] < v[5] for v in mask if v[1].startswith(("gaussian", "defocus")))
            under_in = sum(v[3] < v[2] for v in rr)
            summary[(group, part)] = gain
            log(f"{group} ({part}, {len(rr)} rows): mean gain {gain:+.3f} (mask {ug:+.3f}, {gain - ug:+.3f}); "
                f"{under_mask} under the mask ({gd} Gaussian/defocus), {under_in} under the input")
    return summary, res


class ChosenByGate(nn.Module):
    """One network or another per tile, as a stage's noise gate calls the
    tile clean or grainy: what the committed network does on clean blur
    and a network trained on real photos does on grain, for the cost of
    one of them a tile."""

    def __init__(self, gate, clean, grainy, band=0.0):
        super().__init__()
        self.gate_of, self.clean, self.grainy, self.band = gate, clean, grainy, band
        self.taken = []  # per tile the gate has seen, whether it took the other branch

    def share(self, fine):
        """(n,): the grainy network's share of each tile's answer: 1 where the
        gate calls it grainy, 0 where not; with a band (choose.py --band) a
        ramp across the logits within it, as the model's graph blends them."""
        logit = self.gate_of.gate_logit(self.gate_of.stats(fine))
        if not self.band:
            return (logit > 0).float()
        ramp = torch.tensor(1.0, dtype=torch.float32) / (2 * torch.tensor(self.band, dtype=torch.float32))
        return (logit * ramp + 0.5).clamp(0, 1)

    def forward(self, coarse, fine):
        share = self.share(fine)
        self.taken += (share > 0.5).tolist()
        if bool((share == 1).all()):  # the clean branch's gates see only the tiles that reach them, as in the graph
            return self.grainy(coarse, fine)
        out = self.clean(coarse, fine)
        if bool((share > 0).any()):
            # each answer as the graph clips it, then the blend
            s, g = share[:, None, None, None], self.grainy(coarse, fine)
            out = torch.where(s == 1, g, g.clamp(0, 1) * s + out.clamp(0, 1) * (1 - s))
        return out


class Views(nn.Module):
    """A network's answer as the mean of its answers on COUNT views of the
    tile (the tile, turned by half a turn, mirrored left-right, up-down),
    each turned back and clipped as the graph clips every network's answer.
    The coarse input turns with the fine tile exactly: it is the mean of
    2 x 2 blocks of an evenly blurred tile."""

    FLIPS = ((), (2, 3), (3,), (2,))  # NCHW axes each view reverses

    def __init__(self, net, count):
        super().__init__()
        check_views(count, b"")
        self.net, self.count = net, count

    def forward(self, coarse, fine):
        out = 0
        for dims in self.FLIPS[: self.count]:
            turn = (lambda v: v.flip(dims)) if dims else (lambda v: v)
            out = out + turn(self.net(turn(coarse), turn(fine)).clamp(0, 1))
        return out / self.count


class HeldBack(nn.Module):
    """A network's answer blended toward its input by a fixed share: where it
    cannot tell what it restores, a tile loses less."""

    def __init__(self, net, share):
        super().__init__()
        self.net, self.share = net, share

    def forward(self, coarse, fine):
        return self.net(coarse, fine) * (1 - self.share) + fine * self.share


def chosen(clean, grainy=None, shake=None, hold=0.0, shake_band=0.0, half=None):
    """The network of --score: CLEAN alone, or per tile GRAINY = (gate, net)
    where its gate calls the tile grainy, else SHAKE = (gate, net, held back
    by HOLD) where its gate calls the tile shaken (both blended within
    SHAKE_BAND of its logit's 0), else CLEAN; with HALF (a gate of
    halfroute.py fit) SHAKE's network at half scale where that gate calls
    it better than the rest of the clean side."""
    net = clean
    if shake:
        net = ChosenByGate(load(shake[0]), net, HeldBack(load(shake[1]), hold) if hold else load(shake[1]), shake_band)
    if half:
        if not shake:
            raise SystemExit("--half needs --shake: the route runs the shaken network")
        import halfroute  # it builds on this module
        net = halfroute.HalfRoute(net, load(shake[1]), halfroute.load_gate(half))
    if grainy:
        net = ChosenByGate(load(grainy[0]), net, load(grainy[1]))
    return net


def branch_counts(net):
    """How many tiles each gate of a choice sent to its other branch."""
    out = []
    while hasattr(net, "taken"):  # a ChosenByGate or a halfroute.HalfRoute
        out.append(sum(net.taken))
        net.taken = []
        net = net.clean
    return out


GRAIN = 0.03  # the grainy reference tile's grain: a hash of the pixel, uniform in +-GRAIN / 2
FAINT = 0.005  # the faint one's: clean to the noise gate, and no camera shake to the shake gate
FINE_WAVE = (0.8, 1.55)  # a finer pattern, which the committed shake gate calls shaken (logit +20.9)
BLEND_WAVE = (0.8, 0.75)  # one it cannot call (logit +0.07): both networks answer it, blended


def record_grainy(net, path, amplitude=GRAIN, wave=train.REFERENCE_WAVE):
    """The answers to the model test's reference tile with grain on its fine part,
    which a noise gate calls grainy (a choice of networks takes its other branch there);
    with a faint grain, a tile that the committed gates send to their clean network;
    with the finer wave FINE_WAVE and no grain, one their shake gate sends to the shake network;
    with BLEND_WAVE, one within its band, which both networks answer."""
    coarse, fine = train.reference_input(40, 64, wave)
    ys, xs = np.mgrid[0:40, 0:64].astype(np.uint64)
    grain = np.stack([(((xs * 73856093) ^ (ys * 19349663) ^ (c * 83492791)) & 0xFFFFFFFF) % 1000 / 1000.0 - 0.5
                      for c in range(3)]).astype(np.float32)
    fine = fine + amplitude * torch.from_numpy(grain)[None]
    net.eval()
    with torch.no_grad():
        ref = net(coarse, fine).clamp(0, 1)
    with open(path, "w") as f:
        f.write(f"// Written by tools/deblur-train/prestage.py --record: (y, x, channel, value) of the tile with grain "
                f"{amplitude}" + ("" if wave == train.REFERENCE_WAVE else f", wave {wave[0]}, {wave[1]}") + "\n")
        f.write("\n".join(f"{{{y}, {x}, {c}, {float(ref[0, c, y, x]):.6f}f}}," for y, x, c in train.REFERENCE_POINTS))
        f.write("\n")


# ---------------------------------------------------------------- training

def gate_labels(drawn, sensors):
    """1 for grain or a coarse JPEG, 0 for a clean crop or a fine JPEG alone."""
    return torch.tensor([1.0 if s.sigma > 0.5 or (s.quality and s.quality < 90) else 0.0 for s in sensors])


SHAKE_FROM = 7.0  # a shaking hand's path from this length on is what the shake network answers
LONG_MOTION_FROM = 10.0  # and a linear stroke from this length on


def shake_labels(drawn, sensors):
    """1 for a camera shake's path or a long linear stroke, 0 for every other blur and none."""
    return torch.tensor([1.0 if (kind == "shake" and size >= SHAKE_FROM) or (kind == "motion" and size >= LONG_MOTION_FROM)
                         else 0.0 for kind, size, _ in drawn])


def draw(crops, rng, args, mix):
    """A batch as degradation.training_pairs draws it, as the path sees it
    (the finest level and the next, mostly at the default pyramid sigma):
    the degraded pyramid, the target, the blurred crops before the sensor
    (pyramid too: what a perfect cleaning gives), the blurs drawn (kind, size,
    kernel) and the sensors."""
    big = crops.batch(args.batch)
    drawn = [degradation.real_kernel_sized(rng, args.sharp_share, mix) for _ in range(args.batch)]
    sensors = [degradation.draw_sensor(rng, args.real_clean, args.real_noise, args.real_jpeg) for _ in range(args.batch)]
    blurred = degradation.blur(big, [k for _, _, k in drawn], args.crop)
    degraded = torch.stack([degradation.expose(blurred[i], s, train.TORCH_GEN) for i, s in enumerate(sensors)])
    clean = torch.stack([degradation.expose(blurred[i], degradation.Sensor(), train.TORCH_GEN)
                         for i in range(len(sensors))])
    off = (big.shape[-1] - args.crop) // 2
    sharp = big[:, :, off:off + args.crop, off:off + args.crop]
    target = sharp.clone()
    for i, ((kind, _, _), sensor) in enumerate(zip(drawn, sensors)):
        if kind == "none" and not sensor.clean:
            target[i] = degraded[i] + args.identity_denoise * (sharp[i] - degraded[i])
    sigma = 6 / 9 if rng.random() < 0.7 else train.random_pyramid_sigma(rng)
    return (train.pyramid(degraded, sigma, 2), target, train.pyramid(clean, sigma, 2), drawn, sensors)


BETTER_CAP = 3.0  # dB: a crop weighs its PSNR difference up to this, so that no crop rules the fit


class BetterOf:
    """Labels a crop by which of two networks restores it better (1: the
    second, by more than `margin` dB), weighted by how much better, up to
    `cap` dB: the gate learns the choice by what each mistake costs."""

    def __init__(self, first, second, margin=0.0, cap=BETTER_CAP):
        self.first, self.second, self.margin, self.cap = first.eval(), second.eval(), margin, cap

    def __call__(self, pd, target):
        coarse = torch.cat([pd[1], pd[1]], 1)
        a = self.first(coarse, pd[0]).clamp(0, 1)
        b = self.second(coarse, pd[0]).clamp(0, 1)
        d = torch.tensor([train.psnr(b[i], target[i]) - train.psnr(a[i], target[i]) for i in range(len(a))])
        return (d > self.margin).float(), d.abs().clamp(max=self.cap)


def fit_gate(net, crops, rng, args, mix, log, label=gate_labels, better=None):
    """The gate by cross-entropy on the crops' labels (the noise gate's: the
    sensors'; with `better`, a BetterOf: which network restores the crop
    better, weighted by the difference), full batch, on statistics alone."""
    stats, labels, weights = [], [], []
    with torch.no_grad():
        for _ in range(args.gate_batches):
            pd, target, _, drawn, sensors = draw(crops, rng, args, mix)
            stats.append(train.spectrum_stats(pd[0], floor=True))
            if better:
                lab, wt = better(pd, target)
                labels.append(lab)
                weights.append(wt)
            else:
                labels.append(label(drawn, sensors))
                weights.append(torch.ones(len(sensors)))
    stats, labels = torch.cat(stats), torch.cat(labels)
    mean, scale = stats.mean(0), stats.std(0).clamp_min(1e-3)
    with torch.no_grad():  # crops the gate is not fitted on, to see it tell them apart
        held = [draw(crops, rng, args, mix) for _ in range(max(1, args.gate_batches // 8))]
        held_z = (torch.cat([train.spectrum_stats(h[0][0], floor=True) for h in held]) - mean) / scale
        held_labels = torch.cat([better(h[0], h[1])[0] if better else label(h[3], h[4]) for h in held])

    def report(step, loss, logit):
        with torch.no_grad():
            p = torch.sigmoid(logit((stats - mean) / scale))
            right = float(((p > 0.5).float() == labels).float().mean())
            clean = p[labels == 0]
            held_right = float(((torch.sigmoid(logit(held_z)) > 0.5).float() == held_labels).float().mean())
        log(f"gate step {step}: cross-entropy {loss:.4f}, {right:.1%} right ({held_right:.1%} of "
            f"{len(held_labels)} held out), label-0 crops' gate median {float(clean.median()):.3f}, "
            f"95th percentile {float(clean.quantile(0.95)):.3f}")

    layers = fit_layers(stats, labels, torch.cat(weights), net.hidden, args.seed, args.gate_steps, report)
    with torch.no_grad():
        for a, b in zip(net.gate_arrays(), layers):
            a.copy_(b)


def fit_layers(stats, labels, weights, hidden, seed, steps, report=None):
    """A gate's two layers (w1, b1, w2, b2, on the raw statistics) fitted by
    weighted cross-entropy on the labels, full batch over the statistics
    standardised; report(step, loss, logit of standardised statistics) four
    times on the way."""
    mean, scale = stats.mean(0), stats.std(0).clamp_min(1e-3)
    g = torch.Generator().manual_seed(seed)
    w1 = nn.Parameter(torch.randn(hidden, stats.shape[1], generator=g) / math.sqrt(stats.shape[1]))
    b1 = nn.Parameter(torch.zeros(hidden))
    w2 = nn.Parameter(torch.randn(1, hidden, generator=g) / math.sqrt(hidden))
    b2 = nn.Parameter(torch.zeros(1))
    opt = torch.optim.Adam([w1, b1, w2, b2], lr=1e-3, weight_decay=1e-4)
    z = (stats - mean) / scale
    weights = weights / weights.mean()
    logit = lambda x: F.linear(F.leaky_relu(F.linear(x, w1, b1), GATE_SLOPE), w2, b2)[:, 0]
    for step in range(steps):
        loss = F.binary_cross_entropy_with_logits(logit(z), labels, weight=weights)
        opt.zero_grad()
        loss.backward()
        opt.step()
        if report and (step + 1) % max(1, steps // 4) == 0:
            report(step + 1, float(loss), logit)
    with torch.no_grad():
        return w1 / scale, b1 - (w1 / scale) @ mean, w2.detach().clone(), b2.detach().clone()


def init_blur(net, sigma):
    """Starts the stage as a fixed Gaussian blur of the fine tile (times the
    gate): the head passes the fold as its positive and negative parts, the
    blocks pass them on (their second convolutions zero), and the tail lays a
    3 x 3 filter over the folded neighbourhood, each fine pixel's taps within
    2 of it. A cleaning that already helps the network, where one trained
    from nothing learns little of the grain."""
    if net.width < 24:
        raise SystemExit("--init-blur needs a stage of width 24 or more")
    t = torch.arange(-2, 3, dtype=torch.float64)
    g = torch.exp(-t * t / (2 * sigma * sigma))
    g = g / g.sum()
    gain = 1 + net.slope ** (net.blocks + 1)  # leaky(u) - leaky(-u) after every unit of the way
    with torch.no_grad():
        net.head.weight.zero_()
        net.head.bias.zero_()
        for ch in range(12):  # the fold's channel (i * 2 + j) * 3 + c
            net.head.weight[ch, ch, 1, 1] = 1
            net.head.weight[12 + ch, ch, 1, 1] = -1
        for b in range(net.blocks):
            net.body[2 * b + 1].weight.zero_()
            net.body[2 * b + 1].bias.zero_()
        w = torch.zeros_like(net.tail.weight, dtype=torch.float64)
        for c in range(3):
            for i in range(2):
                for j in range(2):
                    out = c * 4 + i * 2 + j  # depth_to_space's order
                    for dy in range(-2, 3):
                        for dx in range(-2, 3):
                            ky, ii = divmod(i + dy, 2)
                            kx, jj = divmod(j + dx, 2)
                            ch = (ii * 2 + jj) * 3 + c
                            v = g[dy + 2] * g[dx + 2] - (1.0 if dy == 0 and dx == 0 else 0.0)
                            w[out, ch, ky + 1, kx + 1] += v / gain
                            w[out, 12 + ch, ky + 1, kx + 1] -= v / gain
        net.tail.weight.copy_(w.float())
        net.tail.bias.zero_()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--base", help="the weights of the network behind the stage (frozen)")
    ap.add_argument("--init", help="continue from a stage's weights (LDWP); the gate is kept unless --refit-gate")
    ap.add_argument("--refit-gate", action="store_true")
    ap.add_argument("--init-blur", type=float, metavar="SIGMA",
                    help="start the stage as a Gaussian blur of the fine tile of this sigma")
    ap.add_argument("--gate-from", metavar="WEIGHTS", help="take the fitted noise gate of this stage (LDWP)")
    ap.add_argument("--width", type=int, default=16)
    ap.add_argument("--blocks", type=int, default=2)
    ap.add_argument("--gate-hidden", type=int, default=16)
    ap.add_argument("--gate-batches", type=int, default=400, help="batches of statistics the gate is fitted on")
    ap.add_argument("--gate-steps", type=int, default=3000)
    ap.add_argument("--steps", type=int, default=4000)
    ap.add_argument("--denoise-steps", type=int, default=0,
                    help="the first steps train the stage alone towards the crops before the sensor (a denoiser), "
                         "the rest through the network behind it")
    ap.add_argument("--batch", type=int, default=8)
    ap.add_argument("--crop", type=int, default=192)
    ap.add_argument("--lr", type=float, default=1e-3)
    ap.add_argument("--clip", type=float, default=0.5)
    ap.add_argument("--psnr-floor", type=float, default=40.0)
    ap.add_argument("--sharp-share", type=float, default=0.15)
    ap.add_argument("--photos", type=float, default=0.75)
    ap.add_argument("--leaves", type=float, default=0.1)
    ap.add_argument("--save-every", type=int, default=500)
    ap.add_argument("--threads", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--seed", type=int, default=700)
    ap.add_argument("--out")
    ap.add_argument("--score", metavar="WEIGHTS", help="only score these weights on the benchmark's saved inputs")
    ap.add_argument("--inputs", help="the folder of deblur_quality_bench --save-inputs")
    ap.add_argument("--unsharp", help="a full run's text of the benchmark (the tuned unsharp mask's column)")
    ap.add_argument("--groups", default="textbook,noise,shake,sharp")
    ap.add_argument("--detail", action="store_true", help="with --score: every row")
    ap.add_argument("--choose", nargs=2, metavar=("GATE", "GRAINY"),
                    help="with --score or --record: those weights on the tiles the noise gate of the stage GATE "
                         "calls clean, the weights GRAINY on the others (choose.py writes them as one file)")
    ap.add_argument("--shake", nargs=2, metavar=("GATE", "SHAKEN"),
                    help="with --score or --record: the weights SHAKEN on the tiles the gate of GATE (an LDWP "
                         "file, --fit-shake-gate) calls shaken, of those the noise gate calls clean")
    ap.add_argument("--hold", type=float, default=0.0,
                    help="with --shake: SHAKEN's answer blended toward its input by this share")
    ap.add_argument("--shake-band", type=float, default=0.0,
                    help="with --shake: both networks answer the tiles whose shake logit is within this of 0, "
                         "blended as choose.py --band writes it")
    ap.add_argument("--half", metavar="GATE",
                    help="with --score or --record, and --shake: the half-scale route for long shake (halfroute.py)")
    ap.add_argument("--fit-shake-gate", action="store_true",
                    help="only fit a gate that tells camera shake and long linear strokes from other blurs and "
                         "write it as a stage that does nothing (width 1, no blocks) before --base: "
                         "OUT/shake-gate.weights")
    ap.add_argument("--shake-better", nargs=2, metavar=("CLEAN", "SHAKEN"),
                    help="with --fit-shake-gate: label each crop by whether SHAKEN restores it better than CLEAN "
                         "(weighted by the difference, up to 3 dB) instead of by its blur's kind")
    ap.add_argument("--record", metavar="WEIGHTS", help="only write the model test's reference values of these "
                                                        "weights (OUT/Deblur01Reference.inc)")
    degradation.add_options(ap)
    args = ap.parse_args()
    torch.set_num_threads(args.threads)

    if args.record:
        os.makedirs(args.out, exist_ok=True)
        net = chosen(load(args.record), args.choose, args.shake, args.hold, args.shake_band, args.half)
        print("\n".join(train.record(net, os.path.join(args.out, "Deblur01Reference.inc"))))
        record_grainy(net, os.path.join(args.out, "Deblur01GrainyReference.inc"))
        record_grainy(net, os.path.join(args.out, "Deblur01FaintReference.inc"), FAINT)
        record_grainy(net, os.path.join(args.out, "Deblur01ShakenReference.inc"), 0.0, FINE_WAVE)
        record_grainy(net, os.path.join(args.out, "Deblur01BlendedReference.inc"), 0.0, BLEND_WAVE)
        return
    if args.score:
        net = chosen(load(args.score), args.choose, args.shake, args.hold, args.shake_band, args.half)
        groups = args.groups.split(",")
        rows = [r for r in bench_rows(args.inputs) if r[0] in groups]
        t0 = time.time()
        score(net, rows, unsharp_of(args.unsharp) if args.unsharp else {}, detail=args.detail)
        print(f"scored in {time.time() - t0:.0f} s")
        return

    torch.manual_seed(args.seed)
    train.TORCH_GEN.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    os.makedirs(args.out, exist_ok=True)
    logf = open(os.path.join(args.out, "train.log"), "a")

    def log(msg):
        print(msg, flush=True)
        logf.write(msg + "\n")
        logf.flush()

    log("command: " + " ".join(sys.argv))
    started = time.time()
    if args.init:
        net = load(args.init)
    elif args.fit_shake_gate:
        net = PreStage(train.read_weights(args.base), 1, 0, args.gate_hidden)
    else:
        net = PreStage(train.read_weights(args.base), args.width, args.blocks, args.gate_hidden)
        if args.init_blur:
            init_blur(net, args.init_blur)
    if args.gate_from:
        with torch.no_grad():
            for a, b in zip(net.gate_arrays(), load(args.gate_from).gate_arrays()):
                a.copy_(b)
    net.base.eval()
    leaves = [train.dead_leaves(rng, 192) for _ in range(16)]
    photos = train.debian_photo_paths() + degradation.existing(degradation.MORE_PHOTOS)
    crops = train.Crops(rng, args.crop + degradation.CROP_MARGIN, leaves, args.leaves, photos, 2, args.photos,
                        samples=False)
    mix = tuple(float(v) for v in args.real_mix.split(":"))
    degradation.set_paths(args)
    log(f"data ready in {time.time() - started:.0f} s")
    if args.fit_shake_gate:
        with torch.no_grad():
            net.tail.weight.zero_()
        better = BetterOf(load(args.shake_better[0]), load(args.shake_better[1])) if args.shake_better else None
        fit_gate(net, crops, rng, args, mix, log, label=shake_labels, better=better)
        save(net, os.path.join(args.out, "shake-gate.weights"))
        log(f"done in {(time.time() - started) / 60:.1f} min")
        return
    if (not args.init and not args.gate_from) or args.refit_gate:
        fit_gate(net, crops, rng, args, mix, log)
        log(f"gate fitted at {time.time() - started:.0f} s")
    save(net, os.path.join(args.out, "step00000.weights"))
    params = net.stage_parameters()
    opt = torch.optim.Adam(params, lr=args.lr)
    warm = 100
    sched = torch.optim.lr_scheduler.LambdaLR(
        opt, lambda s: min(1.0, (s + 1) / warm) * (0.5 * (1 + math.cos(math.pi * min(1.0, s / args.steps)))))
    ema = [p.detach().clone() for p in params]
    lossf = recipe.psnr_loss(args.psnr_floor)
    denoisef = recipe.psnr_loss(60.0)  # grain of 1/255 leaves 48 dB: a floor of 40 would teach nothing of it
    hook = lambda g: g.index_fill(1, torch.arange(15, 18), 0.0)
    net.head.weight.register_hook(hook)
    running = None
    t0 = time.time()
    for step in range(args.steps):
        pd, target, pc, _, _ = draw(crops, rng, args, mix)
        if step < args.denoise_steps:
            # first the stage alone, towards the blurred crops before the sensor
            c2, f2 = net.cleaned(torch.cat([pd[1], pd[1]], 1), pd[0])
            loss = denoisef(f2, pc[0]) + 0.25 * denoisef(c2[:, :3], pc[1])
        else:
            loss = lossf(net(torch.cat([pd[1], pd[1]], 1), pd[0]), target)
        opt.zero_grad()
        loss.backward()
        torch.nn.utils.clip_grad_norm_(params, args.clip)
        opt.step()
        sched.step()
        with torch.no_grad():
            for e, p in zip(ema, params):
                e.mul_(0.99).add_(p, alpha=0.01)
        running = float(loss) if running is None else 0.98 * running + 0.02 * float(loss)
        if (step + 1) % 50 == 0:
            log(f"step {step + 1} loss {running:.4f} {time.time() - t0:.0f} s")
        if (step + 1) % args.save_every == 0 or step + 1 == args.steps:
            keep = [p.detach().clone() for p in params]
            with torch.no_grad():
                for e, p in zip(ema, params):
                    p.copy_(e)
            save(net, os.path.join(args.out, f"step{step + 1:05d}.weights"))
            with torch.no_grad():
                for k, p in zip(keep, params):
                    p.copy_(k)
    log(f"done in {(time.time() - started) / 60:.1f} min, {time.process_time() / 60:.1f} min of CPU")


if __name__ == "__main__":
    sys.modules["prestage"] = sys.modules["__main__"]
    main()
