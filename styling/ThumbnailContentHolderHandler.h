#pragma once
// The lower strip of the styling screen: per category tab and view (shop or closet) a
// horizontally scrolling row of panels of item thumbnails, kept so that returning to a
// tab shows the same row. The shop puts the level's hot and perfect items first.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/Table.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class ToggleClosetPopup;

class ThumbnailScript;
namespace engine {
class GameObject;
class Label;
}  // namespace engine

struct ThumbnailContentHolder {
    bool isInit = false;
    MyGame::Category category = MyGame::Category::None;
    MyGame::SubCategory subCategory = MyGame::SubCategory::Festive;
    bool isShop = false;
    std::string modelPoseName;
    int totalThumbnail = 0;
    int totalThumbnailContainer = 0;
    std::vector<engine::GameObject*> thumbnailContentPanelList;
    std::vector<ThumbnailScript*> thumbnailScriptList;

    bool EqualsTo(MyGame::Category c, MyGame::SubCategory s, bool shop) const {
        return category == c && subCategory == s && isShop == shop;
    }
    void SetActive(bool active);
    void DestroyContent();
    // Drops thumbnails whose image is gone; in the shop, unlocks those now owned.
    void RefreshThumbnails(const std::vector<Table>& unLockedItems, bool shop);
};

class ThumbnailContentHolderHandler : public engine::Component {
public:
    static inline ThumbnailContentHolderHandler* Instance = nullptr;
    static constexpr const char* kNoItemKey = "nothinginthecloset";
    static constexpr const char* kPanelPrefix = "THUMBS_CONTAINER_";
    // The thumbnails' shared highlight notification.
    static inline std::vector<std::pair<int, std::function<void(bool)>>> ToggleThumnailHighlight;
    static int SubscribeHighlight(std::function<void(bool)> handler);
    static void UnsubscribeHighlight(int id);
    static void RaiseHighlight(bool active);

    // Builds one thumbnail object under a panel (the template); set by the scene builder.
    std::function<ThumbnailScript&(engine::GameObject& panel, const std::string& name)> m_lowerThumbPrefab;
    engine::GameObject* m_shiftableContainer = nullptr;
    engine::GameObject* clearButtonpanel = nullptr;
    engine::GameObject* m_parentThumbPanel = nullptr;
    engine::Label* m_noItemText = nullptr;
    // The closet hint shown on the first closet page with items (none: no hint).
    ::ToggleClosetPopup* m_toggleClosetPopup = nullptr;
    engine::GameObject *m_ParticleEffect_Dress = nullptr, *m_ParticleEffect_Makeup = nullptr;

    std::vector<ThumbnailContentHolder> m_thumbnailContentHolderList;
    ThumbnailContentHolder m_previousThumbnailContentHolder;
    bool previousIsShop = false;
    std::vector<MyGame::Category> m_HotAndPerfectSelectedCategory;
    MyGame::Category m_PrevCategory = MyGame::Category::None;
    int _hotAndPerfectCount = 0;
    std::map<MyGame::Category, engine::GameObject*> _firstHolders;
    // Tests: the item list of a request in place of the player state's lists.
    static inline std::function<std::vector<Table>(MyGame::Category, MyGame::SubCategory, bool isShop)> itemSource;

    void Awake() override;
    void OnDestroy() override;

    // Shows the row of a tab and view, building it when needed.
    void CreateThumbnailHolder(MyGame::Category category, MyGame::SubCategory subCategory, bool isShop,
                               const std::string& characterPoseName);
    // The level's hot and perfect items of the category moved to the front (tunable SortHAndP).
    static std::vector<Table> SortHotPerfectItems(std::vector<Table> thumbTable, MyGame::Category category,
                                                  const std::vector<std::string>& mustHave,
                                                  const std::vector<std::string>& recommended);
    static int ThumbnailsPerPanel(MyGame::Category category);
    // Swaps two entries and returns the list.
    static std::vector<Table> Swap(std::vector<Table> list, int indexA, int indexB);
    // The model name a category's thumbnails are drawn for: for hair, eyes and lips the base
    // pose of the model's family ("brd_a", "bms_a", "fg_a", "mob_a"), for BG "none", else the
    // name itself.
    static std::string HandleModelName(MyGame::Category category, const std::string& modelName);
    // Logs whether a row of the tab and view is built (it changes nothing).
    void RefreshThumbnailHolder(MyGame::Category category, MyGame::SubCategory subCategory, bool isShop);
    void InitContentTable() {}
    void ToggleClosetPopup(MyGame::Category category, bool isShop, int totalThumbs);
    void InitContentPosition(MyGame::Category category);
    void EnableParticle(MyGame::Category category);
    void DisableParticle(MyGame::Category category);
    // The row shown now (or an empty record).
    const ThumbnailContentHolder& ShownRow() const { return m_previousThumbnailContentHolder; }

private:
    std::vector<Table> RowItems(MyGame::Category category, MyGame::SubCategory subCategory, bool isShop);
    // The closet row: starts loading the closet bundles of its items on the bundle service,
    // then builds the row unless the player has moved to another tab meanwhile.
    engine::Routine CreateClosetThumbnail(MyGame::Category category, MyGame::SubCategory subCategory, std::string pose,
                                          std::vector<Table> thumbTable);
    void CreateThumbnail(MyGame::Category category, MyGame::SubCategory subCategory, bool isShop,
                         const std::string& pose, const std::vector<Table>& thumbTable, bool isClosetItem);
    engine::GameObject& CreateThumbnailContentPanel(MyGame::Category category, int totalThumbs, int thumbnailPer,
                                                    int indexCount);
    void InitThumbnailContentParent(MyGame::Category category, int totalThumbs, int totalThumbsPanel);
    void ShowNoItems(MyGame::Category category);
};
