/*
 * Steps through the promotion rotations and turns them to and from JSON. A rotation has its own
 * position and so does each of its two queues: the step picks a kind, and that kind's queue picks
 * the entry. Returned pointers point into the queues' vectors, so they hold only until a list is
 * replaced. Loading works on a copy and moves it in once the whole text has been accepted, then
 * restarts the positions.
 */
#include "promo/PromotionData.h"

#include <nlohmann/json.hpp>

namespace QLN::Promotions {

namespace {

using nlohmann::json;

// One queue's entries from its object; false when it is not an object with a list.
bool ReadQueue(const json& node, std::vector<PromotionData>& out, std::string* error) {
    if (!node.is_object()) {
        if (error) *error = "a queue is not an object";
        return false;
    }
    const auto list = node.find("promodataCollection");
    if (list == node.end()) return true;  // absent: kept
    if (!list->is_array()) {
        if (error) *error = "promodataCollection is not a list";
        return false;
    }
    // Collected apart from out, so a bad entry halfway through the list leaves the caller's
    // entries as they were.
    std::vector<PromotionData> entries;
    for (const json& e : *list) {
        if (!e.is_object()) {
            if (error) *error = "an entry is not an object";
            return false;
        }
        PromotionData d;
        // A field that is missing or not a string stays empty and does not refuse the entry:
        // {"id":5} still adds one, with an empty id.
        for (auto [key, field] : {std::pair{"id", &d.id}, {"image_url", &d.image_url}, {"app_link", &d.app_link}}) {
            const auto v = e.find(key);
            if (v != e.end() && v->is_string()) *field = v->get<std::string>();
        }
        entries.push_back(std::move(d));
    }
    out = std::move(entries);
    return true;
}

// ordered_json writes keys in the order they are added; plain json would sort them by name and put
// app_link first.
nlohmann::ordered_json QueueJson(const PromotionDataHandler& queue) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PromotionData& d : queue.promodataCollection)
        list.push_back(nlohmann::ordered_json{{"id", d.id}, {"image_url", d.image_url}, {"app_link", d.app_link}});
    return nlohmann::ordered_json{{"promodataCollection", list}};
}

}  // namespace

std::string PromotionData::ToString() const { return "id=" + id + " image_url=" + image_url + " app_link=" + app_link; }

PromotionData* PromotionDataHandler::GetPromoData() {
    if (promodataCollection.empty()) return nullptr;
    // The wrap is left to the next call: with two entries the index goes 0, 1, 2, and the 2 is
    // turned back to 0 here. A list that has shrunk is caught the same way.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(promodataCollection.size())) currentIndex = 0;
    return &promodataCollection[static_cast<std::size_t>(currentIndex++)];
}

// With promotionSeq [0,1,0], cross entries A and B and one item X, the calls give A, X, B and then
// repeat, because each queue moves only on its own steps.
PromotionData* PromotionSequenceCollection::GetPromotData() {
    if (promotionSeq.empty()) return nullptr;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(promotionSeq.size())) currentIndex = 0;
    const int kind = promotionSeq[static_cast<std::size_t>(currentIndex)];
    currentPromotionType = static_cast<PromotionData::Type>(kind);
    PromotionData* entry = nullptr;
    if (kind == static_cast<int>(PromotionData::Type::Item)) entry = itemPromo.GetPromoData();
    else if (kind == static_cast<int>(PromotionData::Type::CrossPromo)) entry = crossPromo.GetPromoData();
    // The step is used up even when it gave no entry, so an empty queue or unknown kind cannot
    // hold the rotation in place.
    ++currentIndex;
    return entry;
}

PausePromotionData* PausePromotionSequenceCollection::GetPromoData() {
    if (promotionSeq.empty()) return nullptr;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(promotionSeq.size())) currentIndex = 0;
    const int kind = promotionSeq[static_cast<std::size_t>(currentIndex)];
    currentPromotionType = static_cast<PromotionData::Type>(kind);
    PausePromotionData* entry = nullptr;
    if (kind == static_cast<int>(PromotionData::Type::Item)) {
        // With no network test set, the device counts as online.
        const bool online = networkAvailable ? networkAvailable() : true;
        entry = itemPromo.GetPromoData();
        // entry points into itemPromo, so this changes the queue itself, and a later ToJson writes
        // the new id.
        if (entry && !online && offlineProductId) entry->id = offlineProductId();
    } else if (kind == static_cast<int>(PromotionData::Type::CrossPromo)) {
        entry = crossPromo.GetPromoData();
    }
    ++currentIndex;
    return entry;
}

bool PromotionSequenceCollection::OverwriteFromJson(const std::string& text, std::string* error) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and is refused below.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    PromotionSequenceCollection next = *this;
    if (const auto seq = doc.find("promotionSeq"); seq != doc.end()) {
        if (!seq->is_array()) {
            if (error) *error = "promotionSeq is not a list";
            return false;
        }
        std::vector<int> kinds;
        for (const json& k : *seq) {
            if (!k.is_number_integer()) {
                if (error) *error = "a step of promotionSeq is not a number";
                return false;
            }
            kinds.push_back(k.get<int>());
        }
        next.promotionSeq = std::move(kinds);
    }
    if (const auto q = doc.find("crossPromo");
        q != doc.end() && !ReadQueue(*q, next.crossPromo.promodataCollection, error))
        return false;
    if (const auto q = doc.find("itemPromo");
        q != doc.end() && !ReadQueue(*q, next.itemPromo.promodataCollection, error))
        return false;
    // Only the serialised fields are moved in. All three vectors are replaced, even for absent
    // fields, so entry pointers handed out earlier must not be used after this.
    promotionSeq = std::move(next.promotionSeq);
    crossPromo.promodataCollection = std::move(next.crossPromo.promodataCollection);
    itemPromo.promodataCollection = std::move(next.itemPromo.promodataCollection);
    Restart();
    return true;
}

std::string PromotionSequenceCollection::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["promotionSeq"] = promotionSeq;
    doc["crossPromo"] = QueueJson(crossPromo);
    doc["itemPromo"] = QueueJson(itemPromo);
    return doc.dump();
}

void PromotionSequenceCollection::Restart() {
    currentIndex = 0;
    crossPromo.currentIndex = 0;
    itemPromo.currentIndex = 0;
}

}  // namespace QLN::Promotions
