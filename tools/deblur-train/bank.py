"""Fits the bank of train.py's Net on a frozen network: the bins and their
blurs, a cache of what the network leaves on crops of each bin, a ridge fit
of each bin's filter, the estimator by cross-entropy on the bins, then both
jointly on the restoration's PSNR. See README.md, "A bank of corrections
chosen by a blur estimate"."""

import math

import numpy as np
import torch
import torch.nn.functional as F

import recipe
import train

KINDS = ("gaussian", "defocus", "motion")
DEFAULT_BINS = "none/gaussian:0.6:1:1.5:2:2.5:3/defocus:1:2:3/motion:3:6:9"


# The bank's options: name, default (its type is the option's), help, and
# any other argument of add_argument.
OPTIONS = [
    ("--bank-fit", 0, "after --init-weights: add a bank of corrections chosen by a blur estimate, fitted on a "
                      "cache of BATCHES batches of what the frozen network leaves, write it and stop",
     {"metavar": "BATCHES"}),
    ("--bank-bins", DEFAULT_BINS, "the bank's bins: none (unblurred) and, per kind (gaussian sigmas, defocus radii, "
                                  "motion lengths), its sizes", {"metavar": "none/KIND:SIZE:SIZE.../..."}),
    ("--bank-angles", 4, "each motion length's bins: this many sectors of the directions, drawn evenly in each", {}),
    ("--bank-hidden", 32, "the estimator's hidden units (H)", {}),
    ("--bank-k", 3, "the bank's filter size (K)", {"choices": train.BANK_SIZES}),
    ("--bank-reads-input", False, "the bank's filters read the input's detail beside the answer's (weights LDW8)", {}),
    ("--bank-spectrum", False, "with --bank-reads-input: the estimator also reads the tile's spectrum, the energies "
                               "of its 8 x 8 blocks' DCT frequencies (weights LDW9)", {}),
    ("--bank-fit-every", 1, "each bin's ridge fit reads every this many pixels of its crops", {}),
    ("--bank-soft-share", 0.0, "share of the bank's crops whose photograph is softened first (a Gaussian of sigma 0.5 "
                               "to 2, the sharp crop softened alike): content soft by nature, blurred by a bin's blur",
     {}),
    ("--bank-fit-mixed", False, "after the estimator: all the bins' filters refitted at once on the posterior's mix "
                                "of them, the estimator's confusions paid for in the fit", {}),
    ("--bank-ridge", 1e-3, "the ridge of each bin's fit, times the mean of the normal matrix's diagonal", {}),
    ("--bank-fit-weight", "psnr", "each bin's fit weights every crop by the inverse of its squared error (psnr) or "
                                  "not (mse)", {"choices": ("psnr", "mse")}),
    ("--bank-sharp-share", 0.0, "share of the bank's crops left unblurred (in the none bin); 0: every bin as often",
     {}),
    ("--bank-stat-batches", 0, "more labelled crops for the estimator's cross-entropy, statistics only (no network)",
     {"metavar": "BATCHES"}),
    ("--bank-ce-steps", 2000, "full-batch steps of the estimator's cross-entropy on the bins", {}),
    ("--bank-steps", 2000, "steps of the joint fit of the estimator and the bank on the PSNR loss (--psnr-floor)", {}),
    ("--bank-batch", 32, "crops a step of the joint fit", {}),
    ("--bank-lr", 1e-3, "Adam's rate of the estimator in both fits", {}),
    ("--bank-joint-bank-lr", 0.1, "the bank's rate in the joint fit, times --bank-lr; 0: the bank stays as fitted and "
                                  "the estimator alone learns what its mistakes cost", {}),
    ("--bank-ce-weight", 0.0, "the joint fit adds this times the estimator's cross-entropy on the labelled crops", {}),
    ("--bank-cost-batches", 0, "after the fits: the estimator trained on what its mistakes cost on this many batches "
                               "of fresh crops (the squared error of the bank's mix as a quadratic form of the "
                               "posterior, a few numbers a crop), plus --bank-ce-weight times its cross-entropy",
     {"metavar": "BATCHES"}),
    ("--bank-cost-steps", 2000, "Adam steps of that training, --bank-batch times 16 crops a step", {}),
    ("--bank-scale", 1.0, "the bank's filters times this after the fits: a conservative bank", {}),
    ("--bank-held", 0, "with --select-photos: a cache of this many batches of the held-out photographs, scored "
                       "during the fits", {"metavar": "BATCHES"}),
]


