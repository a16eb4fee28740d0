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
paint = kit.material("Paint", (0.95, 0.66, 0.08), roughness=0.45)
inside = kit.material("BedInside", (0.62, 0.43, 0.08), roughness=0.8)
steel = kit.material("Steel", (0.55, 0.57, 0.6), roughness=0.35, metallic=0.8)
dark = kit.material("DarkSteel", (0.16, 0.16, 0.18), roughness=0.7)
rubber = kit.material("Tyre", (0.07, 0.07, 0.08), roughness=0.9)
glass = kit.material("Glass", (0.2, 0.33, 0.43), roughness=0.1)
lamp = kit.material("Lamp", (1.0, 0.95, 0.75), roughness=0.2)
tail = kit.material("TailLamp", (0.8, 0.08, 0.05), roughness=0.3)

# Chassis: the root's frame, ground at y = -0.3, wheels at z 1.6 (steered) and a tandem at
# z -1.9 and -3.0, 0.55 m in radius.
chassis = kit.Part("Chassis", origin=(0, 0.3, -0.5))
for side in (-1, 1):
    x0, x1 = sorted((side * 0.35, side * 0.52))
    chassis.box((x0, 0.1, -3.5), (x1, 0.5, 2.3), dark)
    # Mudguards over the tandem, flaps hanging at both ends.
    g0, g1 = sorted((side * 0.86, side * 1.4))
    chassis.box((g0, 0.86, -3.65), (g1, 0.92, -1.25), dark)
    for z in (-3.65, -1.31):
        chassis.box((g0, 0.35, z), (g1, 0.92, z + 0.06), dark)
    chassis.box((x0 if side < 0 else x1 - 0.02, 0.5, -3.2),
                (x1 if side > 0 else x0 + 0.02, 0.88, -1.7), dark)
    # Springs over the axles.
    for z in (-1.9, -3.0):
        chassis.box((side * 0.62 - 0.1, 0.35, z - 0.45), (side * 0.62 + 0.1, 0.5, z + 0.45), steel)
for z in (-3.4, -2.45, -1.2, 0.0, 1.2, 2.2):
    chassis.box((-0.35, 0.2, z - 0.06), (0.35, 0.42, z + 0.06), dark)
# Axles.
for z in (1.6, -1.9, -3.0):
    chassis.bar((-0.95, 0.25, z), (0.95, 0.25, z), 0.08, dark, 8)
# Fuel tank on the left, battery box on the right, between the front and tandem wheels.
chassis.bar((-0.82, 0.3, -1.0), (-0.82, 0.3, 0.55), 0.26, steel, 16)
for z in (-0.7, 0.25):
    chassis.bar((-0.82, 0.3, z), (-0.82, 0.3, z + 0.05), 0.28, dark, 16)
chassis.box((0.55, 0.0, -0.9), (1.05, 0.5, 0.3), dark)
chassis.box((0.6, 0.5, -0.85), (1.0, 0.53, 0.25), steel)
# Tipping ram standing under the front of the bed, exhaust stack behind the cab.
chassis.bar((0, 0.45, 0.25), (0, 1.12, 0.25), 0.13, steel, 12)
chassis.bar((0, 0.45, 0.25), (0, 0.7, 0.25), 0.17, dark, 12)
chassis.bar((0.95, 0.55, 0.66), (0.95, 2.1, 0.66), 0.07, dark, 10)
# Rear underrun bar and tail lamps.
chassis.box((-1.1, 0.0, -3.58), (1.1, 0.14, -3.5), dark)
for x in (-1.0, 0.75):
    chassis.box((x, 0.18, -3.58), (x + 0.25, 0.3, -3.5), tail)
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

kit.wheel("Wheel", 0.55, 0.45, rubber, steel, dark)

kit.export(kit.output_path())
