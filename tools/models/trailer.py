"""The flatbed trailer of the hauling level (content/prefabs/bridgeLevel3.json). Each part has
its origin at the centre of the shape the level's renderer places: Deck (the flatbed with
its side rails) on the trailer, Axle for each of its two axles with their wheels, Drawbar
reaching forward (towards -Z) to the towing eye.

    blender -b -noaudio -P tools/models/trailer.py -- content/models/trailer.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
colours = kit.Palette()
paint, steel, dark = colours.paint, colours.steel, colours.dark
rubber, tail = colours.tyre, colours.tail
deck_steel = kit.material("DeckSteel", (0.55, 0.56, 0.58), roughness=0.5, metallic=0.6)

# Deck: the trailer's frame, ground at y = -0.7, a chequer-plate bed on two beams, stake
# rails along both sides, lamps at the back.
deck = kit.Part("Deck", origin=(0, 0.3, 0))
deck.box((-1.3, 0.38, -3.5), (1.3, 0.5, 3.5), deck_steel)
for i in range(14):
    z = -3.3 + i * 0.5
    deck.box((-1.25, 0.5, z), (1.25, 0.515, z + 0.08), steel)
deck.box((-1.3, 0.2, -3.5), (1.3, 0.38, -3.4), dark)
deck.box((-1.3, 0.2, 3.4), (1.3, 0.38, 3.5), dark)
for side in (-1, 1):
    b0, b1 = sorted((side * 0.45, side * 0.6))
    deck.box((b0, 0.1, -3.5), (b1, 0.38, 3.5), dark)
    e0, e1 = sorted((side * 1.2, side * 1.3))
    deck.box((e0, 0.28, -3.5), (e1, 0.38, 3.5), paint)
    # Stake rails: posts and two rails at y 0.8 and 1.05.
    for k in range(8):
        z = -3.4 + k * (6.8 / 7)
        deck.box((e0, 0.5, z - 0.05), (e1, 1.1, z + 0.05), paint)
    for y in (0.8, 1.05):
        deck.bar((side * 1.25, y, -3.45), (side * 1.25, y, 3.45), 0.04, paint, 8)
for x in (-1.1, 0.85):
    deck.box((x, 0.24, 3.5), (x + 0.25, 0.34, 3.56), tail)
deck.build(bevel=0)

# Axle: a pair of wheels 0.45 m in radius on a beam, leaf springs up to the deck.
axle = kit.Part("Axle", origin=(0, -0.25, 0))
axle.bar((-1.0, -0.25, 0), (1.0, -0.25, 0), 0.07, dark, 8)
for side in (-1, 1):
    axle.box((side * 0.52 - 0.07, -0.2, -0.45), (side * 0.52 + 0.07, 0.1, 0.45), steel)
    x0, x1 = sorted((side * 0.95, side * 1.33))
    tyre = [(0.27, x0), (0.41, x0), (0.45, x0 + 0.05), (0.45, x1 - 0.05), (0.41, x1), (0.27, x1)]
    axle.lathe(tyre, "x", (0, -0.25, 0), rubber, segments=20)
    axle.lathe([(0.08, x0 + 0.04), (0.28, x0 + 0.02), (0.28, x1 - 0.02), (0.08, x1 - 0.04)], "x",
               (0, -0.25, 0), steel, segments=14)
    # Mudguard over the wheel.
    axle.box((x0, 0.22, -0.55), (x1, 0.26, 0.55), dark)
axle.build(bevel=0, smooth_angle=40)

# Drawbar: an A-frame from the deck's front beam forward to the towing eye at z -0.6.
bar = kit.Part("Drawbar", origin=(0, 0, 0.2))
for side in (-1, 1):
    bar.bar((side * 0.55, 0.05, 1.0), (0, 0, -0.4), 0.07, dark, 8)
bar.bar((0, 0, -0.3), (0, 0, -0.5), 0.09, dark, 8)
bar.lathe([(0.08, -0.04), (0.14, -0.04), (0.14, 0.04), (0.08, 0.04)], "y", (0, 0, -0.58), steel,
          segments=12)
bar.build(bevel=0, smooth_angle=40)

kit.export(kit.output_path())
