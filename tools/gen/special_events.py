#!/usr/bin/env python3
"""Writes the sample special-event bundles' folders under assets/SpecialEvents: two sets (one
running, one ended), each with an event whose levels replay existing single-player and
multiplayer levels and an event with its own content (item tables, outfit layers, hot and
perfect lists, level bundle lists, hair purchase table and catalogue, reusing the sample
items, with a bot look for every opponent level), with milestones and a super prize. cmake
packs every folder into a bundle of the same name. Every event carries its own texts in all
the game's languages; the generator stops, writing nothing, when a text lacks a language.
Run from the repository root."""
import csv
import io
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from localization_csv import LANGS  # noqa: E402  (the game's 27 languages, in column order)

ROOT = "assets/SpecialEvents"
TEXTS = "tools/gen/texts"

# The own-content event's level texts; {0} is the level number.
OWN_LEVEL_NAME = {
    "English": "Own Look {0}", "French": "Look perso {0}", "Italian": "Look personale {0}",
    "Spanish": "Look propio {0}", "Portuguese": "Look próprio {0}", "German": "Eigener Look {0}",
    "Indonesian": "Gaya Sendiri {0}", "Russian": "Свой образ {0}", "Turkish": "Kendi Stilin {0}",
    "Japanese": "マイルック {0}", "Mandarin": "个人造型 {0}", "TraditionalChinese": "個人造型 {0}",
    "Dutch": "Eigen look {0}", "Finnish": "Oma tyyli {0}", "Swedish": "Egen look {0}",
    "Vietnamese": "Phong cách riêng {0}", "Arabic": "إطلالتك الخاصة {0}", "Thai": "ลุคของคุณ {0}",
    "Norwegian": "Egen look {0}", "Korean": "나만의 룩 {0}", "Ukrainian": "Власний образ {0}",
    "Kazakh": "Өз бейнең {0}", "MalayBahasa": "Gaya Sendiri {0}", "Filipino": "Sariling Look {0}",
    "Romanian": "Ținută proprie {0}", "Polish": "Własna stylizacja {0}", "Hindi": "अपना लुक {0}",
}
OWN_LEVEL_DESCRIPTION = {
    "English": "Style the model for day {0} of the week in a look of your own.",
    "French": "Habille le mannequin pour le jour {0} de la semaine avec un look bien à toi.",
    "Italian": "Vesti la modella per il giorno {0} della settimana con un look tutto tuo.",
    "Spanish": "Viste a la modelo para el día {0} de la semana con un look muy tuyo.",
    "Portuguese": "Vista a modelo para o dia {0} da semana com um look só seu.",
    "German": "Style das Model für Tag {0} der Woche mit deinem eigenen Look.",
    "Indonesian": "Dandani model untuk hari ke-{0} minggu ini dengan gayamu sendiri.",
    "Russian": "Одень модель на {0}-й день недели в своём собственном стиле.",
    "Turkish": "Modeli haftanın {0}. günü için kendi tarzınla giydir.",
    "Japanese": "今週の{0}日目に向けて、あなただけのルックでモデルをコーデしよう。",
    "Mandarin": "用你自己的风格为模特打扮本周第{0}天的造型。",
    "TraditionalChinese": "用你自己的風格為模特打扮本週第{0}天的造型。",
    "Dutch": "Style het model voor dag {0} van de week in je eigen look.",
    "Finnish": "Stailaa malli viikon {0}. päivään omalla tyylilläsi.",
    "Swedish": "Styla modellen för veckans dag {0} i en egen look.",
    "Vietnamese": "Phối đồ cho người mẫu vào ngày {0} của tuần theo phong cách của riêng bạn.",
    "Arabic": "نسّقي إطلالة العارضة لليوم {0} من الأسبوع بأسلوبك الخاص.",
    "Thai": "แต่งตัวนางแบบสำหรับวันที่ {0} ของสัปดาห์ในแบบของคุณเอง",
    "Norwegian": "Style modellen for dag {0} i uken med din egen look.",
    "Korean": "이번 주 {0}일째를 위해 나만의 스타일로 모델을 꾸며 보세요.",
    "Ukrainian": "Одягни модель на {0}-й день тижня у власному стилі.",
    "Kazakh": "Модельді аптаның {0}-күніне өз стиліңмен киіндір.",
    "MalayBahasa": "Gayakan model untuk hari ke-{0} minggu ini dengan gaya anda sendiri.",
    "Filipino": "Bihisan ang modelo para sa ika-{0} araw ng linggo sa sarili mong istilo.",
    "Romanian": "Îmbracă modelul pentru ziua {0} a săptămânii într-o ținută a ta.",
    "Polish": "Wystylizuj modelkę na {0}. dzień tygodnia po swojemu.",
    "Hindi": "सप्ताह के दिन {0} के लिए मॉडल को अपने खुद के अंदाज़ में सजाएँ।",
}
# The own-content levels' theme and the event header picture that shows it (the sample
# content's header numbers follow the theme order of tools/SampleContent.cpp).
OWN_THEME = "Party"
OWN_HEADER = "banners/header_2"

