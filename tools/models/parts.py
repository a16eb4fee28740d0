"""Shapes many machines share, each filling a unit box round its origin so that a renderer's
size stretches it to the piece it stands for: RoundBar, a hydraulic ram's cylinder or rod
lying along Z; Boss, a pin's boss lying across X.

    blender -b -noaudio -P tools/models/parts.py -- content/models/parts.glb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

kit.reset()
steel = kit.material("Steel", (1.0, 1.0, 1.0), roughness=0.3, metallic=0.8)
end = kit.material("EndCap", (0.45, 0.45, 0.47), roughness=0.6)

bar = kit.Part("RoundBar")
bar.lathe([(0.5, -0.5), (0.5, 0.5), (0.38, 0.5), (0.38, -0.5)], "z", (0, 0, 0), steel,
          segments=16)
bar.lathe([(0.38, -0.5), (0.38, 0.5), (0.0, 0.5), (0.0, -0.5)], "z", (0, 0, 0), end,
          segments=16)
bar.build(bevel=0, smooth_angle=50)

boss = kit.Part("Boss")
boss.lathe([(0.5, -0.5), (0.5, 0.5), (0.3, 0.5), (0.3, -0.5)], "x", (0, 0, 0), steel, segments=16)
boss.lathe([(0.3, -0.5), (0.3, 0.5), (0.0, 0.5), (0.0, -0.5)], "x", (0, 0, 0), end, segments=16)
boss.build(bevel=0, smooth_angle=50)

kit.export(kit.output_path())
