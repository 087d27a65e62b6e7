"""Fine-tuning recipes for train.py: which parameters train and at what rate,
the optimiser, the loss, the average that is exported and checkpoints at
chosen steps. Blind Adam fine-tunes of a good start lost its gain within 250
steps at every rate tried; these options are the levers that keep it. The
defaults give train.py's plain recipe, to the bit. See README.md."""

import math

import torch
import torch.nn.functional as F

# Everything after the body: the tail and the second tail.
TAILS = ("tail", "refine_in", "refine_out")

def psnr_loss(floor_db):
    """The mean over crops of the squared error's logarithm in dB: what a mean
    of PSNR gains over photos measures, each crop counting by its dB, not by
    its error (the squared error over the batch is ruled by the strongest
    blurs and the busiest textures). A crop restored above floor_db counts as
    floor_db and pulls no more: unblurred and barely blurred crops, whose
    errors are tiny, would otherwise rule the loss and undo every sharpening,
    where a photo only has to come back above the floor."""
    def f(out, target):
        return mse_loss_db(crop_mse(out, target), floor_db)
    return f


def crop_mse(out, target):
    """Each crop's squared error (n)."""
    return ((out - target) ** 2).flatten(1).mean(1)


def mse_loss_db(mse, floor_db):
    """psnr_loss from the crops' squared errors (n)."""
    return torch.log(mse.clamp_min(10 ** (-floor_db / 10))).mean() * (10 / math.log(10))


def charbonnier(eps):
    """sqrt(d^2 + eps^2): squared below eps, absolute above."""
    return lambda out, target: (((out - target) ** 2 + eps * eps).sqrt() - eps).mean()


def under_input(out, degraded, target, floor_db):
    """The mean over crops of how many dB a crop's answer is worse than its
    input (0 where it is better, or both lie above floor_db): added to the
    loss, it teaches the network to hold back where it cannot tell what the
    blur was, at the cost of the crops it would have restored by a guess."""
    def db(a):
        return 10 * torch.log10(crop_mse(a, target).clamp_min(10 ** (-floor_db / 10)))
    return F.relu(db(out) - db(degraded).detach()).mean()


def loss_names():
    return ("l1", "l2", "charbonnier", "psnr")


def loss(args):
    if args.loss == "l1":
        return F.l1_loss
    if args.loss == "l2":
        return F.mse_loss
    if args.loss == "charbonnier":
        return charbonnier(args.charbonnier_eps)
    return psnr_loss(args.psnr_floor)


def teacher(args):
    """The target of a crop: the sharp crop, or with --teacher the sharp crop
    and the teacher's answer mixed. A teacher of several views of the body
    teaches the single view what the views agree on, which is less of the
    network's own noise than the sharp crop asks it to guess."""
    if not args.teacher:
        return lambda coarse, fine, sharp: sharp
    import prestage  # noqa: E402 (only a teacher needs the file readers)
    net, w = prestage.load(args.teacher).eval(), args.teacher_share
    for p in net.parameters():
        p.requires_grad_(False)

    def target(coarse, fine, sharp):
        with torch.no_grad():
            return (1 - w) * sharp + w * net(coarse, fine).clamp(0, 1)
    return target


def add_options(ap):
    g = ap.add_argument_group("fine-tuning recipe")
    g.add_argument("--optimizer", choices=("adam", "sgd"), default="adam",
                   help="Adam steps every parameter by about the rate whatever its scale; SGD (with --momentum) "
                        "by its gradient")
    g.add_argument("--momentum", type=float, default=0.9, help="SGD's momentum")
    g.add_argument("--body-lr", type=float, default=None,
                   help="rate of everything before the tails (default --lr; 0 freezes it)")
    g.add_argument("--tail-lr", type=float, default=None,
                   help="rate of the tail and the second tail (default --lr; 0 freezes them)")
    g.add_argument("--warmup", type=int, default=100, help="steps over which the rate rises to its full value")
    g.add_argument("--flat-rate", action="store_true", help="no cosine fall after the warm-up")
    g.add_argument("--ema", type=float, default=0.0,
                   help="decay of the exported average from the first step (0: the average's own ramp to 0.99, "
                        "which follows the trained weights closely in the first steps)")
    g.add_argument("--charbonnier-eps", type=float, default=1 / 255, help="--loss charbonnier: where it turns linear")
    g.add_argument("--psnr-floor", type=float, default=40.0,
                   help="--loss psnr: dB above which a crop counts as restored and pulls no more")
    g.add_argument("--under-input", type=float, default=0.0, metavar="W",
                   help="with --finest-only: add W times the mean dB by which a crop's answer is worse than its "
                        "input to the loss (0: the loss alone)")
    g.add_argument("--teacher", default="", metavar="WEIGHTS",
                   help="with --finest-only: a frozen network (any file prestage.py loads, such as views of this "
                        "body) whose answer is mixed into the target by --teacher-share")
    g.add_argument("--teacher-share", type=float, default=0.5, metavar="W",
                   help="the teacher's share of the target (the sharp crop's is 1 - W)")
    g.add_argument("--select-photos", type=int, default=0, metavar="N",
                   help="hold the last N photographs out of training and choose the checkpoint on crops of them "
                        "(the benchmark's rows) instead of the selection regions of the sample photos")
    g.add_argument("--save-at", default="", metavar="STEPS",
                   help="comma-separated steps after which OUT/stepNNNNN.weights is written too")


