#!/usr/bin/env python3
"""Writes the sample special-event bundles' folders under assets/SpecialEvents: two sets (one
running, one ended), each with one event whose levels replay existing single-player and
multiplayer levels, with milestones and a super prize. cmake packs every folder into a bundle
of the same name. Run from the repository root."""
import json
import os
import shutil

ROOT = "assets/SpecialEvents"

SETS = [
    # set bundle, event id, end time (epoch ms), next start, levels (mode, actual level)
    ("se_set_1", 101, "1830297600000", "1830384000000",
     [("SP", 1), ("MP", 1), ("SP", 2), ("MP", 2), ("SP", 3), ("MP", 3)]),
    ("se_set_2", 201, "1780272000000", "1830384000000",
     [("SP", 4), ("MP", 4), ("SP", 5), ("MP", 5)]),
]


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def milestones(levels):
    top = len(levels) * 10
    steps = [top // 4, top // 2, (3 * top) // 4]
    out = [{"starsRequired": s, "isMegaReward": False,
            "milestoneRewards": [{"rewardType": 0, "reward": 100 * (i + 1)}]} for i, s in enumerate(steps)]
    out.append({"starsRequired": top, "isMegaReward": True,
                "milestoneRewards": [{"rewardType": 0, "reward": 500}, {"rewardType": 1, "reward": 20}]})
    return out


if os.path.isdir(ROOT):
    shutil.rmtree(ROOT)
for set_name, event_id, end, next_start, levels in SETS:
    levels_name = "se_event%d_levels" % event_id
    config = {"eventId": event_id, "metaBundleName": set_name, "endTime": end, "metaBundleVersion": 1,
              "levelsBundleName": levels_name, "levelsBundleVersion": 1, "unlocksAfterLevel": 3,
              "nextEventStartTime": next_start, "specialEventType": 2, "newHeadersAndTitles": False,
              "milestoneRewards": milestones(levels),
              "coin_multiplier_per_level": [20 + 5 * i for i in range(len(levels) // 2)]}
    event = {"config": config, "levelSelectBgColor": "#F6D7E4",
             "specialEventModelPos": [-225, 25], "specialEventModelScale": [0.73, 0.73],
             "localisationFile": "KEY,English\nse_name,Style Week %d\n" % event_id}
    write(os.path.join(ROOT, set_name, "SpecialEventSet.json"), {"specialEvents": [event]})
    folder = os.path.join(ROOT, levels_name)
    write(os.path.join(folder, "SpecialEventLevelData.json"),
          {"levels": [{"id": i, "CoinsMultipler": 15} for i in range(len(levels))]})
    write(os.path.join(folder, "level_order.json"), {"event_no": list(range(len(levels)))})
    write(os.path.join(folder, "levels_info.json"),
          {str(i + 1): {"Mode": mode, "ActualLevel": actual} for i, (mode, actual) in enumerate(levels)})
    write(os.path.join(folder, "coin_multiplier.json"),
          {"coin_multiplier_per_level": [15 for _ in levels]})
