/*
 * Carries out the actions of the developers' console on stored state: bundle files on disk, the
 * event records with the levels-played figure, and one preference. The actions are independent of
 * each other and keep nothing in the object, so a press takes effect on whatever is stored at that
 * moment. Symbol stands apart as a pure text helper.
 */
#include "cheat/DevConsole.h"

#include <filesystem>

#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/EventInfoFile.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "ui/Devices.h"

namespace QLN::Cheat {

// A preference never set reads as 0, so the flag is off by default.
bool DevConsole::USE_DAILY_REWARD_TIME() { return engine::Prefs::GetInt(USE_DAILY_REWARD_TIME_KEY, 0) == 1; }

DevConsole::DevConsole() {
    if (!Devices::IsPhone() && !Devices::IsIPhoneX()) scale = 0.9f;
}

std::vector<std::string> DevConsole::OnClickTest() {
    std::vector<std::string> deleted;
    const auto* level = AssetBundleLevelInfo::GetLevelInfoData(kTestLevel, MyGame::GameMode::SinglePlayer);
    if (!level) return deleted;
    for (const std::string& name : level->assetBundleList) {
        // Only a plain bundle name has a file here: a name with folders in it is left alone.
        const auto path = bundle_locations::PersistentPath(name);
        // The search covers the full path, not just the name, and is case-sensitive.
        if (!path || path->string().find("casual") != std::string::npos) continue;
        std::error_code ec;
        // A bundle that was not downloaded is passed over silently; the error_code forms report
        // trouble without throwing.
        if (!std::filesystem::is_regular_file(*path, ec)) continue;
        engine::Log::Info(std::string(DEBUG_TAG) + name + " HAS BEEN DELETED...");
        if (std::filesystem::remove(*path, ec)) deleted.push_back(name);
        else engine::Log::Error(std::string(DEBUG_TAG) + "cannot delete " + path->string() + ": " + ec.message());
    }
    return deleted;
}

void DevConsole::OnClickAutoCompleteLevel() {
    const int max = QLNGameConstants::GetMaxLevel(MyGame::GameMode::SinglePlayer);
    for (int id = 0; id <= max - 3; ++id)
        EventInfoFile::GetEventInfo(EventCategory::StyleDiary, id)
            .levelComplete(static_cast<float>(engine::Random::Range(5, 8)));
    QLNGameConstants::LevelsPlayed(max - 3);
    // One save after the loop covers the whole run of levels.
    EventInfoFile::SaveEventInfos();
}

void DevConsole::OnValueChangedDailyRewardToggle(bool active) {
    engine::Prefs::SetInt(USE_DAILY_REWARD_TIME_KEY, active ? 1 : 0);
}

// Later characters replace earlier ones: in "€4.99" the digits and the point are skipped and "€"
// remains. A text of digits and separators alone gives an empty string.
std::string DevConsole::Symbol(std::string_view currency) {
    std::string last;
    for (size_t i = 0; i < currency.size();) {
        // One character: a whole UTF-8 sequence.
        const unsigned char lead = static_cast<unsigned char>(currency[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence cut off by the end of the text is taken as the bytes that are left.
        if (i + length > currency.size()) length = currency.size() - i;
        const std::string_view ch = currency.substr(i, length);
        const bool numeric = length == 1 && lead >= '0' && lead <= '9';
        if (!numeric && ch != "." && ch != ",") last = std::string(ch);
        i += length;
    }
    return last;
}

}  // namespace QLN::Cheat
