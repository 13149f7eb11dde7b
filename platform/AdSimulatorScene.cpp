#include "platform/AdSimulatorScene.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace platform {
namespace {

// Layout, in reference-canvas units (1080 x 1920, origin bottom-left).
struct Box {
    float x, y, w, h;
};
constexpr Box kCreative{60, 300, 960, 1320};
constexpr Box kSampleMark{40, 1780, 640, 90};
constexpr Box kCountdown{780, 1760, 120, 120};
constexpr Box kClose{920, 1760, 120, 120};
constexpr Box kVideoHint{90, 140, 900, 130};
constexpr Box kBanner{0, 1760, 1080, 160};
constexpr Box kBannerMark{40, 1780, 700, 120};
constexpr int kAdAbove = 10000;     // over every scene
constexpr int kBannerAbove = 9000;  // over every screen, under a full-screen ad
constexpr const char* kBannerObjectName = "AdSimulatorBanner";

std::shared_ptr<engine::Sprite> Art(const std::string& relative) {
    const auto file = engine::Paths::Art() / relative;
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? engine::Sprite::FromFile(file) : nullptr;
}

engine::GameObject& Place(engine::GameObject& parent, std::string name, Box b) {
    auto& go = parent.CreateChild(std::move(name));
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {b.x, b.y};
    go.Rect().sizeDelta = {b.w, b.h};
    return go;
}

engine::Image& Picture(engine::GameObject& parent, std::string name, Box b, const std::string& art) {
    auto& image = Place(parent, std::move(name), b).AddComponent<engine::Image>();
    image.sprite = Art(art);
    image.preserveAspect = true;
    return image;
}

engine::Label& Mark(engine::GameObject& parent, std::string name, Box b, const std::string& key, float size) {
    auto& label = Place(parent, std::move(name), b).AddComponent<engine::Label>();
    label.fontSize = size;
    label.bestFit = true;
    label.bestFitMaxSize = static_cast<int>(size);
    label.bestFitMinSize = static_cast<int>(size / 3);
    label.color = engine::ColorRgba8(255, 255, 255);
    // Centred, so left-to-right and right-to-left texts sit alike.
    label.alignment = engine::TextStyle::MiddleCenter;
    label.text = key;
    AdSimulatorTexts::Get().Localise(label, key);
    return label;
}

AdSimulatorTexts* g_texts = nullptr;

}  // namespace

void AdSimulatorTexts::Install(AdSimulatorTexts* texts) { g_texts = texts; }

bool AdSimulatorTexts::IsInstalled() { return g_texts != nullptr; }

AdSimulatorTexts& AdSimulatorTexts::Get() {
    if (!g_texts) {
        engine::Log::Error(
            "[AdSimulatorTexts:] no implementation of platform::AdSimulatorTexts is installed "
            "(the game installs one at start-up)");
        throw std::logic_error("no implementation of platform::AdSimulatorTexts is installed");
    }
    return *g_texts;
}

AdSimulatorScreen::AdSimulatorScreen(AdSimulator& simulator) : m_simulator(simulator) { m_simulator.SetView(this); }

AdSimulatorScreen::~AdSimulatorScreen() {
    m_simulator.SetView(nullptr);
    if (m_driver) m_driver->screen = nullptr;
    if (m_unloadedId >= 0) engine::SceneManager::RemoveOnSceneUnloaded(m_unloadedId);
    KeepBannerStrip(false);
}

void AdSimulatorScreen::Attach() {
    engine::SceneManager::Register(kAdSimulatorSceneName,
                                   [this](engine::Scene& scene) { BuildAdScene(scene.CreateObject("AdCanvas")); });
    // The ad is drawn above the game as a window of its own would be: a screen change of the
    // game (a scene loaded alone) does not take it away while it is open; it stays until
    // the simulator closes it.
    m_unloadedId = engine::SceneManager::OnSceneUnloaded([this](engine::Scene& scene) {
        if (scene.name() != kAdSimulatorSceneName) return;
        if (m_ownUnloads > 0) {  // the simulator's own close
            --m_ownUnloads;
            return;
        }
        if (m_sceneWanted) engine::SceneManager::LoadScene(kAdSimulatorSceneName, engine::LoadSceneMode::Additive);
    });
    auto& driverObject = engine::SceneManager::PersistentScene().CreateObject("AdSimulator");
    engine::GameObject::DontDestroyOnLoad(&driverObject);
    m_driver = &driverObject.AddComponent<AdSimulatorDriver>();
    m_driver->screen = this;
    // The banner strip: hidden until the client displays a banner.
    auto& banner = engine::SceneManager::PersistentScene().CreateObject(kBannerObjectName);
    engine::GameObject::DontDestroyOnLoad(&banner);
    banner.sortingOrder = kBannerAbove;
    banner.fillsWholeScreen = true;  // its strip sits at the canvas' own top
    banner.Rect().StretchToParent();
    // The strip's picture carries its own drawn icons and is never flipped, so the mark beside
    // them keeps the picture's direction in a right-to-left language too.
    banner.keepsDirection = true;
    auto& strip = Place(banner, "Strip", kBanner).AddComponent<engine::Image>();
    strip.sprite = Art("ads/sample_banner.png");
    Mark(banner, "SampleMark", kBannerMark, "adsim_banner_mark", 44);
    m_bannerObject = &banner;
    banner.SetActive(m_bannerVisible);
    KeepBannerStrip(m_bannerVisible);
}