# item table text name, its sample table, the outfit layer text name
TABLES = [("dresses", "Dresses", "dress"), ("tops", "Tops", "top"), ("bottoms", "Bottoms", "bottom"),
          ("shoes", "Shoes", "shoes"), ("bags", "Bags", "bag"), ("hair", "Hair", "hair"),
          ("accessories", "Accessories", "accessory"), ("jewellery", "Jewellery", "jewellery"),
          ("prop", "Prop", "prop"), ("eyes", "Eyes", "eyes"), ("lips", "Lips", "lips"), ("bg", "BG", "bg"),
          ("skintone", "Skintone", "skintone")]
# The model the own-content levels dress.
OWN_MODEL = "brd_c"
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


def texts_csv(rows):
    """A localisation CSV (the KEY column, then every language in the game's order) of
    rows: (key, {language: text}). Exits naming the key and language when a text is missing."""
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["KEY"] + LANGS)
    for key, texts in rows:
        missing = [lang for lang in LANGS if not texts.get(lang)]
        if missing:
            sys.exit("special event text %s: no text for %s" % (key, ", ".join(missing)))
        w.writerow([key] + [texts[lang] for lang in LANGS])
    return out.getvalue()


def numbered(table, n):
    return {lang: text.replace("{0}", str(n)) for lang, text in table.items()}


def event_title(key):
    """The event's title in every language, from the screen-area text tables."""
    for name in sorted(os.listdir(TEXTS)):
        if name.endswith(".json"):
            table = read(os.path.join(TEXTS, name))
            if key in table:
                return table[key]
    sys.exit("special event title %s: in no text table of %s" % (key, TEXTS))


def event_name_row(event_id):
    """se_name: the event's title and id (the name the analytics reports carry)."""
    return ("se_name", {lang: "%s %d" % (text, event_id)
                        for lang, text in event_title("%d_specialevents" % event_id).items()})


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def own_texts(event_id, level_count):
    """The own-content event's texts: its name and every level's name and description."""
    rows = [event_name_row(event_id)]
    for i in range(level_count):
        rows.append(("se_eventname_%d" % i, numbered(OWN_LEVEL_NAME, i + 1)))
        rows.append(("se_eventdescription_%d" % i, numbered(OWN_LEVEL_DESCRIPTION, i + 1)))
    return texts_csv(rows)