def add_options(ap):
    g = ap.add_argument_group("bank of corrections chosen by a blur estimate")
    for name, default, text, more in OPTIONS:
        if isinstance(default, bool):
            g.add_argument(name, action="store_true", help=text, **more)
            continue
        g.add_argument(name, default=default, help=text, **({} if "choices" in more and isinstance(default, str)
                                                              else {"type": type(default)}), **more)


def parse_bins(spec, angles):
    """none/gaussian:S:S.../defocus:S.../motion:L... into bins (label, kind,
    (low, high[, angle low, angle high])): each size covers half the way to
    its neighbours (a quarter of itself for a lone size, half the last gap
    beyond the ends), each motion length `angles` sectors of 180 / angles
    degrees, so the bins cover every direction evenly."""
    bins = []
    for part in spec.split("/"):
        if part == "none":
            bins.append(("none", None, ()))
            continue
        kind, *sizes = part.split(":")
        try:
            sizes = sorted(float(v) for v in sizes)
        except ValueError:
            raise SystemExit(f"--bank-bins {part}: the sizes must be numbers") from None
        if kind not in KINDS or not sizes or sizes[0] <= 0:
            raise SystemExit(f"--bank-bins {part}: none or KIND:SIZE:SIZE... with KIND one of {', '.join(KINDS)} "
                             "and positive sizes")
        for i, v in enumerate(sizes):
            lo = (sizes[i - 1] + v) / 2 if i else v - ((sizes[1] - v) / 2 if len(sizes) > 1 else v / 4)
            hi = (v + sizes[i + 1]) / 2 if i + 1 < len(sizes) else v + ((v - sizes[i - 1]) / 2 if i else v / 4)
            lo = max(lo, v / 2)
            if kind != "motion":
                bins.append((f"{kind} {v:g}", kind, (lo, hi)))
                continue
            for a in range(angles):
                c = 180.0 * a / angles
                bins.append((f"motion {v:g} at {c:g}", kind, (lo, hi, c - 90.0 / angles, c + 90.0 / angles)))
    if not bins:
        raise SystemExit("--bank-bins: no bins")
    return bins


def draw_kernel(rng, bin_):
    """A blur of the bin (None: unblurred), sizes and directions drawn evenly."""
    _, kind, ranges = bin_
    return None if kind is None else train.blur_from(rng, (kind, list(ranges)))


def draw_labelled(crops, bins, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0):
    """A batch of crops, each blurred with a blur of a bin drawn evenly (or,
    sharp_share of them, left unblurred in the none bin): the bins' labels,
    the degraded and the sharp crops. soft_share of the photographs are
    softened first, the sharp crop with them: a soft photograph blurred
    further must get the filter of what was added, not of all its softness
    (a wrong strong filter costs far more than a wrong mild one)."""
    big = crops.batch(batch)
    if soft_share > 0:
        for i in np.flatnonzero(rng.random(batch) < soft_share):
            sigma = 0.5 + 1.5 * rng.random()
            big[i:i + 1] = train.blur_normalised(big[i:i + 1], train.pyramid_taps(sigma))
    labels = rng.integers(len(bins), size=batch)
    if sharp_share > 0:  # drawn only when asked, so that older runs repeat to the bit
        labels[rng.random(batch) < sharp_share] = [b[1] for b in bins].index(None)
    sd = torch.from_numpy((rng.random(batch) * noise / 255).astype(np.float32))
    degraded = train.degrade(big, [draw_kernel(rng, bins[b]) for b in labels], sd, crop)
    off = (big.shape[-1] - crop) // 2
    return torch.from_numpy(labels), degraded, big[:, :, off:off + crop, off:off + crop]


def labelled_stats(stats_of, crops, bins, batches, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0):
    """The tile statistics (stats_of, the network's Net.stats) and labels of
    `batches` batches of crops: the estimator's cross-entropy needs many more
    crops than the network's cache holds, and these need no run of it."""
    stats, labels = [], []
    with torch.no_grad():
        for _ in range(batches):
            label, degraded, _ = draw_labelled(crops, bins, batch, crop, noise, rng, sharp_share, soft_share)
            stats.append(stats_of(degraded))
            labels.append(label)
    return torch.cat(stats), torch.cat(labels)


