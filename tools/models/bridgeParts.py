"""Bridge pieces filling a unit box round their origin so that a renderer's size stretches
them to the piece they stand for: Pier, a concrete pier on a footing under a wider cap;
Deck and DeckX, a slab running along Z or X whose edges carry raised kerbs; Railing and
RailingX, a steel railing running along Z or X, posts and a kerb under a top rail and a
middle rail.

    blender -b -noaudio -P tools/models/bridgeParts.py -- content/models/bridgeParts.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
concrete = kit.material("Concrete", (0.74, 0.73, 0.7), roughness=0.9)
weathered = kit.material("WeatheredConcrete", (0.6, 0.59, 0.57), roughness=0.95)
steel = kit.material("RailSteel", (0.62, 0.64, 0.68), roughness=0.4, metallic=0.7)
kerb = kit.material("Kerb", (0.82, 0.81, 0.78), roughness=0.8)

pier = kit.Part("Pier")
pier.box((-0.5, -0.5, -0.5), (0.5, -0.42, 0.5), weathered)
pier.box((-0.42, -0.42, -0.4), (0.42, 0.34, 0.4), concrete)
pier.box((-0.5, 0.34, -0.5), (0.5, 0.5, 0.5), concrete)
pier.box((-0.44, 0.3, -0.44), (0.44, 0.34, 0.44), weathered)
pier.build(bevel=0)


def deck(name, along_x):
    """The slab with a kerb along each edge and a darker soffit beneath, laid along Z, or
    along X with `along_x`."""
    part = kit.Part(name, turn=kit.quarter_turn_y if along_x else None)
    part.box((-0.5, -0.44, -0.5), (0.5, 0.2, 0.5), concrete)
    part.box((-0.46, -0.5, -0.5), (0.46, -0.44, 0.5), weathered)
    for side in (-1, 1):
        x0, x1 = sorted((side * 0.5, side * 0.44))
        part.box((x0, 0.2, -0.5), (x1, 0.5, 0.5), kerb)
    return part.build(bevel=0)


def railing(name, along_x):
    """Posts every eighth of the length, the kerb below, rails above; laid along Z, or
    along X with `along_x`."""
    part = kit.Part(name, turn=kit.quarter_turn_y if along_x else None)
    part.box((-0.5, -0.5, -0.5), (0.5, -0.36, 0.5), kerb)
    for i in range(9):
        z = -0.5 + i / 8
        part.box((-0.4, -0.36, max(-0.5, z - 0.006)), (0.4, 0.4, min(0.5, z + 0.006)), steel)
    part.box((-0.5, 0.4, -0.5), (0.5, 0.5, 0.5), steel)
    part.box((-0.25, 0.0, -0.5), (0.25, 0.08, 0.5), steel)
    return part.build(bevel=0)


deck("Deck", False)
deck("DeckX", True)
railing("Railing", False)
railing("RailingX", True)
kit.export(kit.output_path())
