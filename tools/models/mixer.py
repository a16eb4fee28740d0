"""The concrete mixer of the pouring level (content/prefabs/bridgeLevel6.json), built on the
dump truck's chassis and wheels. Each part has its origin at the centre of the shape the
level's renderer places: Cab and Subframe on the truck, Drum (turning round its own Z axis) on the
drum's Barrel, Chute (a trough running along +Z from its pivot, stretched as it swings out)
on the Chute.

    blender -b -noaudio -P tools/models/mixer.py -- content/models/mixer.glb
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
steel, dark, glass, lamp = colours.steel, colours.dark, colours.glass, colours.lamp
white = kit.material("CabPaint", (0.9, 0.9, 0.88), roughness=0.45)
orange = kit.material("DrumPaint", (1.0, 0.48, 0.05), roughness=0.5)
band = kit.material("DrumBand", (0.92, 0.92, 0.9), roughness=0.5)

cabin = kit.Part("Cab", origin=(0, 1.2, 1.9))
kit.cab(cabin, (-1.2, 0.4, 1.1), (1.2, 2.0, 2.7), white, glass, dark, lamp, arch=(1.6, 0.82))
cabin.build(bevel=0.025)

# Drum: 4 m long and 2.2 m across, a pear rounded to the front, narrowing to the opening at
# the back (-Z), two white bands and a ring of fins on the outside.
drum = kit.Part("Drum")
profile = []
for i in range(9):
    t = i / 8
    profile.append((0.35 + 0.75 * math.sin(math.pi / 2 * t), -2.0 + 2.3 * t))
for i in range(1, 7):
    a = math.pi / 2 * i / 6
    profile.append((1.1 * math.cos(a) + 0.0, 0.3 + 1.65 * math.sin(a)))
profile[-1] = (0.15, 1.95)
ring = [(r, t) for r, t in profile] + [(0.0, 1.95), (0.0, -2.0)]
drum.lathe(ring, "z", (0, 0, 0), orange, segments=24)
for t0 in (-0.6, 0.6):
    drum.lathe([(1.08, t0), (1.13, t0), (1.13, t0 + 0.18), (1.08, t0 + 0.18)], "z", (0, 0, 0), band,
               segments=24)
drum.lathe([(0.28, -2.05), (0.4, -2.05), (0.4, -1.9), (0.28, -1.9)], "z", (0, 0, 0), dark,
           segments=16)
for i in range(6):
    a = 2 * math.pi * i / 6
    drum.bar((1.0 * math.cos(a), 1.0 * math.sin(a), -1.3),
             (1.02 * math.cos(a + 0.5), 1.02 * math.sin(a + 0.5), 0.0), 0.05, dark, 6)
drum.build(bevel=0, smooth_angle=45)

# Chute: a U-shaped trough 0.5 m wide running from z 0 to 1.
chute = kit.Part("Chute", origin=(0, 0, 0.5))
chute.box((-0.25, -0.1, 0.0), (0.25, -0.06, 1.0), steel)
for side in (-1, 1):
    x0, x1 = sorted((side * 0.21, side * 0.25))
    chute.box((x0, -0.06, 0.0), (x1, 0.1, 1.0), steel)
chute.build(bevel=0)

# Subframe: the truck's frame, from the chassis up to the drum: beams along the chassis, a
# pedestal under the drum's front, rollers under its back, a water tank and a ladder.
sub = kit.Part("Subframe")
for side in (-1, 1):
    x0, x1 = sorted((side * 0.4, side * 0.6))
    sub.box((x0, 0.6, -3.3), (x1, 0.8, 0.7), dark)
    sub.prism([(0.1, 0.8), (0.7, 0.8), (0.55, 2.3), (0.3, 2.3)], x0, x1, dark)
    sub.prism([(-3.2, 0.8), (-2.5, 0.8), (-2.7, 2.05), (-3.0, 2.05)], x0, x1, dark)
    sub.bar((side * 0.5, 2.15, -2.85), (side * 0.3, 2.15, -2.85), 0.12, steel, 10)
sub.box((-0.6, 2.2, 0.25), (0.6, 2.45, 0.6), dark)
sub.bar((-0.6, 1.3, 0.85), (0.6, 1.3, 0.85), 0.32, white, 14)
for x in (0.75, 1.05):
    sub.box((x - 0.03, 0.6, -3.25), (x + 0.03, 2.6, -3.19), steel)
for i in range(6):
    sub.box((0.72, 0.9 + i * 0.3, -3.25), (1.08, 0.94 + i * 0.3, -3.19), steel)
sub.build(bevel=0.015)

kit.export(kit.output_path())