SELECT_CROP = 256  # the side of the centre crop of a held-out photograph that selection scores


def held_out_photos(args, photos, load):
    """The photographs that train and, with --select-photos N, the centre
    crops (CHW tensors) of the last N, which choose the checkpoint; None
    keeps the selection regions."""
    n = args.select_photos
    if n <= 0:
        return photos, None
    if n >= len(photos):
        raise SystemExit(f"--select-photos {n}: only {len(photos)} photographs")
    return photos[:-n], photo_crops(photos[-n:], load, args.photo_scale, SELECT_CROP, 1)


def photo_crops(paths, load, scale, size, count):
    """count crops (CHW tensors) of size x size from each photograph, spread
    evenly along the row through its centre (one: the centre crop)."""
    crops = []
    for path in paths:
        img = load(path, scale)
        y = max(0, (img.shape[0] - size) // 2)
        room = max(0, img.shape[1] - size)
        for i in range(count):
            x = room // 2 if count == 1 else room * i // (count - 1)
            crops.append(torch.from_numpy(img[y:y + size, x:x + size].copy()).permute(2, 0, 1).contiguous())
    return crops


def optimizer(net, args):
    """Adam or SGD over the parameters that train, with the body's and the
    tails' own rates; a rate of 0 freezes its parameters."""
    body_lr = args.lr if args.body_lr is None else args.body_lr
    tail_lr = args.lr if args.tail_lr is None else args.tail_lr
    groups = []
    for lr, part in ((body_lr, [p for n, p in net.named_parameters() if n.split(".")[0] not in TAILS]),
                     (tail_lr, [p for n, p in net.named_parameters() if n.split(".")[0] in TAILS])):
        if lr > 0:
            groups.append({"params": part, "lr": lr})
        else:
            for p in part:
                p.requires_grad_(False)
    if not groups:
        raise SystemExit("--body-lr 0 --tail-lr 0: nothing would train")
    if args.optimizer == "sgd":
        return torch.optim.SGD(groups, lr=args.lr, momentum=args.momentum)
    if len(groups) == 2 and body_lr == tail_lr == args.lr:
        return torch.optim.Adam(net.parameters(), lr=args.lr)  # the plain recipe's state, as before
    return torch.optim.Adam(groups, lr=args.lr)


def rate(args, s):
    """The rate's factor at step s: a warm-up, then (unless --flat-rate) a
    cosine fall to a tenth, so the last steps settle."""
    warm = min(1.0, (s + 1) / max(1, args.warmup))
    if args.flat_rate:
        return warm
    return warm * (0.1 + 0.45 * (1 + math.cos(math.pi * min(1.0, s / max(1, args.steps)))))


def ema_decay(args, step):
    return args.ema if args.ema > 0 else min(0.99, (1 + step) / (10 + step))


def save_at(args, done):
    """Whether the checkpoint after `done` steps is written whatever the
    selection interval."""
    return str(done) in args.save_at.split(",")


def describe(args):
    """The recipe's options for the note's command line."""
    out = f" --optimizer {args.optimizer}"
    if args.optimizer == "sgd":
        out += f" --momentum {args.momentum}"
    for name in ("body_lr", "tail_lr"):
        if getattr(args, name) is not None:
            out += f" --{name.replace('_', '-')} {getattr(args, name)}"
    out += f" --warmup {args.warmup}{' --flat-rate' if args.flat_rate else ''}"
    if args.ema > 0:
        out += f" --ema {args.ema}"
    if args.loss == "charbonnier":
        out += f" --charbonnier-eps {args.charbonnier_eps}"
    if args.loss == "psnr":
        out += f" --psnr-floor {args.psnr_floor}"
    if args.under_input:
        out += f" --under-input {args.under_input:g}"
    if args.teacher:
        out += f" --teacher {args.teacher} --teacher-share {args.teacher_share:g}"
    if args.select_photos:
        out += f" --select-photos {args.select_photos}"
    return out
