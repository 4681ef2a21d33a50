"""The kit refuses unreadable or untappable content, and writes the same bytes every time."""
import json
import unittest

from levelkit import (KitError, Level, Library, actions, button, cell_lock, contrast, labelled, panel_art, place, rect,
                      room_image, text)
from levelkit import jsonout


class ContrastTest(unittest.TestCase):
    def test_known_ratios(self):
        for a, b, ratio in [("#000000", "#FFFFFF", 21.0), ("#FFFFFF", "#FFFFFF", 1.0), ("#777777", "#FFFFFF", 4.48)]:
            with self.subTest(a=a, b=b):
                self.assertAlmostEqual(contrast(a, b), ratio, places=2)

    def test_ink_is_chosen_to_read(self):
        for fill, ink in [("#604030", "#FFFFFF"), ("#F4ECD8", None), ("#3A4A5A", "#FFFFFF"), ("#E0D040", None)]:
            with self.subTest(fill=fill):
                self.assertEqual(rect(200, 60, "exit door: locked", fill).get("captionColour"), ink)

    def test_a_given_ink_that_does_not_read_is_refused(self):
        with self.assertRaisesRegex(KitError, r'"lamp off": #000000 on #505050 has a contrast of 2\.\d:1'):
            rect(200, 60, "lamp off", "#505050", ink="#000000")

    def test_see_through_fills_are_judged_over_what_lies_under(self):
        self.assertEqual(rect(200, 60, "look", "#FFFFFF33", over="#202020").get("captionColour"), "#FFFFFF")
        self.assertNotIn("captionColour", rect(200, 60, "look", "#FFFFFF33", over="#F0F0F0"))


class CaptionFitTest(unittest.TestCase):
    def test_small_or_broken_captions_are_refused(self):
        cases = [
            (dict(w=84, h=84, caption="screwdriver"), r'"screwdriver" needs \d+ units'),
            (dict(w=200, h=20, caption="drawer 2: locked by 3 lenses"), r"2 lines at size 14 need"),
            (dict(w=200, h=60, caption="tiny", size=11), r"size 11 is below the readable 14"),
        ]
        for kw, message in cases:
            with self.subTest(**kw):
                with self.assertRaisesRegex(KitError, message):
                    rect(kw.pop("w"), kw.pop("h"), kw.pop("caption"), **kw)

    def test_a_caption_shrinks_to_fit_but_never_below_readable(self):
        self.assertEqual(rect(90, 40, "orange", size=30)["captionSize"], 22)
        self.assertEqual(rect(300, 60, "orange", size=30)["captionSize"], 30)

    def test_zoomed_art_may_be_smaller_by_the_zoom(self):
        self.assertEqual(rect(60, 20, "clock", size=8, zoom=2)["captionSize"], 8)
        with self.assertRaises(KitError):
            rect(60, 20, "clock", size=6, zoom=2)

    def test_text_fields_are_checked_too(self):
        with self.assertRaisesRegex(KitError, "contrast"):
            text("a note", 200, 40, ink="#C0C0C0", over="#FFFFFF")
        self.assertEqual(text("a note", 200, 40, over="#202020")["colour"], "#FFFFFF")


class PartsTest(unittest.TestCase):
    def test_a_label_strip_grows_with_its_lines_and_stays_above_the_body(self):
        one, two = labelled(300, 120, "a box", "#D0C0E0"), labelled(120, 120, "bottle box: open", "#D0C0E0")
        self.assertLess(one[1]["h"], two[1]["h"])
        self.assertEqual((two[1]["y"], two[0]["h"]), (2, 120))

    def test_a_caption_under_a_later_opaque_child_is_refused(self):
        lib = Library("level93")
        lib.symbol("key", [rect(100, 50, "a key", "#FFF4B0")])
        lib.symbol("box", [rect(300, 200, "a box with a key", "#C8A878"), place("object1", "key", 100, 75)])
        with self.assertRaisesRegex(KitError, 'level93: symbol "box": "a box with a key" lies under "object1"'):
            lib.text()
        lib2 = Library("level92")
        lib2.symbol("key", [rect(100, 50, "a key", "#FFF4B0")])
        lib2.symbol("box", [*labelled(300, 200, "a box with a key", "#C8A878", frames=1),
                            place("object1", "key", 100, 75),
                            place("object2", "key", 100, 0, frames=2), rect(300, 200, "", "#00000040")], frames=2)
        lib2.text()

    def test_a_control_whose_centre_a_later_child_takes_is_refused(self):
        lib = Library("level91")
        level = Level(lib, 91, ["bg1", "s1"], items=0, hotspots=["s1"])
        level.add(button(100, 60, "look", name="hit1", frames="bg1", x=100, y=100),
                  rect(300, 40, "", "#A0785060", frames="bg1", x=50, y=110))
        level.finish()
        reached = r'symbol "level91": a press at the centre of "hit1" reaches "a rect of 300 x 40 at \(50, 110\)"'
        with self.assertRaisesRegex(KitError, reached):
            lib.text()
        lib.symbols["level91"]["children"][1]["pointer"] = False
        lib.text()

    def test_actions_read_as_the_loader_writes_them(self):
        cases = [
            (actions.goto(None, 3), {"do": "goto", "frame": 3}),
            (actions.hide("lid", when="n4"), {"do": "hide", "target": "lid", "if": "n4"}),
            (actions.tap("lid", actions.set_flag("open")),
             {"do": "wire", "target": "lid", "handler": "tap", "on": [{"do": "set", "flag": "open"}]}),
            (actions.restore(actions.test("n2", actions.play("bed", 2), once="moved")),
             {"do": "restore", "tests": [{"if": "n2", "once": "moved", "then": [{"do": "play", "target": "bed",
                                                                                   "frame": 2}]}]}),
        ]
        for made, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(made, expected)


