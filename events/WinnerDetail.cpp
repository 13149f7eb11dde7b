/*
 * Fills the past-winners page from a leaderboard document, the shared game data and a map of
 * winning looks. On Start the page parses the document, shows the first event's winner, picks a
 * background and builds one child per look, and only then decides whether the empty notice is due.
 * The row classes work beside it: one stores the chosen event in GameDatas, where the page later
 * reads it, and the other shows a past result and adds its coins to the running total.
 */
#include "events/WinnerDetail.h"

#include <algorithm>
#include <filesystem>

#include "analytics/GAHelper.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "events/GameplayShell.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/PictureDecodes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

namespace {

constexpr const char* kTag = "[WinnerDetail:] ";
constexpr const char* kButtonTag = "[WinnerButtonUtility:] ";

// Text of nothing but whitespace gives an empty string; the early return keeps npos out of the
// substr arithmetic.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A position past the end reads as empty text, so a short record blanks its labels instead of
// failing.
std::string At(const std::vector<LeaderBoardNode>& record, size_t position) {
    return position < record.size() ? Trim(record[position].text) : std::string();
}

// The whole text must be a number: "12" gives 12, "12a" gives nothing. stol throws on empty or
// overflowing text, which also ends as nothing, and the range test matters where long is wider
// than int.
std::optional<int> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A missing picture gives nullptr without a log line.
std::shared_ptr<engine::Sprite> PackagedImage(const std::string& path) {
    const auto file = engine::Paths::Art() / (path + ".png");
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? engine::Sprite::FromFile(file) : nullptr;
}

// A picture file from the data folder (downloaded), decoded on a worker: the sprite has the
// picture's size at once and draws clear until its pixels are in; nullptr (logged) when the
// file is missing, too large or its header is refused.
std::shared_ptr<engine::Sprite> DownloadedPicture(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto bytes = engine::ReadFileBytes(path, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes) return nullptr;
    return engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes),
                                                     std::filesystem::path(path).filename().string());
}

}  // namespace

// Index 0 reads key 1. A key that is not in the map clears the picture, and the native size is
// applied only when there is a sprite to take it from.
void WinnerBuilder::initWinnerDetails(int index) {
    auto it = WinnerDetail::onlineWinner.find(index + 1);
    if (!creation) return;
    creation->sprite = it == WinnerDetail::onlineWinner.end() ? nullptr : it->second;
    if (creation->sprite) creation->SetNativeSize();
}

void WinnerDetail::Start() {
    instance = this;
    if (eventName && GameDatas::instance) eventName->text = GameDatas::instance->eventName;
    makeOnlineXml(kLeaderBoardFile);
    putbg();
    loadWinner();
    currentPage = 1;
    // With 3 looks and 5 toggles, the first 3 are switched on and the other 2 off.
    const size_t k = std::min(onlineWinner.size(), toggleButton.size());
    for (size_t i = 0; i < toggleButton.size(); ++i)
        if (toggleButton[i]) toggleButton[i]->SetActive(i < k);
    counter = 1;
    // Must come after makeOnlineXml, which fills the events that IsEmpty checks.
    if (emptyText) emptyText->gameObject().SetActive(IsEmpty());
}

void WinnerDetail::OnDestroy() {
    // If another page has since taken over the pointer, it is left alone.
    if (instance == this) instance = nullptr;
}

bool WinnerDetail::makeOnlineXml(const std::string& fileName) {
    // Cleared before reading, so a failed read leaves no events of an earlier document behind.
    events.clear();
    const auto path = engine::Paths::PersistentData() / fileName;
    // A regular file of at most the table cap (a larger one, a pipe or a device is set aside).
    const std::optional<std::string> bytes = engine::ReadFileBytes(path, engine::file_caps::kTable);
    if (!bytes) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: no leaderboard document " + path.string() +
                           "; the page stays empty");
        return false;
    }
    // The lines are joined without separators before parsing.
    std::string joined = *bytes;
    std::erase(joined, '\n');
    const auto doc = leaderboard::ParseDocument(joined);
    if (!doc) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: the leaderboard document " + path.string() +
                           " is not well formed; the page stays empty");
        return false;
    }
    // The collected pointers lead into doc, which ends with this function, so the nodes are
    // copied.
    for (const LeaderBoardNode* e : leaderboard::CollectEvents(*doc)) events.push_back(*e);
    // Only the first event reaches the labels; the others are just kept in events.
    if (!events.empty()) setDetails(events.front().children);
    return true;
}

