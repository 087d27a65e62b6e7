#!/usr/bin/env python3
"""The half-scale route for long camera shake: the shaken network run on the
pyramid's half-scale level (where a 17 px path is 8 px long, well inside what
it restores) and its answer taken up to full size, chosen per tile over the
clean side's answer by a gate that reads the spectra of the input, of the
clean side's answer and of the half-scale answer. See README.md, "A half-scale
route for long camera shake".

    halfroute.py draw --clean E6 --shaken E2 --shake-gate G --noise-gate N
                      [--shake-band B] --seed N --batches N OUT.npz
    halfroute.py fit --crops A.npz [B.npz...] [--hidden H] [--seeds S,S]
                     [--clean-weight W] [--steps N] OUT.pt
    halfroute.py wrap GATE.pt CHOICE OUT   the route as the model reads it (LDWH): the gate,
                                           then the clean side's choice, whose shaken
                                           branch the route runs

`prestage.py --score ... --half OUT.pt` scores the benchmark with the route
on the tiles the noise gate calls clean.
"""

import argparse
import os
import struct
import sys
import time

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import train  # noqa: E402
import branches  # noqa: E402
import choose  # noqa: E402
import costgate  # noqa: E402
import prestage  # noqa: E402

HALF_SIGMA = 6 / 9  # the default pyramid's: the route's half-scale level is its level 1
FEATURES = ("input", "clean answer - input", "half answer - input")  # the gate's statistics, in this order


def half_level(fine):
    """fine's half-scale pyramid level at the default sigma (the path's coarse image)."""
    return F.avg_pool2d(train.blur_normalised(fine, train.pyramid_taps(HALF_SIGMA)), 2)


def half_answer(net, down, size):
    """NET on the half-scale image DOWN (edge-padded to even sides, its own
    next level as the coarse input, clipped), taken up to SIZE bicubically
    and clipped: what the model's graph computes on a tile."""
    h, w = down.shape[2:]
    padded = F.pad(down, (0, w % 2, 0, h % 2), mode="replicate")
    coarse = half_level(padded)
    y = net(torch.cat([coarse, coarse], 1), padded).clamp(0, 1)[:, :, :h, :w]
    return F.interpolate(y, size=size, mode="bicubic", align_corners=False).clamp(0, 1)


def gate_stats(block, floor, fine, clean, half):
    """(n, 3 * statistics): the three spectra the route's gate reads (the
    shake gate's spectrum)."""
    st = lambda v: train.spectrum_stats(v, floor=floor, block=block)
    s = st(fine)
    return torch.cat([s, st(clean) - s, st(half) - s], 1)


class HalfRoute(nn.Module):
    """The clean side's answer, or per tile the shaken network's half-scale
    answer where the route's gate calls it better (a hard choice: a blend of
    the two within a band lost rows the choice alone keeps)."""

    def __init__(self, clean, shaken, gate):
        super().__init__()
        self.clean, self.shaken = clean, shaken
        self.block, self.floor = gate["block"], gate["floor"]
        self.arrays = (gate["w1"], gate["b1"], gate["w2"], gate["b2"])
        self.taken = []

    def logit(self, fine, clean, half):
        w1, b1, w2, b2 = self.arrays
        a = F.leaky_relu(F.linear(gate_stats(self.block, self.floor, fine, clean, half), w1, b1), prestage.GATE_SLOPE)
        return F.linear(a, w2, b2)[:, 0]

    def forward(self, coarse, fine):
        clean = self.clean(coarse, fine).clamp(0, 1)
        half = half_answer(self.shaken, coarse[:, :3], fine.shape[2:])
        take = self.logit(fine, clean, half) > 0
        self.taken += take.tolist()
        return torch.where(take[:, None, None, None], half, clean)


def load_gate(path):
    try:
        gate = torch.load(path)
    except Exception as e:  # a file of another kind, or none
        raise SystemExit(f"{path}: not a half-scale route's gate (halfroute.py fit writes one): {e}") from None
    if not isinstance(gate, dict) or gate.get("features") != list(FEATURES):
        raise SystemExit(f"{path}: not a half-scale route's gate (halfroute.py fit writes one)")
    return gate


def draw(args):
    if args.inner > args.crop or (args.crop - args.inner) % 2:
        raise SystemExit("halfroute.py draw: --inner must be at most --crop, and of the same parity")
    # The route runs on the whole photo: a crop twice the scored inner part
    # keeps the half-scale network's borders out of the score.
    rng, crops, d, mix = costgate.crop_source(args, 4)
    e6, e2 = prestage.load(args.clean).eval(), prestage.load(args.shaken).eval()
    noise_gate, shake_gate = prestage.load(args.noise_gate), prestage.load(args.shake_gate)
    clean_side = prestage.ChosenByGate(shake_gate, e6, e2, args.shake_band)
    o, n = (args.crop - args.inner) // 2, args.inner
    inner = lambda v: v[:, :, o:o + n, o:o + n]
    rnd = lambda v: torch.round(v * 255) / 255
    rec = {k: [] for k in ("stats", "noise_logit", "kind", "size", "sigma", "quality", "input", "clean", "half")}
    t0 = time.time()
    with torch.no_grad():
        for b in range(args.batches):
            pd, target, _, drawn, sensors = prestage.draw(crops, rng, d, mix)
            x = pd[0]
            clean = clean_side(torch.cat([pd[1], pd[1]], 1), x).clamp(0, 1)
            half = half_answer(e2, half_level(x), x.shape[2:])
            rec["stats"].append(gate_stats(shake_gate.block, shake_gate.floor, inner(x), inner(clean), inner(half)).numpy())
            rec["noise_logit"].append(noise_gate.gate_logit(noise_gate.stats(inner(x))).numpy())
            rec["kind"] += [costgate.KINDS.index(k) for k, _, _ in drawn]
            rec["size"] += [s for _, s, _ in drawn]
            rec["sigma"] += [s.sigma for s in sensors]
            rec["quality"] += [s.quality for s in sensors]
            t = inner(target)
            for key, y in (("input", x), ("clean", clean), ("half", half)):
                y = inner(rnd(y))
                rec[key] += [train.psnr(y[i], t[i]) for i in range(len(y))]
            if (b + 1) % 25 == 0:
                print(f"{b + 1} batches, {time.time() - t0:.0f} s", flush=True)
    np.savez(args.out, block=shake_gate.block, floor=int(shake_gate.floor),
             **{k: np.concatenate(v) if k in ("stats", "noise_logit") else np.array(v) for k, v in rec.items()})


