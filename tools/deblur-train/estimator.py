#!/usr/bin/env python3
"""A banked network's estimator trained again on what its posterior costs,
the body and the bank left as they are. The bank's filters were fitted on
the body the bank was first fitted with, and the body has been trained on
since; an estimator taught the bins by their labels then chooses filters
whose mix no longer suits what the body leaves. With both frozen, the
squared error of any posterior's mix on a crop is a quadratic form of the
posterior (bank.filter_forms), so `draw` keeps those forms for crops drawn
as the network's training draws them (those the gates send to it: grainy
ones for the grainy body, clean ones the shake gate leaves a share of for
the clean network) and for crops of the checkpoint-choosing photos, and
`fit` trains the estimator on them in a minute, started from the
network's own, keeps the step that scores best on the choosing photos and
divides its logits by the temperature that scores best on the training
crops. The unblurred crops' distance from their input is a second form of
the same posterior: a sharp photo must come back as it came, and the
target's 40 dB floor alone lets a sharp crop drift down to it. See
README.md, "The grainy body's estimator trained on what its mistakes
cost" and "The clean network's estimator trained on what its mistakes
cost".

    estimator.py draw --net GRAINY --gate NOISE_GATE --seed N --batches N [--held-batches N] OUT.pt
    estimator.py draw --net CLEAN --gate NOISE_GATE --keep clean --shake-gate GATE --shake-band B ... OUT.pt
    estimator.py fit --net NET --forms OUT.pt [MORE.pt...] [--input-weight W] [--steps N] [--seed N] OUT.weights
"""

import argparse
import copy
import math
import os
import sys

import numpy as np
import torch
import torch.nn.functional as F

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bank  # noqa: E402
import degradation  # noqa: E402
import prestage  # noqa: E402
import recipe  # noqa: E402
import train  # noqa: E402

RIM = 8  # folded pixels of each crop's rim left out of the forms (the tile's padding reaches them)
FLOOR = 40.0  # the target's PSNR floor, as the body's training has it
DB = 10 / math.log(10)


def reaches_net(gates, degraded, args):
    """(n,) whether each crop reaches the network: the noise gate's call as
    --keep asks, and for a clean network a share left by the shake gate
    (its logit under the band: beyond it the shake body alone answers)."""
    noise, shake = gates
    logit = noise.gate_logit(noise.stats(degraded))
    keep = logit > 0 if args.keep == "grainy" else logit <= 0
    if shake is not None:
        keep &= shake.gate_logit(shake.stats(degraded)) < args.shake_band
    return keep


def draw_forms(net, gates, photos, batches, args, rng):
    """Per crop the cost forms against the target and against the input, the
    estimator's statistics, and whether the crop is unblurred."""
    crops = train.Crops(rng, args.crop + 2 * degradation.CROP_MARGIN, [], 0.0, photos, 2, 1.0, samples=False)
    mix = tuple(float(v) for v in args.real_mix.split(":"))
    parts = []
    with torch.no_grad():
        for _ in range(batches):
            degraded, target, drawn, _ = degradation.training_pairs(crops, rng, args, mix, train.TORCH_GEN)
            keep = reaches_net(gates, degraded, args)
            if not keep.any():
                continue
            unblurred = torch.tensor([kind == "none" for (kind, _), k in zip(drawn, keep.tolist()) if k])
            degraded, target = degraded[keep], target[keep]
            p = train.pyramid(degraded, 6 / 9, 2)
            coarse, fine = torch.cat([p[1], p[1]], 1), p[0]
            t = net.correction(coarse, fine)
            u = net.bank_input_planes(coarse, fine, t)
            g, (c, e), (ci, ei) = bank.filter_forms(net, u, [F.pixel_unshuffle(target - fine, 2) - t, -t], RIM)
            parts.append((net.stats(fine), g, c, e, ci, ei, unblurred))
    if not parts:
        raise SystemExit(f"the gates send none of the crops to the network (--keep {args.keep}): nothing to train on")
    return [torch.cat(v) for v in zip(*parts)]


def draw(args):
    torch.set_num_threads(args.threads)
    rng = np.random.default_rng(args.seed)
    train.TORCH_GEN.manual_seed(args.seed)
    degradation.set_paths(args)
    net = prestage.load(args.net)
    if not getattr(net, "bank_bins", 0):
        raise SystemExit(f"{args.net}: not a network with a bank")
    if args.shake_gate and args.keep != "clean":
        raise SystemExit("--shake-gate: only with --keep clean (the shake gate sees only clean tiles)")
    gates = (prestage.load(args.gate), prestage.load(args.shake_gate) if args.shake_gate else None)
    photos = train.debian_photo_paths() + degradation.existing(degradation.MORE_PHOTOS)
    forms = {"train": draw_forms(net, gates, photos, args.batches, args, rng),
             "held": draw_forms(net, gates, degradation.existing(degradation.CHOICE_PHOTOS), args.held_batches,
                                args, rng)}
    torch.save(forms, args.out)
    print(f"{len(forms['train'][0])} training crops, {len(forms['held'][0])} of the choosing photos", flush=True)


def losses(est, forms, input_floor, rows=None, temperature=1.0):
    """The PSNR loss against the target (recipe.psnr_loss) and, over the
    unblurred crops, against the input (floored at input_floor, summed over
    them and divided by all the crops), and the unblurred crops' PSNR
    against their input; the logits divided by temperature."""
    s, g, c, e, ci, ei, unblurred = (x if rows is None else x[rows] for x in forms)
    p = torch.softmax(est.logits(s) / temperature, 1)
    target = recipe.mse_loss_db(bank.mix_error(p, g, c, e), FLOOR)
    moved = bank.mix_error(p[unblurred], g[unblurred], ci[unblurred], ei[unblurred])
    kept = torch.log(moved.clamp_min(10 ** (-input_floor / 10))).sum() * DB / len(s)
    return target, kept, -DB * torch.log(moved.clamp_min(1e-12))


