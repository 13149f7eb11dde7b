#pragma once
// The end screen's promotion rotation: loaded at start-up from its saved file
// ("/Data/PromoSeqData.bin" in the data folder), else from the built-in asset, else from the
// built-in text (then saved); replaced by the remote value at each remote-configuration load;
// and the mapping of a product id to its store slot type. A saved or remote text that is not
// a rotation is logged; a damaged saved file is kept aside as ".broken" and the defaults used.
#include <memory>
#include <string>

#include "economy/StoreSlot.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionData.h"

class EndScreenPromotionSeqHandler {
public:
    static constexpr const char* kTag = "[EndScreenPromotionSeqHandler:]";
    static constexpr const char* FILE_NAME = "PromoSeqData.bin";
    static constexpr const char* kSavedFile = "/Data/PromoSeqData.bin";
    static constexpr const char* kRemoteKey = "EndScreen_Promotion_Sequence";
    // Data folder + "/Data/PromoSeqData.bin" (set by Init).
    static inline std::string FILE_PATH;
    // The last rotation text from remote configuration (empty until then).
    static inline std::string EndScreenPromotionData;
    // The loaded asset; its collection always points at the rotation in use.
    static QLN::Promotions::EndScreenPromotionSequenceSO* config();

    // The rotation in use (nullptr before Init).
    static QLN::Promotions::PromotionSequenceCollection* EndScreenPromotionCollection();

    // Start-up: the asset, then the saved file or the defaults.
    static void Init();
    // Fills collection from the saved file; with none, from the built-in text when the
    // collection is empty, and saves. The rotation in use becomes collection.
    static void LoadData(QLN::Promotions::PromotionSequenceCollection& collection);
    // Writes the rotation in use (or collection) to FILE_PATH; false when it could not.
    static bool SaveData();
    static bool SaveData(const QLN::Promotions::PromotionSequenceCollection& collection);
    // Replaces the rotation by the one in text (all positions at the start), deletes the
    // file and saves the new one. Empty text, or one that is not a rotation: nothing changes.
    static void PopulateFromFirebaseToEndScreenSO(const std::string& text);
    // The store slot type of a product id: an exact, case-sensitive match of the catalogue's
    // coin packs 1-10, diamond packs 1-10, remove-ads and the offers; NONE otherwise.
    static StoreSlot::Type GetSlotType(const std::string& productId);
    // The end screen's visit: takes rotation steps until one can be shown (at most one full
    // turn of the rotation) and shows it through the promotion slot or the offer panel.
    static void GetCurrentPromotion();

    // Forgets the rotation (tests: a new run).
    static void ResetForTests();

private:
    static inline std::unique_ptr<QLN::Promotions::PromotionSequenceCollection> s_inUse;
};
