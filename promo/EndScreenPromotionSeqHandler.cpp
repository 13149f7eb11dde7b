/*
 * Holds the promotion rotation the result screen steps through and keeps it on disk. Init sets the
 * file path, loads the built-in asset and lets LoadData lay the saved rotation over a copy of it.
 * s_inUse owns that copy and s_config is given its address, so the two must change together. A
 * remote rotation replaces both, but only after its text has parsed.
 */
#include "promo/EndScreenPromotionSeqHandler.h"

#include <array>
#include <filesystem>

#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

using QLN::Promotions::EndScreenPromotionSequenceSO;
using QLN::Promotions::PromotionSequenceCollection;

namespace {

EndScreenPromotionSequenceSO s_config;

// The loaded game data comes first; without it the bundled resource is read, and a missing
// resource gives empty text.
std::string BuiltInRotationText() {
    if (GameDatas::instance) return GameDatas::instance->GetEndScreenPromoData().text;
    return LoadTextResource("DataRoot/endScreen_Promo_data_Android").value_or("");
}

}  // namespace

EndScreenPromotionSequenceSO* EndScreenPromotionSeqHandler::config() { return &s_config; }

PromotionSequenceCollection* EndScreenPromotionSeqHandler::EndScreenPromotionCollection() {
    return s_config.GetPromotionsPack();
}

void EndScreenPromotionSeqHandler::Init() {
    engine::Log::Info(kTag);
    // Plain joining works because kSavedFile begins with a slash.
    FILE_PATH = engine::Paths::PersistentData().string() + kSavedFile;
    // A repeated Init starts from an empty collection, not from what the earlier one loaded.
    s_config.assetCollection = PromotionSequenceCollection{};
    if (const auto asset = LoadTextResource(EndScreenPromotionSequenceSO::ASSETSPATH)) {
        std::string error;
        if (!s_config.assetCollection.OverwriteFromJson(*asset, &error))
            engine::Log::Error(std::string("QLN_ERROR: ") + kTag + " the built-in rotation asset: " + error);
    }
    // A copy, so laying the saved rotation over it leaves the asset's collection unchanged.
    s_inUse = std::make_unique<PromotionSequenceCollection>(s_config.assetCollection);
    s_config.UpdatePromotionsPack(s_inUse.get());
    LoadData(*s_inUse);
}

// The collection must stay alive after the call, since its address is handed to s_config at the
// end.
void EndScreenPromotionSeqHandler::LoadData(PromotionSequenceCollection& collection) {
    const std::string saved = QLNGameConstants::GetSavedData(FILE_PATH);
    engine::Log::Info(std::string(kTag) + " LoadData " + saved);
    bool loaded = false;
    if (!saved.empty()) {
        std::string error;
        loaded = collection.OverwriteFromJson(saved, &error);
        if (!loaded) {
            // Not a rotation: set it aside and go on from the defaults as with no file.
            engine::KeepAsideBroken(FILE_PATH, "not a promotion rotation: " + error);
        }
    }
    if (!loaded) {
        // The asset's sequence is kept if it has entries; only an empty one is filled from the
        // built-in text. Either way the result is saved, giving the next start a file to read.
        if (collection.promotionSeq.empty()) {
            const std::string text = BuiltInRotationText();
            engine::Log::Info(std::string(kTag) + " LoadData=> " + text);
            std::string error;
            if (!collection.OverwriteFromJson(text, &error))
                engine::Log::Error(std::string("QLN_ERROR: ") + kTag + " the built-in rotation text: " + error);
        }
        SaveData(collection);
    }
    s_config.UpdatePromotionsPack(&collection);
}

bool EndScreenPromotionSeqHandler::SaveData() {
    const PromotionSequenceCollection* inUse = EndScreenPromotionCollection();
    return inUse && SaveData(*inUse);
}

bool EndScreenPromotionSeqHandler::SaveData(const PromotionSequenceCollection& collection) {
    engine::Log::Info("SaveData PATH: " + FILE_PATH);
    // The path is empty until Init has run, and then nothing is written.
    if (FILE_PATH.empty()) return false;
    return QLNGameConstants::SaveData(FILE_PATH, collection.ToJson());
}

void EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(const std::string& text) {
    if (text.empty()) return;
    engine::Log::Info(std::string(kTag) + " PopulateFromFirebaseToEndScreenSO " + text);
    // Parsed into a fresh object, so a refused text leaves both the rotation in use and its file
    // untouched.
    auto next = std::make_unique<PromotionSequenceCollection>();
    std::string error;
    if (!next->OverwriteFromJson(text, &error)) {
        engine::Log::Error(std::string("QLN_ERROR: ") + kTag + " remote rotation refused: " + error);
        return;
    }
    // This frees the old rotation while s_config was last given its address; nothing may read the
    // rotation until UpdatePromotionsPack below.
    s_inUse = std::move(next);
    if (!FILE_PATH.empty()) QLNGameConstants::DeleteFile(FILE_PATH);
    s_config.UpdatePromotionsPack(s_inUse.get());
    SaveData();
}

StoreSlot::Type EndScreenPromotionSeqHandler::GetSlotType(const std::string& productId) {
    static const std::string kPrefix = "com.quilloran.pmk.";
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (productId.rfind(kPrefix, 0) != 0) return StoreSlot::Type::NONE;
    const std::string rest = productId.substr(kPrefix.size());
    // Whole names are compared, so "coinpack1" is not mistaken for "coinpack10", and "coinpack11"
    // falls through to NONE.
    for (int n = 1; n <= 10; ++n) {
        if (rest == "coinpack" + std::to_string(n)) return StoreSlot::Type::COIN;
        if (rest == "diamondpack" + std::to_string(n)) return StoreSlot::Type::DIAMOND;
    }
    if (rest == "removeads") return StoreSlot::Type::NOADS;
    // The first offer carries no number and the others run from 2 to 7, so "offers1" and "offers8"
    // give NONE.
    if (rest == "offers") return StoreSlot::Type::SPECIALOFFERS;
    for (int n = 2; n <= 7; ++n)
        if (rest == "offers" + std::to_string(n)) return StoreSlot::Type::SPECIALOFFERS;
    return StoreSlot::Type::NONE;
}

void EndScreenPromotionSeqHandler::ResetForTests() {
    s_inUse.reset();
    s_config = EndScreenPromotionSequenceSO{};
    // With the path cleared, SaveData writes nothing until Init runs again.
    FILE_PATH.clear();
    EndScreenPromotionData.clear();
}