def _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share, keep):
    """On `batches` batches of labelled crops (draw_labelled), what the frozen
    network leaves at the finest two levels of the path: per level and crop
    what keep(fine, U, R) makes of the fine tile, the planes the bank's
    filters read U (Net.bank_input_planes) and the folded remainder R (sharp
    less the answer); also the bins' labels."""
    out = {"label": [], 0: [], 1: []}
    with torch.no_grad():
        for _ in range(batches):
            labels, degraded, sharp = draw_labelled(crops, bins, batch, crop, noise, rng, sharp_share, soft_share)
            sigma = train.random_pyramid_sigma(rng)
            pd, ps = train.pyramid(degraded, sigma, 3), train.pyramid(sharp, sigma, 3)
            for v in (0, 1):
                coarse, fine = torch.cat([pd[v + 1], ps[v + 1]], 1), pd[v]
                t = net.correction(coarse, fine).contiguous()
                out[v].append(keep(fine, net.bank_input_planes(coarse, fine, t),
                                   F.pixel_unshuffle(ps[v] - fine, 2) - t))
            out["label"].append(labels)
    return {"label": torch.cat(out["label"]),
            **{v: tuple(torch.cat(parts) for parts in zip(*out[v])) for v in (0, 1)}}


def cache(net, crops, bins, batches, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0):
    """Per level the tile statistics, U and R of _per_level's crops, and the
    bins' labels."""
    return _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share,
                      lambda fine, u, r: (net.stats(fine), u, r))


def fit_filters(net, data, bins, ridge, floor=None, every=1):
    """Each bin's filter: the ridge fit of the finest level's remainder on
    the size x size neighbourhood of the bank's planes, on that bin's crops
    (a bin without crops keeps a zero filter). With floor (dB) each crop is
    weighted by the inverse of its squared error (no less than the floor's):
    the fit then minimises the sum of the errors' ratios, the PSNR loss to
    first order, rather than being ruled by the busiest crops."""
    _, u, r = data[0]
    with torch.no_grad():
        for b in range(len(bins)):
            chunks = list((data["label"] == b).nonzero().flatten().split(16))
            if not chunks:
                continue
            it = iter(chunks)
            def draw():
                c = next(it)
                w = crop_weights(r[c], floor)
                return u[c] * w, r[c] * w, None
            w = train.fit_detail_filter(len(chunks), draw, None, lambda planes, target, _: (planes, target),
                                        size=net.bank_k, constant=False, ridge=ridge, planes=u.shape[1],
                                        every=every)
            net.bank[b] = w.T.reshape(-1)


def crop_weights(r, floor):
    """Each crop's weight in a fit (n, 1, 1, 1): the inverse of its error, no
    less than the floor's (dB), or 1 without a floor."""
    if floor is None:
        return torch.ones(len(r), 1, 1, 1)
    return (r ** 2).mean((1, 2, 3), keepdim=True).clamp_min(10 ** (-floor / 10)).rsqrt()


def fit_mixed(net, data, est, ridge, floor=None, every=1):
    """All the bins' filters at once for the estimator they serve: the ridge
    fit of the finest level's remainder on the posterior's mix of the
    filters, sum_b p_b (K_b * U), crops weighted as fit_filters does. A
    crop's posterior is one for the whole crop, so the normal matrix is the
    sum over crops of (p p^T) kron (the crop's own normal matrix): where the
    estimator hesitates between two bins, their filters are fitted for what
    their mix gives, not each for a blur told."""
    s, u, r = data[0]
    bins, k = len(net.bank), net.bank_k
    taps = u.shape[1] * k * k
    pairs = torch.zeros(bins * bins, taps * taps, dtype=torch.float64)
    right = torch.zeros(bins, taps, 12, dtype=torch.float64)
    with torch.no_grad():
        for c in torch.arange(len(u)).split(16):
            p = torch.softmax(est.logits(s[c]), 1).double()
            w = crop_weights(r[c], floor)
            x, t = train.filter_taps(u[c] * w, r[c] * w, k, every)
            x, t = x.double(), t.double()
            gram = torch.einsum("nip,niq->npq", x, x).reshape(len(c), -1)
            pairs += (p[:, :, None] * p[:, None, :]).reshape(len(c), -1).T @ gram
            right += torch.einsum("nb,npo->bpo", p, torch.einsum("nip,nio->npo", x, t))
        a = pairs.view(bins, bins, taps, taps).permute(0, 2, 1, 3).reshape(bins * taps, bins * taps)
        del pairs
        if not float(torch.trace(a)) > 0:
            return
        a.diagonal().add_(ridge * torch.trace(a) / len(a))
        w = torch.linalg.solve(a, right.reshape(bins * taps, 12)).float().view(bins, taps, 12)
        net.bank.copy_(w.transpose(1, 2).reshape(bins, -1))