class ControlTest(unittest.TestCase):
    def test_buttons_offer_44_units(self):
        with self.assertRaisesRegex(KitError, '"go" is 40 x 60; a control offers at least 44 x 44'):
            button(40, 60, "go", name="go")
        button(44, 44, "go")

    def test_level_controls_are_measured_through_their_symbols(self):
        lib = Library("level98")
        lib.symbol("tinyPickup", [rect(30, 30, "", "#F0F0F0")])
        level = Level(lib, 98, ["bg1"], items=1, flags=["n1"])
        level.add({"name": "object1", "symbol": "tinyPickup", "x": 10, "y": 10, "scaleX": 2, "scaleY": 2})
        level.finish()
        lib2 = Library("level97")
        lib2.symbol("tinyPickup", [rect(30, 30, "", "#F0F0F0")])
        level2 = Level(lib2, 97, ["bg1"], items=1, flags=["n1"])
        level2.add({"name": "object1", "symbol": "tinyPickup", "x": 10, "y": 10})
        with self.assertRaisesRegex(KitError, '^level97: control "object1" is 30 x 30'):
            level2.finish()

    def test_zoom_room_hotspots_are_centred_and_controls_in_the_image_checked_zoomed(self):
        lib = Library("level96")
        level = Level(lib, 96, ["bg1"], items=0)
        image = room_image(lib, "room1", 1147, 659, fill="#E0E0E0", children=[button(12, 12, "", zoom=4)])
        level.zoom_room("bg1", image, [(300, 200, 60, 60, "", 4)], back=(10, 590, 120, 60, "back"))
        art = lib.symbols["level96_bg1_hit1"]["children"][0]
        self.assertEqual((art["x"], art["y"]), (-30, -30))
        self.assertEqual(level.params["zoom"]["rooms"]["bg1"], {"factors": [4]})
        self.assertEqual(level.params["startGame"]["roomImage"], "baseImage")
        with self.assertRaisesRegex(KitError, "a control offers at least 11 x 11"):
            button(10, 10, "", zoom=4)


class LevelTest(unittest.TestCase):
    def level(self):
        lib = Library("level99", header=["Level 99"])
        level = Level(lib, 99, ["bg1", "s1"], items=1, flags=["n1"])
        level.add(rect(100, 100, "room", frames="bg1"))
        level.blockers()
        level.back_button(10, 590)
        level.inventory({1: lib.symbol("icon1", [rect(80, 80, "key", "#FFFFFF")])}, first=(1050, 130),
                        step=(0, 92), hidden=(1050, 700), slot_art=[rect(84, 84, "", "#5A4A3A")])
        level.panel(1, panel_art(lib, "panel1Art", 600, 400, "a key", [], close="close1"))
        level.finish()
        return lib

    def test_layers_put_the_panel_blocker_under_only_the_bar_and_the_panels(self):
        names = [c.get("name") for c in self.level().symbols["level99"]["children"]]
        self.assertEqual(names, [None, "backbtn", "panel_stop", "inventory", "panel1_mc", "stop_mc"])

    def test_the_bar_holds_thirty_slots_and_parks_the_icons(self):
        bar = {c["name"]: c for c in self.level().symbols["level99InventoryBar"]["children"]}
        self.assertEqual([n for n in bar if n.startswith("pos")], [f"pos{k}" for k in range(1, 31)])
        self.assertEqual((bar["pos5"]["y"], bar["pos6"]["y"]), (130 + 4 * 92, 700))
        self.assertLess(bar["obj1"]["y"], 0)

    def test_a_panel_is_centred_with_its_close_button(self):
        lib = self.level()
        kids = lib.symbols["panel1Art"]["children"]
        self.assertEqual((kids[0]["x"], kids[0]["y"]), (-300, -200))
        self.assertEqual(kids[-1]["name"], "close1")
        self.assertEqual(lib.symbols["level99"]["behaviour"]["panels"]["list"], [{"panel": "panel1_mc", "item": 1}])

    def test_output_is_stable_readable_json(self):
        a, b = self.level().text(), self.level().text()
        self.assertEqual(a, b)
        self.assertTrue(a.startswith("// Level 99\n{"))
        self.assertLessEqual(max(len(line) for line in a.splitlines()), jsonout.WIDTH)
        body = "\n".join(line for line in a.splitlines() if not line.lstrip().startswith("//"))
        self.assertEqual(json.loads(body)["library"], "level99")

    def test_cell_lock_answers_are_written_in_values(self):
        lib = Library("level95")
        lib.states("colourCell", ["red", "green", "blue"], 80, 80)
        cell_lock(lib, "lock", values=["red", "green", "blue"], answer=["blue", "red"], cell="colourCell",
                  spots=[(0, 0), (100, 0)], solved="open")
        self.assertEqual(lib.symbols["lock"]["behaviour"]["answer"], [3, 1])
        with self.assertRaisesRegex(KitError, "not among the cell values"):
            cell_lock(lib, "lock2", values=["red"], answer=["pink"], cell="colourCell", spots=[(0, 0)])

    def test_a_symbol_defined_twice_is_refused(self):
        lib = Library("level94")
        lib.symbol("a", [])
        with self.assertRaisesRegex(KitError, 'level94: symbol "a" is defined twice'):
            lib.symbol("a", [])


if __name__ == "__main__":
    unittest.main()