def fit(args):
    torch.set_num_threads(args.threads)
    rng = np.random.default_rng(args.seed)
    net = prestage.load(args.net)
    drawn = [torch.load(path) for path in args.forms]  # draws of other seeds pool their crops
    tr, held = ([torch.cat(v) for v in zip(*(d[part] for d in drawn))] for part in ("train", "held"))
    if not getattr(net, "bank_bins", 0) or tr[1].shape[1] != len(net.bank):
        raise SystemExit(f"{args.net}: not the banked network the forms were drawn with")
    est = bank.Estimator.of_net(net, tr[0])
    opt = torch.optim.Adam(est.parameters(), lr=args.lr, weight_decay=1e-4)

    def report(step):
        with torch.no_grad():
            t, k, _ = losses(est, tr, args.input_floor)
            ht, hk, moved = losses(est, held, args.input_floor)
        score = float(ht + args.input_weight * hk)
        lowest = f"{float(moved.min()):.2f} dB" if len(moved) else "none"
        print(f"step {step}: training {float(t):.4f} / {float(k):.4f}, choosing photos {float(ht):.4f} / "
              f"{float(hk):.4f} (unblurred against the input: lowest {lowest}), score {score:.4f}", flush=True)
        return score

    best = (report(0), 0, copy.deepcopy(est.state_dict()))
    n = len(tr[0])
    for step in range(1, args.steps + 1):
        rows = torch.from_numpy(rng.choice(n, size=min(args.batch, n), replace=False))
        t, k, _ = losses(est, tr, args.input_floor, rows)
        opt.zero_grad()
        (t + args.input_weight * k).backward()
        opt.step()
        if step % args.every == 0:
            score = report(step)
            if score < best[0]:  # the checkpoint the choosing photos score best is kept
                best = (score, step, copy.deepcopy(est.state_dict()))
    est.load_state_dict(best[2])
    # Then the logits' scale, the one number left that the training crops fit best: the estimator is
    # sure of itself beyond what its crops bear (the choosing photos' score keeps improving as the posterior
    # flattens, so they cannot choose it; see README.md).
    scale = min(args.temperatures, key=lambda v: tempered(est, v, tr, args))
    with torch.no_grad():
        est.w2.div_(scale)
        est.b2.div_(scale)
    est.fold(net)
    train.save_weights(net, args.out)
    print(f"{args.out}: step {best[1]}, score {best[0]:.4f}, temperature {scale:g}", flush=True)


def tempered(est, temperature, forms, args):
    """The score of forms with the estimator's logits divided by temperature."""
    with torch.no_grad():
        t, k, _ = losses(est, forms, args.input_floor, temperature=temperature)
    score = float(t + args.input_weight * k)
    print(f"temperature {temperature:g}: training crops' score {score:.4f}", flush=True)
    return score


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    d = sub.add_parser("draw")
    d.add_argument("--net", required=True, help="the banked network (LDWA ...), its body and bank frozen")
    d.add_argument("--gate", required=True, help="the noise gate (branches.py gate of the committed choice)")
    d.add_argument("--keep", choices=("grainy", "clean"), default="grainy",
                   help="the crops the noise gate sends to the network: grainy (the grainy body) or clean")
    d.add_argument("--shake-gate", help="with --keep clean: the shake gate (branches.py gate of the inner choice); "
                                        "crops it sends to the shake body alone are left out")
    d.add_argument("--shake-band", type=float, default=0.0, help="the inner choice's band (choose.py --band)")
    d.add_argument("--seed", type=int, required=True)
    d.add_argument("--batches", type=int, default=600)
    d.add_argument("--held-batches", type=int, default=150, help="batches of the checkpoint-choosing photos")
    d.add_argument("--batch", type=int, default=16)
    d.add_argument("--crop", type=int, default=192)
    d.add_argument("--sharp-share", type=float, default=0.2)
    d.add_argument("--threads", type=int, default=len(os.sched_getaffinity(0)))
    degradation.add_options(d)
    d.set_defaults(real_light=0.35)
    d.add_argument("out")
    f = sub.add_parser("fit")
    f.add_argument("--net", required=True)
    f.add_argument("--forms", required=True, nargs="+", help="one or more files of draw")
    f.add_argument("--input-weight", type=float, default=1.0,
                   help="weight of the unblurred crops' distance from their input")
    f.add_argument("--input-floor", type=float, default=45.0,
                   help="an unblurred crop this close to its input (dB) pulls no more")
    f.add_argument("--steps", type=int, default=3000)
    f.add_argument("--every", type=int, default=250, help="steps between the choosing photos' scores")
    f.add_argument("--batch", type=int, default=512)
    f.add_argument("--lr", type=float, default=3e-4)
    f.add_argument("--seed", type=int, default=1)
    f.add_argument("--temperatures", type=lambda v: [float(x) for x in v.split(",")], default=[1, 1.25, 1.5, 1.75, 2],
                   help="the logits' divisors tried at the end, on the training crops")
    f.add_argument("--threads", type=int, default=4)
    f.add_argument("out")
    args = ap.parse_args()
    draw(args) if args.command == "draw" else fit(args)


if __name__ == "__main__":
    main()
