"""A quick check of degradation.py's camera-shake kernels (no network, a few
seconds): python3 tools/deblur-train/check_shake.py. Every drawn kernel must
sum to 1, keep its centroid on the support's centre (a blur that moves the
photo teaches the network to move it back) and lose nothing at the support's
edge; a hooked path must bend by 90 to 180 degrees; and with no hooked share
the draw must be the one of the runs before the option existed."""

import hashlib
import math
import sys

import numpy as np

import degradation as dg


def centroid(k):
    r = k.shape[0] // 2
    y, x = np.mgrid[-r:r + 1, -r:r + 1]
    return float((k * x).sum()), float((k * y).sum())


def bend(points):
    """The angle between the first and the last tenth of a path's travel."""
    a = points[len(points) // 10] - points[0]
    b = points[-1] - points[-1 - len(points) // 10]
    return math.degrees(math.acos(np.clip(a @ b / (np.linalg.norm(a) * np.linalg.norm(b)), -1, 1)))


def main():
    faults = []
    rng = np.random.default_rng(7)
    edge = dg.SHAKE_SIZE // 2 - 1  # a splat at the support's last row or column is cut
    angles = []
    for n in range(300):
        hooked = n % 2 == 0
        length = 1 + 24 * rng.random()
        points = (dg.hooked_path if hooked else dg.shake_path)(rng, length)
        k = dg.path_kernel(points)
        cx, cy = centroid(k)
        travel = np.linalg.norm(np.diff(points, axis=0), axis=1).sum()
        if abs(k.sum() - 1) > 1e-9 or k.min() < 0:
            faults.append(f"path {n}: kernel sums to {k.sum()}")
        if math.hypot(cx, cy) > 0.5:
            faults.append(f"path {n} ({length:.1f} px): centroid ({cx:.2f}, {cy:.2f})")
        if np.abs(points).max() >= edge:
            faults.append(f"path {n} ({length:.1f} px): leaves the support ({np.abs(points).max():.1f} px)")
        if abs(travel - length) > 1e-6 * length:
            faults.append(f"path {n}: travels {travel:.2f} px, not {length:.2f}")
        if hooked:
            angles.append(bend(points))
    if min(angles) < 70 or np.median(angles) < 110:
        faults.append(f"hooked paths bend too little: min {min(angles):.0f}, median {np.median(angles):.0f} degrees")
    # With no hooked share the draw is the one of the runs before the option: the same kinds, sizes and
    # kernels, and the same random numbers after them (a digest taken before the option existed).
    dg.set_hook("0:14:22")
    draw, digest = np.random.default_rng(3), hashlib.sha256()
    for _ in range(40):
        kind, v, k = dg.real_kernel_sized(draw, 0.1, (1, 1, 1, 4))
        digest.update(kind.encode())
        digest.update(np.float64(v).tobytes())
        if k is not None:
            digest.update(np.ascontiguousarray(k, dtype=np.float64).tobytes())
    digest.update(np.float64(draw.random()).tobytes())
    if digest.hexdigest()[:16] != "56e17f6b71ec4d1d":
        faults.append("with no hooked share the draw changed")
    dg.set_hook("1:14:22")
    kinds = [dg.real_kernel_sized(rng, 0.0, (0, 0, 0, 1)) for _ in range(20)]
    if not all(14 <= v <= 22 for _, v, _ in kinds):
        faults.append("hooked lengths outside 14:22")
    print("\n".join(faults) if faults else
          f"camera-shake kernels: fine (hooked bends {min(angles):.0f} to {max(angles):.0f} degrees, "
          f"median {np.median(angles):.0f})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
