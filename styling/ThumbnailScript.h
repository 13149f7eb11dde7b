#pragma once
// One item button of a thumbnail row: the item's thumbnail, its price in coins or
// diamonds or its video mark, the owned, hot and perfect tags, and the use-once badge.
// Each display state has exactly one tap action: put the item on (owned, free, running
// use-once) or open the locked-item flow while the item is tried on (priced).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/LockedItemCurrency.h"
#include "core/Table.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Sprite;
}  // namespace engine

enum class ThumbDisplayState { OwnedOrFree, PricedInCoins, PricedInDiamonds, VideoPriced, UseOnceRunning };
enum class ThumbTapAction { TakeAction, ItsLocked };

// What decides a thumbnail's state.
struct ThumbStateInput {
    std::optional<LockedItemCategory> price;  // the item's price entry, if any
    std::string lockState;                    // "locked" or "unlocked"
    bool useOnceCapable = false;              // priced and listed by the use-once configuration
    bool watched = false;                     // its videos are watched and the period runs
};
ThumbDisplayState DecideThumbDisplayState(const ThumbStateInput& in);
ThumbTapAction TapActionFor(ThumbDisplayState state);

class ThumbnailScript : public engine::Component {
public:
    static constexpr const char* kTag = "[ThumbnailScript:] ";
    // Where thumbnail pictures come from: by default the bundle service; tests give their own.
    using ThumbSource = std::function<void(ThumbnailScript& thumb, MyGame::Category category, const std::string& id,
                                           std::function<void(std::shared_ptr<engine::Sprite>)> done)>;
    static inline ThumbSource thumbSource;

    // Parts of the thumbnail template (set by the row builder).
    engine::Image* image = nullptr;
    engine::GameObject *tagRecomnded = nullptr, *tagMusthave = nullptr, *coinImg = nullptr, *diamondImage = nullptr,
                       *freeVideo = nullptr, *ownedTag = nullptr, *coolDownTimerTag = nullptr,
                       *highLightSelection = nullptr;
    engine::Label *coins = nullptr, *diamondText = nullptr, *coolDownTimerText = nullptr;

    Table table;
    int m_canvasIndex = 0;
    bool showOwnedTag = false;
    std::string item_id;
    std::optional<LockedItemCategory> m_lockedItemCategory;
    MyGame::Category m_ThisItemCatagory = MyGame::Category::Dress;
    bool isButtonInitilized = false;
    int Index() const { return table.GetIndex(); }
    ThumbDisplayState State() const { return m_state; }
    ThumbTapAction Action() const { return m_action; }

    // The thumbnail image id: "_thumb" before the first underscore (dress_12 -> dress_thumb_12).
    static std::string ThumbId(const std::string& itemId);
    // dress_thumb_007 -> dress_thumb_7; unchanged for a negative number.
    static std::string StripLeadingZeros(const std::string& itemName);

    void initObject(const Table& myT, int canvasIndex, bool isClosetItem);
    // A colour variant of an item: the same on a copy of the record, the picture tinted col;
    // its put-on tap applies the item with that tint (takeActionWithColor).
    void initObject(const Table& myT, engine::Color col, int index, bool isClosetItem);
    void takeActionWithColor();
    // Moves the thumbnail item to the hot-and-perfect counter's place in its category's first
    // panel (counting on); from another panel, the first panel's last thumbnail moves to the
    // panel it came from, so panel sizes stay the same.
    void Rearrange(engine::GameObject& item);
    // The thumbnail picture was delivered (or not): shows it, then prepares the button.
    void SetThumbnailImage(std::shared_ptr<engine::Sprite> sprite);
    // Decides the display state and the one tap action, and shows the badges.
    void InitilizeButton();
    // The item became owned: owned tag, no price, takeAction.
    void Unlock();
    bool CheckThumbnailImage() const;
    void HighLightThumbNail();
    void ToggleHighlightSelection(bool active);
    // The button's tap: runs the state's one action.
    void OnTap();
    void itsLocked();
    void takeAction();
    // Every second while a use-once unlock runs: its time left in the timer badge; once it
    // has run out the badges are revised.
    void OutputTime();
    // The time left of a use-once unlock, "02h:05m:09s" (each part at least two digits);
    // empty when nothing is left.
    static std::string CoolDownText(long long millisecondsLeft);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBadges();
    void TakeAction(engine::Color overlay);
    bool m_colourVariant = false;
    void InitHotPerfectTag();
    ThumbStateInput StateInput() const;
    ThumbDisplayState m_state = ThumbDisplayState::OwnedOrFree;
    ThumbTapAction m_action = ThumbTapAction::TakeAction;
    int m_highlightSubscription = 0;
};
