#!/usr/bin/env python3
"""Checks check_includes.py itself on small project trees: the edges it must refuse and those it
must let through."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
RULES = """
layers: engine sdk game apps
engine: core content render backend/web backend/sdl
sdl: engine/backend/sdl
emscripten: engine/backend/web
tree tests/engine: engine tests/support tests/support/engine
tree tests/sdk: sdk engine tests/support tests/support/sdk
tree tests/support: engine
tree tests/support/sdk: sdk engine tests/support
tree bench: game sdk engine
search tests: tests
app tool: sim
search apps/tool: apps/sim
keep game/map game/skin/Inventory.h: game/manager
"""

# A small project that keeps every rule.
BASE = {
    "engine/core/Object.h": "",
    "engine/content/Template.h": '#include "engine/core/Object.h"\n',
    "engine/render/Sprite.h": '#include "engine/content/Template.h"\n#include <vector>\n',
    "engine/backend/sdl/Window.cpp": '#include "engine/render/Sprite.h"\n#include <SDL.h>\n#include <SDL2/SDL_image.h>\n',
    "engine/backend/web/Page.cpp": '#include "engine/core/Object.h"\n#include <emscripten.h>\n#include <emscripten/html5.h>\n',
    "sdk/toolkit/Csv.h": '#include "engine/core/Object.h"\n',
    "game/map/Map.h": '#include "sdk/toolkit/Csv.h"\n',
    "game/skin/Inventory.h": '#include "game/map/Map.h"\n',
    "game/skin/Picker.h": '#include "game/manager/Manager.h"\n',  # only Inventory.h is kept out
    "game/manager/Manager.h": '#include "game/skin/Inventory.h"\n',
    "apps/sim/Shell.h": '#include "game/map/Map.h"\n',
    "apps/sim/main.cpp": '#include "Shell.h"\n',
    "apps/window/main.cpp": '#include "engine/backend/sdl/Window.cpp"\n',
    "apps/tool/main.cpp": '#include "Shell.h"\n',  # the sim's library, as its rule allows
    "tests/support/Fixture.h": '#include "engine/core/Object.h"\n',
    "tests/engine/core/ObjectTest.cpp": '#include "support/Fixture.h"\n#include "engine/core/Object.h"\n',
    "tests/support/sdk/CsvFiles.h": '#include "sdk/toolkit/Csv.h"\n#include "support/Fixture.h"\n',
    "tests/sdk/toolkit/CsvTest.cpp": '#include "sdk/toolkit/Csv.h"\n#include "support/sdk/CsvFiles.h"\n',
    "bench/MapBench.cpp": '#include "game/map/Map.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "scripts").mkdir()
        (root / "scripts" / "include-rules.txt").write_text(RULES)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        result = subprocess.run([sys.executable, str(HERE / "check_includes.py"), "--root", str(root)],
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


class CheckIncludes(unittest.TestCase):
    def test_a_tree_within_the_rules_passes(self):
        code, out = run(BASE)
        self.assertEqual(code, 0, out)
        self.assertIn("all within", out)

    def test_forbidden_edges_are_named_by_file_line_and_edge(self):
        cases = [
            ("lower module includes a higher one", "engine/core/Object.h",
             '// one\n#include "engine/render/Sprite.h"\n',
             ["engine/core/Object.h:2:", "engine module 'core' -> engine module 'render'", "sits above"]),
            ("engine includes the sdk", "engine/render/Sprite.h", '#include "sdk/toolkit/Csv.h"\n',
             ["engine/render/Sprite.h:1:", "engine module 'render' -> layer 'sdk'", "engine sits below sdk"]),
            ("sdk includes the game", "sdk/toolkit/Csv.h", '#include "game/map/Map.h"\n',
             ["sdk/toolkit/Csv.h:1:", "layer 'sdk' -> layer 'game'"]),
            ("SDL outside the backend", "engine/render/Sprite.h", '#include <SDL_ttf.h>\n',
             ["engine/render/Sprite.h:1:", "<SDL_ttf.h>", "only engine/backend/sdl"]),
            ("SDL in a test", "tests/engine/core/ObjectTest.cpp", '#include "SDL.h"\n',
             ["tests/engine/core/ObjectTest.cpp:1:", "SDL headers"]),
            ("emscripten outside the web backend", "engine/backend/sdl/Window.cpp", '#include <emscripten/html5.h>\n',
             ["engine/backend/sdl/Window.cpp:1:", "<emscripten/html5.h>", "only engine/backend/web may include emscripten"]),
            ("emscripten in an app", "apps/window/main.cpp", '#include "emscripten.h"\n',
             ["apps/window/main.cpp:1:", "emscripten headers"]),
            ("engine test uses the sdk", "tests/engine/core/ObjectTest.cpp", '#include "sdk/toolkit/Csv.h"\n',
             ["'tests/engine' -> layer 'sdk'", "may include only engine, tests/support"]),
            ("an engine test uses the sdk tests' support", "tests/engine/core/ObjectTest.cpp",
             '#include "support/sdk/CsvFiles.h"\n',
             ["'tests/engine' -> 'tests/support/sdk'"]),
            ("shared test support uses the sdk", "tests/support/Fixture.h", '#include "sdk/toolkit/Csv.h"\n',
             ["tests/support/Fixture.h:1:", "'tests/support' -> layer 'sdk'"]),
            ("one app includes another", "apps/window/main.cpp", '#include "apps/sim/Shell.h"\n',
             ["app 'window' -> app 'sim'", "its own folder"]),
            ("the engine includes a test", "engine/content/Template.h", '#include "tests/support/Fixture.h"\n',
             ["engine module 'content' -> 'tests/support'", "not part of any layer"]),
            ("a module outside the stated order", "engine/audio/Clip.h", '#include "engine/core/Object.h"\n',
             ["engine module 'audio' is not in the module order"]),
            ("an include that is no file", "game/map/Map.h", '#include "game/map/Gone.h"\n',
             ["game/map/Map.h:1:", "does not resolve"]),
            ("a tree without a rule", "tests/game/MapTest.cpp", '#include "game/map/Map.h"\n',
             ["'tests/game' has no rule"]),
            ("a folder kept from another", "game/map/Map.h", '#include "game/manager/Manager.h"\n',
             ["game/map/Map.h:1:", "game/map is kept from game/manager"]),
            ("a file kept from another", "game/skin/Inventory.h", '#include "game/manager/Manager.h"\n',
             ["game/skin/Inventory.h:1:", "game/skin/Inventory.h is kept from game/manager"]),
        ]
        for what, path, text, fragments in cases:
            with self.subTest(what):
                files = dict(BASE)
                files[path] = text
                code, out = run(files)
                self.assertEqual(code, 1, out)
                for fragment in fragments:
                    self.assertIn(fragment, out)


if __name__ == "__main__":
    unittest.main()
