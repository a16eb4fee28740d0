"""Road-works props standing on their origin: Cone, a traffic cone 0.75 m tall on a square
foot with two reflective bands; Barrier, a 2 m plank striped red and white on two A-frame
legs with a lamp on top.

    blender -b -noaudio -P tools/models/roadside.py -- content/models/roadside.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
orange = kit.material("ConeOrange", (1.0, 0.42, 0.04), roughness=0.5)
white = kit.material("Reflective", (0.95, 0.95, 0.93), roughness=0.3)
red = kit.material("BarrierRed", (0.82, 0.1, 0.08), roughness=0.5)
dark = kit.material("DarkPlastic", (0.12, 0.12, 0.13), roughness=0.8)
lamp = kit.material("Lamp", (1.0, 0.7, 0.1), roughness=0.2)

# Cone: a foot 0.42 m square, the body from radius 0.17 down to 0.035 at the top.
FOOT, TOP, BASE_R, TIP_R = 0.04, 0.75, 0.17, 0.035


def cone_radius(y):
    return BASE_R + (TIP_R - BASE_R) * (y - FOOT) / (TOP - FOOT)


cone = kit.Part("Cone")
cone.box((-0.21, 0.0, -0.21), (0.21, FOOT, 0.21), dark)
cone.lathe([(0.001, FOOT), (BASE_R, FOOT), (TIP_R, TOP), (0.001, TOP)], "y", (0, 0, 0), orange,
           segments=12)
for y0, y1 in ((0.28, 0.4), (0.5, 0.6)):
    cone.lathe([(cone_radius(y0) - 0.01, y0), (cone_radius(y0) + 0.006, y0),
                (cone_radius(y1) + 0.006, y1), (cone_radius(y1) - 0.01, y1)], "y", (0, 0, 0),
               white, segments=12)
cone.build(bevel=0, smooth_angle=40)

# Barrier: the plank 2 m along X at 0.7..0.95 m in five stripes, a leg frame at each end.
barrier = kit.Part("Barrier")
stripes = 5
for i in range(stripes):
    x0 = -1.0 + 2.0 * i / stripes
    barrier.box((x0, 0.7, -0.03), (x0 + 2.0 / stripes, 0.95, 0.03), red if i % 2 == 0 else white)
for x in (-0.8, 0.8):
    for side in (-1, 1):
        barrier.bar((x, 0.02, side * 0.35), (x, 1.0, side * 0.04), 0.025, dark, 6)
    barrier.box((x - 0.1, 0.0, -0.42), (x + 0.1, 0.05, 0.42), dark)
barrier.box((-0.06, 0.95, -0.04), (0.06, 1.0, 0.04), dark)
barrier.cylinder_y((0, 0), 0.07, 1.0, 1.12, lamp, 8)
barrier.build(bevel=0)

kit.export(kit.output_path())
