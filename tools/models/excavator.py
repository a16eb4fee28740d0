"""The tracked excavator. Each part is modelled round the pivot of the joint that carries it
in content/prefabs/excavator.json: Undercarriage on the machine's root, House on the body's
slewing pivot, Boom, Stick and Bucket on their hinge pins.

    blender -b -noaudio -P tools/models/excavator.py -- content/models/excavator.glb
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
paint = kit.material("Paint", (0.95, 0.66, 0.08), roughness=0.45)
steel = kit.material("Steel", (0.55, 0.57, 0.6), roughness=0.35, metallic=0.8)
dark = kit.material("DarkSteel", (0.16, 0.16, 0.18), roughness=0.7)
rubber = kit.material("Track", (0.09, 0.09, 0.1), roughness=0.9)
glass = kit.material("Glass", (0.22, 0.36, 0.46), roughness=0.1)


# Undercarriage: the root's frame, ground at y = -0.3, the tracks 5 m long, each a band of
# shoes round an idler at the front, a sprocket at the back and rollers between.
under = kit.Part("Undercarriage")
shoe = 0.09
for side in (-1, 1):
    x0, x1 = sorted((side * 0.8, side * 1.5))
    under.loop(kit.stadium(5.0, 0.4, 0.1), kit.stadium(5.0 - 2 * shoe, 0.4 - shoe, 0.1), x0, x1,
               rubber)
    # Grousers across the shoes, top and bottom runs.
    for i in range(14):
        z = -1.95 + i * 0.3
        under.box((x0, -0.33, z - 0.05), (x1, -0.3, z + 0.05), rubber)
        under.box((x0, 0.5, z - 0.05), (x1, 0.53, z + 0.05), rubber)
    wx0, wx1 = x0 + 0.06, x1 - 0.06
    wheel = 0.4 - shoe
    under.cylinder_x((2.1, 0.1), wheel, wx0, wx1, steel, 20)
    under.cylinder_x((-2.1, 0.1), wheel, wx0, wx1, dark, 20)
    # Sprocket teeth standing proud of the sprocket's face.
    for i in range(8):
        a = 2 * math.pi * i / 8
        cz, cy = -2.1 + 0.2 * math.cos(a), 0.1 + 0.2 * math.sin(a)
        under.cylinder_x((cz, cy), 0.05, wx0 - 0.02, wx1 + 0.02, steel, 6)
    for i in range(5):
        under.cylinder_x((-1.3 + i * 0.65, -0.3 + shoe + 0.11), 0.11, wx0, wx1, steel, 12)
    for z in (-0.7, 0.7):
        under.cylinder_x((z, 0.5 - shoe - 0.08), 0.08, wx0, wx1, steel, 10)
    # Track frame inside the band, between the wheels.
    under.box((x0 + 0.12, -0.02, -1.75), (x1 - 0.12, 0.25, 1.75), paint)
under.box((-0.8, 0.0, -1.0), (0.8, 0.45, 1.0), dark)
under.cylinder_y((0.0, 0.0), 0.9, 0.45, 0.8, dark, 24)
under.build(bevel=0)

# House: the body's slewing pivot, one metre above the root.
house = kit.Part("House")
house.box((-1.3, -0.2, -1.7), (1.3, 0.75, 1.0), paint)
# Counterweight, heavy and rounded at the back.
house.prism([(-1.7, -0.25), (-1.7, 0.72), (-2.05, 0.7), (-2.3, 0.5), (-2.35, 0.1), (-2.25, -0.2)],
            -1.3, 1.3, dark)
# Engine cover with louvres, exhaust stack, handrail posts.
house.box((0.1, 0.75, -1.6), (1.2, 0.9, -0.4), paint)
for i in range(5):
    z = -1.5 + i * 0.22
    house.box((0.25, 0.9, z), (1.05, 0.93, z + 0.08), dark)
house.cylinder_y((0.75, -0.2), 0.07, 0.75, 1.45, dark)
# Boom foot: two cheek plates either side of the pin.
for x in (-0.42, 0.28):
    house.prism([(0.1, 0.6), (0.95, 0.75), (0.85, 1.25), (0.3, 1.25)], x, x + 0.14, paint)
house.cylinder_x((0.5, 1.0), 0.12, -0.46, 0.46, steel)
# Cab on the left front, glazed on every side.
house.box((-1.25, 0.75, -0.1), (-0.25, 0.85, 1.1), dark)
house.box((-1.25, 0.85, -0.1), (-0.25, 1.85, 1.05), paint)
house.box((-1.27, 1.82, -0.12), (-0.23, 1.9, 1.12), paint)
house.box((-1.2, 1.0, 1.05), (-0.3, 1.78, 1.08), glass)
house.box((-1.28, 1.0, 0.0), (-1.25, 1.78, 0.95), glass)
house.box((-0.25, 1.0, 0.05), (-0.22, 1.78, 0.95), glass)
house.box((-1.15, 1.05, -0.13), (-0.35, 1.75, -0.1), glass)
house.build(bevel=0.03)

# Boom: from its foot pin to the stick pin 4 m along Z, bent upwards in the middle.
boom = kit.Part("Boom")
boom.prism([(-0.25, -0.28), (2.0, 0.02), (4.2, -0.22), (4.2, 0.22), (2.0, 0.62), (-0.25, 0.28)],
           -0.25, 0.25, paint)
boom.cylinder_x((0.0, 0.0), 0.2, -0.3, 0.3, steel)
boom.cylinder_x((4.0, 0.0), 0.18, -0.3, 0.3, steel)
boom.box((-0.12, 0.6, 1.6), (0.12, 0.75, 2.3), paint)
boom.build(bevel=0.04)

# Stick: from the boom's tip to the bucket pin 3 m along Z.
stick = kit.Part("Stick")
stick.prism([(-0.45, -0.2), (3.15, -0.16), (3.15, 0.16), (0.2, 0.3), (-0.45, 0.5)],
            -0.2, 0.2, paint)
stick.cylinder_x((0.0, 0.0), 0.16, -0.25, 0.25, steel)
stick.cylinder_x((3.0, 0.0), 0.14, -0.25, 0.25, steel)
stick.build(bevel=0.03)

# Bucket: hangs from its pin, a curved shell running on into a flat floor, between two side
# plates, five teeth on the cutting edge.
bucket = kit.Part("Bucket")
centre, radius, thick = (0.3, -0.34), 0.42, 0.05
first, last, steps = 90, 320, 12
shell_outer, shell_inner = kit.arc_band(centre, radius, thick, first, last, steps)
tangent = math.radians(last + 90)
floor = 0.22
for outline in (shell_outer, shell_inner):
    z, y = outline[-1]
    outline.append((z + floor * math.cos(tangent), y + floor * math.sin(tangent)))
bucket.prism(shell_outer + list(reversed(shell_inner)), -0.55, 0.55, dark)
for x in (-0.58, 0.53):
    bucket.prism(shell_outer, x, x + 0.05, dark)
lip = shell_outer[-1]
across = (math.cos(tangent + math.pi / 2), math.sin(tangent + math.pi / 2))
for i in range(5):
    x = -0.44 + i * 0.22
    tip = (lip[0] + 0.16 * math.cos(tangent), lip[1] + 0.16 * math.sin(tangent))
    bucket.prism([(lip[0] - 0.05 * across[0], lip[1] - 0.05 * across[1]),
                  (lip[0] + 0.05 * across[0], lip[1] + 0.05 * across[1]), tip],
                 x - 0.05, x + 0.05, steel)
# Hanger lugs up to the pin.
for x in (-0.25, 0.15):
    bucket.prism([(-0.12, 0.05), (0.2, 0.05), (0.1, 0.18), (-0.05, 0.18)], x, x + 0.1, dark)
bucket.cylinder_x((0.0, 0.1), 0.08, -0.3, 0.3, steel)
bucket.build(bevel=0.015)

kit.export(kit.output_path())
