#!/usr/bin/env python3
"""Stages the outfit-authoring tool's content folder from the rasterised art.

    authoring_content.py ASSETS_DIR ART_DIR OUT_DIR

OUT_DIR gets <Theme>/<pose>/<Category>/<picture>.png links to the item pictures and their
thumbnails under ART_DIR/items, the layout the tool's path classifiers read. A pose is one
that ART_DIR/models has a model for; an item goes under a pose when its layout entry in
ASSETS_DIR/Outfit places it on that pose. Every theme of the game gets the sample wardrobe,
except the sets a load borrows from elsewhere: skin tones and hair live under Casualindo
only, eyes and lips under the face poses only (brd_a, bms_a, mob_a, brdxl_a), backgrounds
under pose brd_a only. OUT_DIR is made afresh.
"""
import json
import os
import shutil
import sys

THEMES = ["Festive", "Party", "Workglobal", "Casualindo", "Wedding", "Workindo", "Casualglobal",
          "Holi", "WomensDay", "HoroscopePisces", "GudiPadwa", "SpringSeason"]
CATEGORIES = {"dress": "Dress", "top": "Top", "bottom": "Bottom", "shoes": "Shoes", "bag": "Bag",
              "hair": "Hair", "accessory": "Accessory", "jewellery": "Jewellery", "prop": "Prop",
              "eyes": "Eyes", "lips": "Lips", "bg": "BG", "skintone": "Skintone"}
FACE_POSES = {"brd_a", "bms_a", "mob_a", "brdxl_a"}


def main(assets, art, out):
    poses = sorted(p for p in os.listdir(os.path.join(art, "models"))
                   if os.path.isdir(os.path.join(art, "models", p)))
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    count = 0
    for file_name, category in CATEGORIES.items():
        with open(os.path.join(assets, "Outfit", file_name + ".json"), encoding="utf-8") as f:
            entries = json.load(f).get("outfitLayerDatas", [])
        themes = ["Casualindo"] if category in ("Skintone", "Hair") else THEMES
        for entry in entries:
            item = entry["id"]
            number = item.rsplit("_", 1)[-1]
            pictures = [os.path.join(art, "items", file_name, item + ".png"),
                        os.path.join(art, "items", file_name + "_thumb", "%s_thumb_%s.png" % (file_name, number))]
            placed = {c.get("modelId") for c in entry.get("coordinatesList", [])}
            for pose in poses:
                if pose not in placed:
                    continue
                if category in ("Eyes", "Lips") and pose not in FACE_POSES:
                    continue
                if category == "BG" and pose != "brd_a":
                    continue
                for theme in themes:
                    folder = os.path.join(out, theme, pose, category)
                    os.makedirs(folder, exist_ok=True)
                    for picture in pictures:
                        if os.path.exists(picture):
                            os.symlink(os.path.abspath(picture), os.path.join(folder, os.path.basename(picture)))
                            count += 1
    with open(os.path.join(out, ".stamp"), "w", encoding="utf-8") as f:
        f.write("%d pictures\n" % count)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
