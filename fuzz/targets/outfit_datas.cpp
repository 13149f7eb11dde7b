// An outfit layout file ("Outfit/Dress", ...) as GameDataManager reads it; the layout
// read is written and read again.
#include <nlohmann/json.hpp>

#include "core/OutfitDatas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OutfitDatas layout;
    try {
        layout = ParseOutfitDatas(fuzzing::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0;  // the documented refusal; the caller logs it and keeps an empty layout
    }
    for (const auto& info : layout.outfitLayerDatas) {
        (void)info.GetID();
        (void)layout.GetAssetBundleName(info.id);
        for (const auto& c : info.coordinatesList) (void)info.GetCoordinates(c.modelId);
    }
    try {
        (void)ParseOutfitDatas(OutfitDatasToJson(layout));
    } catch (const std::exception& e) {
        fuzzing::Broken(std::string("a written layout does not read back: ") + e.what());
    }
    return 0;
}
