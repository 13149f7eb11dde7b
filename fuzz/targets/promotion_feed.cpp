// The promotion feed's answer, read as the creative pass reads it: its "ingame_multi_promo"
// entries in order, each creative's file named from its picture address, which must stay a
// file of the data folder whatever the address holds; each entry also filled into a creative
// the way the more-games tiles take one.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/CacheFileName.h"
#include "engine/JsonLimits.h"
#include "fuzz/FuzzSupport.h"
#include "promo/QLNPavucaching.h"

namespace {

void MustStayInFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (file.parent_path() != folder || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos)
        fuzzing::Broken("a creative's address names a file outside the data folder: " + file.string());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = fuzzing::Text(data, size);
    const std::filesystem::path folder = engine::Paths::PersistentData();
    for (const auto& entry : QLNPavucaching::ReadFeed(body)) {
        if (!entry.usable) continue;
        MustStayInFolder(folder, content::CacheFilePath(folder, entry.imageUrl, ".pavu"));
    }
    const auto doc = engine::ParseJsonBounded(body, false);
    const auto* result = doc.is_object() && doc.contains("result") ? &doc["result"] : nullptr;
    if (!result || !result->is_object()) return 0;
    for (const char* section : {"ingame_multi_promo", "more_games"}) {
        const auto it = result->find(section);
        if (it == result->end() || !it->is_object()) continue;
        for (const auto& [key, value] : it->items()) {
            PavuAlsoPlay creative;
            creative.Populate(value, key, section[0] == 'm');
            MustStayInFolder(folder, creative.FilePath());
            (void)creative.ToString();
        }
    }
    return 0;
}
