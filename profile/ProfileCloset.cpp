/*
 * Fills the closet tab through a chain of routines: the first OnEnable starts InitClosetItems,
 * which hands over to a batch, which starts the background fetch when items are left; show-more
 * starts the next batch. Thumbnails come through ProfileScreen's GetThumb and go into pooled rows,
 * while a static row model, shared by panel and rows, records what each row holds. The pending
 * flags and cursors live in the panel, not in the routines, so a stopped stage can be started
 * again. They have to be set before the routine that reads them starts.
 */
#include "profile/ProfileCloset.h"

#include <algorithm>
#include <cctype>

#include "analytics/GAHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "profile/ProfileData.h"
#include "profile/ProfileScreen.h"

namespace pd = profile_data;

namespace {
// The panel's object pointers start as null; passing over null lets the tab run with some of them
// not set.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------------ cells and rows

void MyClosetThumbUI::InitClosetThumb(const std::string& itemName, const std::string&,
                                      std::shared_ptr<engine::Sprite> sprite) {
    gameObject().Rect().sizeDelta = {pd::CellWidth(itemName), pd::kCellSide};
    gameObject().name = itemName;
    if (m_thumbImage) m_thumbImage->sprite = std::move(sprite);
    // Marks the cell as taken, which IsCellAvailable reads when the pool looks for a row with
    // room.
    m_isAvailable = false;
    if (m_itemNameText) m_itemNameText->gameObject().SetActive(false);
}

void MyClosetThumbUI::InitClosetThumb(const std::string& itemName, std::shared_ptr<engine::Sprite> sprite) {
    std::string id = itemName;
    // Undoes pd::ThumbNameOf: "top_thumb_007" becomes "top_007". The 6 is the length of "_thumb",
    // and only its first occurrence is cut.
    if (const auto at = id.find("_thumb"); at != std::string::npos) id.erase(at, 6);
    InitClosetThumb(id, "", std::move(sprite));
}

// Height is static, so the first row to get here measures it for all rows; it stays at that value
// until a panel's first OnEnable sets it back to 0.
void MyClosetHorizontalLayout::Awake() {
    if (Height <= 0) Height = gameObject().Rect().sizeDelta.y;
}

bool MyClosetHorizontalLayout::IsCellAvailable() const {
    // A row with fewer than four cells has room because a cell can still be made; only a full row
    // has to be searched for a free one.
    if (static_cast<int>(myClosetThumbList.size()) < kCells) return true;
    return std::any_of(myClosetThumbList.begin(), myClosetThumbList.end(),
                       [](const MyClosetThumbUI* c) { return c->IsAvailable(); });
}

void MyClosetHorizontalLayout::SetPosition() {
    if (Height <= 0) Height = gameObject().Rect().sizeDelta.y;
    // Rows run downwards from the top of the content: with a height of 100, row 2 sits at y =
    // -200.
    gameObject().Rect().anchoredPosition.y = -Height * static_cast<float>(currentIndex);
}

int MyClosetHorizontalLayout::AddNewNewThumbsDetail(const std::string& itemId, const std::string& thumbName,
                                                    const std::string& bundleName) {
    auto& model = ProfileScreenMyClosetsPanelUI::myclosetScrollItemList;
    // The inner braces build a row of one record. With three rows in the model, the new one gets
    // index 3, which is returned.
    model.push_back({{itemId, thumbName, bundleName}});
    return static_cast<int>(model.size()) - 1;
}

void MyClosetHorizontalLayout::LoadMyClosetThumb(const std::string& itemId, const std::string& thumbName,
                                                 const std::string& bundleName, std::shared_ptr<engine::Sprite> sprite,
                                                 bool addInList) {
    if (!m_closetThumbPrefab) return;
    MyClosetThumbUI& cell = m_closetThumbPrefab(gameObject());
    cell.InitClosetThumb(itemId, thumbName, std::move(sprite));
    cell.gameObject().SetActive(true);
    myClosetThumbList.push_back(&cell);
    if (!addInList) return;
    auto& model = ProfileScreenMyClosetsPanelUI::myclosetScrollItemList;
    // The model's last row takes the record while it holds fewer than four, and currentIndex stays
    // as it is. The fifth thumbnail finds row 0 full, opens model row 1 and ties this layout to
    // it. This matches the order in which GetPoolObject fills rows, so the layout and the model
    // grow together.
    if (!model.empty() && static_cast<int>(model.back().size()) < kCells)
        model.back().push_back({itemId, thumbName, bundleName});
    else currentIndex = AddNewNewThumbsDetail(itemId, thumbName, bundleName);
}

void MyClosetHorizontalLayout::LoadMyClosetThumb(int index) {
    // Set before the routine starts, because LoadClostCoroutine takes its row from currentIndex
    // and not from an argument.
    currentIndex = index;
    StartRoutine(LoadClostCoroutine());
}

engine::Routine MyClosetHorizontalLayout::LoadClostCoroutine() {
    const auto& model = ProfileScreenMyClosetsPanelUI::myclosetScrollItemList;
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= model.size()) co_return;
    // A copy, because the static model can grow or be cleared while the routine waits for a
    // thumbnail, which would leave a reference dangling.
    const std::vector<MyClosetThumbsDetailStruct> records = model[static_cast<size_t>(currentIndex)];
    for (size_t i = 0; i < records.size(); ++i) {
        const MyClosetThumbsDetailStruct r = records[i];
        auto fill = [this, i, r](std::shared_ptr<engine::Sprite> sprite) {
            if (!sprite) {
                engine::Log::Error("Sprite is NULL for " + r.itemThumbName);
                return;
            }
            // Cells left from the row's earlier use are refilled by position; a new one is made
            // only past the end of the list. The false keeps the record, which came from the
            // model, from being added to it again.
            if (i < myClosetThumbList.size()) myClosetThumbList[i]->InitClosetThumb(r.itemId, r.itemThumbName, sprite);
            else LoadMyClosetThumb(r.itemId, r.itemThumbName, r.assetBundleName, sprite, false);
        };
        if (ProfileScreen::Instance)
            co_await ProfileScreen::Instance->GetThumb(r.itemThumbName, r.assetBundleName, fill);
        SetPosition();
    }
}

