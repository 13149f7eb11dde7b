#!/usr/bin/env python3
"""Writes the sample special-event bundles' folders under assets/SpecialEvents: two sets (one
running, one ended), each with an event whose levels replay existing single-player and
multiplayer levels and an event with its own content (item tables, outfit layers, hot and
perfect lists, level bundle lists, hair purchase table and catalogue, reusing the sample
items, with a bot look for every opponent level), with milestones and a super prize. cmake
packs every folder into a bundle of the same name. Run from the repository root."""
import json
import os
import shutil

ROOT = "assets/SpecialEvents"

# item table text name, its sample table, the outfit layer text name
TABLES = [("dresses", "Dresses", "dress"), ("tops", "Tops", "top"), ("bottoms", "Bottoms", "bottom"),
          ("shoes", "Shoes", "shoes"), ("bags", "Bags", "bag"), ("hair", "Hair", "hair"),
          ("accessories", "Accessories", "accessory"), ("jewellery", "Jewellery", "jewellery"),
          ("prop", "Prop", "prop"), ("eyes", "Eyes", "eyes"), ("lips", "Lips", "lips"), ("bg", "BG", "bg"),
          ("skintone", "Skintone", "skintone")]
OWN_CANVAS = ["dress", "shoes", "bag", "jewellery", "hair", "bg"]

SETS = [
    # set bundle, event id, end time (epoch ms), next start, levels (mode, actual level)
    ("se_set_1", 101, "1830297600000", "1830384000000",
     [("SP", 1), ("MP", 1), ("SP", 2), ("MP", 2), ("SP", 3), ("MP", 3)]),
    ("se_set_2", 201, "1780272000000", "1830384000000",
     [("SP", 4), ("MP", 4), ("SP", 5), ("MP", 5)]),
]


def write(path, doc, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(doc, f, separators=(",", ":"), ensure_ascii=False)
        else:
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


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def own_content_event(set_name, event_id, end, next_start, level_count):
    """The configuration of an event with its own content, and writes its levels bundle."""
    levels_name = "se_event%d_levels" % event_id
    folder = os.path.join(ROOT, levels_name)
    for text_name, table, layer in TABLES:
        if layer not in OWN_CANVAS:
            continue  # the main wardrobe answers for the categories the event does not use
        write(os.path.join(folder, "tables", text_name + ".json"), read("assets/%s.json" % table), True)
        write(os.path.join(folder, "layers", layer + ".json"), read("assets/Outfit/%s.json" % layer), True)
    offline = read("assets/AssetBundleLevelInfo/OfflineAssetBundleLevelInfoJSON.json")
    contest, info, hot, perfect = [], [], [], []
    for i in range(level_count):
        multiplayer = i % 2 == 1
        look = ["dress_%d" % (i + 1), "shoes_%d" % (i + 2), "bag_%d" % (i + 1), "jewellery_%d" % (i + 1),
                "hair_%d" % (i + 1), "bg_%d" % (i + 1)]
        record = {"id": i, "client": "", "name": "Own Look %d" % (i + 1),
                  "description": "Style the model for the event's day %d." % (i + 1),
                  "styleTip": "Pick one colour and repeat it.", "themebackground": "", "eventPromo": "",
                  "type": "Party", "model": "brd_a", "canvas": OWN_CANVAS, "scores": [30, 20, 15, 15, 0, 20]}
        if multiplayer:
            record["bestScoreType1"] = [{"best": look}]
        contest.append(record)
        source = offline[i % len(offline)]
        info.append({"level": i + 1, "levelName": record["name"], "eventType": "Party",
                     "modelID": "brd_a", "assetBundleList": source["assetBundleList"]})
        hot.append(",".join(look[:2]))
        perfect.append(look[2])
    modes = ["MP" if i % 2 else "SP" for i in range(level_count)]
    write(os.path.join(folder, "SpecialEventLevelData.json"),
          {"levels": [{"id": i, "CoinsMultipler": 15} for i in range(level_count)],
           "contest": {"eventDataList": contest}})
    write(os.path.join(folder, "level_order.json"), {"event_no": list(range(level_count))})
    write(os.path.join(folder, "levels_info.json"),
          {str(i + 1): {"Mode": modes[i], "dress": ["dress_%d" % n for n in range(1, 6)]}
           for i in range(level_count)})
    write(os.path.join(folder, "coin_multiplier.json"), {"coin_multiplier_per_level": [25] * level_count})
    write(os.path.join(folder, "hot_and_perfect.json"), {"Hot": hot, "Perfect": perfect})
    write(os.path.join(folder, "level_bundle_info.json"), info)
    write(os.path.join(folder, "hair_purchase.json"),
          {"hairIds": ["3", "4"], "type": ["coin", "video,coin"], "videoCount": ["0", "2,0"],
           "currencyType": ["0", "2,0"], "currencyAmount": ["300", "0,500"]})
    config = {"eventId": event_id, "metaBundleName": set_name, "endTime": end, "metaBundleVersion": 1,
              "levelsBundleName": levels_name, "levelsBundleVersion": 1, "unlocksAfterLevel": 3,
              "nextEventStartTime": next_start, "specialEventType": 0, "newHeadersAndTitles": True,
              "milestoneRewards": milestones(list(range(level_count))), "coin_multiplier_per_level": []}
    texts = "KEY,English\nse_name,Own Style Week %d\n" % event_id
    texts += "".join("se_eventname_%d,Own Look %d\nse_eventdescription_%d,Style the model for day %d.\n"
                     % (i, i + 1, i, i + 1) for i in range(level_count))
    return {"config": config, "levelSelectBgColor": "#E4D7F6", "specialEventModelPos": [-225, 25],
            "specialEventModelScale": [0.73, 0.73], "localisationFile": texts}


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
    own = own_content_event(set_name, event_id + 1, end, next_start, 4)
    write(os.path.join(ROOT, set_name, "SpecialEventSet.json"), {"specialEvents": [event, own]})
    folder = os.path.join(ROOT, levels_name)
    write(os.path.join(folder, "SpecialEventLevelData.json"),
          {"levels": [{"id": i, "CoinsMultipler": 15} for i in range(len(levels))]})
    write(os.path.join(folder, "level_order.json"), {"event_no": list(range(len(levels)))})
    write(os.path.join(folder, "levels_info.json"),
          {str(i + 1): {"Mode": mode, "ActualLevel": actual} for i, (mode, actual) in enumerate(levels)})
    write(os.path.join(folder, "coin_multiplier.json"),
          {"coin_multiplier_per_level": [15 for _ in levels]})
