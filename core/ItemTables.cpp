#include "core/ItemTables.h"

#include <array>
#include <charconv>
#include <map>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/ContentContext.h"
#include "core/ContentItemTables.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/ItemTableFiles.h"
#include "core/QLNPlayerState.h"
#include "core/Resources.h"
#include "core/Installed.h"
#include "core/RewardedVideoScreens.h"
#include "core/SpecialEventQueries.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using json = nlohmann::ordered_json;
using MyGame::Category;

constexpr const char* kTag = QLNPlayerState::kTag;

std::array<std::vector<Table>, 14> g_lists;  // by TableType
bool g_loaded = false;
std::set<std::string> g_reseeded;  // files seeded again this run: the player's unlocks go back on
// The text each file was last given by this load: a save leaves a file alone when its list
// would give the same text (a purchase writes the one table it changed).
std::map<std::string, std::string> g_written;

std::filesystem::path FilePath(const std::string& name) { return engine::Paths::PersistentData() / (name + ".json"); }

std::string FormatFloat(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<Table>& ListOf(TableType type) { return g_lists[static_cast<size_t>(type)]; }

std::optional<json> ParseObject(const std::string& text) {
    json j = engine::ParseJsonBounded<json>(text, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

// "VideoCount" of a stored item: its text as an integer, 0 when absent, empty or bad.
int StoredVideoCount(const json& item) {
    auto it = item.find("VideoCount");
    if (it == item.end() || it->is_null()) return 0;
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return (ec == std::errc() && p == text.data() + text.size()) ? v : 0;
}

// Lays the player's coin unlocks and video progression over one list.
void ReapplyUnlocks(std::vector<Table>& list) {
    const auto& unlocked = ContentContext::ItemsUnlockedByCoin();
    for (auto& item : list) {
        if (std::find(unlocked.begin(), unlocked.end(), item.scoreMap) != unlocked.end())
            item.lockState = kItemUnlocked;
        item.UpdateFromProgressionData(ContentContext::tableProgression());
    }
}

// A file whose records failed their check, mended: the built-in table's records in its
// order, each one the readable record of that label when the file had it, else the built-in
// record; readable records the built-in table lacks stay, at the end. The player's unlocks are
// laid over afterwards, so a bought item whose record was damaged is owned again.
std::vector<Table> MendWithBuiltIn(std::vector<Table> readable, const std::string& fileName) {
    auto builtIn = ReadItemTableText(LoadTextResource(fileName).value_or(std::string()), fileName);
    if (!builtIn) return readable;
    std::vector<Table> mended;
    for (Table& b : *builtIn) {
        auto it = std::find_if(readable.begin(), readable.end(), [&](const Table& r) { return r.label == b.label; });
        if (it == readable.end()) {
            engine::Log::Error(std::string(kTag) + "Item " + b.label + " of " + fileName +
                               " restored from the built-in table and the player state");
            mended.push_back(std::move(b));
            continue;
        }
        mended.push_back(std::move(*it));
        readable.erase(it);
    }
    for (Table& r : readable) mended.push_back(std::move(r));
    return mended;
}

void LoadFile(const ItemTableFile& file) {
    auto& list = ListOf(file.type);
    const std::optional<std::string> bytes = engine::ReadFileBytes(FilePath(file.fileName), engine::file_caps::kTable);
    std::optional<std::vector<Table>> items;
    int skipped = 0;
    if (bytes) items = ReadItemTableText(*bytes, file.fileName, &skipped);
    if (!items) {
        std::error_code ec;
        if (std::filesystem::exists(FilePath(file.fileName), ec))
            engine::KeepAsideBroken(FilePath(file.fileName), "item table is not a JSON object");
        items = ReadItemTableText(LoadTextResource(file.fileName).value_or(std::string()), file.fileName);
        if (!items) {
            engine::Log::Error(std::string(kTag) + "Built-in item table " + file.fileName + " is unreadable");
            return;
        }
        g_reseeded.insert(file.fileName);
    } else if (skipped > 0) {
        // Set aside before the mended list replaces it: the damaged records stay on hand.
        engine::KeepAsideBroken(FilePath(file.fileName),
                                std::to_string(skipped) + " item record(s) failed their check");
        items = MendWithBuiltIn(std::move(*items), file.fileName);
        g_reseeded.insert(file.fileName);
    }
    list.insert(list.end(), std::make_move_iterator(items->begin()), std::make_move_iterator(items->end()));
    if (g_reseeded.count(file.fileName)) {
        ReapplyUnlocks(list);
        ItemTables::WriteItemJson(list, file.fileName);
    }
}

std::string ItemTableText(const std::vector<Table>& list) {
    json object = json::object();
    for (size_t i = 0; i < list.size(); ++i) object[std::to_string(i)] = list[i].Serialise();
    return object.dump();
}

void Load() {
    ContentItemTables::Register();
    ItemTables::ParseItemJsons();
}

}  // namespace

const std::vector<std::string>& ItemTables::_ItemJsonPaths() {
    static const std::vector<std::string> kPaths = [] {
        std::vector<std::string> v;
        for (const auto& f : kItemTableFiles) v.emplace_back(f.fileName);
        return v;
    }();
    return kPaths;
}

void ItemTables::CreateItemJsonFilesIfNotExists() {
    const auto& folder = engine::Paths::PersistentData();
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        engine::Log::Info(std::string(kTag) + "The path doesnt Exist");
        std::filesystem::create_directories(folder, ec);
    }
    engine::Log::Info(std::string("<color=red> ") + kTag + " APPLICATION_VERSION " +
                      FormatFloat(ContentContext::APPLICATION_VERSION()) + " INSTALLED_VERSION " +
                      FormatFloat(ContentContext::INSTALLED_VERSION()) + " </color>");
    if (ContentContext::APPLICATION_VERSION() > ContentContext::INSTALLED_VERSION()) OnVersionUpdateItemJsons();
    for (const auto& name : _ItemJsonPaths()) {
        const auto path = FilePath(name);
        if (std::filesystem::exists(path, ec)) continue;
        engine::Log::Info(std::string("<color=red> ") + kTag + " Table File doesn't exist at " + path.string() +
                          ". Creating now </color>");
        if (auto text = LoadTextResource(name)) engine::WriteFileAtomic(path, *text);
    }
}

void ItemTables::ParseItemJsons() {
    if (!g_loaded) {
        g_loaded = true;
        EventInfoFile::EnsureLoaded();
    }
    for (auto& l : g_lists) l.clear();
    g_written.clear();
    CreateItemJsonFilesIfNotExists();
    for (const char* name : kItemTableLoadOrder)
        if (const ItemTableFile* file = FindItemTableFile(name)) LoadFile(*file);
}

void ItemTables::OnVersionUpdateItemJsons() {
    std::error_code ec;
    for (const auto& name : _ItemJsonPaths()) {
        const auto path = FilePath(name);
        if (!std::filesystem::exists(path, ec)) continue;
        struct Kept {
            std::string label;
            json status;
            int videoCount;
        };
        std::vector<Kept> kept;
        if (auto old = ReadItemJson(name)) {
            bool damaged = false;
            for (const auto& [key, item] : old->items()) {
                if (!item.is_object() || !item.contains("Label")) {
                    damaged = true;
                    continue;
                }
                kept.push_back({item["Label"].is_string() ? item["Label"].get<std::string>() : std::string(),
                                item.value("Status", json()), StoredVideoCount(item)});
            }
            // The merged table replaces the file: the damaged records are kept aside first (a
            // bought one is owned again from the player state once the tables are loaded).
            if (damaged) engine::KeepAsideBroken(path, "item records without a label");
        } else {
            // Unreadable: set aside; the seeding that follows writes the new table and the
            // player's unlocks go back on when it is loaded.
            engine::KeepAsideBroken(path, "item table is not a JSON object");
            g_reseeded.insert(name);
            continue;
        }
        engine::Log::Info(std::string(kTag) + name);
        auto builtIn = ParseObject(LoadTextResource(name).value_or(std::string()));
        if (!builtIn) {
            engine::Log::Error(std::string(kTag) + "Built-in item table " + name + " is unreadable; keeping the file");
            continue;
        }
        json merged = json::object();
        for (const auto& [key, b] : builtIn->items()) {
            if (!b.is_object() || !b.contains("Label") || !b.contains("AssetBundleTag")) {
                engine::Log::Error(std::string(kTag) + "Built-in item " + key + " of " + name +
                                   " lacks Label or AssetBundleTag; skipped");
                continue;
            }
            const json& label = b["Label"];
            const Kept* found = nullptr;
            for (const auto& k : kept)
                if (label.is_string() && k.label == label.get<std::string>()) {
                    found = &k;
                    break;
                }
            json item = json::object();
            item["Label"] = label;
            item["Status"] = found ? found->status : b.value("Status", json());
            item["Category"] = b.value("Category", json());
            item["ScoreMap"] = b.value("ScoreMap", json());
            item["VideoCount"] = found ? found->videoCount : 0;
            item["Character"] = b.value("Character", json());
            item["AssetBundleTag"] = b["AssetBundleTag"];
            merged[key] = std::move(item);
        }
        engine::WriteFileAtomic(path, merged.dump());
    }
}

std::optional<json> ItemTables::ReadItemJson(const std::string& fileName) {
    auto bytes = engine::ReadFileBytes(FilePath(fileName), engine::file_caps::kTable);
    if (!bytes) return std::nullopt;
    return ParseObject(*bytes);
}

bool ItemTables::WriteItemJson(const std::vector<Table>& list, const std::string& fileName) {
    std::string text = ItemTableText(list);
    // A table the file already holds as it stands is not written (and flushed) again.
    const auto path = FilePath(fileName);
    if (engine::ReadFileBytes(path) == text) {
        g_written[fileName] = std::move(text);
        return true;
    }
    if (!engine::WriteFileAtomic(path, text)) return false;
    g_written[fileName] = std::move(text);
    return true;
}

void ItemTables::SaveItemJsons() {
    EnsureLoaded();
    engine::Log::Info(std::string("<color=red> ") + kTag + "  SaveItemJsons </color>");
    for (const char* name : kItemTableLoadOrder) {
        const ItemTableFile* file = FindItemTableFile(name);
        if (!file) continue;
        // Known to hold this text since it was last read or written: nothing to compare on disk.
        if (auto it = g_written.find(name); it != g_written.end() && it->second == ItemTableText(ListOf(file->type)))
            continue;
        WriteItemJson(ListOf(file->type), name);
    }
}

TableType ItemTables::GetTableType(Category category) {
    if (category == Category::Beach) return TableType::BeachTable;
    for (const auto& f : kItemTableFiles)
        if (f.category == category && category != Category::Accessory) return f.type;
    return TableType::AccTable;
}

std::vector<Table>* ItemTables::GetSourceTable(TableType type, bool considerMode) {
    EnsureLoaded();
    if (considerMode && ContentContext::CurrentGameMode() == MyGame::GameMode::SpecialEvents) {
        SpecialEventQueries& se = Installed<SpecialEventQueries>::Get();
        if (auto* own = se.HasManager() ? se.SourceTable(type) : nullptr; own && !own->empty()) return own;
    }
    const auto index = static_cast<size_t>(type);
    return index < g_lists.size() ? &g_lists[index] : nullptr;
}

std::vector<Table>* ItemTables::GetTableByCategory(const std::string& categoryName, bool considerMode) {
    const std::string name = Lower(categoryName);
    if (name == "beach") return GetSourceTable(TableType::BeachTable, considerMode);
    for (const auto& f : kItemTableFiles)
        if (f.lookupName && name == f.lookupName) return GetSourceTable(f.type, considerMode);
    return nullptr;
}

Table* ItemTables::GetTable(Category category, const std::string& label) {
    auto* list = GetSourceTable(GetTableType(category), true);
    if (!list) return nullptr;
    for (auto& item : *list)
        if (item.label == label) return &item;
    return nullptr;
}

std::vector<Table> ItemTables::GetTablesV2(TableType type, Category category,
                                           const std::vector<std::string>& bundleNames, bool isShop,
                                           MyGame::GameMode mode) {
    std::vector<Table> result;
    auto* source = GetSourceTable(type, true);
    if (!source) return result;
    const OutfitFilter* filter = nullptr;
    if (mode == MyGame::GameMode::SpecialEvents && Installed<SpecialEventQueries>::Get().HasManager())
        filter =
            Installed<SpecialEventQueries>::Get().OutfitFilterOf(ContentContext::CurrentSpecialEventID(), category);
    auto inBundles = [&](const std::string& bundle) {
        return std::find(bundleNames.begin(), bundleNames.end(), bundle) != bundleNames.end();
    };
    for (auto& item : *source) {
        if (filter && !filter->containsOutfit(item.label)) continue;
        const std::string bundle = ItemBundleName(item, category);
        if (!isShop) {
            if (!item.IsUnlocked() && category != Category::Hair && category != Category::Skintone) continue;
            if (!inBundles(bundle)) continue;
            try {
                item.SetPaths();
            } catch (const std::exception&) {
                continue;
            }
            result.push_back(item);
            continue;
        }
        const bool take =
            ContentContext::OwnTagOn() == 0 ? (!item.IsUnlocked() && inBundles(bundle)) : inBundles(bundle);
        if (!take) continue;
        try {
            item.SetPaths();
        } catch (const std::exception&) {
            continue;
        }
        if (GameDataManager::GetOutfitInfo(category, item.label)) result.push_back(item);
        else
            engine::Log::Info(std::string(kTag) + "Item " + item.label + " Doesnot contain in " +
                              MyGame::GameVariables::GetCategoryName(category) + " Outfit");
    }
    return result;
}

void ItemTables::UnlockItem(const std::string& categoryName, const std::string& itemId, bool saveData,
                            bool isUnlcokedForUseOnce) {
    const Category category = MyGame::GameVariables::GetCategoryByName(categoryName);
    const bool exclusive = GameDataManager::isExlusiveItem(category, itemId);
    auto* list = GetTableByCategory(categoryName, exclusive);
    Table* record = nullptr;
    if (list)
        for (auto& item : *list)
            if (item.scoreMap == itemId) {
                record = &item;
                break;
            }
    // An item already unlocked is not bought again: the totals stay as they are.
    const bool alreadyUnlocked = record && record->IsUnlocked();
    if (!alreadyUnlocked) {
        try {
            if (auto price = GameDataManager::GetItemCost(category, itemId))
                ContentContext::AddToTotalClosetValue(price->currencyValue);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "Unable to update totalClosetValue because " + e.what());
        }
        ContentContext::AddOutfitUnlock();
    }
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    if (record) {
        if (isUnlcokedForUseOnce && freeVideo.IsFreeVideoItem(record->label)) {
            freeVideo.OnWatchedVideo(record->label);
            freeVideo.SaveData();
        } else {
            record->lockState = kItemUnlocked;
            // Kept in the player state too, which is written before the table file and laid
            // over it at load: a save stopped between the two files still shows the item owned
            // with its price paid. (An item of a special event's own list is left out: its
            // number may be a wardrobe item's too.)
            if (!exclusive) ContentContext::tableProgression().ItemUnlocked(record->Category, record->GetIndex(), true);
        }
    }
    // A special event's own wardrobe may sell an item of the price list: it is unlocked in the
    // main wardrobe above, and the event's own record (which its shop and the buy check
    // read) is unlocked with it, else it would stay for sale and be charged again.
    if (!exclusive && !(isUnlcokedForUseOnce && freeVideo.IsFreeVideoItem(itemId)))
        if (auto* own = GetTableByCategory(categoryName, true); own && own != list)
            for (auto& item : *own)
                if (item.scoreMap == itemId) {
                    item.lockState = kItemUnlocked;
                    break;
                }
    if (saveData) QLNPlayerState::Save();  // the player state first, then this table
}

