"""The degradation model of the photos people actually have, for train.py
(`--real`): a blur (none, Gaussian, a defocus disc, linear motion or the
curved path of a shaking hand), then the sensor's noise (shot noise that
grows with the signal plus read noise, per channel or in luminance, now and
then spatially correlated as a camera's processing leaves it), then the
camera's JPEG (quality 60 to 95, most often with its chroma subsampled).
That is the order light takes: the lens and the hand blur the scene before
the sensor counts photons, and the file is written last. See README.md,
"The photos people actually have"."""

import io
import math

import numpy as np
import torch
import torch.nn.functional as F
from PIL import Image

import train

SHAKE_SIZE = 31  # support of the camera-shake kernels (radius 15): paths of up to 25 pixels
SHAKE_RANGE = (5.0, 25.0)  # path lengths in pixels
HOOK = (0.0, 14.0, 22.0)  # share of the camera-shake paths that are hooked, and their lengths in pixels
NOISE_MAX = 8.0  # largest standard deviation at mid-grey, in 8-bit steps
JPEG_QUALITIES = (60, 95)
# --real-light: a slightly soft, slightly grainy phone photo, the commonest real photo and the one the
# body sharpened least (Gaussian sigma, noise at mid-grey in 8-bit steps, JPEG quality)
LIGHT_GAUSSIAN = (0.8, 1.5)
LIGHT_NOISE = (1.0, 4.0)
LIGHT_JPEG = (85, 95)

# Real-photo options: name, default, help.
OPTIONS = [
    ("--real", False, "train on the degradation model of real photos (degradation.py): blur, then noise, then JPEG"),
    ("--real-mix", "2:1.5:1:2", "proportions of Gaussian, defocus, linear motion and camera shake among the "
                                "blurred crops"),
    ("--real-shake", "5:25", "the range of the camera-shake paths' lengths in pixels, LOW:HIGH (at most 25: the "
                             "kernels' support)"),
    ("--real-hook", "0:14:22", "SHARE:LOW:HIGH: that share of the camera-shake paths is a long stroke that bends "
                               "sharply once (an L, a hook or a U of 90 to 180 degrees), LOW to HIGH pixels long"),
    ("--real-clean", 0.35, "share of the crops that get neither noise nor JPEG (the textbook's clean blur)"),
    ("--real-jpeg", 0.6, "share of the other crops written as JPEG (quality 60 to 95)"),
    ("--real-noise", 0.85, "share of the other crops given sensor noise (0 to 8/255 at mid-grey)"),
    ("--real-light", 0.0, "share of the crops drawn as a slightly soft, slightly grainy phone photo instead: "
                          "Gaussian sigma 0.8 to 1.5, noise 1 to 4/255, JPEG quality 85 to 95 (0: none)"),
    ("--identity-denoise", 0.5, "an unblurred crop with noise or JPEG is restored towards this share of its clean "
                                "self (0: left as it came, 1: fully denoised)"),
    ("--finest-only", False, "train the finest level's answer alone: a network that reads nothing of the coarse "
                             "restoration (--no-detail) runs only that level in the path"),
]


def add_options(ap):
    g = ap.add_argument_group("the photos people actually have")
    for name, default, text in OPTIONS:
        if isinstance(default, bool):
            g.add_argument(name, action="store_true", help=text)
        else:
            g.add_argument(name, type=type(default), default=default, help=text)


def set_paths(args):
    """The camera-shake paths drawn from then on, as the options --real-shake and --real-hook say."""
    set_shake_range(args.real_shake)
    set_hook(args.real_hook)


def set_shake_range(text):
    """--real-shake LOW:HIGH: the camera-shake paths' lengths drawn from then on."""
    global SHAKE_RANGE
    try:
        low, high = (float(v) for v in text.split(":"))
    except ValueError:
        raise SystemExit(f"--real-shake {text}: LOW:HIGH in pixels")
    if not 1 <= low <= high <= 25:
        raise SystemExit(f"--real-shake {text}: 1 <= LOW <= HIGH <= 25 (the kernels' support holds 25 pixels)")
    SHAKE_RANGE = (low, high)


def set_hook(text):
    """--real-hook SHARE:LOW:HIGH: the hooked share of the camera-shake paths drawn from then on."""
    global HOOK
    try:
        share, low, high = (float(v) for v in text.split(":"))
    except ValueError:
        raise SystemExit(f"--real-hook {text}: SHARE:LOW:HIGH")
    if not (0 <= share <= 1 and 1 <= low <= high <= 25):
        raise SystemExit(f"--real-hook {text}: 0 <= SHARE <= 1 and 1 <= LOW <= HIGH <= 25")
    HOOK = (share, low, high)


