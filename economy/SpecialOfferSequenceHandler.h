#pragma once
// The special-offer sequences: an ordered list of sequences, each a list of offer SKUs. The
// popup lists the first sequence's SKUs as its cards, and once per run picks the next offer:
// the sequence at the collection's index, the entry at the shared preference index
// "CurrentSpecialOfferIndex" (both wrapping to 0). Loaded from its saved file, else from
// the built-in record and text (then saved); the remote configuration replaces it whole
// (checked first: a bad text is refused and the last good collection kept).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QLN::Promotions {

struct SpecialOfferData {
    std::string sku;
    std::string ToString() const { return "sku=" + sku; }
};

struct SequenceDataHandler {
    int32_t currentIndex = 0;
    std::vector<SpecialOfferData> specialOfferDataCollection;
    // The entry at the shared index (wrapped to 0), which then moves on; none for an empty
    // sequence.
    const SpecialOfferData* GetSpecialOfferData();
};

struct SpecialOfferSequenceCollection {
    std::vector<SequenceDataHandler> SpecialOfferSeq;
    int32_t currentIndex = 0;
    SequenceDataHandler offers;
    // The next sequence's entry (the index wraps to 0, then grows); none without sequences
    // or for an empty sequence.
    const SpecialOfferData* GetOfferData();
};

}  // namespace QLN::Promotions

class SpecialOfferSequenceHandler {
public:
    using Collection = QLN::Promotions::SpecialOfferSequenceCollection;
    static constexpr const char* DEBUG_TAG = "[SpecialOfferSequenceHandler:] ";
    static constexpr const char* FILE_NAME = "SepicalOfferSeqData.bin";
    static constexpr const char* ASSETSPATH = "SpecialOffer/SpecialOfferSequenceSO";
    static constexpr const char* kIndexPref = "CurrentSpecialOfferIndex";
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kMaxSequences = 32, kMaxEntries = 32, kMaxSkuLength = 256;

    // The live collection (set up on first use).
    static Collection& specialOfferSequenceCollection();
    static void specialOfferSequenceCollection(Collection c);
    static inline std::string obtainedSpecialOfferSKU;
    static inline std::optional<std::vector<std::string>> obtainedSpecialOfferSKUs;
    static inline std::string obtainedFirebaseJson;
    static std::string FILE_PATH();

    // Makes the one-time set-up run.
    static void Init();
    static void LoadData(Collection& c);
    static bool SaveData();
    static bool SaveData(const Collection& c);
    // A non-empty text replaces the collection (file deleted, then saved); a refused text is
    // logged and changes nothing.
    static void PopulateFromFirebaseToEndScreenSO(const std::string& text);
    // Picks the next offer into obtainedSpecialOfferSKU; false (nothing picked, the SKU
    // cleared) when there is no sequence or the picked one is empty.
    static bool GetCurrentOffer();
    // The first sequence's SKUs into obtainedSpecialOfferSKUs (empty without a sequence).
    static void GetCurrentOffers();

    static std::optional<Collection> Parse(const std::string& text, std::string* error);
    static bool ApplyOver(Collection& c, const std::string& text, std::string* error);
    static std::string ToJson(const Collection& c);
    // Forgets the collection and the run's picks; the next use sets up again (tests).
    static void ResetForTests();
};
