// An item table file ("Dresses.json", ...) as ItemTables loads it: the records read,
// then written back as the game saves them, and that text read again.
#include <nlohmann/json.hpp>

#include "core/Table.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<std::vector<Table>> items = ReadItemTableText(fuzzing::Text(data, size), "Fuzz");
    if (!items) return 0;
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    for (size_t i = 0; i < items->size(); ++i) {
        const Table& item = (*items)[i];
        (void)ItemBundleName(item, item.Category);
        saved[std::to_string(i)] = item.Serialise();
    }
    const auto again = ReadItemTableText(saved.dump(), "Fuzz");
    if (!again || again->size() != items->size()) fuzzing::Broken("a saved item table does not read back whole");
    return 0;
}
