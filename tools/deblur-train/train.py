#!/usr/bin/env python3
"""Trains the deblurring network "Deblur01", validates it on the held-out photo
and writes its weights for the build (tools/deblur-model turns them into the
ONNX model).

    python3 tools/deblur-train/train.py [--steps N] [--threads N] [--out DIR]

Deterministic for a given seed and thread count. See README.md.
"""

import argparse
import functools
import math
import os
import struct
import subprocess
import sys
import time

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

import recipe

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SAMPLES = os.path.join(ROOT, "resources", "samples")

# Regions of the sample photos that training never sees (x0, y0, x1, y1): the
# quality benchmark measures on them. chelsea.png is held out whole.
HELD_OUT = {
    "coffee.png": (360, 0, 600, 400),
    "astronaut.png": (256, 0, 512, 512),
}
# Photo regions on which checkpoints are chosen, beside the benchmark's: a
# choice made on synthetic images favoured sharpening that harms fur and soft
# gradients. Training crops keep MARGIN away from these too.
SELECTION = {
    "coffee.png": (0, 224, 344, 400),
    "astronaut.png": (0, 320, 240, 512),
}
TRAIN_FILES = ["brick.png", "coins.png", "grass.png", "gravel.png", "hubble_deep_field.jpg", "ihc.png",
               "retina.jpg"]
MARGIN = 16  # training crops keep this far from a held-out region

# Photographs from Debian's plasma-workspace-wallpapers (scripts/setup.sh
# --train installs it): the wallpapers that are photographs, not renders or
# drawings. Each is read at its largest size and reduced (--photo-scale), so
# that its pixels are sharp and its JPEG blocks are gone. Licences in README.md.
WALLPAPER_DIR = "/usr/share/wallpapers"
DEBIAN_PHOTOS = ["BytheWater", "ColdRipple", "ColorfulCups", "DarkestHour", "EveningGlow", "FallenLeaf", "Grey",
                 "Kite", "OneStandsOut", "Path", "summer_1am"]

KSIZE = 21  # support of the degradation kernels (radius 10)


