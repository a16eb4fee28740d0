"""The tree cutter: a tracked carrier with a boom and a felling head. Each part is given in
the frame of the object that carries it in content/prefabs/treeCutter.json, with its origin
at the centre of the shape the prefab's renderer places: Body and Cab on the root, Boom on
the boom's foot, Wrist on the Lid at the boom's tip, Head (the housing and its grab arms)
on the head, SawDisc on the head's spinning saw.

    blender -b -noaudio -P tools/models/treeCutter.py -- content/models/treeCutter.glb
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
paint, steel, dark = colours.paint, colours.steel, colours.dark
glass, beacon = colours.glass, colours.beacon
rubber = kit.material("Track", (0.09, 0.09, 0.1), roughness=0.9)
saw = kit.material("Saw", (0.75, 0.76, 0.78), roughness=0.25, metallic=0.9)

# Tracks and Body: ground at y = -1; two tracks 4.2 m long, the carrier's deck on them, the
# engine at the back, the boom's pedestal at the front rising to its foot at y 1.5, z 1.
tracks = kit.Part("Tracks", origin=(0, -0.6, 0))
for side in (-1, 1):
    x0, x1 = sorted((side * 0.6, side * 1.15))
    band = 0.08
    tracks.loop(kit.stadium(4.2, 0.4, -0.6, 8), kit.stadium(4.2 - 2 * band, 0.4 - band, -0.6, 8),
                x0, x1, rubber)
    for i in range(12):
        z = -1.65 + i * 0.3
        tracks.box((x0, -1.03, z - 0.04), (x1, -1.0, z + 0.04), rubber)
    w0, w1 = x0 + 0.05, x1 - 0.05
    for z in (1.7, -1.7):
        tracks.cylinder_x((z, -0.6), 0.4 - band, w0, w1, steel, 16)
    for i in range(4):
        tracks.cylinder_x((-0.9 + i * 0.6, -0.83), 0.1, w0, w1, steel, 10)
    tracks.box((w0 + 0.05, -0.75, -1.5), (w1 - 0.05, -0.45, 1.5), paint)
tracks.box((-0.6, -0.7, -1.6), (0.6, -0.3, 1.6), dark)
tracks.build(bevel=0)

body = kit.Part("Body", origin=(0, -0.3, 0))
body.box((-1.0, -0.3, -2.0), (1.0, 0.4, 1.6), paint)
# Engine hood at the back with louvres and an exhaust.
body.prism([(-2.0, 0.4), (-1.3, 0.4), (-1.3, 0.75), (-1.9, 0.7), (-2.0, 0.6)], -0.95, 0.95, paint)
for i in range(4):
    body.box((-0.7 + i * 0.38, 0.7, -1.75), (-0.5 + i * 0.38, 0.74, -1.45), dark)
body.bar((0.7, 0.7, -1.5), (0.7, 1.3, -1.5), 0.06, dark, 10)
# Pedestal and the boom's foot.
body.prism([(0.5, 0.4), (1.5, 0.4), (1.25, 1.45), (0.75, 1.45)], -0.3, 0.3, paint)
body.cylinder_x((1.0, 1.5), 0.16, -0.32, 0.32, steel)
body.box((-1.02, 0.38, 1.55), (1.02, 0.44, 1.62), dark)
body.build(bevel=0.02)

cabin = kit.Part("Cab", origin=(0, 0.9, -0.6))
kit.glass_cab(cabin, (-0.7, 0.4, -1.3), (0.7, 1.45, 0.1), paint, glass, dark, beacon, rake=0.1)
cabin.build(bevel=0.02)

# Boom: from its foot 2 m forward to the wrist, a box section with a spine on top.
boom = kit.Part("Boom", origin=(0, 0, 1.0))
boom.prism([(-0.2, -0.18), (2.1, -0.15), (2.1, 0.15), (0.6, 0.25), (-0.2, 0.18)], -0.17, 0.17,
           paint)
boom.cylinder_x((0.0, 0.0), 0.12, -0.2, 0.2, steel)
boom.cylinder_x((2.0, 0.0), 0.1, -0.2, 0.2, steel)
boom.box((-0.05, 0.18, 0.4), (0.05, 0.3, 1.4), paint)
boom.build(bevel=0.02)

# Wrist: the short link from the boom's tip down to the head's rotator.
wrist = kit.Part("Wrist", origin=(0, 0, 0.4))
wrist.box((-0.12, -0.12, 0.0), (0.12, 0.12, 0.8), dark)
wrist.cylinder_x((0.05, 0.0), 0.13, -0.16, 0.16, steel)
wrist.build(bevel=0.015)

# Head: a housing round the rotator, the saw disc under it with teeth, two grab arms
# reaching forward either side.
head = kit.Part("Head")
head.cylinder_y((0, 0), 0.28, -0.05, 0.25, paint, 16)
head.box((-0.3, 0.05, -0.35), (0.3, 0.2, 0.1), paint)
head.cylinder_y((0, 0), 0.1, -0.12, -0.05, dark, 10)
for side in (-1, 1):
    x = side * 0.3
    head.bar((x, 0.12, 0.0), (x + side * 0.12, 0.12, 0.35), 0.05, dark, 8)
    head.bar((x + side * 0.12, 0.12, 0.35), (x * 0.3, 0.12, 0.5), 0.045, dark, 8)
head.build(bevel=0)

# SawDisc: the toothed disc under the head, its origin at the disc's middle so that it spins
# round its own Y axis.
disc = kit.Part("SawDisc", origin=(0, -0.17, 0))
disc.cylinder_y((0, 0), 0.45, -0.2, -0.14, saw, 32)
for i in range(16):
    a = 2 * math.pi * i / 16
    disc.cylinder_y((0.46 * math.cos(a), 0.46 * math.sin(a)), 0.03, -0.2, -0.14, dark, 3)
disc.cylinder_y((0, 0), 0.1, -0.25, -0.12, dark, 10)
disc.build(bevel=0)

kit.export(kit.output_path())