class Estimator(torch.nn.Module):
    """The estimator on standardised statistics; folded into the network's
    (W1, b1) by fold()."""

    def __init__(self, stats, hidden, bins, seed):
        super().__init__()
        self.mean = stats.mean(0)
        self.scale = stats.std(0).clamp_min(1e-3)
        g = torch.Generator().manual_seed(seed)
        self.w1 = torch.nn.Parameter(torch.randn(hidden, stats.shape[1], generator=g) / math.sqrt(stats.shape[1]))
        self.b1 = torch.nn.Parameter(torch.zeros(hidden))
        self.w2 = torch.nn.Parameter(torch.randn(bins, hidden, generator=g) / math.sqrt(hidden))
        self.b2 = torch.nn.Parameter(torch.zeros(bins))

    def logits(self, s):
        a = F.leaky_relu(F.linear((s - self.mean) / self.scale, self.w1, self.b1), train.BANK_SLOPE)
        return F.linear(a, self.w2, self.b2)

    def fold(self, net):
        with torch.no_grad():
            w1 = self.w1 / self.scale
            net.est_w1.copy_(w1)
            net.est_b1.copy_(self.b1 - w1 @ self.mean)
            net.est_w2.copy_(self.w2)
            net.est_b2.copy_(self.b2)


def train_estimator(est, stats, labels, steps, lr, log):
    """Cross-entropy on the bins' labels, full batch, Adam."""
    opt = torch.optim.Adam(est.parameters(), lr=lr, weight_decay=1e-4)
    for step in range(steps):
        loss = F.cross_entropy(est.logits(stats), labels)
        opt.zero_grad()
        loss.backward()
        opt.step()
        if (step + 1) % max(1, steps // 4) == 0:
            acc = float((est.logits(stats).argmax(1) == labels).float().mean())
            log(f"estimator step {step + 1}: cross-entropy {float(loss):.4f}, {acc:.1%} of the bins right")


def restoration_gain(est, bank, k, data, floor):
    """Mean PSNR gain (dB) per crop of the bank over the frozen network, at
    the finest level and the next (the loss of the joint fit is their
    weighted mean of PSNR losses); est None: told the bin (at the next level
    too, though its blur is milder)."""
    lossf = recipe.psnr_loss(floor)
    out = []
    with torch.no_grad():
        for v in (0, 1):
            s, u, r = data[v]
            gains = []
            for c in torch.arange(len(s)).split(32):
                if est is None:
                    p = F.one_hot(data["label"][c], len(bank)).float()
                else:
                    p = torch.softmax(est.logits(s[c]), 1)
                corr = train.mixed_filter(u[c], p @ bank, k)
                gains.append(float(lossf(torch.zeros_like(r[c]), r[c])) - float(lossf(corr, r[c])))
            out.append(sum(gains) / len(gains))
    return out


def cost_forms(net, crops, bins, batches, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0):
    """Per level (finest, next) and crop: the tile statistics and the mean
    squared error of the bank's mix as a quadratic form of the posterior p,
    p^T G p - 2 p^T c + e (G = <F_a, F_b>, c = <F_b, R>, e = <R, R>, means
    over the crop's samples, F_b bin b's filter on U): with the bank frozen,
    what every posterior costs on a crop is known from B^2 + B + 1 numbers,
    so far more crops than the cache's can teach the estimator. Also the
    bins' labels."""
    bins_n, k = len(net.bank), net.bank_k

    def forms(fine, u, r):
        r = r.flatten(1)
        f = F.conv2d(u, net.bank.view(bins_n * 12, u.shape[1], k, k), padding=k // 2).view(len(u), bins_n, -1)
        m = r.shape[1]
        return (net.stats(fine), torch.einsum("nai,nbi->nab", f, f) / m,
                torch.einsum("nbi,ni->nb", f, r) / m, (r * r).mean(1))

    return _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share, forms)


def form_loss(est, forms, floor, rows=None):
    """The PSNR loss (recipe.psnr_loss) of the posterior's mix from the cost
    forms: the finest level's and half the next level's."""
    loss = 0
    for v, weight in LEVEL_WEIGHTS:
        s, g, c, e = (x if rows is None else x[rows] for x in forms[v])
        p = torch.softmax(est.logits(s), 1)
        mse = torch.einsum("na,nab,nb->n", p, g, p) - 2 * (p * c).sum(1) + e
        loss = loss + weight * recipe.mse_loss_db(mse, floor)
    return loss


def train_on_cost(est, forms, steps, batch, lr, floor, rng, log, labelled=None, ce_weight=0.0, held=None):
    """The estimator on form_loss, Adam, with ce_weight times its cross-entropy
    on the labelled statistics; held: cost forms it is scored on."""
    opt = torch.optim.Adam(est.parameters(), lr=lr, weight_decay=1e-4)
    n = len(forms["label"])
    for step in range(steps):
        rows = torch.from_numpy(rng.choice(n, size=min(batch, n), replace=False))
        loss = form_loss(est, forms, floor, rows)
        if ce_weight:
            e = torch.from_numpy(rng.choice(len(labelled[1]), size=min(batch, len(labelled[1])), replace=False))
            loss = loss + ce_weight * F.cross_entropy(est.logits(labelled[0][e]), labelled[1][e])
        opt.zero_grad()
        loss.backward()
        opt.step()
        if (step + 1) % max(1, steps // 8) == 0:
            with torch.no_grad():
                msg = f"cost step {step + 1}: loss {float(form_loss(est, forms, floor)):.4f}"
                if held is not None:
                    msg += f", held-out {float(form_loss(est, held, floor)):.4f}"
            log(msg)


# The levels the bank's losses read (finest, next) and their weights.
LEVEL_WEIGHTS = ((0, 1.0), (1, 0.5))


def train_joint(est, net, data, steps, batch, lr, floor, rng, log, held=None, labelled=None, ce_weight=0.0,
                bank_lr=0.1):
    """The estimator and the bank together on the PSNR loss of the finest
    level's answer and half that of the next level's, Adam; the body stays
    as it is (its answers are in the cache). With ce_weight, plus that times
    the estimator's cross-entropy on a batch of the labelled statistics
    (stats, labels), which holds it to what many more crops than the
    cache's tell about the blur."""
    bank = net.bank.detach().clone().requires_grad_(bank_lr > 0)
    opt = torch.optim.Adam([{"params": est.parameters(), "lr": lr}] +
                           ([{"params": [bank], "lr": lr * bank_lr}] if bank_lr > 0 else []))
    lossf = recipe.psnr_loss(floor)
    n = len(data["label"])
    for step in range(steps):
        c = torch.from_numpy(rng.choice(n, size=min(batch, n), replace=False))
        loss = 0
        for v, weight in LEVEL_WEIGHTS:
            s, u, r = data[v]
            p = torch.softmax(est.logits(s[c]), 1)
            loss = loss + weight * lossf(train.mixed_filter(u[c], p @ bank, net.bank_k), r[c])
        if ce_weight:
            e = torch.from_numpy(rng.choice(len(labelled[1]), size=min(16 * batch, len(labelled[1])), replace=False))
            loss = loss + ce_weight * F.cross_entropy(est.logits(labelled[0][e]), labelled[1][e])
        opt.zero_grad()
        loss.backward()
        opt.step()
        if (step + 1) % max(1, steps // 8) == 0:
            msg = f"joint step {step + 1}: loss {float(loss):.4f}"
            if held is not None:
                msg += " held-out gain {:+.3f} / {:+.3f} dB".format(*restoration_gain(est, bank.detach(),
                                                                                        net.bank_k, held, floor))
            log(msg)
    with torch.no_grad():
        net.bank.copy_(bank)
