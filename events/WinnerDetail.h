#pragma once
// The past-winners pages: one finished event's winning looks with the winners' names,
// scores, ranks and flags (WinnerDetail, WinnerBuilder), and rows of past events and past
// results (WinnerButtonUtility, ResultButtonUtility). Nothing in the game opens them yet.
// The page reads the leaderboard document "LeaderBoardDetails.txt" of the data folder; a
// missing or malformed document leaves the page empty with one log line.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

// An element of the leaderboard document: its name, its own text and its child elements.
struct LeaderBoardNode {
    std::string name;
    std::string text;
    std::vector<LeaderBoardNode> children;
};

namespace leaderboard {
// Parses one XML document (elements, text, comments, declarations, the five named
// entities); nothing when it is not well formed or nests deeper than 64.
std::optional<LeaderBoardNode> ParseDocument(const std::string& text);
// Every element named "event", in document order.
std::vector<const LeaderBoardNode*> CollectEvents(const LeaderBoardNode& root);
}  // namespace leaderboard

class WinnerBuilder : public engine::Behaviour {
public:
    engine::Label *playerName = nullptr, *playerScore = nullptr;
    engine::Image *rank = nullptr, *userIcon = nullptr, *countryFlag = nullptr, *creation = nullptr;
    // Shows the winning look stored under key index + 1 of the winning-look map.
    void initWinnerDetails(int index);
};

class WinnerDetail : public engine::Behaviour {
public:
    static constexpr const char* kLeaderBoardFile = "LeaderBoardDetails.txt";
    static inline WinnerDetail* instance = nullptr;
    static inline int counter = 1;
    // The winning looks by event index (1-based keys); nothing produces them yet.
    static inline std::map<int, std::shared_ptr<engine::Sprite>> onlineWinner;

    engine::Image* inGameBG = nullptr;
    engine::GameObject* winnerContentHolder = nullptr;
    int currentPage = 1;
    engine::Button *btnNext = nullptr, *btnPrev = nullptr;
    engine::Label *eventName = nullptr, *playerName = nullptr, *playerScore = nullptr, *emptyText = nullptr;
    engine::Image *rank = nullptr, *userIcon = nullptr, *countryFlag = nullptr;
    std::vector<engine::GameObject*> toggleButton;
    // The "event" elements of the last document read.
    std::vector<LeaderBoardNode> events;

    void Start() override;
    void OnDestroy() override;
    // Reads the document named fileName in the data folder; false (logged once) when it is
    // missing or malformed.
    bool makeOnlineXml(const std::string& fileName);
    void putbg();
    void loadWinner();
    // A winner entry: rank at position 1, name at 3, score at 6, country code at 7.
    void setDetails(const std::vector<LeaderBoardNode>& record);
    // A downloaded picture, decoded on a worker: the sprite has its size at once and draws
    // clear until its pixels are in; nullptr (logged) when missing, too large or refused.
    static std::shared_ptr<engine::Sprite> LoadPNG(const std::string& path);
    void goBack();
    void initWinners() {}
    void DoUpdate() {}
    void savePageNo();
    // The page shows nothing but its empty notice.
    bool IsEmpty() const;
};

class WinnerButtonUtility : public engine::Behaviour {
public:
    engine::Image* eventHeader = nullptr;
    engine::GameObject *inActivePanel = nullptr, *rankPatch = nullptr;
    engine::Label *eventNameText = nullptr, *rankText = nullptr, *loadingText = nullptr;
    int id = 0;
    void showWinners(const std::string& onlineImg, int eventId, const std::string& name);
    // As WinnerDetail::LoadPNG, with an error line when there is no picture.
    static std::shared_ptr<engine::Sprite> LoadPNG(const std::string& path);
    static bool NetworkAvailable(bool showPrompt, const std::string& message, const std::string& buttonName);
    void onClickShowUnlockNotice() {}
    void initPastEvents() {}
};

class ResultButtonUtility : public engine::Behaviour {
public:
    engine::Button* button = nullptr;
    engine::Label *eventNameText = nullptr, *coinText = nullptr;
    int id = 0;
    // A past result: event id at position 0, name at 1, coins paid at 4 (optional).
    void initWinner(const std::vector<LeaderBoardNode>& record);
    void removePopup();
};