void AdSimulatorScreen::BuildAdScene(engine::GameObject& root) {
    root.sortingOrder = kAdAbove;
    root.fillsWholeScreen = true;  // the ad covers the banner's strip too
    root.Rect().StretchToParent();
    auto& backdrop = root.CreateChild("Backdrop");
    backdrop.Rect().StretchToParent();
    backdrop.AddComponent<engine::Image>().color = engine::ColorRgba8(24, 18, 40);
    Picture(root, "Creative", kCreative, "ads/sample_creative.png");
    Mark(root, "SampleMark", kSampleMark, "adsim_sample_mark", 52);
    auto& countdown = Place(root, "Countdown", kCountdown);
    countdown.AddComponent<engine::Image>().sprite = Art("ads/countdown_ring.png");
    auto& digits = Place(countdown, "Seconds", {0, 0, kCountdown.w, kCountdown.h}).AddComponent<engine::Label>();
    digits.fontSize = 56;
    digits.bold = true;
    digits.alignment = engine::TextStyle::MiddleCenter;
    digits.color = engine::ColorRgba8(255, 255, 255);
    auto& close = Picture(root, "Close", kClose, "ads/close_button.png");
    close.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { m_simulator.PlayerClose(); });
    Mark(root, "VideoHint", kVideoHint, "adsim_video_hint", 46);
    RefreshAdScene();
}

void AdSimulatorScreen::ShowFullScreen(AdKind kind) {
    m_kind = kind;
    if (!m_sceneWanted) engine::SceneManager::LoadScene(kAdSimulatorSceneName, engine::LoadSceneMode::Additive);
    m_sceneWanted = true;
    RefreshAdScene();
}

void AdSimulatorScreen::SetCountdown(int secondsLeft) {
    m_countdown = secondsLeft;
    RefreshAdScene();
}

void AdSimulatorScreen::HideFullScreen() {
    if (!m_sceneWanted) return;
    m_sceneWanted = false;
    ++m_ownUnloads;
    engine::SceneManager::UnloadScene(kAdSimulatorSceneName, true);
}

void AdSimulatorScreen::ShowBanner(bool visible) {
    m_bannerVisible = visible;
    if (m_bannerObject) m_bannerObject->SetActive(visible);
    KeepBannerStrip(visible && m_bannerObject);
}

void AdSimulatorScreen::KeepBannerStrip(bool keep) {
    // While the banner shows, every screen is laid out in the space below its strip, so
    // nothing of a screen (its top bar, back and pause buttons) lies under the banner.
    engine::RectTransform::SetRootArea(keep ? engine::Rect{0, 0, engine::kCanvasWidth, kBanner.y}
                                            : engine::Rect{0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

void AdSimulatorScreen::Detached() {
    KeepBannerStrip(false);
    m_driver = nullptr;
    m_bannerObject = nullptr;
    m_sceneWanted = false;
    m_ownUnloads = 0;
    m_unloadedId = -1;  // the engine's reset dropped the subscription
}

void AdSimulatorScreen::RefreshAdScene() {
    engine::Scene* scene = engine::SceneManager::GetSceneByName(kAdSimulatorSceneName);
    if (!scene) return;
    const bool video = m_kind == AdKind::RewardedVideo;
    if (auto* countdown = scene->Find("AdCanvas/Countdown")) {
        countdown->SetActive(m_countdown > 0);
        if (auto* digits = scene->Find("AdCanvas/Countdown/Seconds"))
            if (auto* label = digits->GetComponent<engine::Label>()) label->text = std::to_string(m_countdown);
    }
    // A video can be closed (skipped) at any time; an interstitial once its countdown ends.
    if (auto* close = scene->Find("AdCanvas/Close")) close->SetActive(video || m_countdown == 0);
    if (auto* hint = scene->Find("AdCanvas/VideoHint")) hint->SetActive(video && m_countdown > 0);
}

void AdSimulatorDriver::Update() {
    if (screen) screen->Simulator().Tick(engine::Time::unscaledDeltaTime());
}

void AdSimulatorDriver::OnDestroy() {
    if (screen) screen->Detached();
}

}  // namespace platform
