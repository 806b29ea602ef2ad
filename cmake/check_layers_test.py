"""The layer check finds each kind of fault in a small tree, and passes a sound one."""
import pathlib
import tempfile
import unittest

import check_layers

FOLDERS = ["core", "ui", "platform/serial", "comm/threads", "comm", "app"]
ENGINE = {"core", "platform/serial", "comm/threads", "comm"}
SOUND = {
    "core/Bytes.h": "#include <vector>\n",
    "core/tools/Ship.cpp": '#include "core/Bytes.h"\n',
    "ui/Font.h": '#include <wx/font.h>\n#include "core/Bytes.h"\n',
    "platform/serial/Port.cpp": '#include "core/Bytes.h"\n',
    "comm/threads/Loop.cpp": '#include "platform/serial/Port.h"\n',
    "comm/Line.cpp": '#include "platform/serial/Port.h"\n#include "comm/threads/Loop.h"\n',
    "app/Frame.cpp": '#include "ui/Font.h"\n#include "comm/Line.h"\n',
}
LIBRARIES = {
    "core": ("x571m_core", {"Boost::thread"}),
    "ui": ("x571m_ui", {"x571m_core", "-lwx_gtk3u_core-3.2"}),
    "platform/serial": ("x571m_platform_serial", {"x571m_core"}),
    "comm/threads": ("x571m_comm_threads", {"x571m_platform_serial"}),
    "comm": ("x571m_comm", {"x571m_comm_threads"}),
    "app": ("x571m_app", {"x571m_ui", "x571m_comm"}),
}


def check(extra_files, libraries=LIBRARIES):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in {**SOUND, **extra_files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return check_layers.problems(root, FOLDERS, ENGINE, libraries)


class CheckLayers(unittest.TestCase):
    def test_a_sound_tree_passes_with_links_reached_through_other_libraries(self):
        self.assertEqual(check({}), [])

    def test_each_fault_is_named_with_its_file_and_line(self):
        cases = [
            ("wx in the engine", {"comm/Show.cpp": "// a comment\n#include <wx/string.h>\n"},
             "comm/Show.cpp:2: the engine folder comm includes the wxWidgets header wx/string.h"),
            ("a higher layer", {"core/Up.cpp": '#include "comm/Line.h"\n'},
             "core/Up.cpp:1: core includes comm/Line.h from comm, a higher layer"),
            ("a GUI folder from the engine", {"platform/serial/Ui.cpp": '#include "ui/Font.h"\n'},
             "platform/serial/Ui.cpp:1: the engine folder platform/serial includes ui/Font.h from ui, "
             "outside the engine"),
            ("test support from a library", {"comm/Fake.cpp": '#  include "tests/support/TempFolder.h"\n'},
             "comm/Fake.cpp:1: comm includes tests/support/TempFolder.h, which no library of the program holds"),
            ("a listed sub-folder reaching up into its parent", {"comm/threads/Up.cpp": '#include "comm/Line.h"\n'},
             "comm/threads/Up.cpp:1: comm/threads includes comm/Line.h from comm, a higher layer"),
            ("a subfolder of its own counts as its folder", {"comm/sub/Deep.cpp": '#include "app/Frame.h"\n'},
             "comm/sub/Deep.cpp:1: comm includes app/Frame.h from app, a higher layer"),
        ]
        for what, files, problem in cases:
            with self.subTest(what):
                self.assertIn(problem, check(files))

    def test_an_include_without_the_link_is_named(self):
        unlinked = {**LIBRARIES, "platform/serial": ("x571m_platform_serial", set())}
        self.assertIn("platform/serial/Port.cpp:1: x571m_platform_serial includes core/Bytes.h without linking x571m_core",
                      check({}, unlinked))

    def test_a_sub_folder_listed_above_its_parent_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            found = check_layers.problems(pathlib.Path(folder), ["core", "comm", "comm/threads"], ENGINE, {})
        self.assertEqual(found, ["the folder list ranks comm/threads above its parent folder comm"])


if __name__ == "__main__":
    unittest.main()