def fit(args):
    torch.set_num_threads(args.threads)
    zs = [np.load(p) for p in args.crops]
    if len({(int(v["block"]), int(v["floor"])) for v in zs}) != 1:
        raise SystemExit("halfroute.py fit: the crops hold the statistics of different spectra")
    z = {k: np.concatenate([v[k] for v in zs]) for k in ("stats", "noise_logit", "clean", "half")}
    # The route stands on the clean side: the crops the noise gate calls clean.
    seen = z["noise_logit"] <= 0
    stats = torch.from_numpy(z["stats"][seen]).float()
    d = torch.from_numpy(z["half"][seen] - z["clean"][seen]).float()
    labels = (d > 0).float()
    weights = d.abs().clamp(max=prestage.BETTER_CAP) + 1e-3
    weights = torch.where(labels == 0, weights * args.clean_weight, weights)
    print(f"{int(seen.sum())} crops, the half-scale answer better on {float(labels.mean()):.1%}")
    gates = [prestage.fit_layers(stats, labels, weights, args.hidden, int(s), args.steps)
             for s in args.seeds.split(",")]
    w1, b1, w2, b2 = costgate.average(gates)
    with torch.no_grad():
        logit = F.linear(F.leaky_relu(F.linear(stats, w1, b1), prestage.GATE_SLOPE), w2, b2)[:, 0]
    take = logit > 0
    print(f"taken on {float(take.float().mean()):.1%} of the crops: {float(torch.where(take, d, 0 * d).mean()):+.3f} dB "
          f"a crop over the clean side (a perfect choice {float(d.clamp(min=0).mean()):+.3f})")
    torch.save(dict(features=list(FEATURES), block=int(zs[0]["block"]), floor=bool(zs[0]["floor"]),
                    w1=w1, b1=b1, w2=w2, b2=b2), args.out)
    print(f"{args.out}: {w1.shape[0]} hidden units over {w1.shape[1]} statistics")


def wrap(args):
    gate = load_gate(args.gate)
    choice = branches.read(args.choice)
    if not choose.is_choice(choice):
        raise SystemExit(f"{args.choice}: not a choice (LDWS, LDWT or LDWU): the route runs its shaken branch")
    w1, b1, w2, b2 = (gate[k].detach().float().contiguous() for k in ("w1", "b1", "w2", "b2"))
    hidden = w1.shape[0]
    if w1.shape[1] != 3 * choose.statistics(gate["block"], int(gate["floor"])) or not 1 <= hidden <= choose.MAX_HIDDEN:
        raise SystemExit(f"{args.gate}: a gate of {tuple(w1.shape)} does not read three spectra of block {gate['block']}")
    arrays = b"".join(a.numpy().astype("<f4").tobytes() for a in (w1, b1, w2, b2))
    with open(args.out, "wb") as f:
        f.write(b"LDWH" + struct.pack("<3i", gate["block"], int(gate["floor"]), hidden) + arrays + choice)
    print(f"{args.out}: the route's gate ({hidden} hidden units), then {args.choice}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    a = sub.add_parser("draw", help="crops, with the clean side's and the half-scale route's PSNRs")
    costgate.add_draw_options(a, 6000, 200, 384, 1)  # --shaken: E2, which the route runs too
    a.add_argument("--shake-gate", required=True, help="the gate between the clean and the shaken network")
    a.add_argument("--shake-band", type=float, default=4.0)
    a.add_argument("--inner", type=int, default=192)
    a.add_argument("out")
    f = sub.add_parser("fit", help="a gate fitted on drawn crops")
    f.add_argument("--crops", nargs="+", required=True)
    f.add_argument("--hidden", type=int, default=32)
    f.add_argument("--seeds", default="100,101")
    f.add_argument("--steps", type=int, default=3000)
    f.add_argument("--clean-weight", type=float, default=2.0)
    f.add_argument("--threads", type=int, default=1)
    f.add_argument("out")
    w = sub.add_parser("wrap", help="the route and the clean side's choice as one file (LDWH)")
    w.add_argument("gate")
    w.add_argument("choice")
    w.add_argument("out")
    args = ap.parse_args()
    {"draw": draw, "fit": fit, "wrap": wrap}[args.command](args)


if __name__ == "__main__":
    main()