// ------------------------------------------------------------------ the panel

void ProfileScreenMyClosetsPanelUI::LoadUnloadPoolObject(int, int min, int max) {
    const int last = static_cast<int>(myclosetScrollItemList.size()) - 1;
    // The window is cut to the rows that exist: with three rows, a max of 5 becomes 2. An empty
    // model gives -1, so every active row is put back and none is loaded.
    if (max > last) max = last;
    // PushPoolObjet erases from m_activePoolObject, so the loop walks a copy.
    const std::vector<MyClosetHorizontalLayout*> active = m_activePoolObject;
    for (MyClosetHorizontalLayout* row : active)
        if (row->currentIndex < min || row->currentIndex > max) PushPoolObjet(*row);
    for (int index = std::max(min, 0); index <= max; ++index) {
        const bool shown = std::any_of(m_activePoolObject.begin(), m_activePoolObject.end(),
                                       [index](const MyClosetHorizontalLayout* r) { return r->currentIndex == index; });
        if (shown) continue;
        MyClosetHorizontalLayout& row = GetPoolObject();
        row.gameObject().SetActive(true);
        row.LoadMyClosetThumb(index);
    }
}

std::string ProfileScreenMyClosetsPanelUI::ItemIdToThumbName(const std::string& name) {
    const size_t cut = name.rfind('_');
    const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    // Works on the digits as text, so a number too long for an int is still shortened. "top_+007"
    // gives "top_7", "top_000" gives "top_0", and "top_red" comes back unchanged.
    std::string digits = last;
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return name;
    const size_t nonZero = digits.find_first_not_of('0');
    const std::string number = nonZero == std::string::npos ? "0" : digits.substr(nonZero);
    return (cut == std::string::npos ? std::string() : name.substr(0, cut + 1)) + number;
}

void ProfileScreenMyClosetsPanelUI::Start() { filterList(); }

void ProfileScreenMyClosetsPanelUI::filterList() {
    // m_nextIndex and m_fetchNext are positions in this list, so replacing it in the middle of a
    // batch would shift what they point to. InitClosetItems waits for m_isReady, so it may be
    // started before the list is filled.
    m_allItemUnlocked = pd::ClosetItems();
    m_isReady = true;
}

void ProfileScreenMyClosetsPanelUI::OnEnable() {
    GAHelper::LogFireBaseEvent("profile_tap_closet", "action", "tap", false);
    GAHelper::LogFireBaseEvent("profile_tap_closet", "button_name", "sp_mp", true);
    if (!m_started) {
        m_started = true;
        // The model and Height are static and outlive a panel, so a new panel clears them before
        // its first row is made.
        myclosetScrollItemList.clear();
        MyClosetHorizontalLayout::Height = 0;
        closetStartIndex = 0;
        closetEndIndex = kBatch;
        m_contentPos = 0;
        m_initPending = true;
        StartRoutine(InitClosetItems());
        return;
    }
    if (m_content) m_content->Rect().anchoredPosition.y = 0;
    // Work a tab switch stopped goes on where it stopped.
    if (m_initPending) StartRoutine(InitClosetItems());
    else if (m_batchPending) StartRoutine(LoadClosetItemsCoroutineV2());
    else if (m_fetchPending) StartRoutine(LoadNextClosetItem());
}

// Leaves the pending flags and cursors untouched; OnEnable reads them to pick the stage to resume.
void ProfileScreenMyClosetsPanelUI::OnDisable() { StopAllRoutines(); }

