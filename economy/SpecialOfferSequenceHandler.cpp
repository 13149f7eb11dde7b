/*
 * Turns bounded JSON text into the live collection of offer sequences and hands out SKUs from it.
 * Set-up runs on first access: the asset text is laid over an empty collection, then LoadData lays
 * the saved file over that or falls back to the built-in text and saves. Texts are read into a
 * scratch collection first, so the live one is swapped whole or not at all. Picking moves two
 * separate positions: the collection's own index chooses the sequence, and a preference shared by
 * all sequences chooses the entry.
 */
#include "economy/SpecialOfferSequenceHandler.h"

#include <limits>

#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {

using C = QLNGameConstants;
using H = SpecialOfferSequenceHandler;
using Json = nlohmann::json;
using namespace QLN::Promotions;

// Raised by SetUpOnce and lowered by ResetForTests. Live() itself does not check it, so code
// outside the set-up goes through specialOfferSequenceCollection() or calls SetUpOnce first.
bool g_ready = false;
H::Collection& Live() {
    static H::Collection c;
    return c;
}

void SetUpOnce();

// Reads JSON into the records and stops at the first fault. Fail returns false so that a check can
// report and leave in one statement; the error pointer may be null.
struct Reader {
    std::string* error;
    bool Fail(const std::string& why) {
        if (error) *error = why;
        return false;
    }
    // A JSON null counts as an absent key, so both keep the value the target already has.
    static const Json* Field(const Json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    // Accepts 0 to 2147483647. The parser stores large positive numbers as unsigned, so those are
    // compared as uint64_t before any signed read; 2147483648 is refused instead of turning
    // negative. A number written as 3.0 is a float and is refused too.
    bool Index(const Json& j, const char* key, int32_t& out) {
        const Json* v = Field(j, key);
        if (!v) return true;
        if (!v->is_number_integer()) return Fail(std::string("\"") + key + "\" is not a whole number");
        if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                    : v->get<int64_t>() < 0 || v->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return Fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<int32_t>(v->get<int64_t>());
        return true;
    }
    bool Sequence(const Json& j, SequenceDataHandler& s) {
        if (!j.is_object()) return Fail("a sequence is not an object");
        if (!Index(j, "currentIndex", s.currentIndex)) return false;
        const Json* list = Field(j, "specialOfferDataCollection");
        if (!list) return true;
        if (!list->is_array()) return Fail("\"specialOfferDataCollection\" is not a list");
        if (list->size() > H::kMaxEntries)
            return Fail("a sequence has more than " + std::to_string(H::kMaxEntries) + " entries");
        // Entries gather in a local list that replaces the old one as a whole; they are not merged
        // one by one. An entry without a SKU is kept with an empty one.
        std::vector<SpecialOfferData> entries;
        for (const Json& e : *list) {
            if (!e.is_object()) return Fail("an entry is not an object");
            SpecialOfferData d;
            if (const Json* sku = Field(e, "sku")) {
                if (!sku->is_string()) return Fail("\"sku\" is not a text");
                if (sku->get_ref<const std::string&>().size() > H::kMaxSkuLength) return Fail("\"sku\" is too long");
                d.sku = sku->get<std::string>();
            }
            entries.push_back(std::move(d));
        }
        s.specialOfferDataCollection = std::move(entries);
        return true;
    }
    // Can fail after currentIndex and offers have already been written to c, so callers pass a
    // collection they can throw away. Absent keys are no error: "{}" succeeds and leaves c as it
    // was.
    bool ReadCollection(const Json& j, H::Collection& c) {
        if (!j.is_object()) return Fail("not a sequence collection");
        if (!Index(j, "currentIndex", c.currentIndex)) return false;
        if (const Json* offers = Field(j, "offers"); offers && !Sequence(*offers, c.offers)) return false;
        const Json* list = Field(j, "SpecialOfferSeq");
        if (!list) return true;
        if (!list->is_array()) return Fail("\"SpecialOfferSeq\" is not a list");
        if (list->size() > H::kMaxSequences)
            return Fail("more than " + std::to_string(H::kMaxSequences) + " sequences");
        std::vector<SequenceDataHandler> seqs;
        for (const Json& e : *list) {
            // Each listed sequence starts from defaults, so a missing currentIndex here means 0,
            // whereas "offers" is read over its present values.
            SequenceDataHandler s;
            if (!Sequence(e, s)) return false;
            seqs.push_back(std::move(s));
        }
        c.SpecialOfferSeq = std::move(seqs);
        return true;
    }
};

std::optional<Json> ParseText(const std::string& text, std::string* error) {
    // The size is checked before parsing so that an oversized text costs no parse.
    if (text.size() > H::kMaxTextBytes) {
        if (error) *error = "the text is larger than " + std::to_string(H::kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    Json doc = engine::ParseJsonBounded(text, false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

Json SequenceJson(const SequenceDataHandler& s) {
    Json entries = Json::array();
    for (const auto& e : s.specialOfferDataCollection) entries.push_back({{"sku", e.sku}});
    Json j = Json::object();
    j["currentIndex"] = s.currentIndex;
    j["specialOfferDataCollection"] = std::move(entries);
    return j;
}

void SetUpOnce() {
    if (g_ready) return;
    // Set before the work, so a call that comes back here during loading returns at once instead
    // of recursing. Live() gets its value only at the end.
    g_ready = true;
    H::obtainedFirebaseJson.clear();
    H::Collection c;
    if (TextResourceExists(H::ASSETSPATH)) {
        std::string error;
        if (!H::ApplyOver(c, LoadTextResource(H::ASSETSPATH).value_or(""), &error))
            engine::Log::Error(std::string(H::DEBUG_TAG) + "the built-in sequences are refused: " + error);
    }
    // Runs after the asset text because a saved file overrides just the keys it holds; the rest
    // stays as the asset set it.
    H::LoadData(c);
    Live() = std::move(c);
}

}  // namespace

// ---------------------------------------------------------------- records

const SpecialOfferData* SequenceDataHandler::GetSpecialOfferData() {
    if (specialOfferDataCollection.empty()) return nullptr;
    int index = engine::Prefs::GetInt(H::kIndexPref, 0);
    // The stored index may come from a longer sequence, so it is checked against this one's size.
    if (index < 0 || index >= static_cast<int>(specialOfferDataCollection.size())) index = 0;
    const SpecialOfferData* entry = &specialOfferDataCollection[static_cast<std::size_t>(index)];
    // Stored without wrapping; the next read wraps it. With sequences of 3 and 2 entries and both
    // positions at 0, successive picks through GetOfferData are entry 0 of the first, 1 of the
    // second, 2 of the first, then 0 of the second, since the stored 3 is past its end.
    engine::Prefs::SetInt(H::kIndexPref, index + 1);
    currentIndex = index + 1;
    return entry;
}

const SpecialOfferData* SpecialOfferSequenceCollection::GetOfferData() {
    if (SpecialOfferSeq.empty()) return nullptr;
    if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(SpecialOfferSeq.size())) currentIndex = 0;
    const SpecialOfferData* entry = SpecialOfferSeq[static_cast<std::size_t>(currentIndex)].GetSpecialOfferData();
    // Moves on even when the chosen sequence was empty and gave null, so the next call tries the
    // following sequence.
    if (currentIndex < std::numeric_limits<int32_t>::max()) ++currentIndex;
    return entry;
}

// ---------------------------------------------------------------- state

H::Collection& SpecialOfferSequenceHandler::specialOfferSequenceCollection() {
    SetUpOnce();
    return Live();
}

void SpecialOfferSequenceHandler::specialOfferSequenceCollection(Collection c) {
    // Set-up must come first: otherwise the next access would run it and overwrite the collection
    // given here.
    SetUpOnce();
    Live() = std::move(c);
}

std::string SpecialOfferSequenceHandler::FILE_PATH() {
    return (engine::Paths::PersistentData() / "Data" / FILE_NAME).string();
}

void SpecialOfferSequenceHandler::Init() { SetUpOnce(); }

void SpecialOfferSequenceHandler::ResetForTests() {
    // The saved file and the shared preference index are left alone, so the next set-up reads the
    // file back and picking goes on from the stored index.
    g_ready = false;
    Live() = Collection{};
    obtainedSpecialOfferSKU.clear();
    obtainedSpecialOfferSKUs.reset();
    obtainedFirebaseJson.clear();
}

// ---------------------------------------------------------------- text form

std::optional<H::Collection> SpecialOfferSequenceHandler::Parse(const std::string& text, std::string* error) {
    auto doc = ParseText(text, error);
    if (!doc) return std::nullopt;
    Collection c;
    if (!Reader{error}.ReadCollection(*doc, c)) return std::nullopt;
    return c;
}

bool SpecialOfferSequenceHandler::ApplyOver(Collection& c, const std::string& text, std::string* error) {
    auto doc = ParseText(text, error);
    if (!doc) return false;
    // Reading into a copy keeps c whole if the text fails halfway, while keys missing from the
    // text keep c's values.
    Collection copy = c;
    if (!Reader{error}.ReadCollection(*doc, copy)) return false;
    c = std::move(copy);
    return true;
}

std::string SpecialOfferSequenceHandler::ToJson(const Collection& c) {
    Json seqs = Json::array();
    for (const auto& s : c.SpecialOfferSeq) seqs.push_back(SequenceJson(s));
    Json root = Json::object();
    root["SpecialOfferSeq"] = std::move(seqs);
    root["currentIndex"] = c.currentIndex;
    root["offers"] = SequenceJson(c.offers);
    return root.dump();
}

// ---------------------------------------------------------------- loading and saving

void SpecialOfferSequenceHandler::LoadData(Collection& c) {
    // A usable saved file ends the load without a write. A refused one is put aside first, because
    // the SaveData at the end writes to the same path.
    const std::string saved = C::GetSavedData(FILE_PATH());
    if (!saved.empty()) {
        std::string error;
        if (ApplyOver(c, saved, &error)) return;
        engine::KeepAsideBroken(FILE_PATH(), std::string(DEBUG_TAG) + "the saved sequences are refused: " + error);
    }
    // The built-in text is a fallback for when no sequence has come from the asset; with even one
    // sequence present it is not read.
    if (c.SpecialOfferSeq.empty()) {
        const std::string builtIn = GameDatas::instance ? GameDatas::instance->specialOffer_Seq_data.text : "";
        std::string error;
        if (!builtIn.empty() && !ApplyOver(c, builtIn, &error))
            engine::Log::Error(std::string(DEBUG_TAG) + "the built-in sequence text is refused: " + error);
    }
    SaveData(c);
}

bool SpecialOfferSequenceHandler::SaveData() { return SaveData(specialOfferSequenceCollection()); }

bool SpecialOfferSequenceHandler::SaveData(const Collection& c) {
    engine::Log::Info("SaveData PATH: " + FILE_PATH());
    return C::SaveData(FILE_PATH(), ToJson(c));
}

void SpecialOfferSequenceHandler::PopulateFromFirebaseToEndScreenSO(const std::string& text) {
    // Runs even for an empty text, and before the replacement, so a later first access cannot load
    // old data over the new collection.
    SetUpOnce();
    if (text.empty()) return;
    std::string error;
    auto c = Parse(text, &error);
    if (!c) {
        engine::Log::Error("PopulateFromFirebaseToEndScreenSO Exception Message: " + error +
                           " StackTrack2: " + DEBUG_TAG);
        return;
    }
    Live() = std::move(*c);
    C::DeleteFile(FILE_PATH());
    SaveData(Live());
}

bool SpecialOfferSequenceHandler::GetCurrentOffer() {
    const SpecialOfferData* entry = specialOfferSequenceCollection().GetOfferData();
    // The SKU is copied at once because entry points into the live collection and would dangle if
    // that were replaced.
    obtainedSpecialOfferSKU = entry ? entry->sku : std::string();
    if (!entry) {
        engine::Log::Info(std::string(DEBUG_TAG) + "no special offer to pick");
        return false;
    }
    engine::Log::Info("obtainedSpecialOfferSKU = " + obtainedSpecialOfferSKU);
    return true;
}

// Moves neither index, so listing the cards does not change which offer GetCurrentOffer picks
// next.
void SpecialOfferSequenceHandler::GetCurrentOffers() {
    std::vector<std::string> skus;
    const auto& seqs = specialOfferSequenceCollection().SpecialOfferSeq;
    if (!seqs.empty())
        for (const auto& e : seqs.front().specialOfferDataCollection) skus.push_back(e.sku);
    obtainedSpecialOfferSKUs = std::move(skus);
}
