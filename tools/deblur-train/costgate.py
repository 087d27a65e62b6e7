#!/usr/bin/env python3
"""A shake gate fitted offline by what each choice costs. `draw` runs the
two networks of the choice once over crops of the degradation model and keeps
per crop the gate's statistics, the noise gate's logit, the blur and the
sensor drawn and each network's PSNR against the target; `fit` fits gates on
those in seconds (so that widths, seeds and weights can be tried without
running a network again), averages their logits with other gates' (one gate
of their hidden units side by side, which the choice's file holds as it is)
and writes the result as prestage.py --fit-shake-gate writes a gate: a
cleaning stage that does nothing, for choose.py; a gate over another
spectrum than the 8 x 8 one with its floor (`draw --gate-block`) is written
as a gate alone (LDWG). See README.md, "Where the
loss is, and a shake gate fitted by cost".

    costgate.py draw --clean E6 --shaken S2 --noise-gate P1 --seed N --batches N
                     [--crop N] [--gate-block N --gate-floor 0|1] OUT.npz
    costgate.py fit --crops A.npz [B.npz...] --base E6 [--noise-shift D] [--hidden H] [--seeds S,S]
                    [--clean-weight W] [--with GATE]... OUT
"""

import argparse
import os
import sys
import time
import types

import numpy as np
import torch

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import train  # noqa: E402
import choose  # noqa: E402
import degradation  # noqa: E402
import prestage  # noqa: E402

KINDS = ("none", "gaussian", "defocus", "motion", "shake")


def add_draw_options(a, seed, batches, crop, threads):
    """A draw's options: its networks, seed and size, and the degradation model's."""
    a.add_argument("--clean", required=True, help="the clean tiles' network (E6)")
    a.add_argument("--shaken", required=True, help="the shaken tiles' network (S2)")
    a.add_argument("--noise-gate", required=True, help="the stage whose gate sends grainy tiles elsewhere (P1)")
    a.add_argument("--seed", type=int, default=seed)
    a.add_argument("--batches", type=int, default=batches)
    a.add_argument("--crop", type=int, default=crop)
    a.add_argument("--sharp-share", type=float, default=0.1)
    a.add_argument("--threads", type=int, default=threads)
    degradation.add_options(a)
    a.set_defaults(real_mix="2:1.5:1.5:3", real_clean=0.5)


def crop_source(args, batch):
    """A draw's seeded generators and crops: (rng, crops, the batch's settings
    for prestage.draw, the blurs' mix)."""
    torch.set_num_threads(args.threads)
    torch.manual_seed(args.seed)
    train.TORCH_GEN.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    degradation.set_paths(args)
    mix = tuple(float(v) for v in args.real_mix.split(":"))
    d = types.SimpleNamespace(batch=batch, crop=args.crop, sharp_share=args.sharp_share, real_clean=args.real_clean,
                              real_noise=args.real_noise, real_jpeg=args.real_jpeg,
                              identity_denoise=args.identity_denoise)
    leaves = [train.dead_leaves(rng, 192) for _ in range(16)]
    photos = train.debian_photo_paths() + degradation.existing(degradation.MORE_PHOTOS)
    crops = train.Crops(rng, args.crop + degradation.CROP_MARGIN, leaves, 0.1, photos, 2, 0.75, samples=False)
    return rng, crops, d, mix


def draw(args):
    rng, crops, d, mix = crop_source(args, 8)
    clean, shaken = prestage.load(args.clean).eval(), prestage.load(args.shaken).eval()
    noise_gate = prestage.load(args.noise_gate)
    rec = {k: [] for k in ("stats", "noise_logit", "kind", "size", "sigma", "quality", "clean", "shaken")}
    t0 = time.time()
    with torch.no_grad():
        for b in range(args.batches):
            pd, target, _, drawn, sensors = prestage.draw(crops, rng, d, mix)
            stats = train.spectrum_stats(pd[0], floor=True)
            own = (stats if (args.gate_block, args.gate_floor) == choose.SPECTRUM
                   else train.spectrum_stats(pd[0], floor=bool(args.gate_floor), block=args.gate_block))
            rec["stats"].append(own.numpy())
            rec["noise_logit"].append(noise_gate.gate_logit(stats).numpy())
            rec["kind"] += [KINDS.index(k) for k, _, _ in drawn]
            rec["size"] += [s for _, s, _ in drawn]
            rec["sigma"] += [s.sigma for s in sensors]
            rec["quality"] += [s.quality for s in sensors]
            coarse = torch.cat([pd[1], pd[1]], 1)
            for key, net in (("clean", clean), ("shaken", shaken)):
                y = torch.round(net(coarse, pd[0]).clamp(0, 1) * 255) / 255
                rec[key] += [train.psnr(y[i], target[i]) for i in range(len(y))]
            if (b + 1) % 100 == 0:
                print(f"{b + 1} batches, {time.time() - t0:.0f} s", flush=True)
    np.savez(args.out, gate_block=args.gate_block, gate_floor=args.gate_floor,
             **{k: np.concatenate(v) if k in ("stats", "noise_logit") else np.array(v) for k, v in rec.items()})


