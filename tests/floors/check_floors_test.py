#!/usr/bin/env python3
"""The floor check's rule that screens use what they are handed, on small made-up trees."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "floors" / "check_floors.py"

SCREEN = """\
#include "game/game_layer.h"
// g.qix and Stage::current() in a comment say nothing
void GameLayer::leave() {
    label->setText("g.qix, Stage::current()");
    ctx_.qix = 1;
    colour.g = 3;
    g.qix = 2;
    /* Stage::current() in a comment
       g.coins */
    if (auto* s = platform::Stage::current()) s->popScene();
    chooseMode(g, PlayMode::Relax); const char c = 'g';
}
"""


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        run = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return run.returncode, run.stderr.splitlines()


class ScreensUseWhatTheyAreHanded(unittest.TestCase):
    def test_each_line_that_reaches_for_g_or_the_stage_is_named(self):
        code, faults = check({"game/game_layer.cpp": SCREEN})
        self.assertEqual(code, 1)
        self.assertEqual([f.split(": ")[0] for f in faults],
                         ["game/game_layer.cpp:7", "game/game_layer.cpp:10",
                          "game/game_layer.cpp:11"])
        self.assertIn("play context g", faults[0])
        self.assertIn("Stage::current()", faults[1])

    def test_the_shell_and_the_floors_below_may_name_them(self):
        reach = "void f() { g.qix = 1; Stage::current()->end(); }\n"
        code, faults = check({"shell/navigation.cpp": reach, "ui/grid_keys.cpp": reach,
                              "help/tutorial_layer.cpp": "void f() { navigation_.back(); }\n"})
        self.assertEqual((code, faults), (0, []))


if __name__ == "__main__":
    unittest.main()
