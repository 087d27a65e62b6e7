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

KINDS = ("gaussian", "defocus", "motion", "shake")
DEFAULT_BINS = "none/gaussian:0.6:1:1.5:2:2.5:3/defocus:1:2:3/motion:3:6:9"
# The sensor classes of a bank on real photos (train.py --real), each with bins of its own: clean (no noise;
# now and then a fine JPEG), grain (noise of 1 to 4.5/255 at mid-grey, or a coarse JPEG alone) and heavy grain
# (4.5 to 8/255); JPEG at quality 60 to 95 in both.
NOISE_CLASSES = ("clean", "grain", "heavy")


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
    ("--bank-floor", False, "with --bank-spectrum: the estimator also reads the spectrum's floor, the mean log energy "
                            "of each DCT frequency over the blocks (weights LDWA)", {}),
    ("--bank-grain-bins", "", "with --real: the bins of crops with grain (noise of 1 to 4.5/255, or a coarse JPEG), in "
                              "--bank-bins' form; empty: none", {"metavar": "none/KIND:SIZE.../..."}),
    ("--bank-heavy-bins", "", "with --real: the bins of crops with heavy grain (4.5 to 8/255); empty: none",
     {"metavar": "none/KIND:SIZE.../..."}),
    ("--bank-noisy-angles", 1, "each motion length's bins in the grain classes: this many sectors of the directions", {}),
    ("--bank-spectrum", False, "with --bank-reads-input: the estimator also reads the tile's spectrum, the energies "
                               "of its 8 x 8 blocks' DCT frequencies (weights LDW9)", {}),
    ("--bank-half", False, "keep the cache's planes in half precision (half the memory a crop)", {}),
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


def parse_bins(spec, angles, noise=None):
    """none/gaussian:S:S.../defocus:S.../motion:L.../shake:L... into bins
    (label, kind, (low, high[, angle low, angle high]), sensor class): each
    size covers half the way to its neighbours (a quarter of itself for a
    lone size, half the last gap beyond the ends), each motion length
    `angles` sectors of 180 / angles degrees, so the bins cover every
    direction evenly; camera shake has no direction. The sensor class (one
    of NOISE_CLASSES, with train.py --real) is None for the textbook's
    bins, whose crops get train.degrade's noise."""
    bins = []
    tag = "" if noise in (None, "clean") else f", {noise}"
    for part in spec.split("/"):
        if part == "none":
            bins.append(("none" + tag, None, (), noise))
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
                bins.append((f"{kind} {v:g}{tag}", kind, (lo, hi), noise))
                continue
            for a in range(angles):
                c = 180.0 * a / angles
                bins.append((f"motion {v:g} at {c:g}{tag}", kind, (lo, hi, c - 90.0 / angles, c + 90.0 / angles), noise))
    if not bins:
        raise SystemExit("--bank-bins: no bins")
    return bins


def real_bins(args):
    """The bins of a bank on real photos: --bank-bins for the clean class,
    then the grain classes' bins."""
    bins = parse_bins(args.bank_bins, args.bank_angles, "clean")
    for noise, spec in (("grain", args.bank_grain_bins), ("heavy", args.bank_heavy_bins)):
        if spec:
            bins += parse_bins(spec, args.bank_noisy_angles, noise)
    return bins


def draw_kernel(rng, bin_):
    """A blur of the bin (None: unblurred), sizes and directions drawn evenly."""
    _, kind, ranges, _ = bin_
    if kind is None:
        return None
    if kind == "shake":
        import degradation
        return degradation.shake_kernel(rng, ranges[0] + (ranges[1] - ranges[0]) * rng.random())
    return train.blur_from(rng, (kind, list(ranges)))


def draw_sensor(rng, noise):
    """A sensor of the class (degradation.Sensor)."""
    import degradation
    s = degradation.Sensor()
    jpeg = lambda low: (int(rng.integers(low, degradation.JPEG_QUALITIES[1] + 1)), rng.random() < 0.75)
    if noise == "clean":
        if rng.random() < 0.3:
            s.quality, s.subsample = jpeg(88)
        return s
    if noise == "grain" and rng.random() < 0.2:  # a coarse JPEG of a nearly clean photo
        s.sigma = rng.random()
        s.quality, s.subsample = int(rng.integers(degradation.JPEG_QUALITIES[0], 89)), rng.random() < 0.75
        return s
    low, high = (1.0, 4.5) if noise == "grain" else (4.5, degradation.NOISE_MAX)
    s.sigma = low + (high - low) * rng.random()
    s.shot = rng.random()
    s.luma = rng.random() < 0.3
    s.corr = 0.4 + 0.5 * rng.random() if rng.random() < 0.3 else 0.0
    if rng.random() < 0.6:
        s.quality, s.subsample = jpeg(degradation.JPEG_QUALITIES[0])
    return s


