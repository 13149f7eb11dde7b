#!/usr/bin/env python3
"""The special-event generator's texts: every event of the shipped sets carries its texts in
all the game's languages, and a text lacking a language stops the generator. Run from the
repository root (ctest does)."""
import csv
import io
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join("tools", "gen"))
import special_events  # noqa: E402
from localization_csv import LANGS  # noqa: E402


def rows_of(text):
    return list(csv.reader(io.StringIO(text)))


class GeneratedTexts(unittest.TestCase):
    def test_a_text_without_every_language_stops_the_generator(self):
        full = {lang: "text " + lang for lang in LANGS}
        for missing in (["Arabic"], ["Hindi", "Thai"], ["English"]):
            with self.subTest(missing=missing):
                texts = {lang: t for lang, t in full.items() if lang not in missing}
                with self.assertRaises(SystemExit) as stop:
                    special_events.texts_csv([("se_name", full), ("se_eventname_0", texts)])
                self.assertIn("se_eventname_0", str(stop.exception))
                for lang in missing:
                    self.assertIn(lang, str(stop.exception))
        empty = dict(full, Thai="")
        with self.assertRaises(SystemExit):
            special_events.texts_csv([("se_eventname_1", empty)])

    def test_every_shipped_event_has_its_texts_in_every_language(self):
        events = []
        for set_name, *_ in special_events.SETS:
            path = os.path.join(special_events.ROOT, set_name, "SpecialEventSet.json")
            with open(path, encoding="utf-8") as f:
                events += json.load(f)["specialEvents"]
        self.assertEqual(len(events), 2 * len(special_events.SETS))
        for event in events:
            event_id = event["config"]["eventId"]
            with self.subTest(event=event_id):
                rows = rows_of(event["localisationFile"])
                self.assertEqual(rows[0], ["KEY"] + LANGS)
                keys = [row[0] for row in rows[1:]]
                self.assertIn("se_name", keys)
                for row in rows[1:]:
                    self.assertEqual(len(row), len(LANGS) + 1, row[0])
                    self.assertTrue(all(row[1:]), row[0])
                if event["config"]["newHeadersAndTitles"]:
                    # An own-content event names and describes each level, in a script of its own
                    # where the language has one.
                    for i in range(special_events.OWN_LEVELS):
                        self.assertIn("se_eventname_%d" % i, keys)
                        self.assertIn("se_eventdescription_%d" % i, keys)
                    by_key = {row[0]: dict(zip(LANGS, row[1:])) for row in rows[1:]}
                    name = by_key["se_eventname_0"]
                    for lang in ("Arabic", "Hindi", "Thai"):
                        self.assertNotEqual(name[lang], name["English"], lang)
                # The shipped file is what the generator writes now.
                expected = (special_events.own_texts(event_id, special_events.OWN_LEVELS)
                            if event["config"]["newHeadersAndTitles"]
                            else special_events.texts_csv([special_events.event_name_row(event_id)]))
                self.assertEqual(event["localisationFile"], expected)


if __name__ == "__main__":
    unittest.main()