void WinnerDetail::putbg() {
    if (!inGameBG || !GameDatas::instance) return;
    const GameDatas& d = *GameDatas::instance;
    if (d.gameMode == MyGame::GameMode::Multiplayer) {
        inGameBG->sprite = LoadPNG(d.onlineInGameBG);
        return;
    }
    const auto& catalogue = GameDataManager::EventsContest(MyGame::GameMode::SinglePlayer);
    // contestId is a position in the level order here, so it is mapped to a level id before the
    // search. An id the catalogue lacks clears the background.
    const EventData* e = catalogue.Find(GameDataManager::GetLevelOrder(MyGame::GameMode::SinglePlayer, d.contestId));
    inGameBG->sprite = e ? PackagedImage("backgrounds/" + e->type) : nullptr;
}

void WinnerDetail::loadWinner() {
    if (winnerContentHolder) {
        for (engine::GameObject* child : winnerContentHolder->Children()) engine::GameObject::Destroy(child);
        // Keys must run from 1 without gaps, since the map's size sets the range: keys 1 and 3
        // would build looks for 1 and 2, leaving the second without a picture.
        for (size_t i = 1; i <= onlineWinner.size(); ++i) {
            engine::GameObject& look = winnerContentHolder->CreateChild("Winner" + std::to_string(i));
            auto& builder = look.AddComponent<WinnerBuilder>();
            // Set before initWinnerDetails, which returns at once while creation is null.
            builder.creation = &look.AddComponent<engine::Image>();
            builder.initWinnerDetails(static_cast<int>(i) - 1);
        }
    }
    if (btnPrev) btnPrev->gameObject().SetActive(true);
    if (btnNext) btnNext->gameObject().SetActive(true);
}

void WinnerDetail::setDetails(const std::vector<LeaderBoardNode>& record) {
    if (playerName) playerName->text = At(record, 3);
    if (playerScore) playerScore->text = At(record, 6);
    const std::string country = At(record, 7);
    // Code "US" loads "LeaderBoard/C_US"; an empty code loads the plain flag.
    if (countryFlag)
        countryFlag->sprite = PackagedImage(country.empty() ? "LeaderBoard/flag" : "LeaderBoard/C_" + country);
    const auto r = ParseInt(At(record, 1));
    if (rank) {
        // Ranks 1 to 3 have a badge, so 2 loads "LeaderBoard/rank_2". Rank 4, or text that is no
        // number, hides the image.
        const bool shown = r && *r >= 1 && *r < 4;
        rank->gameObject().SetActive(shown);
        if (shown) rank->sprite = PackagedImage("LeaderBoard/rank_" + std::to_string(*r));
    }
}

std::shared_ptr<engine::Sprite> WinnerDetail::LoadPNG(const std::string& path) { return DownloadedPicture(path); }

void WinnerDetail::goBack() { Installed<GameplayShell>::Get().BackToHub(); }

void WinnerDetail::savePageNo() { engine::Log::Info("save&&&&&&&&&&&&&&&&&&&&&"); }

bool WinnerDetail::IsEmpty() const { return events.empty() && onlineWinner.empty(); }

// Only stores the choice and logs it; opening the page is left to the caller. putbg uses onlineImg
// in multiplayer mode and eventId otherwise, and the mode itself is not set here.
void WinnerButtonUtility::showWinners(const std::string& onlineImg, int eventId, const std::string& name) {
    if (GameDatas::instance) {
        GameDatas::instance->contestId = eventId;
        GameDatas::instance->eventName = name;
        GameDatas::instance->onlineInGameBG = onlineImg;
    }
    GAHelper::LogFireBaseEvent("screen", "start_screen", "winner", false);
    GAHelper::LogFireBaseEvent("select_winners", "level_name", name, false);
}

std::shared_ptr<engine::Sprite> WinnerButtonUtility::LoadPNG(const std::string& path) {
    std::error_code ec;
    // An absent file returns quietly, so the error line below is kept for a file that exists but
    // yields no sprite.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto sprite = DownloadedPicture(path);
    if (!sprite) engine::Log::Error(std::string(kButtonTag) + "QLN_ERROR: Error Reading PNG Bytes " + path);
    return sprite;
}

bool WinnerButtonUtility::NetworkAvailable(bool showPrompt, const std::string& message, const std::string& buttonName) {
    return QLNGameConstants::NetworkAvailable(showPrompt, message, buttonName);
}

// Call once per row: each call adds the coins to the shared total and one more listener to the
// button.
void ResultButtonUtility::initWinner(const std::vector<LeaderBoardNode>& record) {
    // The id keeps its earlier value when the first field is not a whole number.
    if (const auto eventId = ParseInt(record.empty() ? "" : record[0].text)) id = *eventId;
    if (eventNameText) eventNameText->text = At(record, 1);
    // Without a readable coin amount, both the total and the label stay as they were.
    if (const auto coins = ParseInt(At(record, 4))) {
        QLN::GameManager::Instance().totalReward += *coins;
        if (coinText) coinText->text = std::to_string(*coins);
    }
    // The listener holds this, so the row must live as long as the button can be clicked.
    if (button) button->onClick.AddListener([this] { removePopup(); });
}

void ResultButtonUtility::removePopup() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
