"""Shared building blocks for the model scripts: parts are described in game axes (X right,
Y up, Z forward, metres, relative to the part's pivot) and written as Blender objects, one
named object per part the prefab attaches to a joint."""

import math
import sys

import bmesh
import bpy


def output_path():
    """The .glb to write: the argument after '--' on Blender's command line."""
    argv = sys.argv
    if "--" not in argv or argv.index("--") + 1 >= len(argv):
        raise SystemExit("usage: blender -b -P <script> -- out.glb")
    return argv[argv.index("--") + 1]


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def to_blender(p):
    """Game (x right, y up, z forward) to Blender, so that the glTF export, which turns
    Blender's Z up into Y up, and the game's loader, which mirrors X into its left-handed
    space, give back the game's axes."""
    x, y, z = p
    return (-x, -z, y)


def quarter_turn_y(p):
    """A point turned a quarter round Y: what ran along Z runs along X."""
    x, y, z = p
    return (z, y, -x)


def half_turn_z(p):
    """A point turned half round Z: upside down and mirrored across, what stood up lies
    along -Y."""
    x, y, z = p
    return (-x, -y, z)


_materials = {}


def material(name, colour, roughness=0.6, metallic=0.0):
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (colour[0], colour[1], colour[2], 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    _materials[name] = m
    return m


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalised(a):
    n = math.sqrt(sum(v * v for v in a))
    return tuple(v / n for v in a)


class Part:
    """One named mesh object built from pieces, each piece with its material. Pieces are
    given in the frame of the object that carries the part; `origin` is the point of that
    frame that becomes the part's own origin (the renderer's centre puts it back there).
    `turn`, if given, maps every point first: one description serves a part and the same
    part turned (see quarter_turn_y, half_turn_z)."""

    def __init__(self, name, origin=(0.0, 0.0, 0.0), turn=None):
        self.name = name
        self.origin = origin
        self.turn = turn
        self.bm = bmesh.new()
        self.materials = []

    def _vert(self, p):
        if self.turn:
            p = self.turn(p)
        ox, oy, oz = self.origin
        return self.bm.verts.new(to_blender((p[0] - ox, p[1] - oy, p[2] - oz)))

    def _slot(self, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        return self.materials.index(mat)

    def _finish_piece(self, faces, mat):
        slot = self._slot(mat)
        for f in faces:
            f.material_index = slot

    def prism(self, outline, x0, x1, mat):
        """The polygon `outline` of (z, y) points, seen from the side, extruded across X
        from x0 to x1."""
        bm = self.bm
        left = [self._vert((x0, y, z)) for z, y in outline]
        right = [self._vert((x1, y, z)) for z, y in outline]
        faces = [bm.faces.new(left), bm.faces.new(list(reversed(right)))]
        n = len(outline)
        for i in range(n):
            j = (i + 1) % n
            faces.append(bm.faces.new((left[i], left[j], right[j], right[i])))
        self._finish_piece(faces, mat)

    def loop(self, outer, inner, x0, x1, mat):
        """A closed band (a track) between the outlines `outer` and `inner` of (z, y) points,
        which have as many points each and run the same way, across X from x0 to x1."""
        bm = self.bm
        rings = [[self._vert((x, y, z)) for z, y in outline]
                 for x in (x0, x1) for outline in (outer, inner)]
        lo_out, lo_in, hi_out, hi_in = rings
        faces = []
        n = len(outer)
        for i in range(n):
            j = (i + 1) % n
            faces.append(bm.faces.new((lo_out[i], lo_out[j], hi_out[j], hi_out[i])))
            faces.append(bm.faces.new((lo_in[j], lo_in[i], hi_in[i], hi_in[j])))
            faces.append(bm.faces.new((lo_out[j], lo_out[i], lo_in[i], lo_in[j])))
            faces.append(bm.faces.new((hi_out[i], hi_out[j], hi_in[j], hi_in[i])))
        self._finish_piece(faces, mat)

    def box(self, lo, hi, mat):
        (x0, y0, z0), (x1, y1, z1) = lo, hi
        self.prism([(z0, y0), (z1, y0), (z1, y1), (z0, y1)], x0, x1, mat)

    def cylinder_x(self, centre_zy, radius, x0, x1, mat, segments=16):
        """A round bar across X (a pin, a roller) centred at (z, y) seen from the side."""
        cz, cy = centre_zy
        outline = [(cz + radius * math.cos(2 * math.pi * i / segments),
                    cy + radius * math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        self.prism(outline, x0, x1, mat)

    def cylinder_y(self, centre_xz, radius, y0, y1, mat, segments=12):
        """An upright round bar (a pipe) centred at (x, z) seen from above."""
        bm = self.bm
        cx, cz = centre_xz
        ring = [(cx + radius * math.cos(2 * math.pi * i / segments),
                 cz + radius * math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        low = [self._vert((x, y0, z)) for x, z in ring]
        high = [self._vert((x, y1, z)) for x, z in ring]
        faces = [bm.faces.new(list(reversed(low))), bm.faces.new(high)]
        for i in range(segments):
            j = (i + 1) % segments
            faces.append(bm.faces.new((low[i], low[j], high[j], high[i])))
        self._finish_piece(faces, mat)

    def slab(self, outline, y0, y1, mat):
        """The polygon `outline` of (x, z) points, seen from above, extruded up from y0 to
        y1 (a plate lying flat, a fuel tank seen from above)."""
        bm = self.bm
        low = [self._vert((x, y0, z)) for x, z in outline]
        high = [self._vert((x, y1, z)) for x, z in outline]
        faces = [bm.faces.new(list(reversed(low))), bm.faces.new(high)]
        n = len(outline)
        for i in range(n):
            j = (i + 1) % n
            faces.append(bm.faces.new((low[i], low[j], high[j], high[i])))
        self._finish_piece(faces, mat)

    def lathe(self, profile, axis, centre, mat, segments=24, relief=None):
        """The closed polygon `profile` of (r, t) points (distance from the axis, place
        along it) turned round an axis ("x", "y" or "z") through `centre`: a tyre, a rim, a
        drum. `relief(i, r)` may change a point's distance in segment i (tread lugs)."""
        bm = self.bm
        cx, cy, cz = centre
        rings = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            c, s = math.cos(a), math.sin(a)
            ring = []
            for r, t in profile:
                r = relief(i, r) if relief else r
                if axis == "x":
                    p = (cx + t, cy + r * c, cz + r * s)
                elif axis == "y":
                    p = (cx + r * c, cy + t, cz + r * s)
                else:
                    p = (cx + r * c, cy + r * s, cz + t)
                ring.append(self._vert(p))
            rings.append(ring)
        faces = []
        n = len(profile)
        for i in range(segments):
            a, b = rings[i], rings[(i + 1) % segments]
            for k in range(n):
                m = (k + 1) % n
                faces.append(bm.faces.new((a[k], a[m], b[m], b[k])))
        self._finish_piece(faces, mat)

    def bar(self, start, end, radius, mat, segments=10):
        """A round bar from `start` to `end` (a rail, a pipe, a ram) with flat ends."""
        bm = self.bm
        d = tuple(end[k] - start[k] for k in range(3))
        w = _normalised(d)
        helper = (0.0, 1.0, 0.0) if abs(w[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = _normalised(_cross(w, helper))
        v = _cross(w, u)
        ends = []
        for p in (start, end):
            ring = []
            for i in range(segments):
                a = 2 * math.pi * i / segments
                c, s = radius * math.cos(a), radius * math.sin(a)
                ring.append(self._vert(tuple(p[k] + c * u[k] + s * v[k] for k in range(3))))
            ends.append(ring)
        low, high = ends
        faces = [bm.faces.new(list(reversed(low))), bm.faces.new(high)]
        for i in range(segments):
            j = (i + 1) % segments
            faces.append(bm.faces.new((low[i], low[j], high[j], high[i])))
        self._finish_piece(faces, mat)

    def build(self, bevel=0.03, smooth_angle=35):
        """The Blender object: pieces merged where they touch, outward normals, a bevel on
        hard edges, smooth shading up to `smooth_angle` degrees and box UVs."""
        bm = self.bm
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        mesh = bpy.data.meshes.new(self.name)
        bm.to_mesh(mesh)
        bm.free()
        for m in self.materials:
            mesh.materials.append(m)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        if bevel > 0:
            mod = obj.modifiers.new("bevel", "BEVEL")
            mod.width = bevel
            mod.segments = 1
            mod.limit_method = "ANGLE"
            mod.angle_limit = math.radians(50)
            mod.harden_normals = True
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(smooth_angle)
        for poly in mesh.polygons:
            poly.use_smooth = True
        bpy.context.view_layer.objects.active = obj
        obj.select_set(True)
        bpy.ops.object.mode_set(mode="EDIT")
        bpy.ops.mesh.select_all(action="SELECT")
        bpy.ops.uv.cube_project(cube_size=1.0)
        bpy.ops.object.mode_set(mode="OBJECT")
        obj.select_set(False)
        return obj


def export(path):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                              export_yup=True, export_texcoords=True, export_normals=True,
                              export_materials="EXPORT", export_cameras=False,
                              export_lights=False, export_animations=False)


def wheel(name, radius, width, tyre, rim, hub, lugs=14, origin=(0.0, 0.0, 0.0)):
    """A wheel round its own Y axis (the wheel objects lie on their side): a tyre with
    rounded shoulders and tread lugs, a dished rim, a hub with nuts on both faces."""
    part = Part(name, origin)
    hw = width / 2
    inner = radius * 0.62
    shoulder = min(0.06, radius * 0.12)
    tread = radius * 0.07
    profile = [(inner, -hw), (radius - shoulder, -hw), (radius, -hw + shoulder),
               (radius, hw - shoulder), (radius - shoulder, hw), (inner, hw)]

    def lug(i, r):
        return r - tread if r >= radius - 1e-6 and i % 2 else r

    part.lathe(profile, "y", (0, 0, 0), tyre, segments=2 * lugs, relief=lug)
    hub_r = radius * 0.24
    dish = hw * 0.45
    part.lathe([(hub_r, -dish), (inner + 0.005, -hw + 0.03), (inner + 0.005, hw - 0.03),
                (hub_r, dish)], "y", (0, 0, 0), rim, segments=20)
    part.cylinder_y((0, 0), hub_r, -dish - 0.04, dish + 0.04, hub, 12)
    for i in range(6):
        a = 2 * math.pi * i / 6
        part.cylinder_y((hub_r * 0.65 * math.cos(a), hub_r * 0.65 * math.sin(a)), 0.02,
                        -dish - 0.07, dish + 0.07, rim, 6)
    return part.build(bevel=0, smooth_angle=40)


def cab(part, lo, hi, paint, glass, dark, lamp, arch=None, rake=0.18):
    """A cab-over truck cab filling the box lo..hi (front at +Z): a painted lower body with
    grille, lamps and bumper, glass all round above it under a painted roof, corner pillars,
    a solid back wall, mirrors and steps. `arch` (z, top) cuts a wheel arch in the lower
    body's sides round a wheel at z whose tyre reaches up to y = top."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    ym = y0 + 0.42 * (y1 - y0)
    side = 0.3
    if arch:
        az, top = arch
        front = az + 0.62
        back = az - 0.62
        part.box((x0 + side, y0, z0), (x1 - side, ym, z1), paint)
        for sx0, sx1 in ((x0, x0 + side), (x1 - side, x1)):
            part.box((sx0, top + 0.05, z0), (sx1, ym, z1), paint)
            part.box((sx0, y0, z0), (sx1, top + 0.05, back), paint)
            part.box((sx0, y0 + 0.12, front), (sx1, top + 0.05, z1), paint)
            # Fender lip over the tyre.
            part.box((sx0 - 0.02, top + 0.02, back - 0.02), (sx1 + 0.02, top + 0.08, front + 0.02),
                     dark)
    else:
        part.box((x0, y0, z0), (x1, ym, z1), paint)
    # Grille with slats, headlights either side, bumper under them.
    part.box((x0 + 0.5, y0 + 0.25, z1), (x1 - 0.5, ym - 0.08, z1 + 0.03), dark)
    for i in range(4):
        y = y0 + 0.3 + i * (ym - y0 - 0.4) / 4
        part.box((x0 + 0.52, y, z1 + 0.03), (x1 - 0.52, y + 0.04, z1 + 0.05), paint)
    for lx0, lx1 in ((x0 + 0.12, x0 + 0.42), (x1 - 0.42, x1 - 0.12)):
        part.box((lx0, y0 + 0.3, z1), (lx1, y0 + 0.45, z1 + 0.04), lamp)
    part.box((x0 + 0.02, y0 - 0.05, z1 - 0.1), (x1 - 0.02, y0 + 0.2, z1 + 0.1), dark)
    # Glazed upper cab: the glass block inside the pillars and roof, a raked windscreen.
    top = y1 - 0.1
    part.prism([(z0 + 0.12, ym), (z1 - 0.04, ym), (z1 - 0.04 - rake, top), (z0 + 0.12, top)],
               x0 + 0.03, x1 - 0.03, glass)
    for px0, px1 in ((x0, x0 + 0.09), (x1 - 0.09, x1)):
        part.prism([(z1 - 0.12, ym), (z1, ym), (z1 - rake, top), (z1 - rake - 0.12, top)],
                   px0, px1, paint)
        part.box((px0, ym, z0), (px1, top, z0 + 0.3), paint)
    part.box((x0, ym, z0), (x1, top, z0 + 0.12), paint)
    part.box((x0 - 0.02, top, z0 - 0.02), (x1 + 0.02, y1, z1 - rake + 0.06), paint)
    part.box((x0 + 0.05, ym - 0.02, z1 - 0.06), (x1 - 0.05, ym + 0.04, z1 + 0.01), dark)
    # Mirrors on arms off the front pillars.
    for sx, arm in ((x0, -1), (x1, 1)):
        z = z1 - rake - 0.05
        part.bar((sx, top - 0.15, z), (sx + arm * 0.22, top - 0.15, z), 0.02, dark, 6)
        part.box((sx + arm * 0.2 - 0.04, top - 0.5, z1 - rake - 0.1),
                 (sx + arm * 0.2 + 0.04, top - 0.1, z1 - rake), dark)
    # Steps under the doors.
    for sx0, sx1 in ((x0 - 0.02, x0 + 0.2), (x1 - 0.2, x1 + 0.02)):
        part.box((sx0, y0 - 0.1, z1 - 0.55), (sx1, y0 - 0.05, z1 - 0.2), dark)


def glass_cab(part, lo, hi, paint, glass, dark, beacon=None, rake=0.0):
    """An operator's cab filling the box lo..hi (front at +Z): glass on every side between a
    painted sill, four corner pillars and an overhanging roof, a beacon on the roof."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    sill = y0 + 0.12 * (y1 - y0)
    top = y1 - 0.1
    part.box((x0, y0, z0), (x1, sill, z1), paint)
    part.prism([(z0 + 0.03, sill), (z1 - 0.03, sill), (z1 - 0.03 - rake, top), (z0 + 0.03, top)],
               x0 + 0.03, x1 - 0.03, glass)
    p = 0.08
    for px0, px1 in ((x0, x0 + p), (x1 - p, x1)):
        part.prism([(z1 - p, sill), (z1, sill), (z1 - rake, top), (z1 - rake - p, top)], px0, px1,
                   paint)
        part.box((px0, sill, z0), (px1, top, z0 + p), paint)
        # Door frame halfway along the side.
        mid = (z0 + z1 - rake) / 2
        part.box((px0, sill, mid - 0.03), (px1, top, mid + 0.03), paint)
    part.box((x0 - 0.06, top, z0 - 0.06), (x1 + 0.06, y1, z1 - rake + 0.08), paint)
    part.box((x0 + 0.1, y1, z0 + 0.1), (x1 - 0.1, y1 + 0.04, z1 - rake - 0.05), dark)
    if beacon:
        part.cylinder_y((x1 - 0.2, z0 + 0.2), 0.07, y1 + 0.04, y1 + 0.16, beacon, 10)


class Palette:
    """The materials most machines share: yellow paint, bright and dark steel, tyre rubber,
    cab glass, head, tail and beacon lamps."""

    def __init__(self):
        self.paint = material("Paint", (0.95, 0.66, 0.08), roughness=0.45)
        self.steel = material("Steel", (0.55, 0.57, 0.6), roughness=0.35, metallic=0.8)
        self.dark = material("DarkSteel", (0.16, 0.16, 0.18), roughness=0.7)
        self.tyre = material("Tyre", (0.07, 0.07, 0.08), roughness=0.9)
        self.glass = material("Glass", (0.2, 0.33, 0.43), roughness=0.1)
        self.lamp = material("Lamp", (1.0, 0.95, 0.75), roughness=0.2)
        self.tail = material("TailLamp", (0.8, 0.08, 0.05), roughness=0.3)
        self.beacon = material("Beacon", (1.0, 0.45, 0.05), roughness=0.3)


def stadium(length, radius, cy, segments=10, cz=0.0):
    """A running-track outline in (z, y) round (cz, cy): two half circles joined by straight
    runs (a track's band)."""
    half = length / 2 - radius
    points = []
    for i in range(segments + 1):
        a = -math.pi / 2 + math.pi * i / segments
        points.append((cz + half + radius * math.cos(a), cy + radius * math.sin(a)))
    for i in range(segments + 1):
        a = math.pi / 2 + math.pi * i / segments
        points.append((cz - half + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def arc_band(centre, radius, thick, first, last, steps):
    """The outer and inner edges, in (z, y), of a curved plate `thick` thick round `centre`
    from `first` to `last` degrees (a bucket's shell), `steps` pieces long."""
    outer, inner = [], []
    for i in range(steps + 1):
        a = math.radians(first + i * (last - first) / steps)
        outer.append((centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)))
        inner.append((centre[0] + (radius - thick) * math.cos(a),
                      centre[1] + (radius - thick) * math.sin(a)))
    return outer, inner


def truck_frame(part, back, front, axles, tandem, tank, exhaust, colours):
    """A truck's ladder frame from z = back to front (ground at y = -0.3, wheels 0.55 m in
    radius on `axles`): rails and cross members, axles, mudguards with flaps over the rear
    axles from tandem[0] to tandem[1] with springs over them, the fuel tank on the left and
    battery box on the right from tank[0] to tank[1], the exhaust stack up to
    y = exhaust[1] at z = exhaust[0], an underrun bar and tail lamps at the back."""
    dark, steel, tail = colours.dark, colours.steel, colours.tail
    exhaust_z, exhaust_top = exhaust
    for side in (-1, 1):
        x0, x1 = sorted((side * 0.35, side * 0.52))
        part.box((x0, 0.1, back), (x1, 0.5, front), dark)
        g0, g1 = sorted((side * 0.86, side * 1.4))
        part.box((g0, 0.86, tandem[0]), (g1, 0.92, tandem[1]), dark)
        for z in (tandem[0], tandem[1] - 0.06):
            part.box((g0, 0.35, z), (g1, 0.92, z + 0.06), dark)
        for z in axles:
            if tandem[0] < z < tandem[1]:
                part.box((side * 0.62 - 0.1, 0.35, z - 0.45), (side * 0.62 + 0.1, 0.5, z + 0.45),
                         steel)
    span = front - back
    for i in range(6):
        z = back + 0.1 + i * (span - 0.2) / 5
        part.box((-0.35, 0.2, z - 0.06), (0.35, 0.42, z + 0.06), dark)
    for z in axles:
        part.bar((-0.95, 0.25, z), (0.95, 0.25, z), 0.08, dark, 8)
    part.bar((-0.82, 0.3, tank[0]), (-0.82, 0.3, tank[1]), 0.26, steel, 14)
    for z in (tank[0] + 0.3, tank[1] - 0.35):
        part.bar((-0.82, 0.3, z), (-0.82, 0.3, z + 0.05), 0.28, dark, 14)
    part.box((0.55, 0.0, tank[0] + 0.1), (1.05, 0.5, tank[1] - 0.25), dark)
    part.box((0.6, 0.5, tank[0] + 0.15), (1.0, 0.53, tank[1] - 0.3), steel)
    part.bar((0.95, 0.55, exhaust_z), (0.95, exhaust_top, exhaust_z), 0.07, dark, 10)
    part.box((-1.1, 0.0, back - 0.08), (1.1, 0.14, back), dark)
    for x in (-1.0, 0.75):
        part.box((x, 0.18, back - 0.08), (x + 0.25, 0.3, back), tail)
