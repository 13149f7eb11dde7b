/*
 * Keeps the list of ad break rewards and hands out their indexes in cycles. A single handler
 * object survives scene loads, starts from the authored list and replaces it once when remote
 * configuration arrives. DrawReward picks an index from the shared cycle state, and the handler's
 * getters turn an index into a type and an amount, with harmless defaults for an index outside the
 * list.
 */
#include "ads/InterstitialAdRewardHandler.h"

#include <nlohmann/json.hpp>

#include "content/RemoteConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Label.h"

namespace {

// Reads a missing or non-numeric value as 0 and cuts a fractional one towards zero: 2.9 gives 2.
int IntOf(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return 0;
    return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

}  // namespace

// --- The configuration ---

InsterstitialAdRewardScriptable InsterstitialAdRewardScriptable::Authored() {
    InsterstitialAdRewardScriptable c;
    c.isRandom = false;
    c.interstitialRewards = {{InterstitialRewardType::Coins, 50},
                             {InterstitialRewardType::Dimonds, 2},
                             {InterstitialRewardType::Coins, 100}};
    return c;
}

std::string InsterstitialAdRewardScriptable::getJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const InterstitialReward& r : interstitialRewards)
        list.push_back({{"rewardType", static_cast<int>(r.rewardType)}, {"rewardValue", r.rewardValue}});
    return nlohmann::ordered_json{{"isRandom", isRandom}, {"interstitialRewards", list}}.dump();
}

void InsterstitialAdRewardScriptable::setJson(const std::string& json) {
    if (json.empty()) return;
    try {
        // Parsing comes before any field is touched, so malformed text leaves both the flag and
        // the list as they were.
        const auto doc = nlohmann::json::parse(json);
        if (!doc.is_object()) throw std::runtime_error("the configuration is not a JSON object");
        const auto random = doc.find("isRandom");
        isRandom = random != doc.end() && random->is_boolean() && random->get<bool>();
        // The old list goes before the new one is looked up, so a valid object without a reward
        // array leaves no rewards at all; DrawReward then gets a count of 0 and answers -1.
        interstitialRewards.clear();
        const auto list = doc.find("interstitialRewards");
        if (list == doc.end() || !list->is_array()) return;
        for (const auto& e : *list) {
            if (!e.is_object()) throw std::runtime_error("a reward is not a JSON object");
            const int type = IntOf(e, "rewardType");
            // The type number is cast without a range check, so code that switches on it can meet
            // values other than the two named ones.
            interstitialRewards.push_back({static_cast<InterstitialRewardType>(type), IntOf(e, "rewardValue")});
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InsterstitialAdRewardScriptable :: :: ") + e.what());
    }
}

// --- The cycle ---

int InterstialAdConstant::DrawReward(int count, bool isRandom) {
    // With no rewards the leftover cycle is dropped too, so a later non-empty list starts a fresh
    // cycle.
    if (count <= 0) {
        rewardIndex = -1;
        rewardList.clear();
        return rewardIndex;
    }
    // A list left from a longer configuration keeps only the indexes that still exist.
    std::erase_if(rewardList, [count](int i) { return i < 0 || i >= count; });
    // An empty list means the cycle is used up, and all indexes go back in. With count 3 in order,
    // the draws are 0, 1, 2, then 0 again. If the count falls to 2 while 1 and 2 are left, 2 is
    // removed and 1 is drawn.
    if (rewardList.empty())
        for (int i = 0; i < count; ++i) rewardList.push_back(i);
    const int at = isRandom ? engine::Random::Range(0, static_cast<int>(rewardList.size()) - 1) : 0;
    rewardIndex = rewardList[static_cast<size_t>(at)];
    // Removing the drawn index is what stops it from coming up again before the refill.
    rewardList.erase(rewardList.begin() + at);
    return rewardIndex;
}

// --- The holder ---

bool InterstitialAdRewardHandler::DisableTimer() { return engine::Prefs::GetInt(kDisableTimerPref, 0) == 1; }
void InterstitialAdRewardHandler::DisableTimer(bool value) { engine::Prefs::SetInt(kDisableTimerPref, value ? 1 : 0); }

void InterstitialAdRewardHandler::ToggleTimer() {
    // Hides the label's parent, so whatever else sits under that parent disappears with the text.
    if (timerText && timerText->OwnerObject() && timerText->gameObject().Parent())
        timerText->gameObject().Parent()->SetActive(false);
}

InterstitialRewardType InterstitialAdRewardHandler::GetRewardType(int index) const {
    const auto& list = GetRewards();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].rewardType
                                                               : InterstitialRewardType::Coins;
}

int InterstitialAdRewardHandler::GetRewardValue(int index) const {
    const auto& list = GetRewards();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].rewardValue : 0;
}

void InterstitialAdRewardHandler::initInterstitialAdRewardConfig(const std::string& json) {
    engine::Log::Info(std::string(DEBUG_TAG) + "config " + json);
    if (!json.empty()) config.setJson(json);
}

void InterstitialAdRewardHandler::Awake() {
    // A second handler, for example from a scene loaded again, removes itself and leaves the first
    // one and its configuration in place.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void InterstitialAdRewardHandler::Start() {
    // A duplicate that Awake gave up must neither subscribe nor use up the one-time configuration
    // load.
    if (instance != this) return;
    ToggleTimer();
    // A fetch that finished before this start calls no late subscriber: read it now.
    if (RemoteConfigManager::HasFetchCompleted()) OnRemoteConfigLoaded();
    else m_loadedId = RemoteConfigManager::AddOnRemoteConfigLoaded([this] { OnRemoteConfigLoaded(); });
}

void InterstitialAdRewardHandler::OnDestroy() {
    // The callback captures this, so it has to be removed before the object is gone.
    if (m_loadedId >= 0) RemoteConfigManager::RemoveOnRemoteConfigLoaded(m_loadedId);
    m_loadedId = -1;
    if (instance == this) instance = nullptr;
}

void InterstitialAdRewardHandler::OnRemoteConfigLoaded() {
    m_loadedId = -1;
    // The flag is static: the remote text is applied once per process.
    if (isLoadedConfigration) return;
    isLoadedConfigration = true;
    initInterstitialAdRewardConfig(RemoteConfigManager::FetchString(kRemoteKey, ""));
}