def average(gates):
    """One gate whose logit is the mean of the gates' logits."""
    w1 = torch.cat([g[0] for g in gates])
    b1 = torch.cat([g[1] for g in gates])
    w2 = torch.cat([g[2] for g in gates], 1) / len(gates)
    return w1, b1, w2, sum(g[3] for g in gates) / len(gates)


def fit(args):
    torch.set_num_threads(args.threads)
    zs = [np.load(p) for p in args.crops]
    # Crops drawn before the gate's spectrum was an option hold the 8 x 8 one with its floor.
    spectra = {(int(v["gate_block"]), int(v["gate_floor"])) if "gate_block" in v.files else choose.SPECTRUM for v in zs}
    if len(spectra) != 1:
        raise SystemExit("costgate.py fit: the crops hold the statistics of different spectra")
    block, floor = spectra.pop()
    z = {k: np.concatenate([v[k] for v in zs]) for k in ("stats", "noise_logit", "sigma", "quality", "clean", "shaken")}
    # The crops the shake gate sees: those the noise gate calls clean, and
    # without grain or JPEG, as the benchmark's shaken photos are.
    seen = (z["noise_logit"] + args.noise_shift <= 0) & (z["sigma"] == 0) & (z["quality"] == 0)
    stats = torch.from_numpy(z["stats"][seen]).float()
    d = torch.from_numpy(z["shaken"][seen] - z["clean"][seen]).float()
    labels = (d > args.margin).float()
    # A crop left to the clean network that the shaken one would have spoilt
    # counts --clean-weight times: the crops understate what a textbook blur
    # sent to the shake network loses.
    weights = d.abs().clamp(max=prestage.BETTER_CAP) + 1e-3
    weights = torch.where(labels == 0, weights * args.clean_weight, weights)
    print(f"{int(seen.sum())} crops, the shaken network better on {float(labels.mean()):.1%}")
    gates = [prestage.fit_layers(stats, labels, weights, args.hidden, int(s), args.steps)
             for s in args.seeds.split(",")]
    for p in args.with_gate:
        other = prestage.load(p)
        if (other.block, int(other.floor)) != (block, floor):
            raise SystemExit(f"costgate.py fit: {p} reads another spectrum than the crops' gate")
        gates.append(tuple(a.detach().clone() for a in other.gate_arrays()))
    w1, b1, w2, b2 = average(gates)
    if (block, floor) == choose.SPECTRUM:
        prestage.save(prestage.gate_stage(args.base, (w1, b1, w2, b2)), args.out)
    else:
        prestage.save_gate(prestage.gate_alone(block, bool(floor), (w1, b1, w2, b2)), args.out)
    print(f"{args.out}: {w1.shape[0]} hidden units")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    a = sub.add_parser("draw", help="the crops and what each network gives on them")
    add_draw_options(a, 9101, 2000, 192, len(os.sched_getaffinity(0)))
    a.add_argument("--gate-block", type=int, default=8, choices=choose.BLOCKS, metavar="N",
                   help="the DCT block of the spectrum the gate reads (8: the noise gate's)")
    a.add_argument("--gate-floor", type=int, default=1, choices=(0, 1),
                   help="1: the gate also reads the spectrum's floor")
    a.add_argument("out")
    f = sub.add_parser("fit", help="gates fitted on drawn crops, averaged, written as a stage")
    f.add_argument("--crops", nargs="+", required=True)
    f.add_argument("--base", required=True, help="the network the written stage stands before (any; not used)")
    f.add_argument("--noise-shift", type=float, default=0.0, help="the noise gate's shift in the choice")
    f.add_argument("--hidden", type=int, default=32)
    f.add_argument("--seeds", default="100,101")
    f.add_argument("--steps", type=int, default=3000)
    f.add_argument("--margin", type=float, default=0.0)
    f.add_argument("--clean-weight", type=float, default=2.0)
    f.add_argument("--with", dest="with_gate", action="append", default=[], metavar="GATE",
                   help="a gate (LDWP) whose logit is averaged in, unshifted (may be given again)")
    f.add_argument("--threads", type=int, default=1)
    f.add_argument("out")
    args = ap.parse_args()
    (draw if args.command == "draw" else fit)(args)


if __name__ == "__main__":
    main()
