"""Buildings standing on their origin, front door towards -Z: House, a two-storey house
with a pitched roof, a chimney and windows on every side; Cottage, a low, long cottage
with its ridge across the front and a porch over the door; and SiteOffice, the site's
cabin, 6 m wide, 3 m tall and 4 m deep, with its origin at the middle of that box (the way
the levels place it), a flat roof, windows, a door and steps.

    blender -b -noaudio -P tools/models/buildings.py -- content/models/buildings.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
render = kit.material("Render", (0.93, 0.88, 0.78), roughness=0.9)
brick = kit.material("Brick", (0.66, 0.34, 0.24), roughness=0.9)
tiles = kit.material("RoofTiles", (0.55, 0.2, 0.14), roughness=0.7)
slate = kit.material("Slate", (0.27, 0.29, 0.33), roughness=0.6)
frame = kit.material("WindowFrame", (0.96, 0.96, 0.95), roughness=0.4)
glass = kit.material("Glass", (0.2, 0.33, 0.43), roughness=0.1)
door = kit.material("Door", (0.35, 0.2, 0.12), roughness=0.6)
cabin_white = kit.material("CabinWhite", (0.95, 0.95, 0.92), roughness=0.6)
cabin_blue = kit.material("CabinBlue", (0.25, 0.4, 0.8), roughness=0.5)
dark = kit.material("DarkSteel", (0.18, 0.18, 0.2), roughness=0.7)


def window_front(part, x, y, w, h, z, out):
    """A framed window on a wall facing -Z (out = -1) or +Z (out = 1) at z."""
    part.box((x - w / 2 - 0.06, y - 0.06, min(z, z + out * 0.05)),
             (x + w / 2 + 0.06, y + h + 0.06, max(z, z + out * 0.05)), frame)
    part.box((x - w / 2, y, min(z, z + out * 0.07)), (x + w / 2, y + h, max(z, z + out * 0.07)),
             glass)


def window_side(part, x, y, w, h, z, out):
    """A framed window on a wall facing -X (out = -1) or +X (out = 1) at x."""
    part.box((min(x, x + out * 0.05), y - 0.06, z - w / 2 - 0.06),
             (max(x, x + out * 0.05), y + h + 0.06, z + w / 2 + 0.06), frame)
    part.box((min(x, x + out * 0.07), y, z - w / 2), (max(x, x + out * 0.07), y + h, z + w / 2),
             glass)


def gabled(part, half_w, half_d, wall, rise, walls, roof, overhang=0.35):
    """Walls half_w by half_d up to `wall`, gables on the ends across X and a roof of two
    slopes meeting at a ridge along X, `rise` above the walls."""
    part.box((-half_w, 0.0, -half_d), (half_w, wall, half_d), walls)
    part.prism([(-half_d, wall), (half_d, wall), (0.0, wall + rise)], -half_w, half_w, walls)
    eave_z, eave_y = half_d + overhang, wall - overhang * rise / half_d
    t = 0.16
    for s in (-1, 1):
        part.prism([(s * eave_z, eave_y), (s * eave_z, eave_y + t), (0.0, wall + rise + t),
                    (0.0, wall + rise)], -half_w - 0.25, half_w + 0.25, roof)


house = kit.Part("House")
gabled(house, 3.5, 3.0, 5.4, 2.4, render, tiles)
house.box((1.6, 6.0, -0.9), (2.3, 8.4, -0.2), brick)
house.box((-0.55, 0.0, -3.08), (0.55, 2.2, -3.0), door)
house.box((-0.7, 2.2, -3.3), (0.7, 2.32, -3.0), frame)
for y in (0.9, 3.5):
    for x in (-2.2, 2.2):
        window_front(house, x, y, 1.1, 1.2, -3.0, -1)
        window_front(house, x, y, 1.1, 1.2, 3.0, 1)
    for z in (-1.3, 1.3):
        window_side(house, -3.5, y, 1.0, 1.2, z, -1)
        window_side(house, 3.5, y, 1.0, 1.2, z, 1)
window_front(house, 0.0, 3.5, 0.8, 1.2, -3.0, -1)
house.build(bevel=0)

cottage = kit.Part("Cottage")
gabled(cottage, 4.5, 2.5, 2.8, 2.2, brick, slate, overhang=0.45)
cottage.box((-0.5, 0.0, -2.58), (0.5, 2.1, -2.5), door)
for side in (-1, 1):
    cottage.bar((side * 0.75, 0.0, -3.5), (side * 0.75, 2.45, -3.5), 0.06, frame, 6)
cottage.prism([(-3.7, 2.4), (-2.5, 2.4), (-2.5, 2.9)], -1.0, 1.0, slate)
for x in (-3.0, -1.6, 1.6, 3.0):
    window_front(cottage, x, 0.9, 0.9, 1.1, -2.5, -1)
    window_front(cottage, x, 0.9, 0.9, 1.1, 2.5, 1)
for x, out in ((-4.5, -1), (4.5, 1)):
    window_side(cottage, x, 0.9, 0.9, 1.1, 0.0, out)
cottage.box((-3.2, 3.2, 0.3), (-2.6, 5.2, 0.9), brick)
cottage.build(bevel=0)

office = kit.Part("SiteOffice")
office.box((-3.0, -1.35, -2.0), (3.0, 1.5, 2.0), cabin_white)
office.box((-3.05, -1.5, -2.05), (3.05, -1.35, 2.05), cabin_blue)
office.box((-3.1, 1.5, -2.1), (3.1, 1.7, 2.1), cabin_blue)
for x in (-3.0, -1.0, 1.0, 3.0):
    office.box((x - 0.07, -1.35, -2.06), (x + 0.07, 1.5, -2.0), cabin_blue)
office.box((-2.0, -1.35, -2.04), (-1.0, 0.65, -2.0), dark)
office.box((-1.9, -1.3, -2.07), (-1.1, 0.6, -2.04), door)
office.box((-2.2, -1.5, -2.6), (-0.8, -1.3, -2.05), dark)
window_front(office, 1.5, -0.2, 1.4, 1.0, -2.0, -1)
window_front(office, 0.0, -0.2, 0.6, 1.0, -2.0, -1)
for x in (-1.5, 1.5):
    window_front(office, x, -0.2, 1.4, 1.0, 2.0, 1)
window_side(office, 3.0, -0.2, 1.2, 1.0, 0.0, 1)
office.build(bevel=0)

kit.export(kit.output_path())