def load_rgb(path, scale=1):
    """8-bit RGB through ImageMagick (gray photos come back as RGB), reduced
    by the whole factor scale with box averaging."""
    reduce = ["-filter", "Box", "-resize", f"{100 / scale:g}%"] if scale > 1 else []
    info = subprocess.run(["convert", path, *reduce, "-format", "%w %h", "info:"], check=True, capture_output=True,
                          text=True).stdout.split()
    w, h = int(info[0]), int(info[1])
    raw = subprocess.run(["convert", path, "-alpha", "off", "-colorspace", "sRGB", *reduce, "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(h, w, 3).astype(np.float32) / 255.0


def debian_photo_paths(names=DEBIAN_PHOTOS, root=WALLPAPER_DIR):
    """The largest image of each named wallpaper; a missing one is reported
    and left out (the package is not installed, or has changed)."""
    found = []
    for name in names:
        folder = os.path.join(root, name, "contents", "images")
        try:
            files = [f for f in os.listdir(folder) if f.lower().endswith((".jpg", ".jpeg", ".png"))]
        except OSError:
            files = []
        def pixels(f):
            try:
                w, h = os.path.splitext(f)[0].split("x")
                return int(w) * int(h)
            except ValueError:
                return 0
        if not files:
            print(f"photo {name}: not found under {root} (bash scripts/setup.sh --train); left out", flush=True)
            continue
        found.append(os.path.join(folder, max(files, key=pixels)))
    return found


def held_out_boxes(w, h, region):
    """The parts of a w x h photo that training may use beside its held-out
    region (x0, y0, x1, y1): left and right of it, MARGIN away."""
    hx0, _, hx1, _ = region
    boxes = []
    if hx0 - MARGIN > 0:
        boxes.append((0, 0, hx0 - MARGIN, h))
    if hx1 + MARGIN < w:
        boxes.append((hx1 + MARGIN, 0, w, h))
    return boxes


def overlaps(a, b, margin=0):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


# ---------------------------------------------------------------- data

def dead_leaves(rng, size, count=2500, rmin=1.0, rmax=80.0):
    """Overlapping discs with radii of density r^-3, drawn at twice the size and
    box-reduced so edges are anti-aliased as in a photo."""
    s = size * 2
    img = np.zeros((s, s, 3), np.float32)
    img[:] = rng.random(3)
    yy, xx = np.mgrid[0:s, 0:s]
    # inverse CDF of p(r) ~ r^-3 on [rmin, rmax]
    u = rng.random(count)
    a, b = rmin ** -2, rmax ** -2
    radii = (a - u * (a - b)) ** -0.5 * 2
    for r in radii:
        cx, cy = rng.random(2) * s
        x0, x1 = int(max(0, cx - r)), int(min(s, cx + r + 1))
        y0, y1 = int(max(0, cy - r)), int(min(s, cy + r + 1))
        if x1 <= x0 or y1 <= y0:
            continue
        m = (xx[y0:y1, x0:x1] - cx) ** 2 + (yy[y0:y1, x0:x1] - cy) ** 2 <= r * r
        c = rng.random(3).astype(np.float32)
        if rng.random() < 0.3:  # some gray leaves
            c[:] = c[0]
        img[y0:y1, x0:x1][m] = c
    img = img.reshape(size, 2, size, 2, 3).mean(axis=(1, 3))
    return np.round(img * 255) / 255


def cut_away(box, away):
    """The part of box above or left of the region away (with MARGIN), whichever
    is larger; the selection regions lie at the bottom left of their photos."""
    if away is None:
        return box
    x0, y0, x1, y1 = box
    above = (x0, y0, x1, min(y1, away[1] - MARGIN))
    right = (max(x0, away[2] + MARGIN), y0, x1, y1)
    area = lambda b: max(0, b[2] - b[0]) * max(0, b[3] - b[1])
    return max(above, right, key=area)


class Crops:
    """Random crops of the training photos and the dead-leaves images."""

    def __init__(self, rng, crop, leaves, leaf_share, photos=(), photo_scale=2, photo_share=0.0, samples=True):
        self.rng = rng
        self.crop = crop
        self.regions = []  # (image, list of allowed (x0, y0, x1, y1) boxes)
        for f in TRAIN_FILES:
            img = load_rgb(os.path.join(HERE, "data", f))
            self.regions.append((img, [(0, 0, img.shape[1], img.shape[0])]))
        # samples False: the benchmark's photos stay out of training altogether.
        for f, region in HELD_OUT.items() if samples else ():
            img = load_rgb(os.path.join(SAMPLES, f))
            h, w = img.shape[:2]
            boxes = [cut_away(b, SELECTION.get(f)) for b in held_out_boxes(w, h, region)]
            # The benchmark measures on these regions: no crop may come near them.
            for b in boxes:
                assert not overlaps(b, region, MARGIN) and not overlaps(b, SELECTION[f], MARGIN), (f, b)
            self.regions.append((img, boxes))
        # Photographs are drawn photo_share of the time (the others share the
        # rest), so that the share stays what was asked however many there are.
        self.photos = []
        for path in photos:
            # a photo is a path (reduced by photo_scale) or a (path, reduction) pair
            path, scale = path if isinstance(path, tuple) else (path, photo_scale)
            if os.path.basename(path) in ("chelsea.png", *HELD_OUT):
                raise SystemExit(f"{path}: a held-out photo cannot be a training photo")
            img = load_rgb(path, scale)
            self.photos.append((img, [(0, 0, img.shape[1], img.shape[0])]))
        self.photo_share = photo_share if self.photos else 0.0
        self.leaves = leaves
        self.leaf_share = leaf_share

    def one(self):
        c = self.crop
        rng = self.rng
        boxes = []
        while not boxes:  # a source smaller than the crop (large crops) is drawn again
            u = rng.random()
            if u < self.leaf_share:
                img = self.leaves[rng.integers(len(self.leaves))]
                boxes = [(0, 0, img.shape[1], img.shape[0])]
            elif u < self.leaf_share + self.photo_share:
                img, boxes = self.photos[rng.integers(len(self.photos))]
            else:
                img, boxes = self.regions[rng.integers(len(self.regions))]
            boxes = [b for b in boxes if b[2] - b[0] >= c and b[3] - b[1] >= c]
        x0, y0, x1, y1 = boxes[rng.integers(len(boxes))]
        x = rng.integers(x0, x1 - c + 1)
        y = rng.integers(y0, y1 - c + 1)
        p = img[y:y + c, x:x + c]
        if rng.random() < 0.5:
            p = p[:, ::-1]
        p = np.rot90(p, rng.integers(4))
        # colour jitter: channel gains, a brightness and contrast change
        gain = 1.0 + (rng.random(3) - 0.5) * 0.3
        if rng.random() < 0.2:
            gain[:] = gain[0]
        p = p * gain.astype(np.float32)
        m = p.mean()
        p = (p - m) * (0.8 + 0.4 * rng.random()) + m + (rng.random() - 0.5) * 0.2
        p = np.clip(p, 0.0, 1.0)
        return np.round(p * 255) / 255

    def batch(self, n):
        return torch.from_numpy(np.stack([self.one() for _ in range(n)]).astype(np.float32)).permute(0, 3, 1, 2)


def gaussian_kernel(sigma):
    r = KSIZE // 2
    t = np.arange(-r, r + 1, dtype=np.float64)
    g = np.exp(-t * t / (2 * sigma * sigma))
    k = np.outer(g, g)
    return k / k.sum()


def disk_kernel(radius):
    """Anti-aliased defocus disc (4 x 4 samples per pixel)."""
    r = KSIZE // 2
    o = (np.arange(4) + 0.5) / 4 - 0.5
    t = np.arange(-r, r + 1, dtype=np.float64)
    xs = (t[:, None] + o[None, :]).reshape(-1)
    d2 = xs[:, None] ** 2 + xs[None, :] ** 2
    k = (d2 <= radius * radius).astype(np.float64).reshape(KSIZE, 4, KSIZE, 4).mean(axis=(1, 3))
    return k / k.sum()


def motion_kernel(length, angle, size=KSIZE):
    """A straight stroke of the given length, drawn with bilinear splats on a
    size x size support."""
    k = np.zeros((size, size))
    r = size // 2
    n = max(2, int(length * 8))
    for i in range(n):
        s = (i / (n - 1) - 0.5) * length
        x, y = r + s * math.cos(angle), r + s * math.sin(angle)
        ix, iy = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - ix, y - iy
        k[iy, ix] += (1 - fx) * (1 - fy)
        k[iy, ix + 1] += fx * (1 - fy)
        k[iy + 1, ix] += (1 - fx) * fy
        k[iy + 1, ix + 1] += fx * fy
    return k / k.sum()


# The blurred crops: Gaussian, defocus and motion in equal shares, each as
# strong as the benchmark's strongest rows and a little beyond (Gaussian
# sigma 3.0, a disc of radius 2, motion of 9 pixels), half of each kind from
# the stronger half of its range: a mix of mostly mild blur taught the last
# network to leave strong Gaussian blur and motion almost alone.
BLUR_RANGES = {  # kind: (mild low, mild high, strong high)
    "gaussian": (0.3, 1.5, 3.5),
    "defocus": (0.5, 2.0, 4.0),
    "motion": (1.0, 5.0, 12.0),
}


def random_kernel(rng, sharp_share=0.15, mild_share=0.0, mix=(1.0, 1.0, 1.0), strong_share=0.5):
    """None (no blur) for sharp_share of the crops; the rest Gaussian, defocus
    and motion in the proportions mix. Of those, mild_share only mildly (each
    kind's mild range), strong_share of the others from the strong half
    (mild high to strong high), the rest over the whole range."""
    if rng.random() < sharp_share:
        return None
    u = rng.random() * sum(mix)
    kind = "gaussian" if u < mix[0] else "defocus" if u < mix[0] + mix[1] else "motion"
    low, mid, high = BLUR_RANGES[kind]
    if mild_share > 0 and rng.random() < mild_share:
        v = low + (mid - low) * rng.random()
    elif rng.random() < strong_share:
        v = mid + (high - mid) * rng.random()
    else:
        v = low + (high - low) * rng.random()
    if kind == "gaussian":
        return gaussian_kernel(v)
    if kind == "defocus":
        return disk_kernel(v)
    return motion_kernel(v, math.pi * rng.random())


def degrade(sharp_big, kernels, noise, crop):
    """Blurs the enlarged crops (valid part only), adds noise and quantises."""
    n = sharp_big.shape[0]
    k = np.zeros((n, KSIZE, KSIZE), np.float32)
    for i, kk in enumerate(kernels):
        if kk is None:
            k[i, KSIZE // 2, KSIZE // 2] = 1.0
        else:
            k[i] = kk
    kt = torch.from_numpy(k)[:, None].repeat_interleave(3, 0)  # (3n, 1, K, K)
    x = sharp_big.reshape(1, n * 3, *sharp_big.shape[2:])
    y = F.conv2d(x, kt.flip(-1, -2), groups=n * 3).reshape(n, 3, *([sharp_big.shape[2] - KSIZE + 1] * 2))
    off = (y.shape[-1] - crop) // 2
    y = y[:, :, off:off + crop, off:off + crop]
    y = y + torch.randn(y.shape, generator=TORCH_GEN) * noise.view(-1, 1, 1, 1)
    return torch.round(y.clamp(0, 1) * 255) / 255


TORCH_GEN = torch.Generator()


# ---------------------------------------------------------------- pyramid

def pyramid_taps(sigma):
    """The path's Gaussian: round(8 sigma) + 1 taps (odd, at least 3)."""
    if not sigma > 0:
        n = 3
    else:
        b = math.floor(8 * sigma + 0.5)
        n = 3 if b < 3 else int(b) + 1
    n |= 1
    z = n // 2
    t = np.zeros(n)
    t[z] = 1.0
    if sigma > 0:
        for i in range(1, z + 1):
            t[z - i] = t[z + i] = math.exp(-(i * i) / (2 * sigma * sigma))
    return t / t.sum()


def blur_normalised(x, taps):
    """Separable blur whose weights are renormalised at the borders, as the
    path's pyramid does within the image."""
    n = len(taps)
    if n == 1:
        return x
    c = x.shape[1]
    kt = torch.tensor(taps, dtype=torch.float32)
    kx = kt.view(1, 1, 1, n).repeat(c, 1, 1, 1)
    ky = kt.view(1, 1, n, 1).repeat(c, 1, 1, 1)
    ones = torch.ones(1, 1, x.shape[2], x.shape[3])
    wx = F.conv2d(ones, kt.view(1, 1, 1, n), padding=(0, n // 2))
    wy = F.conv2d(ones, kt.view(1, 1, n, 1), padding=(n // 2, 0))
    x = F.conv2d(x, kx, padding=(0, n // 2), groups=c) / wx
    return F.conv2d(x, ky, padding=(n // 2, 0), groups=c) / wy


def pyramid(x, sigma, levels):
    taps = pyramid_taps(sigma)
    out = [x]
    for _ in range(levels - 1):
        x = F.avg_pool2d(blur_normalised(x, taps), 2)
        out.append(x)
    return out


def random_pyramid_sigma(rng):
    """Blur_AI / 9 over the panel's range 0..30, the default 6 most often."""
    return 6 / 9 if rng.random() < 0.4 else rng.integers(0, 31) / 9


# ---------------------------------------------------------------- network

def space_to_depth(x):
    """ONNX SpaceToDepth with block 2: channel (i * 2 + j) * C + c."""
    n, c, h, w = x.shape
    x = x.reshape(n, c, h // 2, 2, w // 2, 2).permute(0, 3, 5, 1, 2, 4)
    return x.reshape(n, 4 * c, h // 2, w // 2)


def depth_to_space(x):
    """ONNX DepthToSpace with block 2, mode CRD: channel c * 4 + i * 2 + j."""
    return F.pixel_shuffle(x, 2)


class Net(nn.Module):
    """Works at half resolution: the fine tile folded into 12 channels beside
    the coarse image and the coarse restoration; the body predicts the fine
    tile's correction, unfolded back to full resolution.

    With deep_blocks > 0 the body is U-shaped: after the half-resolution
    blocks a 3 x 3 convolution of stride 2 goes down to quarter resolution
    (deep_width channels), deep_blocks residual blocks work there, and a 1 x 1
    convolution to 4 x width channels unfolded 2 x 2 comes back up, cut to the
    half-resolution size and added to the features before the tail. A quarter-
    resolution convolution of twice the width costs what a half-resolution
    one does, and its reach grows twice as fast: what strong blur and motion
    need. The up convolution starting at zero, the body starts as the plain
    network of its half-resolution blocks."""

    def __init__(self, width, blocks, slope=0.0, deep_width=0, deep_blocks=0, fine_width=0, fine_blocks=0,
                 refine_width=0, gate_width=0, bank_bins=0, bank_hidden=0, bank_k=0, bank_reads_input=False,
                 bank_spectrum=False, bank_floor=False):
        super().__init__()
        self.width = width
        self.blocks = blocks
        # Leaky units: with plain ReLUs the blind mix of blurs drove every
        # unit dead within a few hundred steps, leaving the identity.
        self.slope = slope
        self.deep_width = deep_width if deep_blocks > 0 else 0
        self.deep_blocks = deep_blocks if deep_width > 0 else 0
        self.head = nn.Conv2d(18, width, 3, padding=1)
        self.body = nn.ModuleList([nn.Conv2d(width, width, 3, padding=1) for _ in range(2 * blocks)])
        if self.deep_blocks:
            d = self.deep_width
            self.down = nn.Conv2d(width, d, 3, stride=2, padding=1)
            self.deep = nn.ModuleList([nn.Conv2d(d, d, 3, padding=1) for _ in range(2 * self.deep_blocks)])
            self.up = nn.Conv2d(d, 4 * width, 1)
            with torch.no_grad():
                self.up.weight.zero_()
                self.up.bias.zero_()
        self.tail = nn.Conv2d(width, 12, 3, padding=1)
        # A second tail at half resolution: per-pixel capacity in folded form.
        # A 3 x 3 convolution over the 2 x 2 fold of the fine tile works on
        # every fine pixel as a full-resolution stage would, but stays in the
        # runtime's blocked layout, where time grows with the work alone. It
        # reads the head's input and the tail's correction (both folded) and
        # adds to that correction; its last convolution starts at zero, so
        # the network starts as the one without it.
        self.refine_width = refine_width
        if refine_width:
            self.refine_in = nn.Conv2d(18 + 12, refine_width, 3, padding=1)
            self.refine_out = nn.Conv2d(refine_width, 12, 3, padding=1)
            with torch.no_grad():
                self.refine_out.weight.zero_()
                self.refine_out.bias.zero_()
        # A tile-wide gate: locally a slightly soft edge of a sharp photo and
        # a mildly blurred edge look alike, but over a whole tile the balance
        # of fine detail to the body's coarser features tells how blurred it
        # is. Mean magnitudes over the tile of gate_width 1 x 1 projections of
        # the head's input (at the start the fine detail: each folded pixel
        # less the coarse pixel under it) and of the body's features, on a log
        # scale (so a ratio of two is a difference), go through one fully
        # connected layer to a factor in (0, 2) for each of the body's
        # features before the tail and each channel of the second tail. 1 x 1,
        # so that the zero padding of the tile's edge adds nothing to the
        # statistic, and the mean is over the tile whatever its size. The layer
        # starts at zero: every factor 1, the network as without the gate.
        self.gate_width = gate_width
        if gate_width:
            self.gate_in = nn.Conv2d(18, gate_width, 1)
            self.gate_fc = nn.Conv2d(gate_width + width, width + refine_width, 1)
            with torch.no_grad():
                self.gate_in.weight.zero_()
                self.gate_in.bias.zero_()
                for q in range(min(12, gate_width)):
                    self.gate_in.weight[q, q] = 1.0
                    self.gate_in.weight[q, 12 + q % 3] = -1.0
                self.gate_fc.weight.zero_()
                self.gate_fc.bias.zero_()
        # A bank of linear corrections chosen per tile: told the blur, a
        # linear filter fitted on that blur restores far more than the blind
        # network, and a tile-wide estimate of the blur can choose it. An
        # estimator (one hidden layer over BANK_STATS statistics of the fine
        # tile) gives a posterior over the bank's bins; the posterior's mix of
        # their K x K filters acts on the answer's detail and adds to the
        # correction. The bank starts at zero: the network as without it.
        # With bank_reads_input the filters read the input's detail beside
        # the answer's: the answer has already lost detail that the blurred
        # input still holds, which a filter of the answer alone cannot get back.
        # With bank_spectrum the estimator also reads the tile's spectrum
        # (spectrum_stats): octaves alone cannot tell a Gaussian from a disk
        # of similar width, nor soft content from blur.
        self.bank_bins = bank_bins
        self.bank_hidden = bank_hidden if bank_bins else 0
        self.bank_k = bank_k if bank_bins else 0
        self.bank_reads_input = bool(bank_reads_input) and bank_bins > 0
        self.bank_planes = 24 if self.bank_reads_input else 12
        self.bank_spectrum = bool(bank_spectrum) and self.bank_reads_input
        # With bank_floor it reads the floor of the spectrum too (spectrum_stats):
        # the sensor's grain lifts the floor of every frequency, JPEG empties it.
        self.bank_floor = bool(bank_floor) and self.bank_spectrum
        if bank_bins:
            if fine_width:
                raise ValueError("a bank and a full-resolution stage cannot be combined")
            if bank_hidden < 1 or bank_k not in BANK_SIZES:
                raise ValueError(f"a bank needs a hidden layer and a filter size in {BANK_SIZES}")
            if bank_spectrum and not bank_reads_input:
                raise ValueError("a bank that reads the spectrum also reads the input's detail")
            if bank_floor and not bank_spectrum:
                raise ValueError("a bank that reads the spectrum's floor also reads the spectrum")
            self.est_w1 = nn.Parameter(torch.zeros(bank_hidden, stats_count(bank_spectrum, self.bank_floor)))
            self.est_b1 = nn.Parameter(torch.zeros(bank_hidden))
            self.est_w2 = nn.Parameter(torch.zeros(bank_bins, bank_hidden))
            self.est_b2 = nn.Parameter(torch.zeros(bank_bins))
            self.bank = nn.Parameter(torch.zeros(bank_bins, 12 * self.bank_planes * bank_k * bank_k))
        # A full-resolution stage after it: the half-resolution body holds
        # only a few features per fine pixel, too few for the detail that a
        # mild blur takes away. It sees the fine tile and the body's answer
        # and adds a correction; its last convolution starts at zero, so the
        # network starts as the one without it.
        self.fine_width = fine_width
        self.fine_blocks = fine_blocks if fine_width > 0 else 0
        if fine_width:
            self.fine_in = nn.Conv2d(6, fine_width, 3, padding=1)
            self.fine_body = nn.ModuleList([nn.Conv2d(fine_width, fine_width, 3, padding=1)
                                            for _ in range(2 * self.fine_blocks)])
            self.fine_out = nn.Conv2d(fine_width, 3, 3, padding=1)
            with torch.no_grad():
                self.fine_out.weight.zero_()
                self.fine_out.bias.zero_()

    def bank_arrays(self):
        """The estimator's and the bank's arrays in the weights file's order."""
        return [self.est_w1, self.est_b1, self.est_w2, self.est_b2, self.bank] if self.bank_bins else []

    def stats(self, fine):
        """What the estimator reads of the fine tile (n, statistics)."""
        return tile_stats(fine, self.bank_spectrum, self.bank_floor)

    def bank_posterior(self, fine):
        """The estimator's posterior (n, bins) over the bank's bins."""
        a = F.leaky_relu(F.linear(self.stats(fine), self.est_w1, self.est_b1), BANK_SLOPE)
        return torch.softmax(F.linear(a, self.est_w2, self.est_b2), 1)

    def bank_input_planes(self, coarse, fine, t):
        """What the bank's filters read: the answer's detail t + D (D: each
        folded fine pixel less the coarse pixel under it), then with
        bank_reads_input D itself."""
        d = fold_detail_planes(coarse, fine)
        return torch.cat([t + d, d], 1) if self.bank_reads_input else t + d

    def apply_bank(self, coarse, fine, t, p=None):
        """t plus the posterior's mix of the bank's filters on bank_input_planes."""
        if p is None:
            p = self.bank_posterior(fine)
        return t + mixed_filter(self.bank_input_planes(coarse, fine, t), p @ self.bank, self.bank_k)

    def convs(self):
        """The convolutions in the weights file's order."""
        deep = [self.down, *self.deep, self.up] if self.deep_blocks else []
        fine = [self.fine_in, *self.fine_body, self.fine_out] if self.fine_width else []
        refine = [self.refine_in, self.refine_out] if self.refine_width else []
        gate = [self.gate_in, self.gate_fc] if self.gate_width else []
        return [self.head, *self.body, *deep, self.tail, *refine, *gate, *fine]

    def act(self, v):
        return F.leaky_relu(v, self.slope) if self.slope else F.relu(v)

    def first_tail(self, coarse, fine):
        """The head's input and the tail's correction (both folded), before
        the second tail."""
        h = head_input(coarse, fine).contiguous(memory_format=torch.channels_last)  # far faster convolutions on the CPU
        act = self.act
        x = act(self.head(h))
        for b in range(self.blocks):
            y = act(self.body[2 * b](x))
            x = act(x + self.body[2 * b + 1](y))
        if self.deep_blocks:
            d = act(self.down(x))
            for b in range(self.deep_blocks):
                y = act(self.deep[2 * b](d))
                d = act(d + self.deep[2 * b + 1](y))
            x = x + depth_to_space(self.up(d))[:, :, :x.shape[2], :x.shape[3]]
        self.refine_gate = None
        if self.gate_width:
            g = self.gate(h, x)
            x = x * g[:, :self.width]
            self.refine_gate = g[:, self.width:]
        return h, self.tail(x)

    def gate(self, h, x):
        """The factors (n, width + refine_width, 1, 1) from the tile's means."""
        stat = torch.cat([self.gate_in(h), x], 1).abs().mean(dim=(2, 3), keepdim=True)
        return 2 * torch.sigmoid(self.gate_fc(torch.log(stat + GATE_EPS)))

    def correction(self, coarse, fine):
        """The folded correction after the tail and the second tail, before
        the bank."""
        h, t = self.first_tail(coarse, fine)
        if self.refine_width:
            r = self.act(self.refine_in(torch.cat([h, t], 1)))
            if self.refine_gate is not None:
                r = r * self.refine_gate
            t = t + self.refine_out(r)
        return t

    def forward(self, coarse, fine):
        """coarse: (n, 6, h/2, w/2) image then restored image; fine (n, 3, h, w)."""
        t = self.correction(coarse, fine)
        act = self.act
        if self.bank_bins:
            t = self.apply_bank(coarse, fine, t)
        out = fine + depth_to_space(t)
        if self.fine_width:
            f = act(self.fine_in(torch.cat([fine, out], 1).contiguous(memory_format=torch.channels_last)))
            for b in range(self.fine_blocks):
                y = act(self.fine_body[2 * b](f))
                f = act(f + self.fine_body[2 * b + 1](y))
            out = out + self.fine_out(f)
        return out


GATE_EPS = 1e-4  # keeps the log of a flat tile's mean magnitude finite

BANK_SIZES = (1, 3, 5, 7)  # the bank's filter sizes
BANK_SLOPE = 0.1  # the estimator's leaky unit
BANK_OCTAVES = 5
# Fixed 3 x 3 filters of the statistics: differences in four directions, a
# Laplacian and a checkerboard (the highest frequency, which blur takes first).
STAT_FILTERS = torch.tensor([
    [[0, 0, 0], [0, -1, 1], [0, 0, 0]],
    [[0, 0, 0], [0, -1, 0], [0, 1, 0]],
    [[0, 0, 0], [0, -1, 0], [0, 0, 1]],
    [[0, 0, 0], [0, -1, 0], [1, 0, 0]],
    [[0, 1, 0], [1, -4, 1], [0, 1, 0]],
    [[1, -1, 1], [-1, 1, -1], [1, -1, 1]]], dtype=torch.float32).view(6, 1, 3, 3)
BANK_STATS = BANK_OCTAVES * 3 * len(STAT_FILTERS)


@functools.lru_cache(maxsize=None)
def block_dct(n):
    """The orthonormal 2-D DCT-II basis of n x n blocks but the constant one,
    (n^2 - 1, 1, n, n), row frequency major."""
    c = torch.tensor([[math.cos(math.pi * (x + 0.5) * u / n) * math.sqrt((1 if u == 0 else 2) / n) for x in range(n)]
                      for u in range(n)])
    return torch.einsum("uy,vx->uvyx", c, c).reshape(n * n, 1, n, n)[1:].contiguous()


SPECTRUM_BLOCK = 8
SPECTRUM_STATS = SPECTRUM_BLOCK * SPECTRUM_BLOCK - 1
SPECTRUM_EPS = 1e-10
FLOOR_EPS = 1e-7  # about the energy that rounding to 8 bits leaves in a frequency of the gray


def stats_count(spectrum=False, floor=False):
    """How many statistics the estimator reads."""
    return BANK_STATS + (SPECTRUM_STATS if spectrum else 0) + (SPECTRUM_STATS if floor else 0)


def spectrum_stats(fine, floor=False, block=SPECTRUM_BLOCK):
    """(n, 63): the log mean energy of each DCT frequency over the tile's
    8 x 8 blocks of gray, the spectrum at a sixteenth of a cycle per pixel in
    each axis: a disk's blur has zeros where a Gaussian's falls smoothly, a
    motion blur's fall differs by direction, and soft content falls early at
    every frequency where a blur falls late. A partial block at the right or
    bottom edge is completed by its edge, so no tile is too small. With
    floor, (n, 126): then the mean over the blocks of each frequency's log
    energy, which the quietest blocks rule: the floor that a sensor's grain
    lifts at every frequency where blur sinks it, and that JPEG's
    quantisation empties (its blocks are the tile's, which starts on the
    image's grid of 8). Another block gives block^2 - 1 statistics (and as
    many of the floor): 16 x 16 blocks resolve a thirty-second of a cycle a
    pixel where 8 x 8 blocks resolve a sixteenth, fine enough to tell a hand's path of
    10 to 20 pixels from a Gaussian or a straight stroke."""
    basis = block_dct(block)  # built once a block
    g = F.pad(fine.mean(1, keepdim=True), (0, block - 1, 0, block - 1), mode="replicate")
    r = F.conv2d(g, basis, stride=block)
    e = r * r
    out = torch.log(e.mean((2, 3)) + SPECTRUM_EPS)
    return torch.cat([out, torch.log(e + FLOOR_EPS).mean((2, 3))], 1) if floor else out


def tile_stats(fine, spectrum=False, floor=False):
    """(n, 90): over five octaves of the tile's gray, the log mean magnitude,
    mean square and mean fourth power of the six filters' responses (each as
    the log of a magnitude): how the detail's energy falls from octave to
    octave and direction to direction tells the blur's kind and size, and
    the higher moments tell edges from texture. Replicate padding, so the
    tile's edge adds no false detail. With spectrum, spectrum_stats follow:
    (n, 153); with floor too, (n, 216)."""
    g = fine.mean(1, keepdim=True)
    out = []
    for k in range(BANK_OCTAVES):
        if k:
            g = F.avg_pool2d(g, 2, 2, ceil_mode=True, count_include_pad=False)
        r = F.conv2d(F.pad(g, (1, 1, 1, 1), mode="replicate"), STAT_FILTERS)
        r2 = r * r
        out += [torch.log(r.abs().mean((2, 3)) + 1e-4), 0.5 * torch.log(r2.mean((2, 3)) + 1e-8),
                0.25 * torch.log((r2 * r2).mean((2, 3)) + 1e-16)]
    if spectrum:
        out.append(spectrum_stats(fine, floor))
    return torch.cat(out, 1)


def fold_detail_planes(coarse, fine):
    """The fine tile's detail in the tail's order (n, 12, h/2, w/2): each
    folded pixel less the coarse pixel under it."""
    return F.pixel_unshuffle(fine, 2) - coarse[:, 0:3].repeat_interleave(4, dim=1)


def mixed_filter(u, kernels, size):
    """Each sample's own 12 x c x size x size filter (kernels (n, 12 c size^2),
    (out, in, ky, kx)) on its planes u (n, c, h, w), zero padded, to the 12
    planes of the correction: one grouped convolution."""
    n, c, h, w = u.shape
    y = F.conv2d(u.reshape(1, n * c, h, w), kernels.reshape(n * 12, c, size, size), padding=size // 2, groups=n)
    return y.view(n, 12, h, w)


def head_input(coarse, fine):
    return torch.cat([space_to_depth(fine), coarse[:, 0:3], coarse[:, 3:6] - coarse[:, 0:3]], 1)


def lsq_init(net, batches, draw):
    """Starts the network as the best linear restoration of the training pairs
    (ridge regression of the fine tile's correction on the head's 3 x 3
    inputs), carried through the ReLUs as a positive and a negative half; the
    blocks start as the identity. Training then only has to refine it."""
    if net.width < 24:
        raise ValueError("--init-lsq needs a width of at least 24")
    a = torch.zeros(162, 162, dtype=torch.float64)
    b = torch.zeros(162, 12, dtype=torch.float64)
    with torch.no_grad():
        for _ in range(batches):
            for coarse, fine, sharp in draw():
                x = F.unfold(head_input(coarse, fine), 3, padding=1)  # (n, 162, L), channel-major
                t = F.pixel_unshuffle(sharp - fine, 2).flatten(2)  # (n, 12, L), the tail's order
                x = x.permute(0, 2, 1).reshape(-1, 162).double()
                t = t.permute(0, 2, 1).reshape(-1, 12).double()
                a += x.T @ x
                b += x.T @ t
        # The coarse restoration's detail is left out: at run time it is the
        # network's own answer, and a linear filter that leans on it
        # amplifies its own output from level to level.
        detail = torch.arange(15 * 9, 18 * 9)
        a[detail, :] = 0
        a[:, detail] = 0
        b[detail, :] = 0
        ridge = 1e-4 * torch.trace(a) / 162
        w = torch.linalg.solve(a + ridge * torch.eye(162, dtype=torch.float64), b).float()  # (162, 12)
        w = w.T.reshape(12, 18, 3, 3)
        net.head.weight[:12] = w
        net.head.weight[12:24] = -w
        net.head.bias[:24] = 0
        for k in range(net.blocks):
            net.body[2 * k + 1].weight.zero_()
            net.body[2 * k + 1].bias.zero_()
        net.tail.weight.zero_()
        net.tail.bias.zero_()
        # A leaky unit scales the negative half by the slope at the head and
        # once more in every block; the difference of the two halves is still
        # linear, v (1 + slope^(blocks + 1)), so the tail divides that out.
        gain = 1.0 / (1.0 + net.slope ** (net.blocks + 1))
        for k in range(12):
            net.tail.weight[k, k, 1, 1] = gain
            net.tail.weight[k, 12 + k, 1, 1] = -gain


def fold_detail():
    """Fold channel (i * 2 + j) * 3 + c less coarse channel c: the fine
    tile's detail, 12 channels of the head's 18."""
    detail = torch.zeros(12, 18)
    for q in range(12):
        detail[q, q] = 1.0
        detail[q, 12 + q % 3] = -1.0
    return detail


def fit_detail_filter(batches, draw, detail, residual, size=3, constant=True, ridge=1e-5, planes=12, every=1):
    """The best linear correction (ridge regression, a (planes * size^2 + 1,
    12) matrix: size x size taps of the detail and a constant, or without the
    constant) of what is left, on every `every`-th pixel (the normal matrix
    of a wide filter costs taps^2 a pixel, and neighbours tell much the
    same). residual(coarse, fine, sharp) gives the head's 18 input channels
    (or, with detail None, the 12 planes to filter) and the folded target;
    the ring of folded pixels within size // 2 of the
    tile's edge is left out, where the zero padding is not the image. The
    ridge is `ridge` times the mean of the normal matrix's diagonal."""
    taps = planes * size * size
    m = taps + (1 if constant else 0)
    a = torch.zeros(m, m, dtype=torch.float64)
    b = torch.zeros(m, 12, dtype=torch.float64)
    for _ in range(batches):
        coarse, fine, sharp = draw()
        h, target = residual(coarse, fine, sharp)
        z = h if detail is None else torch.einsum("qk,nkyx->nqyx", detail, h)
        x, target = filter_taps(z, target, size, every)
        x, target = x.reshape(-1, taps), target.reshape(-1, 12).double()
        if constant:
            x = torch.cat([x, torch.ones(len(x), 1)], 1)
        x = x.double()
        a += x.T @ x
        b += x.T @ target
    if not float(torch.trace(a)) > 0:  # only flat crops: nothing to correct
        return torch.zeros(m, 12)
    ridge = ridge * torch.trace(a) / m
    return torch.linalg.solve(a + ridge * torch.eye(m, dtype=torch.float64), b).float()


def filter_taps(z, target, size, every=1):
    """Per crop the size x size taps of the planes z (n, c, h, w) at every
    `every`-th pixel, (n, rows, c size^2), and the target planes there (n,
    rows, 12); the ring within size // 2 of the tile's edge is left out,
    where the zero padding is not the image."""
    n, c, hh, ww = z.shape
    e = size // 2
    x = F.unfold(z, size, padding=e).view(n, c * size * size, hh, ww)[:, :, e:hh - e, e:ww - e]
    x = x.permute(0, 2, 3, 1).reshape(n, -1, c * size * size)[:, ::every]
    return x, target[:, :, e:hh - e, e:ww - e].permute(0, 2, 3, 1).reshape(n, -1, 12)[:, ::every]


def lsq_tail_init(net, batches, draw):
    """Starts the second tail as the best linear correction of what the tail
    leaves: ridge regression of the fine tile's correction, less the tail's,
    on the 3 x 3 neighbourhood of the fine tile's detail (each folded pixel
    less the coarse pixel under it). Its first convolution computes that
    detail as a positive and a negative half, its last one applies the fitted
    filter; the other channels keep their weights in and start with nothing
    out, so training can grow them. Detail, not the pixels themselves: the
    second convolution pads with zeros, which for detail is a flat edge, and
    a filter on the pixels saw black beyond the tile's edge (its start lost
    8 dB on the unblurred photos). The fit leaves out the ring of folded
    pixels next to the edge, where the padding is not the image."""
    if net.refine_width < 24:
        raise SystemExit("--init-lsq-tail needs a second tail of at least 24 channels")
    detail = fold_detail()
    with torch.no_grad():
        def residual(coarse, fine, sharp):
            h, t = net.first_tail(coarse, fine)
            return h, F.pixel_unshuffle(sharp - fine, 2) - t
        w = fit_detail_filter(batches, draw, detail, residual)  # (m, 12)
        # a leaky unit passes the difference of the halves as v (1 + slope)
        filt = w[:-1].T.reshape(12, 12, 3, 3) / (1 + net.slope)
        net.refine_in.weight[:24] = 0
        net.refine_in.bias[:24] = 0
        net.refine_in.weight[:12, :18, 1, 1] = detail
        net.refine_in.weight[12:24, :18, 1, 1] = -detail
        net.refine_out.weight.zero_()
        net.refine_out.weight[:, :12] = filt
        net.refine_out.weight[:, 12:24] = -filt
        net.refine_out.bias[:] = w[-1]


SET_CHANNELS = 13  # a fitted set: the 12 shifted detail channels and their constant
SET_SHIFT = 2.0  # lifts the fine detail (within -1..1) above the units' knee


def parse_blur(spec):
    """KIND:LOW:HIGH[:ANGLE_LO:ANGLE_HI] (degrees, motion only): the blur that
    one fitted set of the second tail is fitted on, each draw even in its range."""
    parts = spec.split(":")
    kinds = {"gaussian": 3, "defocus": 3, "motion": 5}
    if not parts or parts[0] not in kinds or len(parts) not in (3, kinds[parts[0]]):
        raise SystemExit(f"--mixture-set {spec}: gaussian:LOW:HIGH, defocus:LOW:HIGH or "
                         "motion:LOW:HIGH[:ANGLE_LO:ANGLE_HI]")
    try:
        values = [float(v) for v in parts[1:]]
    except ValueError:
        raise SystemExit(f"--mixture-set {spec}: the sizes and angles must be numbers") from None
    if not 0 < values[0] <= values[1]:
        raise SystemExit(f"--mixture-set {spec}: LOW and HIGH must be positive and in order")
    return parts[0], values


def blur_from(rng, spec):
    kind, v = spec
    size = v[0] + (v[1] - v[0]) * rng.random()
    if kind == "gaussian":
        return gaussian_kernel(size)
    if kind == "defocus":
        return disk_kernel(size)
    lo, hi = (v[2], v[3]) if len(v) == 4 else (0.0, 180.0)
    return motion_kernel(size, math.radians(lo + (hi - lo) * rng.random()))


def gate_sets(sizes, refine_width):
    """The second tail's channels in sets of the given sizes (default: one
    set); the tied gate gives each set one factor."""
    try:
        sizes = [int(v) for v in sizes.split(",")] if sizes else [refine_width]
    except ValueError:
        raise SystemExit(f"--gate-sets {sizes}: sizes N,N,... in channels") from None
    if min(sizes) < 1 or sum(sizes) != refine_width:
        raise SystemExit(f"--gate-sets {sizes}: positive sizes that add up to the second tail's "
                         f"{refine_width} channels")
    starts = np.cumsum([0] + sizes)
    return [torch.arange(int(a), int(b)) for a, b in zip(starts[:-1], starts[1:])]


def lsq_sets_init(net, sets, batches, draws, bias):
    """Fits one set of the second tail per blur: the best linear correction
    (ridge regression on the 3 x 3 neighbourhood of the fine tile's detail,
    as --init-lsq-tail) of what the whole network leaves on that blur alone.
    Each set computes the detail lifted by SET_SHIFT in 12 channels, so the
    unit passes it unchanged and the gate's factor scales it linearly, and
    the shift alone in a 13th; its last convolution applies the filter to the
    12 and minus the filter's sum to the 13th, which cancels the shift
    exactly, at the tile's edge too, where the zero padding takes both away
    alike. The fit's constant rides on the 13th channel, so the factor
    scales all of the set's correction. The gate's rows of the sets start at
    `bias`: a factor 2 sigmoid(bias), near 0, so the network starts close
    to the one without them."""
    if not net.gate_width:
        raise SystemExit("--mixture-set needs --global-gate")
    detail = fold_detail()
    with torch.no_grad():
        def residual(coarse, fine, sharp):
            return head_input(coarse, fine), F.pixel_unshuffle(sharp - net(coarse, fine), 2)
        fits = [fit_detail_filter(batches, draw, detail, residual) for draw in draws]
        for channels, w in zip(sets, fits):
            if len(channels) != SET_CHANNELS:
                raise SystemExit(f"a fitted set has {SET_CHANNELS} channels, not {len(channels)}")
            lifted, shift = channels[:12], channels[12]
            filt = w[:-1].T.reshape(12, 12, 3, 3)
            net.refine_in.weight[channels] = 0
            net.refine_in.weight[lifted, :18, 1, 1] = detail
            net.refine_in.bias[channels] = SET_SHIFT
            net.refine_out.weight[:, lifted] = filt
            net.refine_out.weight[:, shift] = -filt.sum(1)
            net.refine_out.weight[:, shift, 1, 1] += w[-1] / SET_SHIFT
            net.gate_fc.weight[net.width + channels] = 0
            net.gate_fc.bias[net.width + channels] = bias


def widen(net, start):
    """Carries a narrower network of the same blocks and slope into `net` so
    that it answers as before (to rounding): the new channels keep `net`'s fresh
    weights on their inputs, and every weight from a new channel into an old
    one (the tail's included) is zero, so training grows them from the
    trained start instead of from scratch. A plain start carried into a
    U-shaped network keeps the up convolution at zero, so the quarter-
    resolution part adds nothing until it is trained; a U-shaped start needs
    the same quarter-resolution part, or the same blocks of it narrower where
    the width stays."""
    shared = lambda n: [n.head, *n.body, n.tail]
    deep = lambda n: [n.down, *n.deep, n.up]
    with torch.no_grad():
        carry_grown(shared(net), shared(start))
        if (start.deep_blocks and start.deep_blocks == net.deep_blocks and start.width == net.width
                and start.deep_width < net.deep_width):
            carry_grown(deep(net), deep(start))
        else:
            carry_part("the quarter-resolution part", lambda n: (n.deep_blocks, n.deep_width, n.width),
                       deep, lambda n: n.up, net, start)
        carry_part("the full-resolution stage", lambda n: (n.fine_width, n.fine_blocks),
                   fine_stage, lambda n: n.fine_out, net, start)
        if 0 < start.refine_width < net.refine_width:
            carry_second_tail(net, start)
        else:
            carry_part("the second tail", lambda n: (n.refine_width,),
                       lambda n: [n.refine_in, n.refine_out], lambda n: n.refine_out, net, start)
        carry_part("the tile-wide gate", lambda n: (n.gate_width, n.width, n.refine_width),
                   lambda n: [n.gate_in, n.gate_fc], lambda n: n.gate_fc, net, start)
        if start.bank_bins:
            if bank_shape(start) != bank_shape(net):
                raise SystemExit("--init-weights: the bank differs from the run's")
            for new, old in zip(net.bank_arrays(), start.bank_arrays()):
                new.copy_(old)


def carry_grown(news, olds):
    """Convolutions of a narrower start into the first channels of the run's:
    an old channel reads only old channels (its weights from a new one are
    zero), so the old channels answer as before and the new ones grow from
    their fresh weights. The last layer's outputs must not move: the up
    convolution keeps its 4 x width outputs, so only the quarter-resolution
    part's own width may grow where the width stays."""
    for new, old in zip(news, olds):
        new.weight[:old.out_channels, old.in_channels:] = 0
        new.weight[:old.out_channels, :old.in_channels] = old.weight
        new.bias[:old.out_channels] = old.bias


def bank_shape(n):
    return n.bank_bins, n.bank_hidden, n.bank_k, n.bank_reads_input, n.bank_spectrum, n.bank_floor


def carry_part(what, shape, layers, last, net, start):
    """One optional part of the network (present where the first field of its
    shape is not 0): copied from the start where both have it, which must
    then match; where only the run has it, its last convolution starts at
    zero, so it adds nothing until it is trained."""
    if shape(start)[0]:
        if shape(start) != shape(net):
            raise SystemExit(f"--init-weights: {what} differs from the run's")
        for new, old in zip(layers(net), layers(start)):
            new.weight.copy_(old.weight)
            new.bias.copy_(old.bias)
    elif shape(net)[0]:
        last(net).weight.zero_()
        last(net).bias.zero_()


def carry_second_tail(net, start):
    """A narrower second tail into the first channels of the run's: the new
    channels send nothing out until a fit or training gives them weights."""
    r = start.refine_width
    net.refine_in.weight[:r] = start.refine_in.weight
    net.refine_in.bias[:r] = start.refine_in.bias
    net.refine_out.weight.zero_()
    net.refine_out.weight[:, :r] = start.refine_out.weight
    net.refine_out.bias.copy_(start.refine_out.bias)


def fine_stage(n):
    """The full-resolution stage's convolutions."""
    return [n.fine_in, *n.fine_body, n.fine_out]


def run_pyramid(net, degraded, sigma, levels):
    """Coarse to fine, as the path runs (no tiling): the coarsest level is its
    own restoration."""
    p = pyramid(degraded, sigma, levels)
    restored = p[-1]
    for v in range(levels - 2, -1, -1):
        restored = net(torch.cat([p[v + 1], restored], 1), p[v]).clamp(0, 1)
    return restored


# ---------------------------------------------------------------- weights file

MAGIC_RELU = b"LDW1"  # plain ReLUs
MAGIC = b"LDW2"  # then the slope of the leaky units
MAGIC_U = b"LDW3"  # then the quarter-resolution part's width and blocks
MAGIC_F = b"LDW4"  # then the full-resolution stage's width and blocks
MAGIC_R = b"LDW5"  # then the second tail's width
MAGIC_G = b"LDW6"  # then the tile-wide gate's width
MAGIC_B = b"LDW7"  # then the bank's bins, hidden units and filter size
MAGIC_BI = b"LDW8"  # as LDW7, the bank's filters reading the input's detail too
MAGIC_BS = b"LDW9"  # as LDW8, the estimator reading the tile's spectrum too
MAGIC_BF = b"LDWA"  # as LDW9, the estimator reading the spectrum's floor too
HEADER_G = "<iifiiiiii"


def save_weights(net, path):
    """Little-endian: magic, width, blocks, the units' negative slope (float32),
    for a U-shaped body the quarter-resolution width and blocks, then each
    convolution's weights (out, in, k, k) and biases as float32: head, body in
    order, (down, quarter-resolution blocks, up,) tail. LDW4 (a full-
    resolution stage) follows the quarter-resolution fields (0 without that
    part) with the stage's width and blocks, and its convolutions (in, two
    per block, out) the tail's. LDW5 (a second tail) follows the LDW4 fields
    (the stage's 0 and 0 without it) with the second tail's width, and its
    two convolutions come straight after the tail. LDW6 (a tile-wide gate)
    follows the LDW5 fields with the gate's width G, and its two 1 x 1
    layers come after the second tail's: (G, 18) and (width + refine width,
    G + width). LDW7 (a bank) follows the LDW6 fields (G may be 0) with the
    bins B, hidden units H and filter size K (int32), and after every LDW6
    array the estimator's (H, 90), (H), (B, H), (B) and the bank (B, 144 K K).
    LDW8 is LDW7 with the bank's filters reading the input's detail after
    the answer's: the bank (B, 12 x 24 x K x K). LDW9 is LDW8 with the
    estimator reading the spectrum's 63 statistics after the 90: (H, 153).
    LDWA is LDW9 with the estimator reading the spectrum's floor, 63 more
    after those: (H, 216)."""
    with open(path, "wb") as f:
        fields = (net.width, net.blocks, net.slope, net.deep_width, net.deep_blocks, net.fine_width,
                  net.fine_blocks, net.refine_width, net.gate_width)
        if net.bank_bins:
            magic = (MAGIC_BF if net.bank_floor else MAGIC_BS if net.bank_spectrum else MAGIC_BI if net.bank_reads_input
                     else MAGIC_B)
            f.write(magic + struct.pack(HEADER_G, *fields) + struct.pack("<iii", net.bank_bins, net.bank_hidden,
                                                                         net.bank_k))
        elif net.gate_width:
            f.write(MAGIC_G + struct.pack(HEADER_G, *fields))
        elif net.refine_width:
            f.write(MAGIC_R + struct.pack("<iifiiiii", *fields[:8]))
        elif net.fine_width:
            f.write(MAGIC_F + struct.pack("<iifiiii", *fields[:7]))
        elif net.deep_blocks:
            f.write(MAGIC_U + struct.pack("<iifii", *fields[:5]))
        else:
            f.write(MAGIC + struct.pack("<iif", *fields[:3]))
        for c in net.convs():
            f.write(c.weight.detach().numpy().astype("<f4").tobytes())
            f.write(c.bias.detach().numpy().astype("<f4").tobytes())
        for a in net.bank_arrays():
            f.write(a.detach().numpy().astype("<f4").tobytes())


# magic: the header's struct format after it
HEADERS = {MAGIC_RELU: "<ii", MAGIC: "<iif", MAGIC_U: "<iifii", MAGIC_F: "<iifiiii", MAGIC_R: "<iifiiiii",
           MAGIC_G: HEADER_G, MAGIC_B: HEADER_G + "iii", MAGIC_BI: HEADER_G + "iii",
           MAGIC_BS: HEADER_G + "iii", MAGIC_BF: HEADER_G + "iii"}
MAX_FIELD = 4096  # no width, block count, bin count or hidden layer of a plausible network is larger


def load_weights(path):
    """The network of a weights file; a file that is short, long, has an
    implausible field or a value that is not finite is refused with the reason
    (ValueError)."""
    with open(path, "rb") as f:
        data = f.read()
    form = HEADERS.get(data[:4])
    if form is None:
        raise ValueError(f"{path}: not a weights file")
    at = 4 + struct.calcsize(form)
    if len(data) < at:
        raise ValueError(f"{path}: shorter than its header")
    fields = list(struct.unpack(form, data[4:at]))
    if data[:4] == MAGIC_RELU:
        fields.insert(2, 0.0)
    slope = fields.pop(2)
    counts = fields + [0] * (10 - len(fields))  # width, blocks, deep (2), fine (2), refine, gate, then the bank's
    if not all(0 <= v <= MAX_FIELD for v in counts) or min(counts[:2]) < 1 or not math.isfinite(slope):
        raise ValueError(f"{path}: implausible header {fields} (slope {slope})")
    if data[:4] in (MAGIC_B, MAGIC_BI, MAGIC_BS, MAGIC_BF):
        bins, hidden, size = counts[8:]
        if bins < 1 or hidden < 1 or size not in BANK_SIZES:
            raise ValueError(f"{path}: a bank of {bins} bins, {hidden} hidden units and filter size {size}: "
                             f"needs at least one of each and a size in {BANK_SIZES}")
        if counts[4]:
            raise ValueError(f"{path}: a bank and a full-resolution stage cannot be combined")
    try:
        net = Net(counts[0], counts[1], slope, *counts[2:], bank_reads_input=data[:4] in (MAGIC_BI, MAGIC_BS, MAGIC_BF),
                  bank_spectrum=data[:4] in (MAGIC_BS, MAGIC_BF), bank_floor=data[:4] == MAGIC_BF)
    except ValueError as e:
        raise ValueError(f"{path}: {e}") from None
    for p in [a for c in net.convs() for a in (c.weight, c.bias)] + net.bank_arrays():
        n = p.numel()
        if len(data) < at + 4 * n:
            raise ValueError(f"{path}: shorter than its network ({len(data)} bytes)")
        v = np.frombuffer(data, "<f4", n, at).copy()
        if not np.isfinite(v).all():
            raise ValueError(f"{path}: a value that is not finite at byte {at + 4 * int(np.argmin(np.isfinite(v)))}")
        p.data = torch.from_numpy(v).reshape(p.shape)
        at += 4 * n
    if at != len(data):
        raise ValueError(f"{path}: longer than its network")
    return net.eval()


def read_weights(path):
    """load_weights for the command line: a file that is missing or refused
    stops the program with the reason, not a traceback."""
    try:
        return load_weights(path)
    except (OSError, ValueError) as e:
        raise SystemExit(str(e)) from None


REFERENCE_POINTS = [(0, 0, 0), (7, 13, 1), (20, 31, 2), (39, 63, 0), (25, 50, 1), (12, 2, 2), (33, 44, 0),
                    (1, 62, 1), (38, 1, 2), (19, 20, 0)]


def record(net, path):
    """The answers to the fixed 64 x 40 tile that the model's test compares with."""
    net.eval()
    with torch.no_grad():
        coarse, fine = reference_input(40, 64)
        ref = net(coarse, fine).clamp(0, 1)
    lines = [f"{{{y}, {x}, {c}, {float(ref[0, c, y, x]):.6f}f}}," for y, x, c in REFERENCE_POINTS]
    with open(path, "w") as f:
        f.write("// Written by tools/deblur-train/train.py with the weights: (y, x, channel, value)\n")
        f.write("\n".join(lines) + "\n")
    return lines


def psnr(a, b):
    mse = float(((a - b) ** 2).mean())
    return 10 * math.log10(1.0 / max(mse, 1e-12))


REFERENCE_WAVE = (0.3, 0.5)  # the reference tile's phase steps a pixel across and down


def reference_input(h, w, wave=REFERENCE_WAVE):
    """The fixed small tile of the model's regression test (NCHW); wave: the
    fine part's phase steps a pixel across and down."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    fine = np.stack([0.5 + 0.2 * np.sin(wave[0] * xs + wave[1] * ys + c) for c in range(3)]).astype(np.float32)
    ys2, xs2 = np.mgrid[0:h // 2, 0:w // 2].astype(np.float32)
    coarse = np.stack([0.5 + 0.2 * np.cos(0.45 * xs2 - 0.2 * ys2 + c) for c in range(6)]).astype(np.float32)
    return torch.from_numpy(coarse)[None], torch.from_numpy(fine)[None]


# ---------------------------------------------------------------- validation

def validate(net, sharp, rows):
    net.eval()
    out = []
    with torch.no_grad():
        for name, k in rows:
            x = sharp[None]
            if k is not None:
                kt = torch.from_numpy(k.astype(np.float32))[None, None].repeat(3, 1, 1, 1)
                r = KSIZE // 2
                x = F.conv2d(F.pad(x, (r, r, r, r), mode="reflect"), kt.flip(-1, -2), groups=3)
                x = torch.round(x.clamp(0, 1) * 255) / 255
            h, w = x.shape[2:]
            ph, pw = -h % 64, -w % 64  # the path pads to a multiple of 2^(levels + 1)
            xp = F.pad(x, (0, pw, 0, ph), mode="replicate")
            y = run_pyramid(net, xp, 6 / 9, 5)[:, :, :h, :w]
            out.append((name, psnr(x[0], sharp), psnr(y[0], sharp)))
    net.train()
    return out


def selection_photos():
    """The photo regions that choose the run's checkpoint (SELECTION); training
    never crops them, and chelsea.png stays a clean test."""
    out = []
    for f, (x0, y0, x1, y1) in SELECTION.items():
        img = load_rgb(os.path.join(SAMPLES, f))[y0:y1, x0:x1]
        out.append(torch.from_numpy(np.ascontiguousarray(img)).permute(2, 0, 1).contiguous())
    return out


def benchmark_photos():
    """What the quality benchmark measures on: chelsea.png whole and the
    HELD_OUT regions."""
    out = [("chelsea", load_rgb(os.path.join(SAMPLES, "chelsea.png")))]
    for f, (x0, y0, x1, y1) in HELD_OUT.items():
        out.append((f"{f[:-4]} x {x0}-{x1}", load_rgb(os.path.join(SAMPLES, f))[y0:y1, x0:x1]))
    return [(n, torch.from_numpy(np.ascontiguousarray(i)).permute(2, 0, 1).contiguous()) for n, i in out]


SHARP_FLOOR = 40.0  # dB: an unblurred photo must come back at least this close


def selection_score(net, images, penalty):
    """Mean gain over the blurred rows, less `penalty` times every dB by which
    an unblurred photo comes back below SHARP_FLOOR: a checkpoint must restore
    blur without disturbing sharp photos."""
    gains, sharp = [], []
    for img in images:
        for name, b, a in validate(net, img, VALIDATION_ROWS):
            if name == "none":
                sharp.append(min(a - SHARP_FLOOR, 0.0))
            else:
                gains.append(a - b)
    return sum(gains) / len(gains) + penalty * sum(sharp) / len(sharp)


# The quality benchmark's rows.
VALIDATION_ROWS = [("gaussian 1.0", gaussian_kernel(1.0)), ("gaussian 1.5", gaussian_kernel(1.5)),
                   ("gaussian 2.0", gaussian_kernel(2.0)), ("gaussian 2.5", gaussian_kernel(2.5)),
                   ("gaussian 3.0", gaussian_kernel(3.0)), ("defocus r2", disk_kernel(2.0)),
                   ("motion 5", motion_kernel(5.0, math.pi / 6)), ("motion 9", motion_kernel(9.0, math.pi / 6)),
                   ("none", None)]


HELD_OUT_CROP = 512  # the held-out photographs' crops: the size of the path's tiles
HELD_OUT_CROPS = 3  # crops a held-out photograph


def print_validation(net, args):
    """The benchmark's table with its mean gain over the blurred rows, and
    with --select-photos N the mean gain on crops of the N held-out
    photographs."""
    print("| photo | degradation | blurred | restored | gain |\n|---|---|---:|---:|---:|")
    gains = []
    for label, img in benchmark_photos():
        for n, b, a in validate(net, img, VALIDATION_ROWS):
            print(f"| {label} | {n} | {b:.2f} dB | {a:.2f} dB | {a - b:+.2f} dB |", flush=True)
            if n != "none":
                gains.append(a - b)
    print(f"mean gain over the {len(gains)} blurred rows: {sum(gains) / len(gains):+.3f} dB")
    if args.select_photos:
        paths = debian_photo_paths()[-args.select_photos:]
        crops = recipe.photo_crops(paths, load_rgb, args.photo_scale, HELD_OUT_CROP, HELD_OUT_CROPS)
        rows = [validate(net, img, VALIDATION_ROWS) for img in crops]
        for name, _ in VALIDATION_ROWS:
            got = [(b, a) for r in rows for n, b, a in r if n == name]
            print(f"held-out {name}: " + (f"restored {min(a for _, a in got):.2f} dB at least" if name == "none" else
                                          f"mean gain {sum(a - b for b, a in got) / len(got):+.3f} dB"))
        blurred = [a - b for r in rows for n, b, a in r if n != "none"]
        print(f"held-out mean gain ({len(crops)} crops of {', '.join(p.split(os.sep)[-4] for p in paths)}, "
              f"{len(blurred)} blurred rows): {sum(blurred) / len(blurred):+.3f} dB")
    if getattr(args, "real", False):
        import degradation
        print_real_validation(net, degradation.choice_crops(load_rgb), "the choosing photos' centre crops")


def print_real_validation(net, images, what):
    """Per row of degradation.validate, the mean over the images: gain over
    the degraded input, or for an unblurred row the lowest PSNR against it."""
    import degradation
    rows = [degradation.validate(net, img, seed=j) for j, img in enumerate(images)]
    print(f"| row ({what}) | degraded | restored | gain, or the lowest against the input |\n|---|---:|---:|---:|")
    for i, (name, *_) in enumerate(rows[0]):
        got = [r[i] for r in rows]
        b, a = sum(g[1] for g in got) / len(got), sum(g[2] for g in got) / len(got)
        last = (f"{min(g[3] for g in got):.2f} dB" if degradation.is_sharp(name) else f"{a - b:+.3f} dB")
        print(f"| {name} | {b:.2f} | {a:.2f} | {last} |", flush=True)


def fit_bank(args, net, crops, rng, bins):
    """The bank on the frozen network (see bank.py): the cache, each bin's
    ridge fit, the estimator's cross-entropy, the joint fit on the PSNR
    loss; writes OUT/Deblur01.fit.weights (before the joint fit) and
    OUT/Deblur01.weights with its reference values and validation."""
    import bank
    started = time.time()
    log = lambda msg: print(f"{time.time() - started:7.1f} s  {msg}", flush=True)
    net.eval()
    for p in net.parameters():
        p.requires_grad_(False)
    noise = 0.0 if args.clean_share >= 1 else args.noise
    if args.bank_sharp_share and not any(b[1] is None for b in bins):
        raise SystemExit("--bank-sharp-share needs a none bin in --bank-bins")
    if args.bank_fit_every < 1:
        raise SystemExit(f"--bank-fit-every {args.bank_fit_every}: at least 1")
    if args.bank_cost_batches < 0 or args.bank_cost_steps < 0:
        raise SystemExit("--bank-cost-batches and --bank-cost-steps: 0 or more")
    floor = args.psnr_floor if args.bank_fit_weight == "psnr" else None  # the fits' crop weights
    # A network that reads nothing of the coarse restoration runs the finest level alone.
    levels = (0,) if args.finest_only else (0, 1)
    data = bank.cache(net, crops, bins, args.bank_fit, args.batch, args.crop, noise, rng, args.bank_sharp_share,
                      args.bank_soft_share, levels, args.identity_denoise, args.bank_half)
    log(f"cache of {len(data['label'])} crops of {args.crop} over {len(bins)} bins")
    held = None
    if args.bank_held and (args.select_photos or args.real):
        import degradation
        held_photos = (degradation.existing(degradation.CHOICE_PHOTOS) if args.real
                       else debian_photo_paths()[-args.select_photos:])
        others = Crops(rng, crops.crop, [], 0.0, held_photos, args.photo_scale, 1.0, samples=not args.real)
        held = bank.cache(net, others, bins, args.bank_held, args.batch, args.crop, noise, rng, args.bank_sharp_share,
                          0.0, levels, args.identity_denoise)
        log(f"held-out cache of {len(held['label'])} crops")
    bank.fit_filters(net, data, bins, args.bank_ridge, floor, args.bank_fit_every)
    told = lambda d: bank.restoration_gain(None, net.bank, net.bank_k, d, args.psnr_floor)
    log("told the bin: gain {:+.3f} / {:+.3f} dB (finest level / next)".format(*told(data)) +
        ("; held-out {:+.3f} / {:+.3f} dB".format(*told(held)) if held else ""))
    stats, labels = data[0][0], data["label"]
    if args.bank_stat_batches:
        more = bank.labelled_stats(net.stats, crops, bins, args.bank_stat_batches, args.batch, args.crop, noise, rng,
                                    args.bank_sharp_share, args.bank_soft_share)
        stats, labels = torch.cat([stats, more[0]]), torch.cat([labels, more[1]])
        log(f"{len(labels)} labelled crops for the estimator")
    est = bank.Estimator(stats, args.bank_hidden, len(bins), args.seed)
    bank.train_estimator(est, stats, labels, args.bank_ce_steps, args.bank_lr, log)
    if held:
        log(f"held-out: {float((est.logits(held[0][0]).argmax(1) == held['label']).float().mean()):.1%} of the bins "
            "right")
    est_gain = lambda d: bank.restoration_gain(est, net.bank, net.bank_k, d, args.psnr_floor)
    log("estimated: gain {:+.3f} / {:+.3f} dB".format(*est_gain(data)) +
        ("; held-out {:+.3f} / {:+.3f} dB".format(*est_gain(held)) if held else ""))
    if args.bank_fit_mixed:
        # bins of sensor classes are refitted a class at a time (bank.fit_mixed)
        classes = [[i for i, b in enumerate(bins) if b[3] == c] for c in dict.fromkeys(b[3] for b in bins)]
        bank.fit_mixed(net, data, est, args.bank_ridge, floor, args.bank_fit_every,
                       classes if len(classes) > 1 else None)
        log("refitted on the posterior's mix: gain {:+.3f} / {:+.3f} dB".format(*est_gain(data)) +
            ("; held-out {:+.3f} / {:+.3f} dB".format(*est_gain(held)) if held else ""))
    if args.bank_cost_batches:
        forms = bank.cost_forms(net, crops, bins, args.bank_cost_batches, args.batch, args.crop, noise, rng,
                                args.bank_sharp_share, args.bank_soft_share, levels, args.identity_denoise)
        held_forms = (bank.cost_forms(net, others, bins, args.bank_held, args.batch, args.crop, noise, rng,
                                      args.bank_sharp_share, 0.0, levels, args.identity_denoise) if held else None)
        log(f"cost forms of {len(forms['label'])} crops")
        bank.train_on_cost(est, forms, args.bank_cost_steps, 16 * args.bank_batch, args.bank_lr, args.psnr_floor,
                           rng, log, (stats, labels), args.bank_ce_weight, held_forms)
        log("estimator on the cost: gain {:+.3f} / {:+.3f} dB".format(*est_gain(data)) +
            ("; held-out {:+.3f} / {:+.3f} dB".format(*est_gain(held)) if held else ""))
    est.fold(net)
    save_weights(net, os.path.join(args.out, "Deblur01.fit.weights"))
    bank.train_joint(est, net, data, args.bank_steps, args.bank_batch, args.bank_lr, args.psnr_floor, rng, log, held,
                     (stats, labels), args.bank_ce_weight, args.bank_joint_bank_lr)
    est.fold(net)
    with torch.no_grad():
        net.bank.mul_(args.bank_scale)
    save_weights(net, os.path.join(args.out, "Deblur01.weights"))
    log("joint fit done")
    print("\n".join(record(net, os.path.join(args.out, "Deblur01Reference.inc"))))
    print_validation(net, args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--steps", type=int, default=4000)
    ap.add_argument("--stage1", type=int, default=100, help="first steps with the sharp coarse stand-in")
    ap.add_argument("--sharp-top", type=float, default=0.0,
                    help="second stage: share of batches whose coarsest level stands in sharp")
    ap.add_argument("--batch", type=int, default=12)
    ap.add_argument("--crop", type=int, default=96)
    ap.add_argument("--width", type=int, default=32)
    ap.add_argument("--blocks", type=int, default=3, help="residual blocks at half resolution")
    ap.add_argument("--deep-width", type=int, default=0,
                    help="channels of the U-shaped body's quarter-resolution part (0: a plain body)")
    ap.add_argument("--deep-blocks", type=int, default=0, help="residual blocks at quarter resolution")
    ap.add_argument("--fine-width", type=int, default=0,
                    help="channels of a full-resolution stage after the tail (0: none)")
    ap.add_argument("--fine-blocks", type=int, default=0, help="residual blocks of the full-resolution stage")
    ap.add_argument("--refine-width", type=int, default=0,
                    help="channels of a second tail at half resolution over the fold and the tail (0: none)")
    ap.add_argument("--global-gate", type=int, default=0, metavar="G",
                    help="a tile-wide gate over G 1 x 1 projections of the head's input and the body's features "
                         "(0: none)")
    ap.add_argument("--gate-only", action="store_true",
                    help="train only the tile-wide gate; the rest of the network stays as it starts")
    ap.add_argument("--with-second-tail", action="store_true",
                    help="with --gate-only: the second tail trains too")
    ap.add_argument("--gate-parts", choices=("all", "refine"), default="all",
                    help="what the gate scales: the body's features and the second tail's channels, or only the "
                         "second tail's (the body's factors stay 1)")
    ap.add_argument("--gate-tied", action="store_true",
                    help="one factor for all the channels the gate scales, so it only sets how strong they act")
    ap.add_argument("--gate-sets", default="", metavar="N,N,...",
                    help="the second tail's channels in sets of these sizes; with --gate-tied each set gets one factor")
    ap.add_argument("--mixture-set", action="append", default=[], metavar="KIND:LOW:HIGH[:A0:A1]",
                    help="fit the next of the last sets of --gate-sets (13 channels each) as the linear correction "
                         "of what the network leaves on this blur alone (after --init-weights; repeatable)")
    ap.add_argument("--set-batches", type=int, default=32, help="batches each --mixture-set is fitted on")
    ap.add_argument("--set-bias", type=float, default=-4.0,
                    help="the gate's starting bias of each fitted set: a factor 2 sigmoid(B)")
    ap.add_argument("--lr", type=float, default=1e-3)
    ap.add_argument("--loss", choices=recipe.loss_names(), default="l1", help="the loss of every level's answer")
    ap.add_argument("--slope", type=float, default=0.1, help="negative slope of the leaky units (0: ReLU)")
    ap.add_argument("--clip", type=float, default=0.5, help="largest gradient norm of a step")
    ap.add_argument("--threads", type=int, default=len(os.sched_getaffinity(0)),
                    help="torch threads (default: every core the process may use)")
    ap.add_argument("--seed", type=int, default=20)
    ap.add_argument("--out", default=os.path.join(HERE, "out"))
    ap.add_argument("--init-lsq", type=int, default=0, metavar="BATCHES",
                    help="start from the best linear restoration fitted on this many batches")
    ap.add_argument("--lsq-moderate", action="store_true",
                    help="fit the linear start on Gaussian blur of sigma 0.6 to 2 only")
    ap.add_argument("--init-lsq-tail", type=int, default=0, metavar="BATCHES",
                    help="start the second tail as the best linear correction of what the tail leaves, fitted on "
                         "this many batches (after --init-weights)")
    ap.add_argument("--lsq-tail-mild", action="store_true",
                    help="fit the second tail's linear start on each kind's mild blur only")
    ap.add_argument("--select-every", type=int, default=250,
                    help="steps between scorings of the checkpoint on the selection photos (the best is exported)")
    ap.add_argument("--penalty", type=float, default=0.5,
                    help="selection: dB of score lost per dB an unblurred photo falls below 40 dB")
    ap.add_argument("--leaves", type=float, default=0.1, help="share of crops from dead-leaves images")
    ap.add_argument("--sharp-share", type=float, default=0.25, help="share of crops left unblurred")
    ap.add_argument("--mild-share", type=float, default=0.0,
                    help="share of the blurred crops drawn from mild blurs only")
    ap.add_argument("--strong-share", type=float, default=0.5,
                    help="share of the other blurred crops drawn from the strong half of each kind's range")
    ap.add_argument("--noise", type=float, default=2.0,
                    help="largest standard deviation of the noise added to a crop, in 8-bit steps (drawn evenly)")
    ap.add_argument("--clean-share", type=float, default=0.0,
                    help="share of the crops given no noise, only the rounding to 8 bits")
    ap.add_argument("--mix", default="1:1:1", metavar="G:D:M",
                    help="proportions of Gaussian, defocus and motion blur among the blurred crops")
    ap.add_argument("--photos", type=float, default=0.5,
                    help="share of crops from the Debian photographs (0: none)")
    ap.add_argument("--photo-scale", type=int, default=2, help="the photographs are reduced by this factor")
    ap.add_argument("--chain", action="store_true",
                    help="second stage: train through the whole chain of coarser answers (not detached)")
    ap.add_argument("--init-weights", metavar="WEIGHTS",
                    help="continue from these weights (same blocks and slope, same or smaller width, or the same "
                         "width and a narrower quarter-resolution part: a narrower network is widened with the "
                         "same answers) instead of a fresh start")
    ap.add_argument("--zero-tail", action="store_true",
                    help="without --init-lsq: start as the exact identity (the tail all zero)")
    ap.add_argument("--no-detail", action="store_true",
                    help="keep the head's weights on the coarse restoration's detail at zero")
    ap.add_argument("--resume", action="store_true",
                    help="continue the run in OUT where it stopped (its network, optimiser, schedule, step and "
                         "random generators, saved every 50 steps in OUT/resume.pt) with the same command")
    ap.add_argument("--max-minutes", type=float, default=0,
                    help="stop training after this much wall time (the run then depends on the machine's speed)")
    ap.add_argument("--time", action="store_true", help="time a few steps and stop")
    ap.add_argument("--record", metavar="WEIGHTS", help="only write the test's reference values of these weights")
    ap.add_argument("--validate", action="store_true", help="with --record: also the validation table")
    ap.add_argument("--blend", nargs=3, metavar=("BASE", "OTHER", "SHARE"),
                    help="only write SHARE x OTHER + (1 - SHARE) x BASE, weight by weight, as OUT/Deblur01.weights "
                         "with its reference values (OTHER continued from BASE, so both lie in one basin)")
    recipe.add_options(ap)
    import bank
    bank.add_options(ap)
    import degradation
    degradation.add_options(ap)
    args = ap.parse_args()

    torch.set_num_threads(args.threads)
    if args.blend:
        base, other, share = read_weights(args.blend[0]), read_weights(args.blend[1]), float(args.blend[2])
        if (base.width, base.blocks, base.slope) != (other.width, other.blocks, other.slope):
            raise SystemExit("--blend: the two weights are of different networks")
        with torch.no_grad():
            for b, o in zip(base.parameters(), other.parameters()):
                b.copy_(share * o + (1 - share) * b)
        os.makedirs(args.out, exist_ok=True)
        save_weights(base, os.path.join(args.out, "Deblur01.weights"))
        print("\n".join(record(base, os.path.join(args.out, "Deblur01Reference.inc"))))
        return
    if args.record:
        os.makedirs(args.out, exist_ok=True)
        net = read_weights(args.record)
        print("\n".join(record(net, os.path.join(args.out, "Deblur01Reference.inc"))))
        if args.validate:
            print_validation(net, args)
        return

    torch.set_num_threads(args.threads)
    torch.manual_seed(args.seed)
    TORCH_GEN.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    os.makedirs(args.out, exist_ok=True)
    started = time.time()

    leaves = [dead_leaves(rng, 192) for _ in range(16 if args.leaves < 0.2 else 32)]
    mix = tuple(float(v) for v in args.mix.split(":"))
    if len(mix) != 3 or min(mix) < 0 or sum(mix) <= 0:
        raise SystemExit(f"--mix {args.mix}: three proportions G:D:M, not all zero")
    if args.real:
        # Every Debian photograph but the quality table's and the choosing ones; the benchmark's photos
        # stay out altogether.
        if args.select_photos:
            raise SystemExit("--real chooses its checkpoints on degradation.CHOICE_PHOTOS, not --select-photos")
        photos = (debian_photo_paths() if args.photos > 0 else []) + degradation.existing(degradation.MORE_PHOTOS)
        chosen_on = degradation.choice_crops(load_rgb)
        crops = Crops(rng, args.crop + degradation.CROP_MARGIN, leaves, args.leaves, photos, args.photo_scale,
                      args.photos, samples=False)
        real_mix = tuple(float(v) for v in args.real_mix.split(":"))
        if len(real_mix) != 4 or min(real_mix) < 0 or sum(real_mix) <= 0:
            raise SystemExit(f"--real-mix {args.real_mix}: four proportions G:D:M:S, not all zero")
        degradation.set_paths(args)
    else:
        if args.finest_only:
            raise SystemExit("--finest-only needs --real")
    if args.teacher and not args.finest_only:
        raise SystemExit("--teacher needs --finest-only: the teacher answers the finest level")
    if args.teacher and not 0 < args.teacher_share <= 1:
        raise SystemExit(f"--teacher-share {args.teacher_share:g}: the teacher's share of the target is above 0 "
                         "and at most 1")
    if args.under_input and not args.finest_only:
        raise SystemExit("--under-input needs --finest-only: it compares the finest level's answer with its input")
    if args.finest_only and not args.no_detail:
        raise SystemExit("--finest-only needs --no-detail: the path runs the finest level alone only for a network "
                         "that reads nothing of the coarse restoration")
        photos, chosen_on = recipe.held_out_photos(args, debian_photo_paths() if args.photos > 0 else [], load_rgb)
        crops = Crops(rng, args.crop + KSIZE - 1 + 8, leaves, args.leaves, photos, args.photo_scale, args.photos)
    chelsea = torch.from_numpy(load_rgb(os.path.join(SAMPLES, "chelsea.png"))).permute(2, 0, 1).contiguous()
    print(f"data ready in {time.time() - started:.1f} s", flush=True)

    bins = (bank.real_bins(args) if args.real else bank.parse_bins(args.bank_bins, args.bank_angles)) if args.bank_fit else []
    arch = (args.width, args.blocks, args.slope, args.deep_width, args.deep_blocks, args.fine_width, args.fine_blocks,
            args.refine_width, args.global_gate,
            *((len(bins), args.bank_hidden, args.bank_k, args.bank_reads_input, args.bank_spectrum, args.bank_floor)
              if bins else ()))
    if args.gate_only and not args.global_gate:
        raise SystemExit("--gate-only needs --global-gate")
    if args.bank_spectrum and not args.bank_reads_input:
        raise SystemExit("--bank-spectrum needs --bank-reads-input")
    if args.bank_floor and not args.bank_spectrum:
        raise SystemExit("--bank-floor needs --bank-spectrum")
    net = Net(*arch).to(memory_format=torch.channels_last)
    levels = 4  # crop, crop/2, crop/4, crop/8

    def draw(fit=False, mild=False):
        """One batch of training pairs: degraded and sharp pyramids. The
        linear start may be fitted on moderate Gaussian blur only, which a
        linear filter restores best (--lsq-moderate), the second tail's on
        each kind's mild blur (mild)."""
        if args.real:
            degraded, target, _, _ = degradation.training_pairs(crops, rng, args, real_mix, TORCH_GEN)
            sigma = random_pyramid_sigma(rng)
            return pyramid(degraded, sigma, levels), pyramid(target, sigma, levels)
        big = crops.batch(args.batch)
        if fit and args.lsq_moderate:
            kernels = [gaussian_kernel(0.6 + 1.4 * rng.random()) for _ in range(args.batch)]
        else:
            kernels = [random_kernel(rng, args.sharp_share, 1.0 if mild else args.mild_share, mix, args.strong_share)
                       for _ in range(args.batch)]
        noise = rng.random(args.batch) * args.noise / 255
        if args.clean_share > 0:  # drawn only when asked, so that older runs repeat to the bit
            noise[rng.random(args.batch) < args.clean_share] = 0
        noise = torch.from_numpy(noise.astype(np.float32))
        degraded = degrade(big, kernels, noise, args.crop)
        off = (big.shape[-1] - args.crop) // 2
        sharp = big[:, :, off:off + args.crop, off:off + args.crop]
        sigma = random_pyramid_sigma(rng)
        return pyramid(degraded, sigma, levels), pyramid(sharp, sigma, levels)

    if args.resume:
        pass  # the saved state replaces any start
    elif args.init_weights:
        start = read_weights(args.init_weights)
        if start.width > args.width or start.blocks != args.blocks or abs(start.slope - args.slope) > 1e-6:
            raise SystemExit(f"{args.init_weights}: width {start.width}, {start.blocks} blocks, slope "
                             f"{start.slope:g}; the run asks for {args.width}, {args.blocks}, {args.slope:g}")
        widen(net, start)
        print(f"continuing from {args.init_weights}", flush=True)
    elif args.init_lsq:
        def lsq_pairs():
            pd, ps = draw(fit=True)
            return [(torch.cat([pd[v + 1], ps[v + 1]], 1), pd[v], ps[v]) for v in (0, 1)]
        lsq_init(net, args.init_lsq, lsq_pairs)
        save_weights(net, os.path.join(args.out, "Deblur01.linear.weights"))
        print(f"linear start fitted in {time.time() - started:.1f} s", flush=True)
    else:
        with torch.no_grad():  # start as the identity: the tail adds (almost) nothing
            net.tail.weight.mul_(0.0 if args.zero_tail else 0.1)
            net.tail.bias.zero_()
    if args.bank_fit:
        if not args.init_weights:
            raise SystemExit("--bank-fit needs --init-weights: it fits on a trained network")
        fit_bank(args, net, crops, rng, bins)
        return
    if args.init_lsq_tail and not args.resume:
        def tail_pairs():  # the finest level, whose answer is the path's
            pd, ps = draw(mild=args.lsq_tail_mild)
            return torch.cat([pd[1], ps[1]], 1), pd[0], ps[0]
        lsq_tail_init(net, args.init_lsq_tail, tail_pairs)
        print(f"second tail's linear start fitted in {time.time() - started:.1f} s", flush=True)
    sets = gate_sets(args.gate_sets, args.refine_width) if args.refine_width else []
    if args.mixture_set and not args.resume:
        specs = [parse_blur(v) for v in args.mixture_set]
        if len(specs) >= len(sets):
            raise SystemExit("--mixture-set: --gate-sets must name a set before the fitted ones")
        def set_pairs(spec):
            def pairs():  # the finest level, on this blur alone
                big = crops.batch(args.batch)
                degraded = degrade(big, [blur_from(rng, spec) for _ in range(args.batch)],
                                   torch.zeros(args.batch), args.crop)
                off = (big.shape[-1] - args.crop) // 2
                sigma = random_pyramid_sigma(rng)
                pd = pyramid(degraded, sigma, 2)
                ps = pyramid(big[:, :, off:off + args.crop, off:off + args.crop], sigma, 2)
                return torch.cat([pd[1], ps[1]], 1), pd[0], ps[0]
            return pairs
        lsq_sets_init(net, sets[-len(specs):], args.set_batches, [set_pairs(v) for v in specs], args.set_bias)
        print(f"{len(specs)} sets of the second tail fitted in {time.time() - started:.1f} s", flush=True)
    if args.no_detail:
        # Every level sharpens what it is given, and a fine level that passes
        # on its coarser level's detail compounds that over the pyramid: a
        # run lost 1.8 dB at Gaussian 1.0 through five levels where one pass
        # gained 0.35. Without that input each level stands on its own.
        # The second tail and the gate read the head's input too.
        readers = [net.head] + ([net.refine_in] if args.refine_width else []) + ([net.gate_in] if args.global_gate else [])
        for layer in readers:
            with torch.no_grad():
                layer.weight[:, 15:18] = 0
            layer.weight.register_hook(lambda g: g.index_fill(1, torch.arange(15, 18), 0.0))
    if args.global_gate and (args.gate_parts == "refine" or args.gate_tied):
        # Rows of the gate's layer held at zero keep their factors at 1; tied
        # rows start equal and get one gradient, their mean, so they stay equal.
        body = torch.arange(args.width) if args.gate_parts == "refine" else torch.arange(0)
        tied = [args.width + c for c in sets] if args.refine_width else []
        if args.gate_parts == "all":
            tied = [torch.cat([torch.arange(args.width), *tied])] if not args.gate_sets else [torch.arange(args.width), *tied]
        def gate_grad(g):
            g = g.index_fill(0, body, 0.0)
            if args.gate_tied:
                for rows in tied:
                    g[rows] = g[rows].mean(0, keepdim=True)
            return g
        for p in (net.gate_fc.weight, net.gate_fc.bias):
            p.register_hook(gate_grad)
    if args.gate_only:  # the rest needs no gradients
        for p in net.parameters():
            p.requires_grad_(False)
        for p in [*net.gate_in.parameters(), *net.gate_fc.parameters()]:
            p.requires_grad_(True)
        if args.with_second_tail:
            for p in [*net.refine_in.parameters(), *net.refine_out.parameters()]:
                p.requires_grad_(True)
    # The exported weights are an exponential average of the trained ones, so
    # every checkpoint is usable and a run of --steps N gives the checkpoint
    # of step N of a longer run (the rate is flat after its warm-up).
    ema = Net(*arch)
    ema.load_state_dict(net.state_dict())
    if args.gate_only:  # the rest stays as it starts: only what the gate needs trains
        keep = {id(p) for p in (*net.gate_in.parameters(), *net.gate_fc.parameters())}
        if args.with_second_tail:
            keep |= {id(p) for p in (*net.refine_in.parameters(), *net.refine_out.parameters())}
        for p in net.parameters():
            if id(p) not in keep:
                p.requires_grad_(False)
    opt = recipe.optimizer(net, args)
    sched = torch.optim.lr_scheduler.LambdaLR(opt, lambda s: recipe.rate(args, s))
    stage1_steps = args.stage1
    held_out = chosen_on or selection_photos()
    if args.real:
        selection_score = degradation.selection_score
    else:
        selection_score = globals()["selection_score"]
    if not args.resume:  # a resumed run keeps its best checkpoint
        best = (selection_score(ema, held_out, args.penalty), 0)
        save_weights(ema, os.path.join(args.out, "Deblur01.best.weights"))
        print(f"start: selection {best[0]:.3f} dB", flush=True)
    resume_path = os.path.join(args.out, "resume.pt")
    first = 0
    running = 0.0
    if args.resume:
        state = torch.load(resume_path)
        if tuple(state["arch"]) != arch or state["steps"] != args.steps:
            raise SystemExit(f"--resume: {resume_path} is of another network or length ({state['arch']}, "
                             f"{state['steps']} steps)")
        net.load_state_dict(state["net"])
        ema.load_state_dict(state["ema"])
        opt.load_state_dict(state["opt"])
        sched.load_state_dict(state["sched"])
        rng.bit_generator.state = state["rng"]
        TORCH_GEN.set_state(state["torch_gen"])
        torch.set_rng_state(state["torch_rng"])
        first, best, running = state["step"], tuple(state["best"]), state["running"]
        print(f"resuming at step {first} (best {best[0]:.3f} dB at step {best[1]})", flush=True)
    lossf = recipe.loss(args)
    target_of = recipe.teacher(args)
    log = open(os.path.join(args.out, "train.log"), "a" if args.resume else "w")
    t0 = time.time()
    step = first - 1
    for step in range(first, args.steps):
        pd, ps = draw()
        sharp = ps[0]

        # the network's own answers take over gradually over a second
        # stage1_steps: a sudden switch threw the network off its course
        own = step >= stage1_steps and rng.random() < min(1.0, (step - stage1_steps + 1) / max(1, stage1_steps))
        # Every level the run passes through is trained: the coarse levels
        # are nearly sharp at run time and must be left nearly alone.
        if args.finest_only:
            # what the path runs for a network that reads nothing of the coarse restoration
            coarse = torch.cat([pd[1], pd[1]], 1)
            r0 = net(coarse, pd[0])
            target = target_of(coarse, pd[0], sharp)
        elif not own:
            # the coarse level's sharp version stands in for its restoration
            r2 = net(torch.cat([pd[3], ps[3]], 1), pd[2])
            r1 = net(torch.cat([pd[2], ps[2]], 1), pd[1])
            r0 = net(torch.cat([pd[1], ps[1]], 1), pd[0])
        else:
            # the network's own coarser answers from the coarsest level's
            # unrestored image up, as at run time. A sharp coarsest level
            # taught the network to pass the coarse restoration's detail on,
            # which the path never has: it then restored nothing.
            top = ps[3] if rng.random() < args.sharp_top else pd[3]
            r2 = net(torch.cat([pd[3], top], 1), pd[2])
            # --chain lets the finer levels' losses reach the coarser
            # answers, so a level learns what its detail does further up.
            cut = (lambda v: v) if args.chain else (lambda v: v.detach())
            r1 = net(torch.cat([pd[2], cut(r2).clamp(0, 1)], 1), pd[1])
            r0 = net(torch.cat([pd[1], cut(r1).clamp(0, 1)], 1), pd[0])
        loss = lossf(r0, target) if args.finest_only else lossf(r0, sharp) + 0.5 * lossf(r1, ps[1]) + 0.25 * lossf(r2, ps[2])
        if args.under_input:
            loss = loss + args.under_input * recipe.under_input(r0, pd[0], sharp, args.psnr_floor)
        opt.zero_grad()
        loss.backward()
        torch.nn.utils.clip_grad_norm_(net.parameters(), args.clip)  # frozen parameters have no gradient
        opt.step()
        sched.step()
        with torch.no_grad():
            decay = recipe.ema_decay(args, step)
            for e, p in zip(ema.parameters(), net.parameters()):
                e.mul_(decay).add_(p, alpha=1 - decay)
        running = 0.98 * running + 0.02 * float(loss) if step > first or args.resume else float(loss)
        if args.time and step == 9:
            dt = (time.time() - t0) / 10
            print(f"{dt:.3f} s/step -> {dt * args.steps / 60:.1f} min for {args.steps} steps")
            return
        out_of_time = args.max_minutes and time.time() - t0 > 60 * args.max_minutes
        if (step + 1) % args.select_every == 0 or step == args.steps - 1 or out_of_time:
            score = selection_score(ema, held_out, args.penalty)
            if score > best[0]:
                best = (score, step + 1)
                save_weights(ema, os.path.join(args.out, "Deblur01.best.weights"))
            save_weights(ema, os.path.join(args.out, f"step{step + 1:05d}.weights"))
            msg = f"step {step + 1} selection {score:.3f} dB (best {best[0]:.3f} dB at step {best[1]})"
            print(msg, flush=True)
            log.write(msg + "\n")
        elif recipe.save_at(args, step + 1):
            save_weights(ema, os.path.join(args.out, f"step{step + 1:05d}.weights"))
        if (step + 1) % 50 == 0 or step == args.steps - 1 or out_of_time:
            save_weights(ema, os.path.join(args.out, "Deblur01.weights.tmp"))
            os.replace(os.path.join(args.out, "Deblur01.weights.tmp"), os.path.join(args.out, "Deblur01.weights"))
            torch.save({"arch": arch, "steps": args.steps, "step": step + 1, "net": net.state_dict(),
                        "ema": ema.state_dict(), "opt": opt.state_dict(), "sched": sched.state_dict(),
                        "rng": rng.bit_generator.state, "torch_gen": TORCH_GEN.get_state(),
                        "torch_rng": torch.get_rng_state(), "best": best, "running": running},
                       resume_path + ".tmp")
            os.replace(resume_path + ".tmp", resume_path)
            msg = (f"step {step + 1} loss {running:.5f} {time.time() - t0:.0f} s "
                   f"({time.process_time():.0f} s of CPU), weights saved")
            print(msg, flush=True)
            log.write(msg + "\n")
            log.flush()
        if out_of_time:
            print(f"stopped by --max-minutes after step {step + 1}", flush=True)
            break

    # the checkpoint that restored the held-out images best, the start included
    net = load_weights(os.path.join(args.out, "Deblur01.best.weights"))
    save_weights(net, os.path.join(args.out, "Deblur01.weights"))
    elapsed = time.time() - started
    rows = validate(net, chelsea, VALIDATION_ROWS)
    lines = record(net, os.path.join(args.out, "Deblur01Reference.inc"))
    with open(os.path.join(args.out, "Deblur01.note.md"), "w") as f:
        f.write("# Deblur01 weights\n\n")
        f.write(f"Command: `python3 tools/deblur-train/train.py --steps {args.steps} --stage1 {args.stage1} "
                f"--batch {args.batch} --crop {args.crop} --width {args.width} --blocks {args.blocks} "
                f"--deep-width {args.deep_width} --deep-blocks {args.deep_blocks} "
                f"--fine-width {args.fine_width} --fine-blocks {args.fine_blocks} --refine-width {args.refine_width} "
                f"{f'--global-gate {args.global_gate} --gate-parts {args.gate_parts} ' if args.global_gate else ''}"
                f"{'--gate-tied ' if args.gate_tied else ''}{'--gate-only ' if args.gate_only else ''}"
                f"{f'--gate-sets {args.gate_sets} ' if args.gate_sets else ''}"
                f"{''.join(f'--mixture-set {v} ' for v in args.mixture_set)}"
                f"{f'--set-batches {args.set_batches} --set-bias {args.set_bias:g} ' if args.mixture_set else ''}"
                f"{'--with-second-tail ' if args.with_second_tail else ''}"
                f"--init-lsq {args.init_lsq}{' --lsq-moderate' if args.lsq_moderate else ''}"
                f"{f' --init-lsq-tail {args.init_lsq_tail}' if args.init_lsq_tail else ''}"
                f"{' --lsq-tail-mild' if args.lsq_tail_mild else ''}"
                f"{' --init-weights ' + args.init_weights if args.init_weights else ''}{' --resume' if args.resume else ''} "
                f"--slope {args.slope} --clip {args.clip} --lr {args.lr} --loss {args.loss} --leaves {args.leaves} "
                f"--sharp-share {args.sharp_share} --mild-share {args.mild_share} --strong-share {args.strong_share} "
                f"--noise {args.noise:g} --clean-share {args.clean_share} --mix {args.mix} --photos {args.photos} --photo-scale {args.photo_scale}{' --chain' if args.chain else ''} --sharp-top {args.sharp_top}{' --zero-tail' if args.zero_tail else ''} "
                f"--penalty {args.penalty}{' --no-detail' if args.no_detail else ''}{recipe.describe(args)} "
                f"--threads {args.threads} --seed {args.seed}`\n\n")
        f.write(f"torch {torch.__version__}, numpy {np.__version__}; {args.threads} threads; "
                f"{elapsed / 60:.1f} minutes of wall time, {time.process_time() / 60:.1f} minutes of CPU time.\n\n")
        if args.real:
            f.write(f"Real photos' degradations (degradation.py): --real-mix {args.real_mix} --real-shake "
                    f"{args.real_shake} --real-hook {args.real_hook} --real-clean "
                    f"{args.real_clean} --real-noise {args.real_noise} --real-jpeg {args.real_jpeg} "
                    f"--identity-denoise {args.identity_denoise}"
                    f"{f' --real-light {args.real_light:g}' if args.real_light else ''}"
                    f"{' --finest-only' if args.finest_only else ''}.\n\n")
            f.write(f"Data: {len(crops.photos)} of Debian's photographs (plasma-workspace-wallpapers, "
                    "lomiri-wallpapers, mate-backgrounds; see README.md) reduced to sharp pixels "
                    f"({crops.photo_share:.0%} of the crops), the photos in tools/deblur-train/data (see LICENSES.md); "
                    f"{len(leaves)} dead-leaves images ({args.leaves:.0%} of the crops); {args.sharp_share:.0%} of "
                    "the crops unblurred; held out: the sample photos (chelsea, coffee, astronaut), the quality "
                    "table's photographs (degradation.TABLE_PHOTOS) and the choosing ones (CHOICE_PHOTOS).\n\n")
        else:
            f.write(f"Data: {len(crops.photos)} photographs of plasma-workspace-wallpapers reduced {args.photo_scale}x "
                    f"({crops.photo_share:.0%} of the crops; see README.md), "
                    "the photos in tools/deblur-train/data (see LICENSES.md), coffee.png and astronaut.png "
                    "outside the benchmark's regions (coffee x 360-600, astronaut x 256-512, with a 16-pixel gap), "
                    f"and outside the selection regions {SELECTION}; {len(leaves)} dead-leaves images "
                    f"({args.leaves:.0%} of the crops); {args.sharp_share:.0%} of the crops unblurred; "
                    "chelsea.png held out.\n\n")
        f.write(f"Exported checkpoint: step {best[1]} of {step + 1 if args.steps else 0}, chosen on the "
                f"{len(held_out)} selection photo regions with the benchmark's rows (score {best[0]:.3f} dB: "
                f"mean gain on blur, less {args.penalty} dB per dB by which the unblurred photos fell "
                f"below {SHARP_FLOOR:.0f} dB).\n\n")
        f.write("Validation on chelsea.png (whole image, 5 levels, pyramid sigma 6/9, no tiling), PSNR:\n\n")
        f.write("| degradation | blurred | restored | gain |\n|---|---:|---:|---:|\n")
        for n, b, a in rows:
            f.write(f"| {n} | {b:.2f} dB | {a:.2f} dB | {a - b:+.2f} dB |\n")
        f.write("\nRecorded answers to the 64 x 40 reference tile (y, x, channel, value), "
                "tests/neural/Deblur01Reference.inc:\n\n")
        f.write("".join("    " + l + "\n" for l in lines))
    print(open(os.path.join(args.out, "Deblur01.note.md")).read())


if __name__ == "__main__":
    sys.modules["train"] = sys.modules["__main__"]  # bank.py's `import train` is this module, not a second copy
    main()