def scaled_and_centred(points, length):
    """A path scaled to the given length of travel and centred on its mean
    position, so the blur moves nothing as a whole."""
    travel = np.linalg.norm(np.diff(points, axis=0), axis=1).sum()
    points *= length / max(travel, 1e-9)
    return points - points.mean(0)


def shake_path(rng, length, steps=100):
    """Positions (steps, 2) of a shaking hand over the exposure, at equal
    times: the hand's heading turns at a rate that wanders slowly (a curved
    stroke, now nearly straight, now hooked), its speed wanders too (where
    it slows, the blur is bright), and in about a third of the paths it
    turns back once, as a hand does. Scaled to the given path length and
    centred on its mean position, so the blur moves nothing as a whole."""
    heading = 2 * math.pi * rng.random()
    wander = 0.003 + 0.02 * rng.random()
    turn, log_speed = 0.0, 0.0
    back = int(rng.integers(steps // 5, 4 * steps // 5)) if rng.random() < 0.35 else -1
    p = np.zeros(2)
    out = np.zeros((steps, 2))
    for i in range(steps):
        turn = 0.95 * turn + wander * rng.normal()
        log_speed = 0.9 * log_speed + 0.2 * rng.normal()
        heading += turn + (math.pi * (0.6 + 0.4 * rng.random()) * rng.choice((-1, 1)) if i == back else 0.0)
        p = p + math.exp(log_speed) * np.array([math.cos(heading), math.sin(heading)])
        out[i] = p
    return scaled_and_centred(out, length)


def hooked_path(rng, length, steps=100):
    """Positions (steps, 2) of a hand that sweeps one way and then swings
    round: a nearly straight stroke that bends by 90 to 180 degrees once, at
    a random point of the exposure (near its end: a hook; in its middle: an
    L or a V; by 180 degrees: a U whose arms lie side by side). The bend
    takes from one step (a corner) to a sixth of the exposure (a round end),
    and the hand slows into it as a hand does where it changes direction,
    so the corner is bright. Between, the heading and the speed wander a
    little, as in shake_path. Scaled and centred as shake_path's paths."""
    heading = 2 * math.pi * rng.random()
    angle = math.pi * (0.5 + 0.5 * rng.random()) * rng.choice((-1, 1))
    bend = steps * (0.15 + 0.7 * rng.random())
    width = 1.0 + (steps / 6 - 1.0) * rng.random()
    slow = 0.85 * rng.random()  # how much of its speed the hand loses at the bend
    wander = 0.0003 + 0.0015 * rng.random()  # a tenth of shake_path's: the strokes stay nearly straight
    noise = rng.normal(size=(steps, 2))
    i = np.arange(steps)
    s = np.clip((i - bend) / width + 0.5, 0.0, 1.0)
    swing = angle * s * s * (3 - 2 * s)  # the bend's heading, eased in and out
    dip = 1.0 - slow * np.exp(-(((i - bend) / width) ** 2))
    turn, log_speed, drift = 0.0, 0.0, 0.0
    p = np.zeros(2)
    out = np.zeros((steps, 2))
    for j in range(steps):
        turn = 0.95 * turn + wander * noise[j, 0]
        log_speed = 0.9 * log_speed + 0.15 * noise[j, 1]
        drift += turn
        h = heading + drift + swing[j]
        p = p + math.exp(log_speed) * dip[j] * np.array([math.cos(h), math.sin(h)])
        out[j] = p
    return scaled_and_centred(out, length)


def path_kernel(points, size=SHAKE_SIZE):
    """The blur of a path of positions at equal times (relative to the
    kernel's centre): each stretch between two positions is drawn with
    bilinear splats a quarter pixel apart, all stretches weighing alike, so
    the hand's slow parts are the bright ones. A path that leaves the
    support is cut there (the support holds every path of SHAKE_RANGE)."""
    k = np.zeros((size, size))
    r = size // 2
    for a, b in zip(points[:-1], points[1:]):
        n = max(1, int(math.ceil(np.linalg.norm(b - a) * 4)))
        for t in (np.arange(n) + 0.5) / n:
            x, y = r + a + (b - a) * t
            ix, iy = int(math.floor(x)), int(math.floor(y))
            if not (0 <= ix < size - 1 and 0 <= iy < size - 1):
                continue
            fx, fy = x - ix, y - iy
            w = 1.0 / n
            k[iy, ix] += (1 - fx) * (1 - fy) * w
            k[iy, ix + 1] += fx * (1 - fy) * w
            k[iy + 1, ix] += (1 - fx) * fy * w
            k[iy + 1, ix + 1] += fx * fy * w
    return k / k.sum()


def shake_kernel(rng, length):
    return path_kernel(shake_path(rng, length))


def padded(k, size):
    """A kernel centred on a size x size support."""
    if k.shape[0] == size:
        return k
    out = np.zeros((size, size))
    o = (size - k.shape[0]) // 2
    out[o:o + k.shape[0], o:o + k.shape[1]] = k
    return out


def real_kernel(rng, sharp_share, mix):
    """(kind, kernel): none for sharp_share of the crops, else Gaussian
    (sigma 0.3 to 3.5), defocus (radius 0.5 to 4), linear motion (1 to 15
    pixels) or camera shake (SHAKE_RANGE) in the proportions mix, half of
    each kind from the upper half of its range."""
    kind, _, kernel = real_kernel_sized(rng, sharp_share, mix)
    return kind, kernel


def real_kernel_sized(rng, sharp_share, mix):
    """(kind, size, kernel) as real_kernel draws them, with the blur's size
    (sigma, radius or length; 0 for none)."""
    if rng.random() < sharp_share:
        return "none", 0.0, None
    u = rng.random() * sum(mix)
    kinds = ("gaussian", "defocus", "motion", "shake")
    kind = kinds[int(np.searchsorted(np.cumsum(mix), u, side="right"))]
    low, high = {"gaussian": (0.3, 3.5), "defocus": (0.5, 4.0), "motion": (1.0, 15.0), "shake": SHAKE_RANGE}[kind]
    v = (low + high) / 2 + (high - low) / 2 * rng.random() if rng.random() < 0.5 else low + (high - low) * rng.random()
    if kind == "gaussian":
        return kind, v, train.gaussian_kernel(v)
    if kind == "defocus":
        return kind, v, train.disk_kernel(v)
    if kind == "motion":
        return kind, v, train.motion_kernel(v, math.pi * rng.random(), SHAKE_SIZE)  # strokes of up to 15 pixels
    if HOOK[0] > 0 and rng.random() < HOOK[0]:  # no draw at share 0: the paths of old runs stay as they were
        v = HOOK[1] + (HOOK[2] - HOOK[1]) * rng.random()
        return kind, v, path_kernel(hooked_path(rng, v))
    return kind, v, shake_kernel(rng, v)


class Sensor:
    """One crop's noise and JPEG: sigma at mid-grey (8-bit steps), the share
    of it that is shot noise, per channel or in luminance, the correlation
    length (0: white), then the JPEG quality (0: none) and whether its chroma
    is subsampled."""

    def __init__(self, sigma=0.0, shot=0.5, luma=False, corr=0.0, quality=0, subsample=True):
        self.sigma, self.shot, self.luma, self.corr = sigma, shot, luma, corr
        self.quality, self.subsample = quality, subsample

    @property
    def clean(self):
        return self.sigma == 0 and self.quality == 0


def draw_sensor(rng, clean_share, noise_share, jpeg_share):
    """A sensor for one crop: none for clean_share of them; of the others
    noise_share get noise (sigma at mid-grey drawn as NOISE_MAX u^1.5, most
    often mild) and jpeg_share are written as JPEG (quality 60 to 95, three
    in four with 4:2:0 chroma)."""
    if rng.random() < clean_share:
        return Sensor()
    s = Sensor()
    if rng.random() < noise_share:
        s.sigma = NOISE_MAX * rng.random() ** 1.5
        s.shot = rng.random()
        s.luma = rng.random() < 0.3
        s.corr = 0.4 + 0.5 * rng.random() if rng.random() < 0.3 else 0.0
    if rng.random() < jpeg_share:
        s.quality = int(rng.integers(JPEG_QUALITIES[0], JPEG_QUALITIES[1] + 1))
        s.subsample = rng.random() < 0.75
    return s


def light_grain(rng):
    """(kind, kernel) and sensor of a --real-light crop: a Gaussian blur of
    LIGHT_GAUSSIAN, noise of LIGHT_NOISE drawn evenly (shot share, luminance
    and correlation as draw_sensor draws them), then JPEG of LIGHT_JPEG."""
    sigma = LIGHT_GAUSSIAN[0] + (LIGHT_GAUSSIAN[1] - LIGHT_GAUSSIAN[0]) * rng.random()
    s = Sensor(LIGHT_NOISE[0] + (LIGHT_NOISE[1] - LIGHT_NOISE[0]) * rng.random(), shot=rng.random(),
               luma=rng.random() < 0.3)
    s.corr = 0.4 + 0.5 * rng.random() if rng.random() < 0.3 else 0.0
    s.quality = int(rng.integers(LIGHT_JPEG[0], LIGHT_JPEG[1] + 1))
    s.subsample = rng.random() < 0.75
    return ("gaussian", train.gaussian_kernel(sigma)), s


def noise_field(shape, sensor, gen):
    """Unit noise (3, h, w): independent per channel, or one luminance field
    with a little chroma; correlated by a small Gaussian when asked, kept at
    unit deviation."""
    _, h, w = shape
    if sensor.luma:
        z = torch.randn((1, h, w), generator=gen) + 0.3 * torch.randn((3, h, w), generator=gen)
        z = z / math.sqrt(1.09)
    else:
        z = torch.randn((3, h, w), generator=gen)
    if sensor.corr > 0:
        taps = torch.tensor(train.pyramid_taps(sensor.corr), dtype=torch.float32)
        n = len(taps)
        z = F.conv2d(z[:, None], taps.view(1, 1, 1, n), padding=(0, n // 2))
        z = F.conv2d(z, taps.view(1, 1, n, 1), padding=(n // 2, 0))[:, 0]
        z = z / float((taps ** 2).sum())  # white noise through the separable taps: deviation sum(t^2)
    return z


def expose(y, sensor, gen):
    """The sensor on a blurred crop (3, h, w) in 0..1: noise of variance
    sigma^2 ((1 - shot) + shot x / 0.5), rounded to 8 bits, then the JPEG."""
    if sensor.sigma > 0:
        s = sensor.sigma / 255
        var = s * s * ((1 - sensor.shot) + sensor.shot * y.clamp_min(0) / 0.5)
        y = y + var.sqrt() * noise_field(y.shape, sensor, gen)
    y = torch.round(y.clamp(0, 1) * 255)
    if sensor.quality:
        y = torch.from_numpy(jpeg(y.permute(1, 2, 0).numpy().astype(np.uint8), sensor.quality,
                                  sensor.subsample)).permute(2, 0, 1).float()
    return y / 255


def jpeg(rgb, quality, subsample=True):
    """An 8-bit RGB image (h, w, 3) written as JPEG and read back (libjpeg
    through PIL, baseline, 4:2:0 or 4:4:4 chroma)."""
    buf = io.BytesIO()
    Image.fromarray(rgb).save(buf, "JPEG", quality=int(quality), subsampling=2 if subsample else 0)
    buf.seek(0)
    return np.array(Image.open(buf).convert("RGB"))


def blur(big, kernels, crop):
    """Each enlarged crop (n, 3, H, W) blurred by its kernel (None: none) by
    FFT (a circular convolution: the wrapped border lies outside the centre
    crop of size crop that is kept)."""
    n, _, hh, ww = big.shape
    k = np.zeros((n, hh, ww), np.float32)
    r = SHAKE_SIZE // 2
    for i, kk in enumerate(kernels):
        kk = np.zeros((1, 1)) + 1.0 if kk is None else kk
        s = kk.shape[0]
        c = s // 2
        # centre tap at (0, 0), wrapped
        ys = (np.arange(s) - c) % hh
        xs = (np.arange(s) - c) % ww
        k[i][np.ix_(ys, xs)] = kk
    assert (hh - crop) // 2 >= r, "the crop must leave the kernel's radius on each side"
    y = torch.fft.irfft2(torch.fft.rfft2(big) * torch.fft.rfft2(torch.from_numpy(k))[:, None], s=(hh, ww))
    off = (hh - crop) // 2
    return y[:, :, off:off + crop, off:off + crop]


def degrade(big, kernels, sensors, crop, gen):
    """The enlarged sharp crops (n, 3, H, W) blurred, exposed and written:
    the degraded crops (n, 3, crop, crop) in 8-bit steps."""
    y = blur(big, kernels, crop)
    return torch.stack([expose(y[i], s, gen) for i, s in enumerate(sensors)])


def training_pairs(crops, rng, args, mix, gen):
    """One batch: the degraded crops, their targets (the sharp crop, or for
    an unblurred crop with noise or JPEG the share --identity-denoise of the
    way from the degraded to the sharp one) and the kinds and sensors."""
    big = crops.batch(args.batch)
    drawn = [real_kernel(rng, args.sharp_share, mix) for _ in range(args.batch)]
    sensors = [draw_sensor(rng, args.real_clean, args.real_noise, args.real_jpeg) for _ in range(args.batch)]
    if args.real_light > 0:  # drawn only when asked, so that earlier runs repeat to the bit
        for i in range(args.batch):
            if rng.random() < args.real_light:
                drawn[i], sensors[i] = light_grain(rng)
    degraded = degrade(big, [k for _, k in drawn], sensors, args.crop, gen)
    off = (big.shape[-1] - args.crop) // 2
    sharp = big[:, :, off:off + args.crop, off:off + args.crop]
    target = sharp.clone()
    for i, ((kind, _), s) in enumerate(zip(drawn, sensors)):
        if kind == "none" and not s.clean:
            target[i] = degraded[i] + args.identity_denoise * (sharp[i] - degraded[i])
    return degraded, target, drawn, sensors


CROP_MARGIN = 64  # what a training crop is enlarged by: the kernel's support and more, to a size the FFT likes


# More of Debian's free photographs, beside plasma-workspace-wallpapers' (train.DEBIAN_PHOTOS):
# lomiri-wallpapers-16.04 and -20.04 (each photo CC-BY-4.0, CC-BY-SA-4.0 or CC0-1.0) and the nature set of
# mate-backgrounds (GPL-2+); scripts/setup.sh --train installs them, README.md names each photo's author
# and licence. (path under /usr/share/backgrounds, reduction): each is reduced so that its pixels are sharp.
BACKGROUNDS = "/usr/share/backgrounds"
MORE_PHOTOS = [
    ("mate/nature/Aqua.jpg", 2), ("mate/nature/Blinds.jpg", 2), ("mate/nature/Dune.jpg", 2),
    ("mate/nature/FreshFlower.jpg", 2), ("mate/nature/GreenMeadow.jpg", 2), ("mate/nature/RainDrops.jpg", 2),
    ("mate/nature/Storm.jpg", 2), ("mate/nature/TwoWings.jpg", 2), ("mate/nature/Wood.jpg", 2),
    ("mate/nature/YellowFlower.jpg", 2), ("aitzgorri_by_Aitzol_Berasategi.jpg", 2), ("free_by_Peter_Nerlich.jpg", 2),
    ("picosdeeuropa_by_Aitzol_Berasategi.jpg", 2), ("seeding_by_Clements_Engelhardt.jpg", 4),
    ("sunset_by_Aitzol_Berasategi.jpg", 3),
]
# Held out of all training: the quality table's photos (bench/deblur measures on their centre crops) ...
TABLE_PHOTOS = [
    ("Bridge_by_Sander_Klootwijk.jpg", 3), ("Kleiber_by_Lukas_Baubkus.jpg", 4), ("Picture_0B_by_freespace.jpg", 2),
    ("Picture_1A_by_freespace.jpg", 2), ("Wine_by_Jakkub_Mede.jpg", 3), ("friends_by_Aitzol_Berasategi.jpg", 2),
    ("life_by_Aitzol_Berasategi.jpg", 2), ("greentock_by_Peter_Nerlich.jpg", 2), ("mate/nature/LadyBird.jpg", 2),
]
# ... and the photos that choose a run's checkpoint.
CHOICE_PHOTOS = [("Dragonfly_by_Bolly.jpg", 3), ("mate/nature/Garden.jpg", 2)]


def photo_path(name):
    import os
    return os.path.join(BACKGROUNDS, name)


def existing(photos):
    """The listed photos that are installed (a missing one is reported and left out)."""
    import os
    found = []
    for name, scale in photos:
        if os.path.exists(photo_path(name)):
            found.append((photo_path(name), scale))
        else:
            print(f"photo {name}: not found under {BACKGROUNDS} (bash scripts/setup.sh --train); left out", flush=True)
    return found


# The rows of the photos people actually have, as the quality benchmark has them: (name, kind, size,
# sigma at mid-grey, JPEG quality). Camera-shake paths come from SHAKE_SEEDS, one a row.
REAL_ROWS = [
    ("gaussian 1.0 + noise 2 + jpeg 95", "gaussian", 1.0, 2.0, 95),
    ("gaussian 1.0 + noise 4 + jpeg 85", "gaussian", 1.0, 4.0, 85),
    ("gaussian 1.5 + noise 3 + jpeg 90", "gaussian", 1.5, 3.0, 90),
    ("gaussian 2.0 + noise 2 + jpeg 90", "gaussian", 2.0, 2.0, 90),
    ("gaussian 2.0 + noise 4 + jpeg 85", "gaussian", 2.0, 4.0, 85),
    ("gaussian 2.5 + noise 3 + jpeg 95", "gaussian", 2.5, 3.0, 95),
    ("shake 8", "shake", 8.0, 0.0, 0), ("shake 10", "shake", 10.0, 0.0, 0), ("shake 12", "shake", 12.0, 0.0, 0),
    ("shake 14", "shake", 14.0, 0.0, 0), ("shake 17", "shake", 17.0, 0.0, 0), ("shake 20", "shake", 20.0, 0.0, 0),
    ("sharp", "none", 0.0, 0.0, 0), ("sharp + noise 3 + jpeg 90", "none", 0.0, 3.0, 90),
]


def row_kernel(kind, size, seed):
    if kind == "gaussian":
        return train.gaussian_kernel(size)
    if kind == "shake":
        return shake_kernel(np.random.default_rng(seed), size)
    return None


def degrade_row(sharp, row, seed):
    """A whole photo (3, h, w) degraded by a row, borders mirrored, with its
    own noise seed: what the validation compares."""
    name, kind, size, sigma, quality = row
    k = row_kernel(kind, size, 1000 + seed)
    x = sharp[None]
    if k is not None:
        kt = torch.from_numpy(k.astype(np.float32))[None, None].repeat(3, 1, 1, 1)
        r = k.shape[0] // 2
        x = F.conv2d(F.pad(x, (r, r, r, r), mode="reflect"), kt.flip(-1, -2), groups=3)
    gen = torch.Generator().manual_seed(seed)
    return expose(x[0].clamp(0, 1), Sensor(sigma, 0.5, False, 0.0, quality, True), gen)


def choice_crops(load, size=256):
    """The centre crop of each checkpoint-choosing photo (CHW tensors)."""
    out = []
    for path, scale in existing(CHOICE_PHOTOS):
        img = load(path, scale)
        y, x = max(0, (img.shape[0] - size) // 2), max(0, (img.shape[1] - size) // 2)
        out.append(torch.from_numpy(img[y:y + size, x:x + size].copy()).permute(2, 0, 1).contiguous())
    return out


def validate(net, sharp, rows=None, seed=0):
    """(name, degraded against sharp, restored against sharp, restored against
    degraded) per row: the textbook rows (train.VALIDATION_ROWS, without
    noise) and REAL_ROWS; 5 levels at the default pyramid sigma."""
    net.eval()
    out = []
    with torch.no_grad():
        for i, row in enumerate(rows or [(n, k) for n, k in train.VALIDATION_ROWS] + REAL_ROWS):
            if len(row) == 2:
                name, k = row
                x = sharp[None]
                if k is not None:
                    kt = torch.from_numpy(k.astype(np.float32))[None, None].repeat(3, 1, 1, 1)
                    r = k.shape[0] // 2
                    x = F.conv2d(F.pad(x, (r, r, r, r), mode="reflect"), kt.flip(-1, -2), groups=3)
                    x = torch.round(x.clamp(0, 1) * 255) / 255
                x = x[0]
            else:
                name, x = row[0], degrade_row(sharp, row, seed * 100 + i)
            h, w = x.shape[1:]
            xp = F.pad(x[None], (0, -w % 64, 0, -h % 64), mode="replicate")
            y = train.run_pyramid(net, xp, 6 / 9, 5)[0, :, :h, :w]
            y = torch.round(y * 255) / 255
            out.append((name, train.psnr(x, sharp), train.psnr(y, sharp), train.psnr(y, x)))
    net.train()
    return out


def is_sharp(name):
    return name.startswith("sharp") or name == "none"


def selection_score(net, images, penalty, floor=train.SHARP_FLOOR):
    """Mean gain over every blurred row (textbook, noise and JPEG, camera
    shake), less `penalty` times every dB by which an unblurred row comes
    back below the floor against its own input."""
    gains, sharp = [], []
    for j, img in enumerate(images):
        for name, b, a, against_input in validate(net, img, seed=j):
            if is_sharp(name):
                sharp.append(min(against_input - floor, 0.0))
            else:
                gains.append(a - b)
    return sum(gains) / len(gains) + penalty * sum(sharp) / len(sharp)
