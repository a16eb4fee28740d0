"""Trees standing on their origin (the foot of the trunk), about 5 m tall so that a renderer's
size of 1 matches the common roadside tree: Broadleaf, a trunk under three layered crowns;
Pine, a trunk under four stacked, jagged tiers; FallenBroadleaf, the broadleaf lying with
its top along -Y from a foot at the origin (a felled tree turned on its side by its object).

    blender -b -noaudio -P tools/models/trees.py -- content/models/trees.glb
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
bark = kit.material("Bark", (0.36, 0.24, 0.13), roughness=0.9)
leaves = kit.material("Leaves", (0.22, 0.5, 0.17), roughness=0.8)
leaves_dark = kit.material("DarkLeaves", (0.15, 0.4, 0.14), roughness=0.8)
needles = kit.material("Needles", (0.11, 0.33, 0.17), roughness=0.85)


def trunk(part, height, foot, top, segments=8):
    """A tapering trunk with a flared foot, turned round Y from the ground up."""
    part.lathe([(0.001, 0.0), (foot * 1.35, 0.0), (foot, 0.35), (top, height), (0.001, height)],
               "y", (0, 0, 0), bark, segments=segments)


def crown(part, centre, radius, height, mat, phase):
    """A lumpy, rounded crown: a squashed ball whose segments bulge in and out."""
    rings = 5
    profile = [(0.001, -height)]
    for k in range(1, rings):
        a = -math.pi / 2 + math.pi * k / rings
        profile.append((radius * math.cos(a), height * math.sin(a)))
    profile.append((0.001, height))

    def lump(i, r):
        return r * (1.0 + 0.12 * math.sin(2.3 * i + phase) + 0.06 * math.cos(5.1 * i + phase))

    part.lathe(profile, "y", centre, mat, segments=9, relief=lump)


def broadleaf(name, turn=None):
    part = kit.Part(name, turn=turn)
    trunk(part, 3.6, 0.24, 0.13)
    for a, b in (((0.0, 3.0), (0.9, 3.7)), ((0.0, 2.7), (-0.8, 3.4))):
        part.bar((a[0], a[1], 0.0), (b[0], b[1], 0.15), 0.07, bark, 5)
    crown(part, (0.0, 3.4, 0.0), 1.45, 1.05, leaves, 0.0)
    crown(part, (0.35, 4.2, 0.2), 1.1, 0.85, leaves_dark, 1.7)
    crown(part, (-0.25, 4.75, -0.2), 0.75, 0.6, leaves, 3.1)
    return part.build(bevel=0, smooth_angle=60)


def pine(name):
    part = kit.Part(name)
    trunk(part, 2.2, 0.2, 0.12, segments=7)

    def jag(i, r):
        return r * 0.78 if i % 2 and r > 0.1 else r

    for i in range(4):
        y0 = 0.9 + i * 0.95
        spread = 1.55 - i * 0.3
        part.lathe([(0.001, y0 + 0.3), (spread, y0), (0.001, y0 + 1.75 - i * 0.1)], "y",
                   (0, 0, 0), needles, segments=10, relief=jag)
    return part.build(bevel=0, smooth_angle=50)


broadleaf("Broadleaf")
pine("Pine")
broadleaf("FallenBroadleaf", turn=kit.half_turn_z)
kit.export(kit.output_path())
