"""Earthworks props filling a unit box round their origin so that a renderer's size
stretches them to the piece they stand for: Heap, a lumpy mound of soil rising half a unit
above the origin (its foot a little below it) with rocks lying on it; Bank and BankX, an
earth bank round a pit running along Z or X, its sides sloping in to a rounded crest.

    blender -b -noaudio -P tools/models/earthworks.py -- content/models/earthworks.glb
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
soil = kit.material("Soil", (0.5, 0.37, 0.23), roughness=0.95)
rock = kit.material("Rock", (0.52, 0.5, 0.48), roughness=0.85)
dark_rock = kit.material("DarkRock", (0.4, 0.39, 0.37), roughness=0.85)

heap = kit.Part("Heap")
profile = [(0.001, 0.5), (0.14, 0.48), (0.27, 0.41), (0.38, 0.29), (0.46, 0.14), (0.5, 0.02),
           (0.5, -0.04), (0.001, -0.04)]


def lumps(i, r):
    return r * (1.0 + 0.07 * math.sin(1.9 * i) + 0.05 * math.cos(4.3 * i + 1.0))


heap.lathe(profile, "y", (0, 0, 0), soil, segments=14, relief=lumps)
# Rocks half sunk into the mound's side, each a squat, faceted lump.
for k, (x, z, r) in enumerate(((0.2, 0.05, 0.07), (-0.15, -0.16, 0.06), (0.05, -0.3, 0.05),
                                (-0.3, 0.18, 0.05))):
    d = math.hypot(x, z) / 0.5
    y = 0.5 * (1.0 - d * d) ** 0.5 - r * 0.3
    heap.lathe([(0.001, -r * 0.8), (r, -r * 0.2), (r * 0.8, r * 0.5), (0.001, r * 0.8)], "y",
               (x, y, z), rock if k % 2 == 0 else dark_rock, segments=6)
heap.build(bevel=0, smooth_angle=55)


def bank(name, along_z):
    """The bank's cross-section, seen along its length: a wide foot, slopes and a crest."""
    part = kit.Part(name, turn=kit.quarter_turn_y if along_z else None)
    part.prism([(-0.5, -0.5), (0.5, -0.5), (0.4, -0.1), (0.22, 0.36), (0.08, 0.5), (-0.08, 0.5),
                (-0.22, 0.36), (-0.4, -0.1)], -0.5, 0.5, soil)
    return part.build(bevel=0, smooth_angle=30)


bank("BankX", False)
bank("Bank", True)

kit.export(kit.output_path())
