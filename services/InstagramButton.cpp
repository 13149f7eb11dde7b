/*
 * Handles the Instagram button and its blip, which shows until the player has followed. A tap
 * while offline opens the no-internet popup and changes nothing else; otherwise the tap is
 * reported, the flag is saved and the configured page is opened.
 */
#include "services/InstagramButton.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/ServiceConfigs.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "services/ServiceToast.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

void InstagramButton::Start() { ui::Show(BlipIcon, !QLNGameConstants::FollowInstagram()); }

void InstagramButton::OnTap() {
    if (NetworkStatus::Reachability() == NetworkStatus::NotReachable) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return;
    }
    QLNFireBaseEvents::DisplayInsta(CurrentScreen, placement);
    // The tap itself counts as following: the flag is set and saved before the link is looked at.
    QLNGameConstants::FollowInstagram(true);
    ui::Show(BlipIcon, false);
    GameDataManager::SavePlayerData();  // the flag is player state: saved with it
    const auto& config = QLNGameConstants::INSTAGRAM_CONFIG;
    // A missing config or page address gives an empty link, which ends in the same toast as one
    // that cannot be opened.
    const std::string link = config && config->PageURL ? *config->PageURL : std::string();
    if (link.empty() || !engine::Links::IsOpenable(link)) {
        ServiceToast::Show("link_refused");
        return;
    }
    ui::OpenLink(link);
}

void InstagramButton::Show() { gameObject().SetActive(true); }
void InstagramButton::Hide() { gameObject().SetActive(false); }

InstagramButton& BuildInstagramButton(engine::GameObject& parent, const std::string& name, float x, float y, float size,
                                      const std::string& screen, const std::string& placement) {
    auto& button = ui::IconButton(parent, name, {x, y, size, size}, "icon_social");
    auto& component = button.gameObject().AddComponent<InstagramButton>();
    component.CurrentScreen = screen;
    component.placement = placement;
    // For a size of 100 the blip is 30 wide and starts at 76, so it sticks out 6 units past the
    // button's corner.
    const float dot = size * 0.3f;
    auto& blip = ui::Icon(button.gameObject(), "Blip", {size - dot * 0.8f, size - dot * 0.8f, dot, dot}, "icon_blip");
    // Lets taps on the blip through to the button under it.
    blip.raycastTarget = false;
    component.BlipIcon = &blip.gameObject();
    ui::OnClick(button, component, &InstagramButton::OnTap);
    return component;
}