bool ItemTables::UpdateVideoCountInTable(Category category, const std::string& itemId, int totalCount,
                                         bool isOnceTimeBuyOn) {
    Table* record = GetTable(category, itemId);
    if (!record) {
        category = MyGame::GameVariables::GetCategoryFromItemName(itemId);
        record = GetTable(category, itemId);
    }
    if (!record) {
        engine::Log::Error(std::string(kTag) + "No item " + itemId + " to count a video on");
        return false;
    }
    auto& progression = ContentContext::tableProgression();
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    RewardedVideoScreens& screens = Installed<RewardedVideoScreens>::Get();
    if (screens.IsRvInterstitial()) record->videoCount_Interstitial += 1;
    else record->videoCount_Rewarded += 1;
    if (isOnceTimeBuyOn) {
        progression.AddOrUpdateVideoCount(category, record->GetIndex(), record->videoCount, record->videoCount_Rewarded,
                                          record->videoCount_Interstitial);
        if (freeVideo.IsFreeVideoItem(record->label)) {
            freeVideo.OnWatchedVideo(record->label);
            freeVideo.SaveData();
        } else {
            record->lockState = kItemUnlocked;
            progression.ItemUnlocked(category, record->GetIndex(), true);
        }
    } else {
        record->videoCount += 1;
        progression.AddOrUpdateVideoCount(category, record->GetIndex(), record->videoCount, record->videoCount_Rewarded,
                                          record->videoCount_Interstitial);
        if (record->videoCount >= totalCount) {
            record->lockState = kItemUnlocked;
            progression.ItemUnlocked(category, record->GetIndex(), true);
        }
    }
    screens.ShowStylingVideoCount(record->videoCount);
    screens.UpdateVideoCounter(isOnceTimeBuyOn ? freeVideo.VideoCount(record->label) : record->videoCount,
                               isOnceTimeBuyOn);
    // The progression (the player state) is written before the table that follows from it.
    QLNPlayerState::Save();
    return true;
}

void ItemTables::ApplyPlayerUnlocks() {
    EnsureLoaded();
    for (auto& list : g_lists) ReapplyUnlocks(list);
    SaveItemJsons();
}

void ItemTables::ApplyOwnedItems(std::vector<Table>& eventList) {
    const auto& owned = ContentContext::ItemsUnlockedByCoin();
    for (auto& item : eventList)
        if (std::find(owned.begin(), owned.end(), item.scoreMap) != owned.end()) item.lockState = kItemUnlocked;
}

void ItemTables::Unload() {
    for (auto& l : g_lists) l.clear();
    g_written.clear();
    g_loaded = false;
    g_reseeded.clear();
}

void ItemTables::EnsureLoaded() {
    if (!g_loaded) Load();
}
