#!/usr/bin/env python3
"""The layering check on small trees of its own: what it refuses, with file and
line, and what it lets through."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layering  # noqa: E402


def check_tree(files, published=()):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return [fault.split(" ")[0] for fault in layering.check(root, published)]


class LayeringTest(unittest.TestCase):
    def test_refusals_name_file_and_line(self):
        cases = [
            # (files, the faults' FILE:LINE)
            ({"rules/gamelogic.cpp": '#include "rules/gamelogic.h"\n#include "templates/array.h"\n'
                                     '#include "view/controlwnd.h"\n'}, ["rules/gamelogic.cpp:3:"]),
            # The room link and the game frame never include the game.
            ({"platform/room/roomlink.cpp": '#include "protocol/cmd_game.h"\n'}, ["platform/room/roomlink.cpp:1:"]),
            ({"platform/gameframe/gameframedlg.cpp": '#include "platform/room/roomlink.h"\n'
                                                     '  #  include "widgets/selfcard.h"\n'},
             ["platform/gameframe/gameframedlg.cpp:2:"]),
            # The scripted run stands over the game frame and the room link;
            # they, the game and the server never include it, the program does.
            ({"platform/scripted/scriptedrun.cpp": '#include "platform/gameframe/gameframeloop.h"\n'
                                                   '#include "platform/room/roomlink.h"\n'
                                                   '#include "view/varngameclientview.h"\n',
              "platform/gameframe/gameframeloop.cpp": '#include "platform/scripted/scriptedrun.h"\n',
              "platform/room/roomlink.cpp": '#include "platform/scripted/scenario.h"\n',
              "view/varngameclientview.cpp": '#include "platform/scripted/gameframehand.h"\n',
              "server/table.cpp": '#include "platform/scripted/scriptedpeer.h"\n',
              "program/roomchoice.cpp": '#include "platform/scripted/scriptedrun.h"\n'},
             ["platform/gameframe/gameframeloop.cpp:1:", "platform/room/roomlink.cpp:1:",
              "platform/scripted/scriptedrun.cpp:3:", "server/table.cpp:1:", "view/varngameclientview.cpp:1:"]),
            # A lower floor never calls up: the view and the match overlay
            # reach the dialog through the protocol's interface.
            ({"view/varngameclientview.cpp": '#include "protocol/gamedialog.h"\n#include "match/clientmatch.h"\n'
                                             '#include "controller/gameclientdlg.h"\n',
              "match/clientmatch.cpp": '#include "view/varngameclientview.h"\n'},
             ["match/clientmatch.cpp:1:", "view/varngameclientview.cpp:3:"]),
            # The meld record's data side stands with the rules: the rules
            # use it, and it uses nothing above them.
            ({"rules/gamelogic.h": '#include "widgets/weavecard.h"\n',
              "widgets/weavecard.h": '#include "protocol/cmd_game.h"\n#include "widgets/tiledraw.h"\n',
              "widgets/weavecarddraw.cpp": '#include "widgets/weavecard.h"\n#include "widgets/tilefacequads.h"\n'},
             ["widgets/weavecard.h:2:"]),
            # The asset generator uses only the widgets' data-only geometry,
            # which itself includes nothing of the project.
            ({"assets/tileart.cpp": '#include "assets/canvas.h"\n#include "widgets/tilefacequads.h"\n'
                                    '#include "widgets/selfcard.h"\n',
              "widgets/tilefacequads.h": '#include <cstdint>\n#include "platform/win/wintypes.h"\n'},
             ["assets/tileart.cpp:3:", "widgets/tilefacequads.h:2:"]),
            # The server stands beside the client.
            ({"server/table.cpp": '#include "rules/gamelogic.h"\n#include "platform/room/roomlink.h"\n'
                                  '#include "platform/gameframe/gameframedlg.h"\n#include "view/controlwnd.h"\n'},
             ["server/table.cpp:3:", "server/table.cpp:4:"]),
            # The program stands on everything, the server included; the game
            # controller under it neither on the program nor on the server.
            ({"program/roomchoice.cpp": '#include "server/tablehost.h"\n#include "controller/orvclientapp.h"\n',
              "controller/gameclientdlg.cpp": '#include "server/localtable.h"\n#include "program/roomchoice.h"\n'},
             ["controller/gameclientdlg.cpp:1:", "controller/gameclientdlg.cpp:2:"]),
            # Includes beside the file count as the file they name; system and
            # library headers are not the project's.
            ({"protocol/cmd_game.h": '#include <guichan.hpp>\n#include "SDL.h"\n#include "gamedialog.h"\n'
                                     '#include "../platform/mfc/cstring.h"\n',
              "protocol/gamedialog.h": ""}, ["protocol/cmd_game.h:4:"]),
            # Tests and benchmarks use anything; commented includes are no includes.
            ({"tests/view/view_test.cpp": '#include "controller/gameclientdlg.h"\n',
              "rules/tiles.cpp": '// #include "view/controlwnd.h"\n'}, []),
            # A folder of sources that the table does not know.
            ({"newfolder/thing.cpp": "int x;\n"}, ["newfolder/:"]),
        ]
        for files, faults in cases:
            with self.subTest(files=sorted(files)):
                self.assertEqual(check_tree(files), faults)

    def test_bare_names_are_found_in_the_published_folders(self):
        # The engine's folder is published: <hgefont.h> is its font, which
        # the game frame may use and the server may not, written either way.
        engine = {"platform/hge/hgefont.h": "", "platform/hge/hge.h": ""}
        cases = [
            # (files, the faults' FILE:LINE)
            ({"server/table.cpp": '#include <string>\n#include <hgefont.h>\n'}, ["server/table.cpp:2:"]),
            ({"server/table.cpp": '#include "hge.h"\n'}, ["server/table.cpp:1:"]),
            ({"platform/gameframe/font.cpp": '#include <hgefont.h>\n#include "hge.h"\n'}, []),
            # A name no published folder holds is the system's or a library's.
            ({"server/table.cpp": '#include <SDL.h>\n#include <guichan.hpp>\n'}, []),
            # A file beside the includer comes before the published folders.
            ({"server/hge.h": "", "server/table.cpp": '#include "hge.h"\n'}, []),
        ]
        for files, faults in cases:
            with self.subTest(files=sorted(files)):
                self.assertEqual(check_tree(dict(engine, **files), ["platform/hge", "."]), faults)
        # Without the published folders a bare name is nobody's.
        self.assertEqual(check_tree(dict(engine, **{"server/table.cpp": "#include <hgefont.h>\n"})), [])

    def test_links_keep_to_the_floors(self):
        cases = [
            # (the build's line of a library, the faults' first words)
            ("varn_rules rules varn_flags: varn_mfc_core:platform/mfc varn_weavecard_data:widgets", []),
            # The rules link no window loop, the room link no scripted run.
            ("varn_rules rules varn_mfc:platform/mfc varn_mfc_core:platform/mfc", ["varn_rules: links varn_mfc,"]),
            ("varn_roomlink platform/room varn_scripted:platform/scripted", ["varn_roomlink: platform/room may not link"]),
            # The game frame and the game link no scripted run; the program's choice of room does.
            ("varn_gameframe platform/gameframe varn_roomlink:platform/room varn_scripted:platform/scripted guichan:",
             ["varn_gameframe: platform/gameframe may not link"]),
            ("varn_view view varn_gameframe:platform/gameframe varn_scripted:platform/scripted",
             ["varn_view: view may not link"]),
            ("varn_scripted platform/scripted varn_gameframe:platform/gameframe varn_roomlink:platform/room", []),
            ("varn_roomchoice program varn_gameframe:platform/gameframe varn_scripted:platform/scripted", []),
            ("varn_controller controller varn_gameframe:platform/gameframe varn_scripted:platform/scripted",
             ["varn_controller: controller may not link"]),
            # The meld record's data side links nothing of the widgets' drawing.
            ("varn_weavecard_data widgets varn_widgets:widgets", ["varn_weavecard_data: rules may not link"]),
            ("varn_match match varn_view:view", ["varn_match: match may not link"]),
            ("varn_hge platform/hge varn_gameframe:platform/gameframe", ["varn_hge: platform/hge may not link"]),
            ("varn_assetart assets varn_flags: varn_widgets:widgets", ["varn_assetart: assets may not link"]),
            ("varn_table server varn_rules:rules varn_roomlink:platform/room varn_mfc:platform/mfc", []),
            ("varn_table server varn_scripted:platform/scripted", ["varn_table: server may not link"]),
            ("varn_thing newfolder", ["varn_thing: a library in newfolder/,"]),
        ]
        for line, faults in cases:
            with self.subTest(line=line):
                found = layering.check_links([line])
                self.assertEqual(len(found), len(faults), found)
                for fault, start in zip(found, faults):
                    self.assertTrue(fault.startswith(start), fault)


if __name__ == "__main__":
    unittest.main()
