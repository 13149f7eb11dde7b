// A downloaded asset bundle (zip archive, manifest, per-asset CRC) opened from its bytes
// as a web response is, then every asset read and looked up by each of its names.
#include "engine/bundle/AssetBundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(fuzzing::Text(data, size), &error);
    if (!bundle) {
        if (error.empty()) fuzzing::Broken("a refused bundle gave no reason");
        return 0;
    }
    (void)bundle->GetAllAssetNames();
    for (const auto& asset : bundle->Assets()) {
        if (!engine::AssetBundle::IsValidAssetName(asset.name)) fuzzing::Broken("a bundle kept a bad asset name");
        if (!bundle->Contains(asset.name) || !bundle->FindAsset(asset.file))
            fuzzing::Broken("a listed asset cannot be found");
        (void)bundle->LoadAssetBytes(asset.name);
    }
    bundle->Unload(true);
    if (bundle->LoadAssetBytes("x")) fuzzing::Broken("an unloaded bundle still reads");
    return 0;
}