def own_content_event(set_name, event_id, end, next_start, level_count, texts):
    """The configuration of an event with its own content, and writes its levels bundle."""
    levels_name = "se_event%d_levels" % event_id
    folder = os.path.join(ROOT, levels_name)
    for text_name, table, layer in TABLES:
        if layer not in OWN_CANVAS:
            continue  # the main wardrobe answers for the categories the event does not use
        write(os.path.join(folder, "tables", text_name + ".json"), read("assets/%s.json" % table), True)
        write(os.path.join(folder, "layers", layer + ".json"), read("assets/Outfit/%s.json" % layer), True)
    # Every level dresses the default model, brd_c, from the event's own tables (the sample's
    # modern items, drawn for her figure as for brd_a's), so its bundle list names the bundles of
    # those items, one per category it uses. Its shoes come from the festive line too, whose
    # pieces are sold (coins, diamonds or videos, as the price list says): the event's shop has
    # items to buy.
    own_bundles = (["modern_brd_a_%s_pack1" % layer for layer in OWN_CANVAS] + ["modern_brd_a_skintone_pack1"] +
                   ["festive_bms_a_shoes_pack1"])
    contest, info, hot, perfect = [], [], [], []
    for i in range(level_count):
        multiplayer = i % 2 == 1
        look = ["dress_%d" % (i + 1), "shoes_%d" % (i + 2), "bag_%d" % (i + 1), "jewellery_%d" % (i + 1),
                "hair_%d" % (i + 1), "bg_%d" % (i + 1)]
        record = {"id": i, "client": "", "name": numbered(OWN_LEVEL_NAME, i + 1)["English"],
                  "description": numbered(OWN_LEVEL_DESCRIPTION, i + 1)["English"],
                  "styleTip": "Pick one colour and repeat it.", "themebackground": "", "eventPromo": "",
                  "type": OWN_THEME, "model": OWN_MODEL, "canvas": OWN_CANVAS, "scores": [30, 20, 15, 15, 0, 20]}
        if multiplayer:
            record["bestScoreType1"] = [{"best": look}]
        contest.append(record)
        info.append({"level": i + 1, "levelName": record["name"], "eventType": OWN_THEME,
                     "modelID": OWN_MODEL, "assetBundleList": list(own_bundles)})
        hot.append(",".join(look[:2]))
        perfect.append(look[2])
    modes = ["MP" if i % 2 else "SP" for i in range(level_count)]
    write(os.path.join(folder, "SpecialEventLevelData.json"),
          {"levels": [{"id": i, "CoinsMultipler": 15, "eventHeaderBg": OWN_HEADER} for i in range(level_count)],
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
    return {"config": config, "levelSelectBgColor": "#E4D7F6", "specialEventModelPos": [-225, 25],
            "specialEventModelScale": [0.73, 0.73], "localisationFile": texts}


OWN_LEVELS = 4


def main():
    # Every text first: a missing language stops the generator before it touches the folder.
    texts = {event_id: (texts_csv([event_name_row(event_id)]), own_texts(event_id + 1, OWN_LEVELS))
             for _, event_id, _, _, _ in SETS}
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    for set_name, event_id, end, next_start, levels in SETS:
        write_set(set_name, event_id, end, next_start, levels, *texts[event_id])


def write_set(set_name, event_id, end, next_start, levels, texts, own_event_texts):
    levels_name = "se_event%d_levels" % event_id
    config = {"eventId": event_id, "metaBundleName": set_name, "endTime": end, "metaBundleVersion": 1,
              "levelsBundleName": levels_name, "levelsBundleVersion": 1, "unlocksAfterLevel": 3,
              "nextEventStartTime": next_start, "specialEventType": 2, "newHeadersAndTitles": False,
              "milestoneRewards": milestones(levels),
              "coin_multiplier_per_level": [20 + 5 * i for i in range(len(levels) // 2)]}
    event = {"config": config, "levelSelectBgColor": "#F6D7E4",
             "specialEventModelPos": [-225, 25], "specialEventModelScale": [0.73, 0.73],
             "localisationFile": texts}
    own = own_content_event(set_name, event_id + 1, end, next_start, OWN_LEVELS, own_event_texts)
    write(os.path.join(ROOT, set_name, "SpecialEventSet.json"), {"specialEvents": [event, own]})
    folder = os.path.join(ROOT, levels_name)
    write(os.path.join(folder, "SpecialEventLevelData.json"),
          {"levels": [{"id": i, "CoinsMultipler": 15} for i in range(len(levels))]})
    write(os.path.join(folder, "level_order.json"), {"event_no": list(range(len(levels)))})
    write(os.path.join(folder, "levels_info.json"),
          {str(i + 1): {"Mode": mode, "ActualLevel": actual} for i, (mode, actual) in enumerate(levels)})
    write(os.path.join(folder, "coin_multiplier.json"),
          {"coin_multiplier_per_level": [15 for _ in levels]})


if __name__ == "__main__":
    main()
