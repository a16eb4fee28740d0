"""The road roller. Each part is given in the frame of the object that carries it in
content/prefabs/roller.json, with its origin at the centre of the shape the prefab's renderer
places: Body and Cab on the root, DrumFrame on the drum's Frame, Drum on the Roll (which lies
on its side, so the drum turns round its own Y axis), Arm on the front blade's arms (origin
on their pivot), Blade on the blade's pin, Wheel on each wheel object.

    blender -b -noaudio -P tools/models/roller.py -- content/models/roller.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
paint, steel, dark, rubber = colours.paint, colours.steel, colours.dark, colours.tyre
glass, lamp, beacon = colours.glass, colours.lamp, colours.beacon
drum_steel = kit.material("DrumSteel", (0.62, 0.63, 0.66), roughness=0.3, metallic=0.9)

# Body: ground at y = -0.3, the rear tyres at z 1.4, the drum behind at z -2; the engine
# bay over the tyres, the operator's platform and the articulation towards the drum.
body = kit.Part("Body", origin=(0, 0.8, 0.6))
body.prism([(2.1, 0.5), (2.1, 1.15), (1.85, 1.3), (0.9, 1.3), (0.9, 0.5)], -0.8, 0.8, paint)
body.box((-0.95, 0.45, -0.55), (0.95, 1.3, 0.9), paint)
body.box((-0.5, 0.35, -0.9), (0.5, 0.8, -0.55), dark)
body.cylinder_y((0, -0.75), 0.15, 0.3, 0.85, steel, 12)
for side in (-1, 1):
    for i in range(4):
        z = 1.15 + i * 0.2
        l0, l1 = sorted((side * 0.8, side * 0.82))
        body.box((l0, 0.7, z), (l1, 1.1, z + 0.1), dark)
    # Fenders over the tyres.
    f0, f1 = sorted((side * 0.8, side * 1.3))
    body.box((f0, 0.9, 0.75), (f1, 0.96, 2.05), dark)
body.box((-0.6, 0.55, 2.1), (0.6, 1.05, 2.14), dark)
for x in (-0.75, 0.55):
    body.box((x, 1.1, 2.08), (x + 0.2, 1.2, 2.14), lamp)
body.bar((0.55, 1.3, 1.6), (0.55, 1.85, 1.6), 0.06, dark, 10)
body.bar((-1.0, 0.25, 1.4), (1.0, 0.25, 1.4), 0.1, dark, 10)
body.build(bevel=0.025)

cabin = kit.Part("Cab", origin=(0, 1.85, 0.2))
kit.glass_cab(cabin, (-0.7, 1.3, -0.45), (0.7, 2.45, 0.85), paint, glass, dark, beacon)
cabin.build(bevel=0.02)

# Drum frame: the Frame's frame (the drum's own), a yoke over the drum down to its axle
# ends at y = -0.25, its neck running forward to the articulation.
frame = kit.Part("DrumFrame", origin=(0, 0.5, 0.4))
frame.box((-1.25, 0.4, -0.75), (1.25, 0.6, 0.75), paint)
frame.box((-0.6, 0.3, 0.75), (0.6, 0.6, 1.5), paint)
for side in (-1, 1):
    x0, x1 = sorted((side * 1.15, side * 1.27))
    frame.prism([(-0.6, 0.4), (0.6, 0.4), (0.3, -0.25), (-0.3, -0.25)], x0, x1, paint)
    frame.cylinder_x((0.0, -0.25), 0.2, min(x0, x1) - 0.01, max(x0, x1) + 0.01, dark)
# Scraper bars along the drum, front and back.
for z in (-0.72, 0.72):
    frame.box((-1.15, 0.1, z - 0.03), (1.15, 0.16, z + 0.03), dark)
frame.box((-1.1, 0.58, -0.85), (1.1, 0.66, -0.75), dark)
frame.build(bevel=0.02)

# Drum: round its own Y axis, 1.3 m across, 2.2 m wide, rims at both ends and end plates
# with a hub.
drum = kit.Part("Drum")
drum.lathe([(0.6, -1.1), (0.65, -1.08), (0.65, 1.08), (0.6, 1.1), (0.55, 1.1), (0.55, -1.1)], "y",
           (0, 0, 0), drum_steel, segments=32)
for end in (-1, 1):
    y0, y1 = sorted((end * 1.05, end * 1.1))
    drum.cylinder_y((0, 0), 0.56, y0, y1, dark, 24)
    h0, h1 = sorted((end * 1.1, end * 1.2))
    drum.cylinder_y((0, 0), 0.25, h0, h1, paint, 16)
drum.build(bevel=0, smooth_angle=30)

# Arm of the front blade: from its pivot 2.5 m forward to the blade's pin.
arm = kit.Part("Arm")
arm.prism([(-0.15, -0.15), (2.6, -0.15), (2.6, 0.15), (0.3, 0.2), (-0.15, 0.15)], -0.15, 0.15,
          paint)
arm.cylinder_x((0.0, 0.0), 0.15, -0.2, 0.2, steel)
arm.cylinder_x((2.5, 0.0), 0.13, -0.2, 0.2, steel)
arm.build(bevel=0.02)

# Blade: a curved mouldboard on its pin, a cutting edge along the bottom.
blade = kit.Part("Blade", origin=(0, -0.2, 0.2))
outline = [(0.45, -0.55), (0.35, -0.3), (0.3, 0.0), (0.35, 0.15), (0.25, 0.15), (0.2, 0.0),
           (0.25, -0.3), (0.33, -0.55)]
blade.prism(outline, -1.1, 1.1, dark)
blade.box((-1.1, -0.6, 0.3), (1.1, -0.52, 0.5), steel)
for x in (-1.12, 1.05):
    blade.prism([(0.1, 0.1), (0.45, -0.55), (0.1, -0.55)], x, x + 0.07, dark)
blade.prism([(-0.1, -0.1), (0.3, -0.2), (0.3, 0.1), (0.0, 0.1)], -0.12, 0.12, dark)
blade.build(bevel=0.015)

kit.wheel("Wheel", 0.55, 0.45, rubber, paint, dark, lugs=20)

kit.export(kit.output_path())
