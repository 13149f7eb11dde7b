/*
 * Keeps the game-service identity and the avatar picture up to date during the run. Awake listens
 * to the account's events, then starts a routine that waits for the player records before it signs
 * in. A sign-in stores the player's id, name and picture address and loads the picture, from the
 * saved file if there is one, else by a download that also writes that file. A sign-out removes
 * the picture and sets the preference that stops the automatic sign-in.
 */
#include "services/GameSave.h"

#include <memory>

#include "core/DataObjectHolder.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Web.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "platform/LocalGameServices.h"
#include "services/GooglePlus.h"

namespace {
constexpr float kDownloadTimeoutSeconds = 20.0f;
constexpr std::size_t kMaxAvatarBytes = std::size_t{5} * 1024 * 1024;
using Event = platform::LocalGameServices::Event;
platform::LocalGameServices& Client() { return platform::LocalGameServices::Instance(); }
}  // namespace

// For "a/b/pic 1.png?s=96" the result is "pic_1.png_s_96".
std::string GameSave::AvatarFileName(const std::string& avatarUrl) {
    const auto slash = avatarUrl.find_last_of('/');
    std::string name = slash == std::string::npos ? avatarUrl : avatarUrl.substr(slash + 1);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    // Catches an empty name (an address ending in "/") and names made only of dots: ".." would
    // mean the parent folder, not a file.
    if (name.find_first_not_of('.') == std::string::npos) return "avatar";
    return name;
}

std::filesystem::path GameSave::AvatarPath(const std::string& avatarUrl) {
    return engine::Paths::PersistentData() / AvatarFileName(avatarUrl);
}

void GameSave::Awake() {
    // A second instance leaves before it registers listeners, and OnDestroy skips it because
    // instance is not this one, so the first keeps working.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    // The listeners capture this, so OnDestroy has to remove them by these ids. They are added
    // before the sign-in routine starts, so its answer finds them in place.
    m_listeners[0] = Client().AddListener(Event::SignedIn, [this](const std::string&) { OnSignedIn(); });
    m_listeners[1] = Client().AddListener(Event::SignInFailed, [this](const std::string& m) { OnSignInFailed(m); });
    m_listeners[2] = Client().AddListener(Event::SignedOut, [this](const std::string&) { OnSignedOut(); });
    StartRoutine(SignInWhenRecordsAreLoaded());
}

// When the account is already signed in, OnSignedIn is called directly instead of asking again.
// Signed out with the preference at 1, the routine does nothing.
engine::Routine GameSave::SignInWhenRecordsAreLoaded() {
    // The identity goes into the player state, so the records come first.
    co_await engine::WaitUntil([] { return DataObjectHolder::instance && DataObjectHolder::instance->IsInit(); });
    // Automatic sign-in, unless a failure or a sign-out stopped it.
    if (engine::Prefs::GetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 0) != 1 &&
        Client().AllowsAutomaticSignIn() && !Client().IsAuthenticated())
        GooglePlus::SignIn();
    else if (Client().IsAuthenticated()) OnSignedIn();
}

void GameSave::OnDestroy() {
    if (instance != this) return;
    for (int id : m_listeners) Client().RemoveListener(id);
    instance = nullptr;
}

// Clears the stop mark, so later starts sign in automatically again. The identity is stored first,
// because the picture is loaded from the stored address.
void GameSave::OnSignedIn() {
    engine::Prefs::SetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 0);
    engine::Prefs::SetInt(GooglePlus::kSignedInOncePrefsKey, 1);
    const platform::GameServicesPlayer player = Client().LocalUser();
    QLNGameConstants::GooglePlayerId(player.id);
    QLNGameConstants::GooglePlayerName(player.userName);
    QLNGameConstants::GooglePlayerAvatarUrl(player.avatarUrl);
    LoadPlayerImage(QLNGameConstants::GooglePlayerAvatarUrl());
}

void GameSave::OnSignInFailed(const std::string& message) {
    engine::Log::Info("[GameSave:] sign-in failed: " + message);
}

// Only the picture is taken away here; the stored id, name and address stay as they are.
void GameSave::OnSignedOut() {
    engine::Prefs::SetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 1);
    QLN::GameManager::Instance().SetProfileImage(nullptr);
}

void GameSave::LoadPlayerImage(const std::string& avatarUrl) {
    const std::filesystem::path file = AvatarPath(avatarUrl);
    // With an error code the file check does not throw; a failed check counts as "no file" and
    // leads to the download.
    std::error_code ec;
    if (!avatarUrl.empty() && std::filesystem::is_regular_file(file, ec)) {
        const auto bytes = engine::ReadFileBytes(file, engine::file_caps::kPicture, engine::TooLarge::Refuse);
        auto sprite =
            bytes ? engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), file.stem().string()) : nullptr;
        if (!sprite) {
            engine::Log::Error("QLN_ERROR: LoadPlayerImage Image not found in datapath: " + file.string());
            return;
        }
        QLN::GameManager::Instance().SetProfileImage(sprite);
        return;
    }
    if (!avatarUrl.empty()) StartRoutine(DownloadImage(avatarUrl));
}

// The address is taken by value because the routine runs on after its caller has returned.
engine::Routine GameSave::DownloadImage(std::string playerUrl) {
    ++downloadsStarted;
    auto request = engine::WebRequest::Get(playerUrl);
    request->SetTimeoutSeconds(kDownloadTimeoutSeconds);
    request->SetMaxBodyBytes(kMaxAvatarBytes);
    co_await engine::WaitForRequest(request);
    if (!request->Succeeded()) {
        engine::Log::Error("QLN_ERROR: GameSave.DownloadImage() " + request->Error());
        co_return;
    }
    // A reference into the request, which stays valid through the waits because the routine holds
    // the request until it ends.
    const std::string& bytes = request->Body();
    if (bytes.empty()) co_return;
    const std::string name = AvatarFileName(playerUrl);
    auto sprite = engine::PictureDecodes::SpriteWhenDecoded(bytes, name);
    // Decoded off the frame; only a picture that decodes is kept and shown.
    if (sprite) co_await engine::WaitUntil([s = sprite.get()] { return !engine::PictureDecodes::IsDecoding(*s); });
    // One short side is enough to refuse a picture: 8 x 300 fails, 9 x 9 passes.
    if (!sprite || !engine::PictureDecodes::IsShown(*sprite) || sprite->Size().x <= kTinyPicturePixels ||
        sprite->Size().y <= kTinyPicturePixels) {
        engine::Log::Info("[GameSave:] the avatar picture could not be used: " + playerUrl);
        co_return;
    }
    // Written only after the picture has decoded, so a bad download never becomes the file that
    // LoadPlayerImage picks up next time.
    engine::WriteFileAtomic(AvatarPath(playerUrl), bytes);
    QLN::GameManager::Instance().SetProfileImage(sprite);
}
