"""Writes the tiling pictures of the world (ground, grass, dirt, gravel, asphalt, concrete,
water) as PNGs into the folder given after '--'. Every picture wraps round at its edges,
because each is built from noise made periodic in the frequency domain or from features
placed on a wrapping grid. Run by scripts/make-textures with Blender headless, whose image
API writes the files; the noise is numpy's, from fixed seeds, so a run gives the same files."""

import os
import sys

import bpy
import numpy as np

SIZE = 256


def out_dir():
    argv = sys.argv
    if "--" not in argv or argv.index("--") + 1 >= len(argv):
        raise SystemExit("usage: blender -b -P make_textures.py -- OUT_DIR")
    return argv[argv.index("--") + 1]


def noise(rng, size, falloff, stretch=(1.0, 1.0)):
    """Periodic noise in 0..1: white noise whose frequencies f are weighted by f^-falloff;
    `stretch` squeezes the frequencies along x and y (ripples longer one way)."""
    fy = np.fft.fftfreq(size)[:, None] * stretch[1]
    fx = np.fft.fftfreq(size)[None, :] * stretch[0]
    f = np.sqrt(fx * fx + fy * fy)
    f[0, 0] = 1.0
    spectrum = np.fft.fft2(rng.standard_normal((size, size))) * f ** (-falloff)
    spectrum[0, 0] = 0
    field = np.real(np.fft.ifft2(spectrum))
    field -= field.min()
    return field / max(field.max(), 1e-9)


def cells(rng, size, count):
    """Distance to the nearest of `count` random points on the wrapping square (0 at a
    point), and which point is nearest: the makings of pebbles."""
    points = rng.random((count, 2)) * size
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    best = np.full((size, size), np.inf)
    which = np.zeros((size, size), dtype=np.int64)
    for i, (px, py) in enumerate(points):
        dx = np.abs(x - px)
        dy = np.abs(y - py)
        dx = np.minimum(dx, size - dx)
        dy = np.minimum(dy, size - dy)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < best
        best[closer] = d[closer]
        which[closer] = i
    return best, which


def blend(a, b, t):
    t = np.clip(t, 0, 1)[..., None]
    return a * (1 - t) + b * t


def colour(rgb, size):
    return np.broadcast_to(np.array(rgb, dtype=np.float64), (size, size, 3)).copy()


def grass(rng, size=SIZE):
    coarse = noise(rng, size, 1.6)
    fine = noise(rng, size, 0.4)
    blades = noise(rng, size, 0.2, stretch=(4.0, 1.0))
    base = blend(colour((0.33, 0.52, 0.18), size), colour((0.5, 0.66, 0.26), size), coarse)
    shade = 0.78 + 0.4 * fine * blades
    return base * shade[..., None]


def dirt(rng, size=SIZE):
    coarse = noise(rng, size, 1.7)
    fine = noise(rng, size, 0.5)
    base = blend(colour((0.36, 0.25, 0.15), size), colour((0.55, 0.42, 0.28), size), coarse)
    result = base * (0.75 + 0.45 * fine)[..., None]
    # Scattered small stones.
    d, _ = cells(rng, size, 60)
    stones = np.clip(1.0 - d / 2.2, 0, 1)
    return blend(result, colour((0.6, 0.57, 0.52), size), stones * 0.8)


def gravel(rng, size=SIZE):
    d, which = cells(rng, size, 420)
    tone = rng.random(420)[which]
    base = blend(colour((0.4, 0.38, 0.35), size), colour((0.68, 0.65, 0.6), size), tone)
    # Each pebble darkens towards its rim; the gaps between them are dark grit.
    rim = np.clip(d / 7.0, 0, 1)
    pebble = base * (1.0 - 0.45 * rim * rim)[..., None]
    grit = noise(rng, size, 0.3)
    return pebble * (0.85 + 0.25 * grit)[..., None]


def asphalt(rng, rough, size=SIZE):
    fine = noise(rng, size, 0.05)
    coarse = noise(rng, size, 1.5)
    if rough:
        level = 0.2 + 0.06 * coarse + 0.2 * fine ** 3
        speck = (rng.random((size, size)) > 0.965) * 0.22
    else:
        level = 0.26 + 0.04 * coarse + 0.1 * fine ** 2
        speck = (rng.random((size, size)) > 0.985) * 0.12
    v = level + speck
    return np.stack([v, v, v * 1.04], axis=-1)


def road_lines(rng, size=SIZE):
    """Rolled asphalt with its markings: a solid white line near each edge (across u) and a
    dashed one down the middle, a dash on half of each repeat along v."""
    surface = asphalt(rng, rough=False, size=size)
    u = (np.arange(size) + 0.5) / size
    v = (np.arange(size) + 0.5) / size
    edge = ((np.abs(u - 0.05) < 0.018) | (np.abs(u - 0.95) < 0.018))[None, :]
    centre = (np.abs(u - 0.5) < 0.016)[None, :] & (v < 0.5)[:, None]
    paint = np.broadcast_to(edge, (size, size)) | centre
    worn = 0.82 + 0.18 * noise(rng, size, 0.6)
    white = colour((0.92, 0.92, 0.88), size) * worn[..., None]
    return np.where(paint[..., None], white, surface)


def concrete(rng, size=SIZE):
    coarse = noise(rng, size, 1.8)
    fine = noise(rng, size, 0.2)
    v = 0.62 + 0.1 * coarse + 0.08 * fine
    pores = (rng.random((size, size)) > 0.99) * -0.2
    v = v + pores
    return np.stack([v, v * 0.99, v * 0.96], axis=-1)


def water(rng, size=SIZE):
    ripples = noise(rng, size, 1.2, stretch=(1.0, 3.0))
    fine = noise(rng, size, 0.6, stretch=(1.0, 2.0))
    t = 0.65 * ripples + 0.35 * fine
    return blend(colour((0.1, 0.28, 0.36), size), colour((0.3, 0.52, 0.6), size), t)


def ground(rng, size=512):
    """The open land: grass with worn patches of dirt and a little gravel."""
    lawn = grass(rng, size)
    earth = dirt(rng, size)
    stones = gravel(rng, size)
    where = noise(rng, size, 2.2)
    bare = np.clip((where - 0.76) / 0.14, 0, 1) * 0.75
    stony = np.clip((noise(rng, size, 2.0) - 0.72) / 0.1, 0, 1)
    return blend(blend(lawn, earth, bare), stones, stony * bare)


def write(folder, name, rgb):
    size = rgb.shape[0]
    image = bpy.data.images.new(name, width=size, height=size, alpha=False)
    rgba = np.ones((size, size, 4), dtype=np.float32)
    rgba[..., :3] = np.clip(rgb, 0, 1)
    # Blender's rows run from the bottom up; the pictures are made top row first.
    image.pixels.foreach_set(rgba[::-1].ravel())
    path = os.path.join(folder, name + ".png")
    image.filepath_raw = path
    image.file_format = "PNG"
    image.save()
    print("wrote", path)


def main():
    folder = out_dir()
    os.makedirs(folder, exist_ok=True)
    makers = {
        "grass": grass,
        "dirt": dirt,
        "gravel": gravel,
        "asphaltRough": lambda rng: asphalt(rng, rough=True),
        "asphalt": lambda rng: asphalt(rng, rough=False),
        "roadLines": road_lines,
        "concrete": concrete,
        "water": water,
        "ground": ground,
    }
    for seed, (name, make) in enumerate(sorted(makers.items())):
        write(folder, name, make(np.random.default_rng(1000 + seed)))


main()