engine::Routine ProfileScreenMyClosetsPanelUI::InitClosetItems() {
    while (!m_isReady) co_await engine::NextFrame();
    if (m_allItemUnlocked.empty()) {
        Show(m_loadingYourPanel, false);
        Show(m_noItemAlertPanel, true);
        Show(m_showMoreButton, false);
        // Cleared here too, or each return to the tab would run the empty case again.
        m_initPending = false;
        co_return;
    }
    loadingCount = 0;
    if (m_loadingYourImage) m_loadingYourImage->SetValue(0);
    Show(m_loadingYourPanel, true);
    // A stop during this wait leaves m_initPending set, so the whole routine runs again on return;
    // nothing has been created yet at this point.
    co_await engine::WaitSeconds(kStartWaitSeconds);
    InitPoolObject();
    // No wait lies between these lines, so a tab switch cannot fall between the end of one stage
    // and the start of the next.
    m_initPending = false;
    m_batchPending = true;
    m_nextIndex = closetStartIndex;
    StartRoutine(LoadClosetItemsCoroutineV2());
}

void ProfileScreenMyClosetsPanelUI::InitPoolObject() {
    // Makes the pool once; a later call finds pooledObjectCreated above 0 and returns.
    if (pooledObjectCreated > 0 || !m_myClosetHorizontalPrefab || !m_content) return;
    for (int i = 1; i <= kPoolRows; ++i) {
        MyClosetHorizontalLayout& row = m_myClosetHorizontalPrefab(*m_content);
        row.gameObject().SetActive(false);
        row.gameObject().name = kRowName + std::to_string(i);
        m_inactivePoolObject.push_back(&row);
    }
    pooledObjectCreated = kPoolRows;
}

// Hands out an active row with room first, so a batch fills a row's four cells before it takes
// another. Otherwise the row that has waited longest in the pool becomes active, and a new one is
// made when the pool is empty.
MyClosetHorizontalLayout& ProfileScreenMyClosetsPanelUI::GetPoolObject() {
    for (MyClosetHorizontalLayout* row : m_activePoolObject)
        if (row->IsCellAvailable()) return *row;
    if (m_inactivePoolObject.empty()) {
        MyClosetHorizontalLayout& row = m_myClosetHorizontalPrefab(*m_content);
        row.gameObject().SetActive(false);
        row.gameObject().name = kRowName + std::to_string(pooledObjectCreated);
        ++pooledObjectCreated;
        m_inactivePoolObject.push_back(&row);
    }
    MyClosetHorizontalLayout* row = m_inactivePoolObject.front();
    m_inactivePoolObject.erase(m_inactivePoolObject.begin());
    m_activePoolObject.push_back(row);
    row->gameObject().SetActive(true);
    return *row;
}

// The row keeps its cells and its currentIndex; LoadClostCoroutine reuses the cells when the row
// is next loaded. Pushing a row twice leaves one entry in the pool.
void ProfileScreenMyClosetsPanelUI::PushPoolObjet(MyClosetHorizontalLayout& pool) {
    pool.gameObject().SetActive(false);
    m_activePoolObject.erase(std::remove(m_activePoolObject.begin(), m_activePoolObject.end(), &pool),
                             m_activePoolObject.end());
    if (std::find(m_inactivePoolObject.begin(), m_inactivePoolObject.end(), &pool) == m_inactivePoolObject.end())
        m_inactivePoolObject.push_back(&pool);
}

void ProfileScreenMyClosetsPanelUI::LoadingYourItems(int total) {
    ++loadingCount;
    // The cast avoids integer division, which would hold the bar at 0 until the last item. In a
    // first batch of twelve, the third thumbnail gives 3/12 = 0.25.
    if (m_loadingYourImage && total > 0) m_loadingYourImage->SetValue(static_cast<float>(loadingCount) / total);
}

void ProfileScreenMyClosetsPanelUI::LoadingProgress(int total) {
    ++m_fetchCount;
    if (m_loadingMoreImage && total > 0) m_loadingMoreImage->SetValue(static_cast<float>(m_fetchCount) / total);
}

