"""The wheel loader (earth mover). Each part is given in the frame of the object that carries
it in content/prefabs/earthMover.json, with its origin at the centre of the shape the
prefab's renderer places: Body and Cab on the root, Arms on the lifting arms' pivot (origin
on the pivot), Bucket on the bucket's pin (origin on the pin), Wheel on each wheel object.

    blender -b -noaudio -P tools/models/earthMover.py -- content/models/earthMover.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
paint, steel, dark, rubber = colours.paint, colours.steel, colours.dark, colours.tyre
glass, lamp, beacon = colours.glass, colours.lamp, colours.beacon

# Body: ground at y = -0.3, wheels 0.6 m in radius at z 1.4 and -1.7; a front frame carrying
# the arms' towers, the articulation joint, a rear frame under the cab and the engine hood
# ending in the counterweight.
body = kit.Part("Body", origin=(0, 0.6, -0.3))
body.box((-0.7, 0.15, 0.3), (0.7, 0.8, 1.9), paint)
for side in (-1, 1):
    x0, x1 = sorted((side * 0.65, side * 0.85))
    body.prism([(0.6, 0.6), (1.3, 0.6), (1.2, 1.45), (0.75, 1.45)], x0, x1, paint)
body.box((-0.35, 0.25, -0.1), (0.35, 0.7, 0.3), dark)
body.cylinder_y((0, 0.1), 0.18, 0.2, 0.78, steel, 12)
body.box((-1.0, 0.2, -2.4), (1.0, 1.1, -0.1), paint)
# Engine hood sloping down to the back, louvres on its sides, exhaust and air intake.
body.prism([(-2.45, 1.1), (-1.3, 1.1), (-1.3, 1.5), (-2.2, 1.4), (-2.45, 1.25)], -0.85, 0.85,
           paint)
for side in (-1, 1):
    for i in range(4):
        z = -2.2 + i * 0.22
        x = side * 1.0
        body.box((min(x, x + side * 0.02), 0.5, z), (max(x, x + side * 0.02), 1.0, z + 0.1), dark)
body.bar((0.5, 1.4, -1.6), (0.5, 1.95, -1.6), 0.07, dark, 10)
body.bar((-0.5, 1.4, -1.7), (-0.5, 1.75, -1.7), 0.1, dark, 10)
# Counterweight with rear lamps, a grille in it.
body.prism([(-2.85, 0.2), (-2.4, 0.2), (-2.4, 1.1), (-2.7, 1.05), (-2.85, 0.85)], -0.92, 0.92,
           paint)
body.box((-0.55, 0.45, -2.88), (0.55, 0.8, -2.84), dark)
for x in (-0.8, 0.6):
    body.box((x, 0.9, -2.8), (x + 0.2, 1.0, -2.72), lamp)
# Fenders over all four wheels and steps up to the cab.
for z in (1.4, -1.7):
    for side in (-1, 1):
        f0, f1 = sorted((side * 0.95, side * 1.55))
        body.box((f0, 0.96, z - 0.7), (f1, 1.02, z + 0.7), dark)
        flap = z + 0.64 if z > 0 else z - 0.7
        body.box((f0, 0.6, flap), (f1, 1.0, flap + 0.06), dark)
for i in range(3):
    body.box((-1.12, 0.25 + i * 0.25, -0.8), (-1.0, 0.3 + i * 0.25, -0.4), dark)
# Axles and the lamps on the front towers.
for z in (1.4, -1.7):
    body.bar((-1.0, 0.3, z), (1.0, 0.3, z), 0.12, dark, 10)
for side in (-1, 1):
    body.box((side * 0.75 - 0.08, 1.2, 1.1), (side * 0.75 + 0.08, 1.32, 1.26), lamp)
body.build(bevel=0.025)

cabin = kit.Part("Cab", origin=(0, 1.7, -0.6))
kit.glass_cab(cabin, (-0.75, 1.1, -1.3), (0.75, 2.3, 0.15), paint, glass, dark, beacon, rake=0.12)
cabin.build(bevel=0.02)

# Arms: two plates from the pivot to the bucket pin 3 m ahead, bent down in the middle, a
# tube across them; bosses at both pins.
arms = kit.Part("Arms")
for side in (-1, 1):
    x0, x1 = sorted((side * 0.78, side * 1.0))
    arms.prism([(-0.2, -0.15), (1.2, -0.35), (3.15, -0.12), (3.15, 0.12), (1.3, 0.05),
                (-0.2, 0.2)], x0, x1, paint)
    arms.cylinder_x((0.0, 0.0), 0.2, x0 - 0.03, x1 + 0.03, steel)
    arms.cylinder_x((3.0, 0.0), 0.17, x0 - 0.03, x1 + 0.03, steel)
arms.bar((-0.8, -0.18, 2.2), (0.8, -0.18, 2.2), 0.16, paint, 12)
arms.prism([(2.05, -0.25), (2.35, -0.25), (2.3, 0.45), (2.1, 0.45)], -0.12, 0.12, paint)
arms.build(bevel=0.025)

# Bucket: hangs from its pin at the origin, a curved back running into a flat floor that
# ends in the cutting edge ahead, side plates, teeth on the edge.
bucket = kit.Part("Bucket")
centre, radius, thick = (0.5, -0.08), 0.45, 0.05
first, last, steps = 100, 270, 10
outer, inner = kit.arc_band(centre, radius, thick, first, last, steps)
lip = 1.0
outer.append((lip, centre[1] - radius))
inner.append((lip, centre[1] - radius + thick))
bucket.prism(outer + list(reversed(inner)), -1.4, 1.4, paint)
for x in (-1.45, 1.4):
    bucket.prism(outer + [(outer[0][0] + 0.3, outer[0][1] - 0.2)], x, x + 0.05, paint)
floor_y = centre[1] - radius
bucket.box((-1.42, floor_y - 0.04, lip - 0.05), (1.42, floor_y + 0.05, lip + 0.12), dark)
for i in range(7):
    x = -1.2 + i * 0.4
    y = centre[1] - radius
    bucket.prism([(lip + 0.1, y - 0.03), (lip + 0.1, y + 0.06), (lip + 0.3, y + 0.01)], x - 0.06,
                 x + 0.06, steel)
for x in (-0.77, 0.67):
    bucket.prism([(0.12, -0.3), (0.12, 0.25), (-0.1, 0.12), (-0.12, -0.1)], x, x + 0.1, dark)
bucket.cylinder_x((0.0, 0.0), 0.09, -0.8, 0.8, steel)
bucket.build(bevel=0.015)

kit.wheel("Wheel", 0.6, 0.5, rubber, paint, dark, lugs=12)

kit.export(kit.output_path())
