"""The dump truck. Each part is given in the frame of the object that carries it in
content/prefabs/dumpTruck.json and has its origin at the centre of the shape the prefab's
renderer places (its "center"): Chassis and Cab on the truck's root, Bed on the tipping
Dumpster's pivot, Tailgate on the Lid's hinge, Wheel on each wheel object (lying on its side).
The level props that copy the truck use the same parts.

    blender -b -noaudio -P tools/models/dumpTruck.py -- content/models/dumpTruck.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
paint, steel, dark = colours.paint, colours.steel, colours.dark
glass, lamp = colours.glass, colours.lamp
inside = kit.material("BedInside", (0.62, 0.43, 0.08), roughness=0.8)

# Chassis: the root's frame, ground at y = -0.3, wheels at z 1.6 (steered) and a tandem at
# z -1.9 and -3.0, 0.55 m in radius.
chassis = kit.Part("Chassis", origin=(0, 0.3, -0.5))
kit.truck_frame(chassis, -3.5, 2.3, (1.6, -1.9, -3.0), (-3.65, -1.25), (-1.0, 0.55), (0.66, 2.1),
                colours)
# Tipping ram standing under the front of the bed.
chassis.bar((0, 0.45, 0.25), (0, 1.12, 0.25), 0.13, steel, 12)
chassis.bar((0, 0.45, 0.25), (0, 0.7, 0.25), 0.17, dark, 12)
chassis.build(bevel=0)

cabin = kit.Part("Cab", origin=(0, 1.2, 1.6))
kit.cab(cabin, (-1.2, 0.4, 0.8), (1.2, 2.0, 2.4), paint, glass, dark, lamp, arch=(1.6, 0.82))
cabin.build(bevel=0.025)

# Bed: the Dumpster's frame, pivot at the origin, a tub from z -2.8 to 1.0 with a
# canopy over the cab, its open back closed by the tailgate.
bed = kit.Part("Bed", origin=(0, 0.2, -0.9))
bed.box((-1.12, -0.35, -2.8), (1.12, -0.25, 0.92), inside)
for side in (-1, 1):
    x0, x1 = sorted((side * 1.1, side * 1.2))
    bed.box((x0, -0.35, -2.8), (x1, 0.72, 1.0), paint)
    bed.bar((side * 1.17, 0.72, -2.82), (side * 1.17, 0.72, 1.0), 0.06, paint, 8)
    # Ribs down the outside and a rail along the bottom.
    r0, r1 = sorted((side * 1.2, side * 1.26))
    for z in (-2.4, -1.5, -0.6, 0.3):
        bed.box((r0, -0.35, z - 0.05), (r1, 0.68, z + 0.05), paint)
    bed.box((r0, -0.35, -2.8), (r1, -0.22, 1.0), paint)
    # Inner faces a shade darker, so the tub reads as hollow.
    i0, i1 = sorted((side * 1.09, side * 1.1))
    bed.box((i0, -0.25, -2.78), (i1, 0.7, 0.9), inside)
    # Subframe under the floor and canopy gussets.
    s0, s1 = sorted((side * 0.35, side * 0.5))
    bed.box((s0, -0.5, -2.8), (s1, -0.35, 0.9), dark)
    bed.prism([(1.0, 0.5), (1.0, 0.88), (1.5, 0.88)], x0, x1, paint)
bed.box((-1.2, -0.35, 0.9), (1.2, 0.92, 1.0), paint)
bed.box((-1.1, -0.25, 0.88), (1.1, 0.9, 0.9), inside)
bed.box((-1.24, 0.88, 0.95), (1.24, 0.96, 1.55), paint)
for z in (1.1, 1.3, 1.5):
    bed.box((-1.2, 0.84, z - 0.03), (1.2, 0.88, z + 0.03), dark)
bed.build(bevel=0.02)

# Tailgate: the Lid's frame, hinged along its top edge at the origin, hanging down.
gate = kit.Part("Tailgate", origin=(0, -0.3, 0))
gate.box((-1.18, -0.85, -0.06), (1.18, 0.22, 0.06), paint)
for y in (-0.7, -0.3, 0.05):
    gate.box((-1.12, y, -0.11), (1.12, y + 0.09, -0.06), paint)
gate.bar((-1.22, 0.2, 0), (1.22, 0.2, 0), 0.05, steel, 8)
for x in (-0.9, 0.9):
    gate.box((x - 0.06, -0.85, -0.12), (x + 0.06, 0.2, -0.06), dark)
gate.build(bevel=0.02)

kit.wheel("Wheel", 0.55, 0.45, colours.tyre, steel, dark)

kit.export(kit.output_path())
