#pragma once
// The data of the end-screen and pause-screen promotion rotations: one entry, a circular
// queue of entries of one kind, and the rotation that says which kind comes next. Positions
// live for the run only: every run and every replacement starts at the first step.
//
// Serialised form (saved files, built-in texts and remote values alike):
//   {"promotionSeq":[0,1,...],"crossPromo":{"promodataCollection":[{"id":..,"image_url":..,"app_link":..}]},
//    "itemPromo":{...}}
#include <functional>
#include <string>
#include <vector>

namespace QLN::Promotions {

struct PromotionData {
    enum class Type : int { CrossPromo = 0, Item = 1 };
    std::string id;         // a sister game's campaign id, or a store product id
    std::string image_url;  // carried, not read by the screens
    std::string app_link;   // carried, not read by the screens
    // "id=... image_url=... app_link=..." (for logs).
    std::string ToString() const;
};

class PromotionDataHandler {
public:
    std::vector<PromotionData> promodataCollection;
    int currentIndex = 0;  // not saved
    // The next entry, wrapping to the first after the last; nullptr when the queue is empty.
    PromotionData* GetPromoData();
};

class PromotionSequenceCollection {
public:
    // The kinds in order, as stored numbers (0 cross, 1 item; any other number gives no entry).
    std::vector<int> promotionSeq;
    PromotionDataHandler crossPromo;
    PromotionDataHandler itemPromo;
    int currentIndex = 0;                                                        // not saved
    PromotionData::Type currentPromotionType = PromotionData::Type::CrossPromo;  // not saved

    // Takes the next step of the rotation: the next entry of that kind's queue, or nullptr
    // (empty rotation, empty queue, unknown kind). Sets currentPromotionType.
    PromotionData* GetPromotData();

    // Overwrites the serialised fields present in text (absent ones keep their values) and
    // restarts every position. False, with the reason in *error and the collection left as
    // it was, when the text is not a rotation.
    bool OverwriteFromJson(const std::string& text, std::string* error = nullptr);
    // The serialised form (field order as declared, kinds as numbers).
    std::string ToJson() const;
    // Positions back to the start.
    void Restart();
};

using PausePromotionData = PromotionData;
using PausePromotionDataHandler = PromotionDataHandler;

// The pause screen's rotation: as the end screen's, except that an item step tested
// offline has its entry's id replaced in place by the offline product (kept for the run).
class PausePromotionSequenceCollection : public PromotionSequenceCollection {
public:
    // Network test without a prompt, and the offline product id (filled by the handler).
    std::function<bool()> networkAvailable;
    std::function<std::string()> offlineProductId;
    PausePromotionData* GetPromoData();
};

// A built-in data asset holding a default rotation.
class EndScreenPromotionSequenceSO {
public:
    static constexpr const char* ASSETSPATH = "EndScreenPromotionScriptableObject_Android";
    PromotionSequenceCollection* GetPromotionsPack() { return promotionSequenceCollection; }
    void UpdatePromotionsPack(PromotionSequenceCollection* collection) { promotionSequenceCollection = collection; }
    // The asset's own collection, read from its resource (empty when missing or unreadable).
    PromotionSequenceCollection assetCollection;

private:
    PromotionSequenceCollection* promotionSequenceCollection = nullptr;
};

class PauseScreenPromotionSequenceSO {
public:
    static constexpr const char* ASSETSPATH = "PauseScreenPromotionSequence";
    PausePromotionSequenceCollection& GetPromotionsPack() { return promotionSequenceCollection; }
    PausePromotionSequenceCollection promotionSequenceCollection;
};

}  // namespace QLN::Promotions
