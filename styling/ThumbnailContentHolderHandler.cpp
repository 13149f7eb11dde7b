/*
 * Builds, caches and switches the rows of item thumbnails for each wardrobe. CreateThumbnailHolder
 * is the entry: it gets the items from RowItems, updates the closet hint, then reuses a cached
 * row, rebuilds it or makes a new one. A row is keyed by category, subcategory and shop or closet,
 * and holds pointers to its panels and thumbnails. m_previousThumbnailContentHolder is a copy of
 * the row on view, pointing at the same panels as the cached one, so switching either acts on the
 * same objects. The closet path also asks the bundle service for bundles its items need.
 */
#include "styling/ThumbnailContentHolderHandler.h"

#include <algorithm>
#include <random>

#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/OutfitDatas.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "styling/InGameScript.h"
#include "styling/StylingHint.h"
#include "styling/ThumbnailScript.h"
#include "ui/TextLocalize.h"

using MyGame::Category;

namespace {
// Counts up and is never reset, so an id is not handed out twice; 0 is never given.
int g_nextHighlightId = 1;
bool OnePanelCategory(Category c) { return c == Category::Shoes || c == Category::Prop || c == Category::BG; }
// These two keep their table order in RowItems, and their closet rows get neither the hint nor the
// closet mark. Lips and Eyes are not among them.
bool FaceWardrobe(Category c) { return c == Category::Hair || c == Category::Skintone; }
}  // namespace

// --- a row ---

void ThumbnailContentHolder::SetActive(bool active) {
    for (auto* panel : thumbnailContentPanelList) panel->SetActive(active);
}

void ThumbnailContentHolder::DestroyContent() {
    // Only panels are destroyed, since the thumbnails are built under them. Both lists are then
    // cleared so the row keeps no pointer to a destroyed object.
    for (auto* panel : thumbnailContentPanelList) engine::GameObject::Destroy(panel);
    thumbnailContentPanelList.clear();
    thumbnailScriptList.clear();
}

// Thumbnails that fail the picture check leave the list, though their objects stay in the panel.
// The shorter list is what makes CreateThumbnailHolder rebuild: 11 kept thumbnails against 12
// items no longer match. In the shop, a kept thumbnail is also unlocked when the item with its
// index has become unlocked.
void ThumbnailContentHolder::RefreshThumbnails(const std::vector<Table>& unLockedItems, bool shop) {
    std::vector<ThumbnailScript*> kept;
    for (ThumbnailScript* thumb : thumbnailScriptList) {
        if (!thumb->CheckThumbnailImage()) continue;
        kept.push_back(thumb);
        if (!shop) continue;
        for (const Table& t : unLockedItems)
            if (t.GetIndex() == thumb->Index() && t.IsUnlocked()) thumb->Unlock();
    }
    thumbnailScriptList = std::move(kept);
}

// --- the handler ---

int ThumbnailContentHolderHandler::SubscribeHighlight(std::function<void(bool)> handler) {
    const int id = g_nextHighlightId++;
    ToggleThumnailHighlight.emplace_back(id, std::move(handler));
    return id;
}

void ThumbnailContentHolderHandler::UnsubscribeHighlight(int id) {
    std::erase_if(ToggleThumnailHighlight, [id](const auto& p) { return p.first == id; });
}

void ThumbnailContentHolderHandler::RaiseHighlight(bool active) {
    // Because the pass runs over a copy, a handler removed during it is still called this once,
    // and one added during it waits for the next raise.
    const auto handlers = ToggleThumnailHighlight;  // a handler may unsubscribe
    for (const auto& [id, h] : handlers) h(active);
}

void ThumbnailContentHolderHandler::Awake() {
    // The first instance stays and a later one destroys its own object. OnDestroy compares with
    // this for the same reason: the duplicate's end must not clear the pointer to the live one.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void ThumbnailContentHolderHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int ThumbnailContentHolderHandler::ThumbnailsPerPanel(Category category) {
    return OnePanelCategory(category) ? 0 : 12;  // 0: every thumbnail in one panel
}

std::vector<Table> ThumbnailContentHolderHandler::Swap(std::vector<Table> list, int indexA, int indexB) {
    const int n = static_cast<int>(list.size());
    // An index outside the list leaves the order as it was; the list comes in by value, so the
    // caller's own is not touched.
    if (indexA >= 0 && indexB >= 0 && indexA < n && indexB < n)
        std::swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
    return list;
}