def draw_labelled(crops, bins, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0, identity=0.5):
    """A batch of crops, each blurred with a blur of a bin drawn evenly (or,
    sharp_share of them, left unblurred in the none bin): the bins' labels,
    the degraded and the sharp crops. soft_share of the photographs are
    softened first, the sharp crop with them: a soft photograph blurred
    further must get the filter of what was added, not of all its softness
    (a wrong strong filter costs far more than a wrong mild one). Bins of
    sensor classes give their crops a sensor of the class (draw_sensor); an
    unblurred crop with grain is then restored towards `identity` of the way
    to its clean self (train.py's --identity-denoise)."""
    big = crops.batch(batch)
    if soft_share > 0:
        for i in np.flatnonzero(rng.random(batch) < soft_share):
            sigma = 0.5 + 1.5 * rng.random()
            big[i:i + 1] = train.blur_normalised(big[i:i + 1], train.pyramid_taps(sigma))
    labels = rng.integers(len(bins), size=batch)
    real = bins[0][3] is not None  # bins of sensor classes: real photos' noise and JPEG (degradation.py)
    if sharp_share > 0:  # drawn only when asked, so that older runs repeat to the bit
        unblurred = [i for i, b in enumerate(bins) if b[1] is None]
        for i in np.flatnonzero(rng.random(batch) < sharp_share):
            labels[i] = unblurred[int(rng.integers(len(unblurred)))] if real else unblurred[0]
    if real:
        import degradation
        sensors = [draw_sensor(rng, bins[b][3]) for b in labels]
        degraded = degradation.degrade(big, [draw_kernel(rng, bins[b]) for b in labels], sensors, crop,
                                       train.TORCH_GEN)
        off = (big.shape[-1] - crop) // 2
        target = big[:, :, off:off + crop, off:off + crop].clone()
        for i, b in enumerate(labels):
            if bins[b][1] is None and not sensors[i].clean:
                target[i] = degraded[i] + identity * (target[i] - degraded[i])
        return torch.from_numpy(labels), degraded, target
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


def _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share, keep, levels=(0, 1),
               identity=0.5):
    """On `batches` batches of labelled crops (draw_labelled), what the frozen
    network leaves at the finest two levels of the path (or only at the
    finest, where the path runs no other: levels (0,)): per level and crop
    what keep(fine, U, R) makes of the fine tile, the planes the bank's
    filters read U (Net.bank_input_planes) and the folded remainder R (sharp
    less the answer); also the bins' labels."""
    out = {"label": [], **{v: [] for v in levels}}
    with torch.no_grad():
        for _ in range(batches):
            labels, degraded, sharp = draw_labelled(crops, bins, batch, crop, noise, rng, sharp_share, soft_share,
                                                    identity)
            sigma = train.random_pyramid_sigma(rng)
            pd, ps = train.pyramid(degraded, sigma, 3), train.pyramid(sharp, sigma, 3)
            for v in levels:
                coarse, fine = torch.cat([pd[v + 1], ps[v + 1]], 1), pd[v]
                t = net.correction(coarse, fine).contiguous()
                out[v].append(keep(fine, net.bank_input_planes(coarse, fine, t),
                                   F.pixel_unshuffle(ps[v] - fine, 2) - t))
            out["label"].append(labels)
    return {"label": torch.cat(out["label"]), "levels": tuple(levels),
            **{v: tuple(torch.cat(parts) for parts in zip(*out[v])) for v in levels}}


def cache(net, crops, bins, batches, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0, levels=(0, 1),
          identity=0.5, half=False):
    """Per level the tile statistics, U and R of _per_level's crops, and the
    bins' labels; with half, U and R kept in half precision (their users
    take each batch back to single), so that a bank of many bins gets as
    many crops a bin in the same memory."""
    store = (lambda v: v.half()) if half else (lambda v: v)
    return _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share,
                      lambda fine, u, r: (net.stats(fine), store(u), store(r)), levels, identity)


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
            mine = (data["label"] == b).nonzero().flatten()
            if not len(mine):
                continue
            chunks = list(mine.split(16))
            it = iter(chunks)
            def draw():
                c = next(it)
                w = crop_weights(r[c].float(), floor)
                return u[c].float() * w, r[c].float() * w, None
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


