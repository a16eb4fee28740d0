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


class Part:
    """One named mesh object built from pieces, each piece with its material."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.materials = []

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
        left = [bm.verts.new(to_blender((x0, y, z))) for z, y in outline]
        right = [bm.verts.new(to_blender((x1, y, z))) for z, y in outline]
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
        rings = [[bm.verts.new(to_blender((x, y, z))) for z, y in outline]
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
        low = [bm.verts.new(to_blender((x, y0, z))) for x, z in ring]
        high = [bm.verts.new(to_blender((x, y1, z))) for x, z in ring]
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
