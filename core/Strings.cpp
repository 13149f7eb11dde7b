/*
 * Defines the two members of Strings that are not compile-time constants in the header: a path
 * built on request from the persistent data folder, and the table of bot names.
 */
#include "core/Strings.h"

#include "engine/Paths.h"

std::string Strings::PATH_EVENT_INFO_FILE() {
    // The inner parentheses matter: / binds tighter than +, so without them the folder would be
    // joined with "Data/" alone and the rest could not be added to a path. The path is put
    // together on each call and nothing is created on disk here.
    return (engine::Paths::PersistentData() / (std::string("Data/") + EVENT_INFO_FILE_NAME + ".json")).string();
}

// The size is part of the type. An extra name does not compile, but a missing one does and leaves
// a null pointer at the end, so change the count here and in the header together with the list.
const std::array<const char*, 100> Strings::BOOT_USER_NAMES{
    "Kikimi",          "Rubyxa371",      "Zarakai",        "VelvetjoyNix43",  "Mimilex",          "AmberkaiJo726",
    "Starmax",         "sunnykai",       "FifimaxRo435",   "StylemoIvy",      "BlossomskyTan599", "Vogueola",
    "RubyroFe870",     "AmberzoeLux954", "Jadejo942",      "RunwayxaDa",      "Mistymax819",      "Blossomzoe887",
    "RunwaydaKa",      "Taravor",        "SunnyliaVex448", "Rosielux975",     "Starren6",         "blossomivy",
    "Mimiivy404",      "StarvexMi268",   "Satintia942",    "SatinzeTia800",   "Stylero747",       "Voguene",
    "SunnyzoeLia",     "Stylemel",       "Fifivi",         "Fifiria",         "Chictu",           "SunnydaMi103",
    "SparkleluxMo650", "StareveLux716",  "Chicmax62",      "RosieriaOla",     "StarbelSol787",    "ChiczeSky",
    "RunwaylexMo753",  "Tarada290",      "Blossomsky",     "JadeviNix",       "NovariaFe955",     "StartanRo203",
    "cocoashSky",      "NinasolRen548",  "ChicfoxLa",      "Starjoy307",      "Lolaze",           "GlamkaiZe87",
    "Pixelsol",        "NovaashBel217",  "Stylepo",        "VelvetlaVex",     "Styleria50",       "Rubymel453",
    "Pixelvex",        "PixelriaJo",     "MistyriaFox",    "BlossomkaiPo936", "StyleivyAsh667",   "Jadevor90",
    "sunnysolEve97",   "BellaevePo",     "Zararia63",      "LolamaxMax",      "DollyviVi494",     "Novaria520",
    "Sunnyne113",      "Stareve486",     "KikibelMo596",   "RosieneLia439",   "Ninala551",        "CocobelTan361",
    "LolaolaAsh",      "CocopoSa",       "MimijoyPo",      "Runwayren56",     "Sparklebel",       "LunavorSol429",
    "Tarakai",         "StarriaZoe",     "Ambertan",       "BlossomviLux72",  "Lolasa",           "DollyluxSol",
    "Chiclux742",      "bellatiaFe",     "Taravi",         "VelvetkaNix988",  "CoconixKai339",    "VelvetkaZe775",
    "Zarari",          "Velvetne339",    "JaderoTan",      "FifiriOla369",
};