def fit_mixed(net, data, est, ridge, floor=None, every=1, groups=None):
    """All the bins' filters at once for the estimator they serve: the ridge
    fit of the finest level's remainder on the posterior's mix of the
    filters, sum_b p_b (K_b * U), crops weighted as fit_filters does. A
    crop's posterior is one for the whole crop, so the normal matrix is the
    sum over crops of (p p^T) kron (the crop's own normal matrix): where the
    estimator hesitates between two bins, their filters are fitted for what
    their mix gives, not each for a blur told. With groups (lists of bins),
    one group at a time, the other bins' filters held as they are and their
    share of the mix taken from the remainder: the normal matrix grows with
    the square of the bins fitted together, and a bank of many sensor
    classes would not fit in memory at once."""
    s, u, r = data[0]
    k = net.bank_k
    taps = u.shape[1] * k * k
    for group in groups or [list(range(len(net.bank)))]:
        group = torch.as_tensor(group)
        bins = len(group)
        pairs = torch.zeros(bins * bins, taps * taps, dtype=torch.float64)
        right = torch.zeros(bins, taps, 12, dtype=torch.float64)
        with torch.no_grad():
            for c in torch.arange(len(u)).split(16):
                whole = torch.softmax(est.logits(s[c]), 1)
                p = whole[:, group].double()
                w = crop_weights(r[c].float(), floor)
                rest = r[c].float()
                if bins < len(net.bank):  # the other bins' share of the mix, as they are
                    others = whole.index_fill(1, group, 0.0)
                    rest = rest - train.mixed_filter(u[c].float(), others @ net.bank, k)
                x, t = train.filter_taps(u[c].float() * w, rest * w, k, every)
                x, t = x.double(), t.double()
                gram = torch.einsum("nip,niq->npq", x, x).reshape(len(c), -1)
                pairs += (p[:, :, None] * p[:, None, :]).reshape(len(c), -1).T @ gram
                right += torch.einsum("nb,npo->bpo", p, torch.einsum("nip,nio->npo", x, t))
            a = pairs.view(bins, bins, taps, taps).permute(0, 2, 1, 3).reshape(bins * taps, bins * taps)
            del pairs
            if not float(torch.trace(a)) > 0:
                continue
            a.diagonal().add_(ridge * torch.trace(a) / len(a))
            w = torch.linalg.solve(a, right.reshape(bins * taps, 12)).float().view(bins, taps, 12)
            del a
            net.bank[group] = w.transpose(1, 2).reshape(bins, -1)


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

    @classmethod
    def of_net(cls, net, stats):
        """The network's own estimator, standardised on stats: the same logits."""
        est = cls(stats, net.bank_hidden, len(net.bank), 0)
        with torch.no_grad():
            est.w1.copy_(net.est_w1 * est.scale)
            est.b1.copy_(net.est_b1 + net.est_w1 @ est.mean)
            est.w2.copy_(net.est_w2)
            est.b2.copy_(net.est_b2)
        return est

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
            if v not in data:  # a cache of the finest level alone
                out.append(float("nan"))
                continue
            s, u, r = data[v]
            gains = []
            for c in torch.arange(len(s)).split(32):
                if est is None:
                    p = F.one_hot(data["label"][c], len(bank)).float()
                else:
                    p = torch.softmax(est.logits(s[c]), 1)
                corr, rest = train.mixed_filter(u[c].float(), p @ bank, k), r[c].float()
                gains.append(float(lossf(torch.zeros_like(rest), rest)) - float(lossf(corr, rest)))
            out.append(sum(gains) / len(gains))
    return out


def cost_forms(net, crops, bins, batches, batch, crop, noise, rng, sharp_share=0.0, soft_share=0.0, levels=(0, 1),
               identity=0.5):
    """Per level (finest, next) and crop: the tile statistics and the mean
    squared error of the bank's mix as a quadratic form of the posterior p,
    p^T G p - 2 p^T c + e (G = <F_a, F_b>, c = <F_b, R>, e = <R, R>, means
    over the crop's samples, F_b bin b's filter on U): with the bank frozen,
    what every posterior costs on a crop is known from B^2 + B + 1 numbers,
    so far more crops than the cache's can teach the estimator. Also the
    bins' labels."""
    def forms(fine, u, r):
        g, (c, e) = filter_forms(net, u, [r])
        return net.stats(fine), g, c, e

    return _per_level(net, crops, bins, batches, batch, crop, noise, rng, sharp_share, soft_share, forms, levels,
                      identity)


def filter_forms(net, u, rests, rim=0):
    """The bank's filters on the planes U and each remainder R in rests
    (folded, as U): G = <F_a, F_b> and per remainder (c = <F_b, R>, e =
    <R, R>), means over the samples inside a rim of `rim` folded pixels."""
    bins_n, k = len(net.bank), net.bank_k
    inner = (slice(None), slice(None), slice(rim, -rim or None), slice(rim, -rim or None))
    f = F.conv2d(u, net.bank.view(bins_n * 12, u.shape[1], k, k), padding=k // 2)[inner].reshape(len(u), bins_n, -1)
    m = f.shape[2]
    out = []
    for r in rests:
        r = r[inner].flatten(1)
        out.append((torch.einsum("nbi,ni->nb", f, r) / m, (r * r).mean(1)))
    return torch.einsum("nai,nbi->nab", f, f) / m, *out


def mix_error(p, g, c, e):
    """The mean squared error of the posterior p's mix from its cost forms."""
    return torch.einsum("na,nab,nb->n", p, g, p) - 2 * (p * c).sum(1) + e


def form_loss(est, forms, floor, rows=None):
    """The PSNR loss (recipe.psnr_loss) of the posterior's mix from the cost
    forms: the finest level's and half the next level's."""
    loss = 0
    for v, weight in LEVEL_WEIGHTS:
        if v not in forms:
            continue
        s, g, c, e = (x if rows is None else x[rows] for x in forms[v])
        loss = loss + weight * recipe.mse_loss_db(mix_error(torch.softmax(est.logits(s), 1), g, c, e), floor)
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
            if v not in data:
                continue
            s, u, r = data[v]
            p = torch.softmax(est.logits(s[c]), 1)
            loss = loss + weight * lossf(train.mixed_filter(u[c].float(), p @ bank, net.bank_k), r[c].float())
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
