// The locked-item price text ("locked_item_data", or the remote "lock_item_coin_data") as
// LockedItemCurrecyData reads it, with the lookups the shop makes.
#include <stdexcept>

#include "core/LockedItemCurrency.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LockedItemCurrecyData prices;
    try {
        prices = LockedItemCurrecyData::FromJSON(fuzzing::Text(data, size));
    } catch (const std::invalid_argument&) {
        return 0;  // the documented refusal: the caller keeps the list it had
    }
    for (const auto& block : prices.lockedItemCurrencyList) {
        for (const auto& item : block.lockedItemCategoryList) {
            (void)CurrencyTypeName(item.currencyType);
            (void)prices.isExlusiveItem(block.category, item.itemName);
        }
    }
    return 0;
}