std::string ThumbnailContentHolderHandler::HandleModelName(Category category, const std::string& modelName) {
    if (category == Category::Hair || category == Category::Eyes || category == Category::Lips) {
        // The family may stand anywhere in the name, and the first match in this order wins:
        // "x_bms_07" becomes "bms_a". A name with none of them is returned whole.
        for (const char* family : {"brd_", "bms_", "fg_", "mob_"})
            if (modelName.find(family) != std::string::npos) return std::string(family) + "a";
        return modelName;
    }
    if (category == Category::BG) return Strings::NONE;
    return modelName;
}

void ThumbnailContentHolderHandler::RefreshThumbnailHolder(Category category, MyGame::SubCategory subCategory,
                                                           bool isShop) {
    const bool built =
        std::any_of(m_thumbnailContentHolderList.begin(), m_thumbnailContentHolderList.end(),
                    [&](const ThumbnailContentHolder& h) { return h.EqualsTo(category, subCategory, isShop); });
    engine::Log::Info("[ThumbnailContentHolderHandler:] RefreshThumbnailHolder " +
                      MyGame::GameVariables::EnumName(category) + (built ? " built" : " not built"));
}

// Moves the level's must-have and recommended items to the front of the row in random order.
// Setting SortHAndP to 0 turns this off. The other items stay in the row, but some change places
// with those moved forward.
std::vector<Table> ThumbnailContentHolderHandler::SortHotPerfectItems(std::vector<Table> thumbTable, Category category,
                                                                      const std::vector<std::string>& mustHave,
                                                                      const std::vector<std::string>& recommended) {
    if (QLNGameConstants::SortHAndP() == 0) return thumbTable;
    const std::string name = MyGame::GameVariables::GetCategoryName(category);
    std::vector<std::string> ids;
    auto gather = [&](const std::vector<std::string>& list) {
        for (const auto& id : list) {
            const bool inList =
                std::any_of(thumbTable.begin(), thumbTable.end(), [&](const Table& t) { return t.label == id; });
            // An id counts only if the row has it, its text contains the category name, and it was
            // not gathered before. Distinct ids that are all in the row cannot outnumber it, which
            // keeps thumbTable[k] below in range.
            if (inList && id.find(name) != std::string::npos && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    };
    gather(mustHave);
    gather(recommended);
    for (size_t i = 0; i < ids.size(); ++i) {
        // Draws from the part not yet shuffled: with 4 ids, i = 1 and a draw of 0.5, j is 1 +
        // int(0.5 * 3) = 2. The min in the swap covers a draw that rounds up to 1.
        const size_t j =
            i + static_cast<size_t>(std::uniform_real_distribution<double>(0.0, 1.0)(engine::Random::Generator()) *
                                    static_cast<double>(ids.size() - i));
        std::swap(ids[i], ids[std::min(j, ids.size() - 1)]);
    }
    for (size_t k = 0; k < ids.size(); ++k) {
        auto it = std::find_if(thumbTable.begin(), thumbTable.end(), [&](const Table& t) { return t.label == ids[k]; });
        // With ids c, a and the row a, b, c, the first swap gives c, b, a and the second c, a, b.
        // Slots already filled stay put, because the ids differ.
        if (it != thumbTable.end()) std::swap(*it, thumbTable[k]);
    }
    return thumbTable;
}

std::vector<Table> ThumbnailContentHolderHandler::RowItems(Category category, MyGame::SubCategory subCategory,
                                                           bool isShop) {
    std::vector<Table> items;
    // A set itemSource replaces the table lookup entirely. Otherwise the items come from the
    // current level's bundles, or from an empty bundle list when no level data is there.
    if (itemSource) {
        items = itemSource(category, subCategory, isShop);
    } else {
        std::vector<std::string> bundles;
        if (auto* api = AssetBundleAPIBehaviour::instance; api && api->currentAssetBundleLevelInfoData)
            bundles = api->currentAssetBundleLevelInfoData->assetBundleList;
        items = ItemTables::GetTablesV2(ItemTables::GetTableType(category), category, bundles, isShop,
                                        QLN::GameManager::CurrentGameMode());
    }
    engine::Log::Info("[ThumbnailContentHolderHandler:] " + std::to_string(items.size()) + " items for " +
                      MyGame::GameVariables::EnumName(category) + (isShop ? " (shop)" : " (closet)"));
    // Shuffling has to come before SortHotPerfectItems, or it would scatter the items just brought
    // to the front.
    if (!FaceWardrobe(category)) InGameScript::shuffleList(items);
    if (isShop) {
        InGameScript* screen = InGameScript::instance;
        static const std::vector<std::string> none;
        items = SortHotPerfectItems(std::move(items), category, screen ? screen->GetMustHave() : none,
                                    screen ? screen->GetRecommended() : none);
    }
    return items;
}

void ThumbnailContentHolderHandler::ToggleClosetPopup(Category category, bool isShop, int totalThumbs) {
    _hotAndPerfectCount = 0;
    if (totalThumbs == 0 || isShop) {
        if (m_toggleClosetPopup) m_toggleClosetPopup->TogglePopup(false);
        return;
    }
    if (FaceWardrobe(category)) return;
    // The count goes up on each non-empty closet visit outside the face wardrobes, even with no
    // hint object. Tested after the increase, it lets only the first through: 0 becomes 1 and
    // shows, 1 becomes 2 and does not.
    QLNGameConstants::ClosetAlertCount(QLNGameConstants::ClosetAlertCount() + 1);
    if (!m_toggleClosetPopup || QLNGameConstants::ClosetAlertCount() >= 2) return;
    m_toggleClosetPopup->InitClosetPopup(category);
    m_toggleClosetPopup->TogglePopup(true);
}

void ThumbnailContentHolderHandler::InitContentPosition(Category category) {
    // Shoes and Prop take -400. BG also passes OnePanelCategory, so it has to be excluded there to
    // reach its own value.
    const float y = OnePanelCategory(category) && category != Category::BG ? -400.0f
                    : category == Category::BG                             ? -260.0f
                                                                           : -262.0f;
    if (m_shiftableContainer) m_shiftableContainer->Rect().anchoredPosition.y = y;
    if (clearButtonpanel) clearButtonpanel->Rect().anchoredPosition.y = y;
}

void ThumbnailContentHolderHandler::EnableParticle(Category category) {
    // The list works as a set of categories that still want the effect. With Dress and Shoes both
    // enabled, disabling Dress leaves it running; only an empty list stops it.
    if (std::find(m_HotAndPerfectSelectedCategory.begin(), m_HotAndPerfectSelectedCategory.end(), category) ==
        m_HotAndPerfectSelectedCategory.end())
        m_HotAndPerfectSelectedCategory.push_back(category);
    for (auto* fx : {m_ParticleEffect_Dress, m_ParticleEffect_Makeup})
        if (fx) fx->SetActive(true);
}

void ThumbnailContentHolderHandler::DisableParticle(Category category) {
    std::erase(m_HotAndPerfectSelectedCategory, category);
    if (m_HotAndPerfectSelectedCategory.empty())
        for (auto* fx : {m_ParticleEffect_Dress, m_ParticleEffect_Makeup})
            if (fx) fx->SetActive(false);
}

void ThumbnailContentHolderHandler::ShowNoItems(Category category) {
    if (!m_noItemText) return;
    auto& go = m_noItemText->gameObject();
    go.Rect().anchoredPosition = {-5, category == Category::Shoes || category == Category::Prop ? 300.0f : 260.0f};
    // Shown first: its localiser sets itself up on its label as it wakes, then takes the key.
    go.SetActive(true);
    if (auto* loc = go.GetComponent<TextLocalize>()) {
        loc->key = kNoItemKey;
        loc->OnLocalize();
    }
}

void ThumbnailContentHolderHandler::CreateThumbnailHolder(Category category, MyGame::SubCategory subCategory,
                                                          bool isShop, const std::string& characterPoseName) {
    // Set before anything is built, because CreateClosetThumbnail compares against it and builds
    // no row for a category that is no longer the current one.
    m_PrevCategory = category;
    const std::vector<Table> items = RowItems(category, subCategory, isShop);
    ToggleClosetPopup(category, isShop, static_cast<int>(items.size()));
    InitContentPosition(category);
    auto found =
        std::find_if(m_thumbnailContentHolderList.begin(), m_thumbnailContentHolderList.end(),
                     [&](const ThumbnailContentHolder& h) { return h.EqualsTo(category, subCategory, isShop); });
    const bool closetMark = !isShop && !FaceWardrobe(category);
    if (found != m_thumbnailContentHolderList.end()) {
        auto& shown = m_previousThumbnailContentHolder;
        const bool changed = shown.category != category || previousIsShop != isShop;
        if (shown.isInit && changed) shown.SetActive(false);
        found->RefreshThumbnails(items, isShop);
        // Only the counts are compared, so a cached row keeps its own order even though items was
        // freshly shuffled. If the same wardrobe is already on view, the refresh above is all that
        // happens.
        if (found->thumbnailScriptList.size() == items.size()) {
            if (changed) {
                shown = *found;
                InitThumbnailContentParent(category, found->totalThumbnail, found->totalThumbnailContainer);
                shown.SetActive(true);
            }
        } else {
            // The copy in m_previousThumbnailContentHolder may still point at these panels, so
            // CreateThumbnail has to follow directly and replace it. The iterator found is dead
            // after the erase.
            found->DestroyContent();
            m_thumbnailContentHolderList.erase(found);
            CreateThumbnail(category, subCategory, isShop, characterPoseName, items, closetMark);
        }
    } else {
        if (m_previousThumbnailContentHolder.isInit) m_previousThumbnailContentHolder.SetActive(false);
        if (items.empty()) {
            // Cleared so that the next call finds isInit unset and does not switch an old row. The
            // early return skips the line at the end that hides the text just shown.
            m_previousThumbnailContentHolder = {};
            ShowNoItems(category);
            previousIsShop = isShop;
            return;
        }
        if (closetMark) StartRoutine(CreateClosetThumbnail(category, subCategory, characterPoseName, items));
        else CreateThumbnail(category, subCategory, isShop, characterPoseName, items, false);
    }
    if (m_noItemText) m_noItemText->gameObject().SetActive(false);
    previousIsShop = isShop;
}

// The pose and the items are taken by value because a coroutine can outlive its caller: references
// to the locals of CreateThumbnailHolder would dangle after a suspension.
engine::Routine ThumbnailContentHolderHandler::CreateClosetThumbnail(Category category, MyGame::SubCategory subCategory,
                                                                     std::string pose, std::vector<Table> thumbTable) {
    // The closet may hold items of bundles the level did not load: each is loaded for the
    // category's canvas in the background (the bundle service owns the loads, so leaving the
    // screen never cuts one short), and thumbnails whose pictures never come are dropped at
    // the next refresh.
    if (AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance) {
        const auto canvas = MyGame::GameVariables::GetCanvasByCategory(category);
        const OutfitDatas& layout = GameDataManager::GetOutfitData(category);
        std::vector<std::string> bundles;
        for (const Table& item : thumbTable) {
            const OutfitInfo* info = layout.GetOutfitInfo(item.label);
            // Items without outfit info or a bundle name need no load. The check below asks for a
            // bundle once, however many items share it.
            if (!info || info->assetBundleName.empty()) continue;
            if (std::find(bundles.begin(), bundles.end(), info->assetBundleName) == bundles.end())
                bundles.push_back(info->assetBundleName);
        }
        for (const std::string& name : bundles) api->StartRoutine(api->LoadMyClosetBundle(canvas, name));
    }
    if (m_PrevCategory == category) CreateThumbnail(category, subCategory, false, pose, thumbTable, true);
    // The only suspension comes after the row is built; in C++ it is also what makes this function
    // a coroutine.
    co_await engine::NextFrame();
}

void ThumbnailContentHolderHandler::CreateThumbnail(Category category, MyGame::SubCategory subCategory, bool isShop,
                                                    const std::string& pose, const std::vector<Table>& thumbTable,
                                                    bool isClosetItem) {
    ThumbnailContentHolder row;
    const int total = static_cast<int>(thumbTable.size());
    int per = ThumbnailsPerPanel(category);
    if (per == 0) per = std::max(1, total);
    engine::GameObject* panel = nullptr;
    for (int i = 0; i < total; ++i) {
        // Thirty items at 12 per panel open panels at i = 0, 12 and 24, holding 12, 12 and 6. The
        // index i runs on across panels, so each thumbnail is named and initialised by its place
        // in the whole row.
        if (i % per == 0) {
            panel = &CreateThumbnailContentPanel(category, total, per,
                                                 static_cast<int>(row.thumbnailContentPanelList.size()));
            row.thumbnailContentPanelList.push_back(panel);
            if (i == 0) _firstHolders[category] = panel;
        }
        if (!m_lowerThumbPrefab) continue;
        ThumbnailScript& thumb = m_lowerThumbPrefab(*panel, std::to_string(i));
        thumb.initObject(thumbTable[static_cast<size_t>(i)], i, isClosetItem);
        row.thumbnailScriptList.push_back(&thumb);
    }
    row.isInit = true;
    row.category = category;
    row.subCategory = subCategory;
    row.isShop = isShop;
    row.modelPoseName = pose;
    row.totalThumbnail = total;
    row.totalThumbnailContainer = static_cast<int>(row.thumbnailContentPanelList.size());
    InitThumbnailContentParent(category, total, row.totalThumbnailContainer);
    // The row is copied twice, into the cache and as the row on view. The copies share object
    // pointers but not lists, so later pruning in one does not show in the other.
    m_thumbnailContentHolderList.push_back(row);
    m_previousThumbnailContentHolder = row;
}

engine::GameObject& ThumbnailContentHolderHandler::CreateThumbnailContentPanel(Category category, int totalThumbs,
                                                                               int thumbnailPer, int indexCount) {
    engine::GameObject& parent = m_parentThumbPanel ? *m_parentThumbPanel : gameObject();
    auto& panel = parent.CreateChild(std::string(kPanelPrefix) + MyGame::GameVariables::EnumName(category) + "_" +
                                     std::to_string(indexCount));
    auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
    grid.spacing = {12, 12};
    if (OnePanelCategory(category)) {
        grid.constraint = engine::GridConstraint::FixedRowCount;
        grid.constraintCount = 1;
        grid.cellSize = category == Category::BG ? engine::Vec2{131, 280} : engine::Vec2{123, 123};
    } else {
        grid.cellSize = {123, 123};
        if (totalThumbs < 10) {
            grid.constraint = engine::GridConstraint::FixedColumnCount;
            grid.constraintCount = 5;
        } else {
            grid.constraint = engine::GridConstraint::FixedRowCount;
            grid.constraintCount = 2;
        }
    }
    // Below 10 items the panel is 5 columns wide and as many rows as needed: 7 items give (7 + 4)
    // / 5 = 2. From 10 up it has 2 rows and (12 + 1) / 2 = 6 columns, so 6 * 135 = 810 by 270. The
    // last panel keeps that size even when it is not full.
    const int columns = OnePanelCategory(category) ? thumbnailPer : totalThumbs < 10 ? 5 : (thumbnailPer + 1) / 2;
    const int rows = OnePanelCategory(category) ? 1 : totalThumbs < 10 ? (totalThumbs + 4) / 5 : 2;
    panel.Rect().sizeDelta = {columns * (grid.cellSize.x + 12), rows * (grid.cellSize.y + 12)};
    return panel;
}

// Sets the width of the panels' parent from the item and panel counts. One-panel wardrobes get
// room for at least 6 cells, so 4 shoes give 133.5 * 6 = 801. Elsewhere a full panel is 6 columns
// and a partly filled last one counts its own: 30 items in 3 panels give 133.5 * 12 + 133.5 * 3 =
// 2002.5, as 6 left over fill 3 columns of two. The 12 in the remainder has to match
// ThumbnailsPerPanel.
void ThumbnailContentHolderHandler::InitThumbnailContentParent(Category category, int totalThumbs,
                                                               int totalThumbsPanel) {
    if (!m_parentThumbPanel) return;
    const float w = category == Category::BG ? 130.0f : 121.5f;
    float width = 0;
    if (OnePanelCategory(category))
        width = (w + 12) * static_cast<float>(std::max(6, totalThumbs)) * static_cast<float>(totalThumbsPanel);
    else if (totalThumbs % 12 == 0 || totalThumbsPanel == 1)
        width = (w + 12) * 6 * static_cast<float>(totalThumbsPanel);
    else
        width = (w + 12) * 6 * static_cast<float>(totalThumbsPanel - 1) +
                (w + 12) * static_cast<float>((totalThumbs % 12 + 1) / 2);
    m_parentThumbPanel->Rect().sizeDelta.x = width;
}
