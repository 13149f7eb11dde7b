#!/usr/bin/env python3
"""Writes the content that says which asset bundles each level needs and where each
bundle comes from, from the event catalogues and assets/Bundles/bundle_names.json:

  assets/AssetBundleLevelInfo/{Offline,Online}AssetBundleLevelInfoJSON.json
      one record per level (level = event id + 1): the bundles of the level's canvases
      and of the model's skin tone, from the pack of the level's theme when there is one,
      else from the everyday (modern) pack;
  assets/AssetPackList.json
      the modern pack ships with the game, the other packs only on the content server;
  assets/BundleInfoJSON/BundleInfoJSON_Android.json
      every bundle with CRC 0 (not pinned: the content server's list carries the CRCs of
      the bundles it serves, since they are packed at build time).

Run from the repository root after the bundle names change."""
import json
import os

SHIPPED_PACK = "modern"


def main():
    names = json.load(open("assets/Bundles/bundle_names.json"))["bundles"]
    packs = {}
    for n in names:
        packs.setdefault(n.split("_", 1)[0], []).append(n)

    def bundles_for(theme, canvases):
        pack = theme.lower() if theme.lower() in packs else SHIPPED_PACK
        chosen = []
        for canvas in list(canvases) + ["skintone"]:
            for n in packs[pack]:
                if n.split("_")[-2] == canvas and n not in chosen:
                    chosen.append(n)
        return chosen

    os.makedirs("assets/AssetBundleLevelInfo", exist_ok=True)
    for mode in ("Offline", "Online"):
        events = json.load(open(f"assets/EventsContest/{mode}Contest.json"))["m_eventDataList"]
        records = [{"level": e["id"] + 1, "levelName": e["name"], "eventType": e["type"],
                    "modelID": e["model"], "assetBundleList": bundles_for(e["type"], e["canvas"])}
                   for e in events]
        with open(f"assets/AssetBundleLevelInfo/{mode}AssetBundleLevelInfoJSON.json", "w") as f:
            json.dump(records, f, indent=1)
            f.write("\n")

    pack_list = {"list_to_stream": packs[SHIPPED_PACK],
                 "list_to_download": [n for n in names if not n.startswith(SHIPPED_PACK + "_")],
                 "list_to_update": []}
    with open("assets/AssetPackList.json", "w") as f:
        json.dump(pack_list, f, indent=1)
        f.write("\n")

    os.makedirs("assets/BundleInfoJSON", exist_ok=True)
    with open("assets/BundleInfoJSON/BundleInfoJSON_Android.json", "w") as f:
        json.dump({"assetBundleInfoList": [{"Name": n, "CRC": 0, "Version": 1} for n in names]}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
