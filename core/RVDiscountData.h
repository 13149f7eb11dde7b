#pragma once
// The converter of item prices into numbers of videos; its record is replaced by the
// remote text when that is not empty. A small stand-in until advertising is built.
#include <string>

class RVDiscountData {
public:
    void OnRemoteConfigFetched(const std::string& json) {
        if (!json.empty()) recordText = json;
    }
    std::string recordText;
};
