"""The low-loader truck that carries the excavator to the site (content/prefabs/bridgeLevel2.json),
on the dump truck's wheels. Each part has its origin at the centre of the shape the level's
renderer places: Chassis on the truck (three axles), Cab on the cab, Deck on the bed, Ramp on
the loading ramp that lies behind it.

    blender -b -noaudio -P tools/models/lowLoader.py -- content/models/lowLoader.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
steel, dark, glass, lamp = colours.steel, colours.dark, colours.glass, colours.lamp
red = kit.material("CabPaint", (0.85, 0.18, 0.12), roughness=0.45)
deck_steel = kit.material("DeckSteel", (0.55, 0.56, 0.58), roughness=0.5, metallic=0.6)
yellow = kit.material("Warning", (0.95, 0.7, 0.1), roughness=0.5)

# Chassis: the truck's frame, ground at y = -0.3, axles at z 2.2, -3.2 and -4.4.
chassis = kit.Part("Chassis", origin=(0, 0.3, -1.0))
kit.truck_frame(chassis, -5.0, 3.3, (2.2, -3.2, -4.4), (-5.05, -2.55), (0.0, 1.2), (1.45, 2.4),
                colours)
chassis.build(bevel=0)

cabin = kit.Part("Cab")
kit.cab(cabin, (-1.2, -0.9, -0.9), (1.2, 0.9, 0.9), red, glass, dark, lamp, arch=(-0.4, -0.18))
cabin.build(bevel=0.025)

# Deck: a steel bed with wooden-looking cross strips, yellow and black warning edges.
deck = kit.Part("Deck", origin=(0, 0, -0.4))
deck.box((-1.3, -0.15, -3.1), (1.3, 0.12, 2.3), deck_steel)
for i in range(11):
    z = -2.95 + i * 0.5
    deck.box((-1.25, 0.12, z), (1.25, 0.14, z + 0.1), steel)
for side in (-1, 1):
    e0, e1 = sorted((side * 1.28, side * 1.32))
    for i in range(11):
        z = -3.1 + i * 0.5
        deck.box((e0, -0.15, z), (e1, 0.12, z + 0.25), yellow)
        deck.box((e0, -0.15, z + 0.25), (e1, 0.12, z + 0.5), dark)
deck.box((-1.3, 0.12, 2.2), (1.3, 0.6, 2.3), dark)
deck.build(bevel=0)

# Ramp: a loading ramp with grip bars, its foot at the far end (-Z).
ramp = kit.Part("Ramp", origin=(0, 0, -1.4))
for side in (-1, 1):
    x0, x1 = sorted((side * 0.35, side * 1.2))
    ramp.box((x0, -0.075, -3.0), (x1, 0.075, 0.2), deck_steel)
    for i in range(10):
        z = -2.8 + i * 0.3
        ramp.box((x0 + 0.03, 0.075, z), (x1 - 0.03, 0.1, z + 0.05), steel)
ramp.box((-0.35, -0.05, -3.0), (0.35, 0.05, 0.2), dark)
ramp.build(bevel=0)

kit.export(kit.output_path())
