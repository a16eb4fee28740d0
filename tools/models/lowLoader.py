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
red = kit.material("CabPaint", (0.85, 0.18, 0.12), roughness=0.45)
deck_steel = kit.material("DeckSteel", (0.55, 0.56, 0.58), roughness=0.5, metallic=0.6)
steel = kit.material("Steel", (0.55, 0.57, 0.6), roughness=0.35, metallic=0.8)
dark = kit.material("DarkSteel", (0.16, 0.16, 0.18), roughness=0.7)
glass = kit.material("Glass", (0.2, 0.33, 0.43), roughness=0.1)
lamp = kit.material("Lamp", (1.0, 0.95, 0.75), roughness=0.2)
tail = kit.material("TailLamp", (0.8, 0.08, 0.05), roughness=0.3)
yellow = kit.material("Warning", (0.95, 0.7, 0.1), roughness=0.5)

# Chassis: the truck's frame, ground at y = -0.3, axles at z 2.2, -3.2 and -4.4.
chassis = kit.Part("Chassis", origin=(0, 0.3, -1.0))
for side in (-1, 1):
    x0, x1 = sorted((side * 0.35, side * 0.52))
    chassis.box((x0, 0.1, -5.0), (x1, 0.5, 3.3), dark)
    g0, g1 = sorted((side * 0.86, side * 1.4))
    chassis.box((g0, 0.86, -5.05), (g1, 0.92, -2.55), dark)
    for z in (-5.05, -2.61):
        chassis.box((g0, 0.35, z), (g1, 0.92, z + 0.06), dark)
for z in (-4.8, -3.8, -2.6, -1.2, 0.2, 1.5, 3.0):
    chassis.box((-0.35, 0.2, z - 0.06), (0.35, 0.42, z + 0.06), dark)
for z in (2.2, -3.2, -4.4):
    chassis.bar((-0.95, 0.25, z), (0.95, 0.25, z), 0.08, dark, 8)
chassis.bar((-0.82, 0.3, 0.0), (-0.82, 0.3, 1.2), 0.26, steel, 14)
chassis.box((0.55, 0.0, 0.0), (1.05, 0.5, 1.2), dark)
chassis.bar((0.95, 0.55, 1.45), (0.95, 2.4, 1.45), 0.07, dark, 10)
chassis.box((-1.1, 0.0, -5.08), (1.1, 0.14, -5.0), dark)
for x in (-1.0, 0.75):
    chassis.box((x, 0.18, -5.08), (x + 0.25, 0.3, -5.0), tail)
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
