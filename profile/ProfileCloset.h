#pragma once
// The closet tab of the profile screen: a thumbnail of every item bought with coins, in
// rows of four, loaded in batches of twelve. While one batch is on view the next batch's
// bundles are fetched in the background; show-more then adds it and scrolls to it. A batch
// or fetch stopped by a tab switch goes on where it stopped when the tab shows again, and
// a thumbnail that cannot be had still moves the progress bar.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Label;
class ScrollView;
class Slider;
class Sprite;
}  // namespace engine

struct MyClosetThumbsDetailStruct {
    std::string itemId, itemThumbName, assetBundleName;
};

class MyClosetThumbUI : public engine::Behaviour {
public:
    engine::Image* m_thumbImage = nullptr;
    engine::Label* m_itemNameText = nullptr;
    bool IsAvailable() const { return m_isAvailable; }
    void InitClosetThumb(const std::string& itemName, const std::string& thumbName,
                         std::shared_ptr<engine::Sprite> sprite);
    void InitClosetThumb(const std::string& itemName, std::shared_ptr<engine::Sprite> sprite);

private:
    bool m_isAvailable = true;
};

class MyClosetHorizontalLayout : public engine::Behaviour {
public:
    static constexpr int kCells = 4;
    static inline float Height = 0;  // every row's height, from the first row made
    std::function<MyClosetThumbUI&(engine::GameObject& row)> m_closetThumbPrefab;
    int currentIndex = 0;
    std::vector<MyClosetThumbUI*> myClosetThumbList;

    void Awake() override;
    bool IsCellAvailable() const;
    void SetPosition();
    // Places a thumbnail in a new cell; addInList also records it in the row model.
    void LoadMyClosetThumb(const std::string& itemId, const std::string& thumbName, const std::string& bundleName,
                           std::shared_ptr<engine::Sprite> sprite, bool addInList);
    // Refills the row from the model's row index: each record's thumbnail is fetched in turn
    // and put into the row's cell at its place (a new cell when the row has none there).
    void LoadMyClosetThumb(int index);
    engine::Routine LoadClostCoroutine();
    // Appends a row holding one record to the model; the new row's index.
    static int AddNewNewThumbsDetail(const std::string& itemId, const std::string& thumbName,
                                     const std::string& bundleName);
};

class ProfileScreenMyClosetsPanelUI : public engine::Behaviour {
public:
    static constexpr int kBatch = 12;
    static constexpr int kPoolRows = 21;
    static constexpr float kStartWaitSeconds = 0.5f;
    static constexpr const char* kRowName = "CLOSET_HORIZONTAL_";

    engine::ScrollView* m_scrollRect = nullptr;
    engine::GameObject* m_content = nullptr;
    std::function<MyClosetHorizontalLayout&(engine::GameObject& content)> m_myClosetHorizontalPrefab;
    engine::GameObject* m_showMoreButton = nullptr;
    engine::GameObject *m_loadingMorePanel = nullptr, *m_loadingYourPanel = nullptr;
    engine::Slider *m_loadingMoreImage = nullptr, *m_loadingYourImage = nullptr;
    engine::GameObject* m_noItemAlertPanel = nullptr;

    // The row model: one list per row, at most four records each.
    static inline std::vector<std::vector<MyClosetThumbsDetailStruct>> myclosetScrollItemList;
    int closetStartIndex = 0, closetEndIndex = kBatch;
    int m_contentPos = 0;
    std::vector<std::string> m_allItemUnlocked;
    int MAX_COUNT = 0;
    bool m_isReady = false;
    int loadingCount = 0;
    std::vector<MyClosetHorizontalLayout*> m_inactivePoolObject, m_activePoolObject;
    int pooledObjectCreated = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void filterList();
    engine::Routine InitClosetItems();
    engine::Routine LoadClosetItemsCoroutineV2();
    engine::Routine LoadNextClosetItem();
    void LoadingProgress(int total);
    void LoadingYourItems(int total);
    void UpdateContentHeight();
    void InitPoolObject();
    MyClosetHorizontalLayout& GetPoolObject();
    void PushPoolObjet(MyClosetHorizontalLayout& pool);
    // Keeps only the rows min..max active (max at most the last row): the others go back to
    // the pool and a missing row of the window is taken from it and reloaded. current is
    // not read. Scrolling does not call it.
    void LoadUnloadPoolObject(int current, int min, int max);
    void OnScrollRectValueChanged() {}
    // "top_007" → "top_7": the last part written again as a plain number when it is one
    // (0 or more); any other name unchanged.
    static std::string ItemIdToThumbName(const std::string& name);
    void OnClickShowMore();

    // Where the work stands (tests): a batch or a background fetch not finished yet.
    bool BatchPending() const { return m_batchPending; }
    bool Loading() const { return m_initPending || m_batchPending || m_fetchPending; }
    bool FetchPending() const { return m_fetchPending; }
    int Placed() const { return m_placed; }
    // The row the last batch brought to the top of the view.
    int ScrolledToRow() const { return m_contentPos - 3; }

private:
    bool m_started = false;
    bool m_batchPending = false, m_fetchPending = false, m_initPending = false;
    int m_nextIndex = 0, m_fetchNext = 0, m_fetchCount = 0, m_placed = 0;
};