engine::Routine ProfileScreenMyClosetsPanelUI::LoadClosetItemsCoroutineV2() {
    MAX_COUNT = static_cast<int>(m_allItemUnlocked.size());
    Show(m_noItemAlertPanel, false);
    // With 7 items the first batch ends at 7 instead of 12, and there is nothing more to show.
    if (MAX_COUNT < closetEndIndex) {
        Show(m_showMoreButton, false);
        closetEndIndex = MAX_COUNT;
    }
    while (m_nextIndex < closetEndIndex) {
        const std::string id = m_allItemUnlocked[static_cast<size_t>(m_nextIndex)];
        const std::string thumb = pd::ThumbNameOf(id);
        const std::string bundle = pd::BundleOf(id);
        bool delivered = false;
        // The callback holds a reference to delivered, a local of this iteration, so it may only
        // be called before the iteration ends.
        auto onThumb = [this, id, thumb, bundle, &delivered](std::shared_ptr<engine::Sprite> sprite) {
            delivered = true;
            if (!sprite) {
                engine::Log::Error("Sprite is NULL for " + thumb);
            } else {
                // Only thumbnails that arrived get a cell and a model record; after a missing one
                // the next takes its place, so rows have no gaps.
                GetPoolObject().LoadMyClosetThumb(id, thumb, bundle, std::move(sprite), true);
                ++m_placed;
            }
            // A thumbnail that could not be had still counts towards the bar.
            LoadingYourItems(closetEndIndex);
        };
        if (ProfileScreen::Instance) co_await ProfileScreen::Instance->GetThumb(thumb, bundle, onThumb);
        else onThumb(nullptr);
        // Covers a GetThumb that ended without calling back, so the item is still counted.
        if (!delivered) onThumb(nullptr);
        // Moves on only after GetThumb has ended: a stop during that wait asks for the same item
        // again, while a stop in the frame wait below resumes with the next.
        ++m_nextIndex;
        co_await engine::NextFrame();  // one thumbnail a frame keeps the frames short
    }
    UpdateContentHeight();
    m_batchPending = false;
    if (closetEndIndex < MAX_COUNT) {
        // Moves the range on for show-more: with 30 items, 0 to 12 becomes 12 to 24. The fetch
        // below runs over the same range that the next batch will place.
        closetStartIndex = closetEndIndex;
        closetEndIndex += kBatch;
        m_fetchCount = 0;
        if (m_loadingMoreImage) m_loadingMoreImage->SetValue(0);
        Show(m_loadingMorePanel, true);
        m_fetchPending = true;
        m_fetchNext = closetStartIndex;
        StartRoutine(LoadNextClosetItem());
    }
    Show(m_loadingYourPanel, false);
}

engine::Routine ProfileScreenMyClosetsPanelUI::LoadNextClosetItem() {
    // With 30 items the third range would end at 36; it is cut to 30 to stay inside the list.
    if (closetEndIndex > MAX_COUNT) closetEndIndex = MAX_COUNT;
    while (m_fetchNext < closetEndIndex) {
        const std::string id = m_allItemUnlocked[static_cast<size_t>(m_fetchNext)];
        // The sprite is dropped, since the fetch only prepares the bundles; the batch asks for
        // each thumbnail again when it places it.
        auto progress = [this](std::shared_ptr<engine::Sprite>) { LoadingProgress(closetEndIndex); };
        if (ProfileScreen::Instance)
            co_await ProfileScreen::Instance->GetThumb(pd::ThumbNameOf(id), pd::BundleOf(id), progress);
        ++m_fetchNext;
        co_await engine::NextFrame();
    }
    m_fetchPending = false;
    Show(m_showMoreButton, true);
    Show(m_loadingMorePanel, false);
}

void ProfileScreenMyClosetsPanelUI::UpdateContentHeight() {
    const int rows = static_cast<int>(myclosetScrollItemList.size());
    // Missing thumbnails can leave fewer rows than planned: if the second batch adds none to three
    // rows, position 3 becomes 2, the last row.
    if (rows > 0 && m_contentPos >= rows) m_contentPos = rows - 1;
    for (MyClosetHorizontalLayout* row : m_activePoolObject) {
        row->SetPosition();
        row->gameObject().SetActive(true);
    }
    if (m_content) {
        auto& r = m_content->Rect();
        r.sizeDelta.y = MyClosetHorizontalLayout::Height * static_cast<float>(rows);
        // Moving the content up by the row's offset brings that row to the top: row 3 lies at -3
        // heights and the content moves by +3.
        r.anchoredPosition.y = MyClosetHorizontalLayout::Height * static_cast<float>(m_contentPos);
    }
    // A full batch is twelve items in rows of four, so the next batch begins three rows further
    // down. ScrolledToRow takes the 3 off again.
    m_contentPos += 3;
}

void ProfileScreenMyClosetsPanelUI::OnClickShowMore() {
    // A second tap during a batch or fetch would start another routine on the same cursors and
    // place items twice.
    if (m_batchPending || m_fetchPending) return;
    loadingCount = 0;
    if (m_loadingYourImage) m_loadingYourImage->SetValue(0);
    Show(m_loadingYourPanel, true);
    Show(m_showMoreButton, false);
    m_batchPending = true;
    m_nextIndex = closetStartIndex;
    StartRoutine(LoadClosetItemsCoroutineV2());
    GAHelper::LogFireBaseEvent("profile_more", "closet", "tap", true);
}
