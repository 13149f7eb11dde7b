/*
 * Shows the consent primer and stores the player's answer in preferences. CheckATT passes the
 * version gate and calls the controller, which wires the view's buttons, records a new showing and
 * notifies itself with Show. A tap comes back from the view through the same OnNotification, which
 * hides the layouts, saves the answer and logs it. The saved state and the showing count then
 * decide in IsCompleted whether a later start shows the primer again.
 */
#include "services/AppTrackingTransparency.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ChangeFont.h"
#include "ui/LanguageScript.h"
#include "ui/ScreenKit.h"

namespace QLN::ATT {
namespace {
// These names are the keys of saved data: changing one forgets what players have already answered.
constexpr const char* kState = "AppTrackingTransparencyState";
constexpr const char* kPopUpCount = "AppTrackingTransparencyPopUpCount";
constexpr const char* kSession = "AppTrackingTransparencySession";
constexpr const char* kMinDeviceVersion = "AppTrackingTransparencyMinDeviceVersion";

// A missing image or an empty art name leaves things as they are, so a partly filled skin keeps
// the built-in icons.
void SetSprite(engine::Image* image, const std::string& art) {
    if (image && !art.empty()) image->sprite = ui::UiSprite(art);
}
// The picture of a button is the Image component on the button's own object.
void SetSprite(engine::Button* button, const std::string& art) {
    if (!button || art.empty()) return;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->sprite = ui::UiSprite(art);
}
}  // namespace

const char* SourceName(ATTPrimerSource source) {
    switch (source) {
        case ATTPrimerSource::GDPR: return "GDPR";
        case ATTPrimerSource::Settings: return "Settings";
        case ATTPrimerSource::GameOver: return "GameOver";
    }
    return "GDPR";
}

// ---- model ----

AppTrackingData::AppTrackingData() : MaxDisplayCount(QLNGameConstants::ATTSessionCount) {}

// The default of 0 equals Show, so a player with no saved answer counts as not completed.
int AppTrackingData::AppTrackingTransparencyState() const { return engine::Prefs::GetInt(kState, 0); }
void AppTrackingData::AppTrackingTransparencyState(int value) {
    engine::Prefs::SetInt(kState, value);
    engine::Prefs::Save();
}
int AppTrackingData::AppTrackingTransparencyPopUpCount() const { return engine::Prefs::GetInt(kPopUpCount, 0); }
void AppTrackingData::AppTrackingTransparencyPopUpCount(int value) {
    engine::Prefs::SetInt(kPopUpCount, value);
    engine::Prefs::Save();
}
int AppTrackingData::AppTrackingTransparencySession() const { return engine::Prefs::GetInt(kSession, 0); }
void AppTrackingData::AppTrackingTransparencySession(int value) {
    engine::Prefs::SetInt(kSession, value);
    engine::Prefs::Save();
}
float AppTrackingData::AppTrackingTransparencyMinDeviceVersion() const {
    return engine::Prefs::GetFloat(kMinDeviceVersion, 14.5f);
}
void AppTrackingData::AppTrackingTransparencyMinDeviceVersion(float value) {
    engine::Prefs::SetFloat(kMinDeviceVersion, value);
    engine::Prefs::Save();
}

// Accepting ends the primer at once, while denying ends it only when the count has reached the
// maximum. With a maximum of 3, a denial at showing 1 or 2 returns false and one at showing 3
// returns true. A primer left unanswered stays in state Show and is never completed, however often
// it was shown.
bool AppTrackingData::IsCompleted() const {
    const int state = AppTrackingTransparencyState();
    if (state == static_cast<int>(ATTPrimerState::Accepted)) return true;
    return state == static_cast<int>(ATTPrimerState::Denied) && AppTrackingTransparencyPopUpCount() >= MaxDisplayCount;
}

// ---- view ----

void AppTrackginTransperencyView::Init() {
    // Wired once: every start runs Init, and a tap must notify the controller only once.
    if (m_wired) return;
    m_wired = true;
    for (auto* b : btnEnableAtt)
        if (b) b->onClick.AddListener([this] { OnAccept(); });
    for (auto* b : btnDisableAtt)
        if (b) b->onClick.AddListener([this] { OnDeny(); });
}

// Taps go to the shared root instance, since the view keeps no pointer to its own root. With no
// root alive the tap is ignored.
void AppTrackginTransperencyView::OnAccept() {
    if (auto* root = AppTrackingTransparencyApplication::Instance())
        root->Controller.OnNotification(static_cast<int>(ATTPrimerState::Accepted));
}

void AppTrackginTransperencyView::OnDeny() {
    if (auto* root = AppTrackingTransparencyApplication::Instance())
        root->Controller.OnNotification(static_cast<int>(ATTPrimerState::Denied));
}

// Picks the layout and backdrop for the source: fully black for GDPR, slightly see-through after a
// game. Settings has no layout, so nothing changes for it. The other layout is not hidden here.
void AppTrackginTransperencyView::ToggleATTPopUp(bool isEnabled, ATTPrimerSource source) {
    switch (source) {
        case ATTPrimerSource::GDPR:
            if (backBg) backBg->color = {0, 0, 0, 1.0f};
            if (attHeadertxt) attHeadertxt->SetEnabled(false);
            ui::Show(gdprView, isEnabled);
            // The header's font changer ends up enabled only when the language is Hindi.
            if (attHeadertxt && LanguageScript::IsHindi()) attHeadertxt->SetEnabled(true);
            break;
        case ATTPrimerSource::GameOver:
            if (backBg) backBg->color = {0, 0, 0, 0.9f};
            ui::Show(gameOverView, isEnabled);
            break;
        case ATTPrimerSource::Settings: break;
    }
}

void AppTrackginTransperencyView::EnableView() { gameObject().SetActive(true); }
void AppTrackginTransperencyView::HideUIView() {
    ui::Show(gdprView, false);
    ui::Show(gameOverView, false);
}
void AppTrackginTransperencyView::HideAllViews() {
    HideUIView();
    gameObject().SetActive(false);
}

void AppTrackginTransperencyView::ApplySkin() {
    if (!Skin) return;
    for (auto* b : btnEnableAtt) SetSprite(b, Skin->ButtonEnableATT);
    for (auto* b : btnDisableAtt) SetSprite(b, Skin->ButtonDisableATT);
    SetSprite(imgBorder, Skin->Border);
    SetSprite(imgGdprCharacter, Skin->gdprCharacter);
    SetSprite(imgGameOverCharacter, Skin->gameOverCharacter);
    SetSprite(imgBg, Skin->Bg);
}

// ---- controller ----

AppTrackingTransparencyApplication* AppTrackingTransparencyElement::app() const {
    // The configured root comes first, so a controller works on the root that owns it. The shared
    // instance is used only until Awake has set that pointer.
    return configured ? configured : AppTrackingTransparencyApplication::Instance();
}

void AppTrackingTransperencyController::InitAppTracking() {
    auto* root = app();
    if (!root) return;
    // The buttons are wired before InitATT can show them. A root without a view still runs the
    // model part.
    if (root->ATTView) root->ATTView->Init();
    InitATT();
}

void AppTrackingTransperencyController::InitATT() {
    auto* root = app();
    if (!root) return;
    auto& model = root->Model;
    // Has to come before the state is written below: storing Show over Accepted would lose the
    // answer and bring the primer back.
    if (model.IsCompleted()) {
        engine::Log::Info("ATT primer already completed, state " +
                          std::to_string(model.AppTrackingTransparencyState()));
        return;
    }
    model.AppTrackingTransparencyState(static_cast<int>(ATTPrimerState::Show));
    // Raised before logging and before the answer, so the first showing is number 1 and a denial
    // is judged with its own showing included.
    model.AppTrackingTransparencyPopUpCount(model.AppTrackingTransparencyPopUpCount() + 1);
    QLNFireBaseEvents::LogAttPopupDisplay("shown", "", model.AppTrackingTransparencyPopUpCount(),
                                          SourceName(model.Source));
    OnNotification(model.AppTrackingTransparencyState());
}

// Handles both the request to show and the player's answer. Show displays the layout for the
// model's source and saves the session number. Accepted and Denied save the answer, and the log
// event carries the count of the current showing. Any other value hides the layouts and saves
// nothing.
void AppTrackingTransperencyController::OnNotification(int attState) {
    auto* root = app();
    if (!root) return;
    auto& model = root->Model;
    auto* view = root->ATTView;
    switch (attState) {
        case static_cast<int>(ATTPrimerState::Show):
            if (view) {
                view->ToggleATTPopUp(true, model.Source);
                view->EnableView();
            }
            model.AppTrackingTransparencySession(QLNGameConstants::SessionCount());
            break;
        case static_cast<int>(ATTPrimerState::Denied):
        case static_cast<int>(ATTPrimerState::Accepted): {
            const bool accepted = attState == static_cast<int>(ATTPrimerState::Accepted);
            if (view) view->HideUIView();
            model.AppTrackingTransparencyState(attState);
            QLNFireBaseEvents::LogAttPopupDisplay("tap", accepted ? "allow" : "deny",
                                                  model.AppTrackingTransparencyPopUpCount(), SourceName(model.Source));
            break;
        }
        default:
            if (view) view->HideUIView();
            break;
    }
}

// An empty platformDenied function counts as not denied.
bool AppTrackingTransperencyController::IsDenied() const { return platformDenied && platformDenied(); }

// Tells whether an answer is still wanted. The version gate is not part of this check; CheckATT
// tests it separately.
bool AppTrackingTransperencyController::CanShow() const {
    if (IsDenied()) return false;
    auto* root = app();
    return root && !root->Model.IsCompleted();
}

// ---- root ----

AppTrackingTransparencyApplication* AppTrackingTransparencyApplication::Instance() { return s_instance; }

void AppTrackingTransparencyApplication::Awake() {
    // The first root to wake stays the shared instance, and later ones do not replace it.
    if (!s_instance) s_instance = this;
    Controller.configured = this;
}

void AppTrackingTransparencyApplication::OnDestroy() {
    // Only the root that is the shared instance clears it, so destroying a second one leaves the
    // first reachable.
    if (s_instance == this) s_instance = nullptr;
}

void AppTrackingTransparencyApplication::CheckATT() {
    if (!Model.IsValidVersion()) return;
    engine::Log::Info("Check  ATT flow");
    Controller.InitAppTracking();
}

AppTrackingTransparencyApplication& BuildAppTrackingPrimer(engine::GameObject& parent, const ATTSkin& skin) {
    auto& root = ui::Place(parent, "AppTrackingTransparency", {0, 0, 1080, 1920});
    auto& app = root.AddComponent<AppTrackingTransparencyApplication>();
    auto& viewObject = ui::Place(root, "View", {0, 0, 1080, 1920});
    auto& view = viewObject.AddComponent<AppTrackginTransperencyView>();
    // Only the address is kept, so the skin must live as long as the view can call ApplySkin.
    view.Skin = &skin;
    view.backBg = &ui::Fill(viewObject, "BackBg").AddComponent<engine::Image>();
    // Builds one hidden layout and hands its character image back through the reference. Both
    // calls append to the same button lists, so index 0 belongs to the GDPR layout and index 1 to
    // the game-over layout.
    auto layout = [&](const char* name, engine::Image*& character) {
        auto& go = ui::Place(viewObject, name, {90, 460, 900, 1000});
        character = &ui::Icon(go, "Character", {300, 40, 300, 300}, "icon_star");
        view.btnEnableAtt.push_back(&ui::IconButton(go, "Allow", {180, 760, 200, 200}, "icon_check"));
        view.btnDisableAtt.push_back(&ui::IconButton(go, "Deny", {520, 760, 200, 200}, "icon_close"));
        go.SetActive(false);
        return &go;
    };
    view.gdprView = layout("GdprView", view.imgGdprCharacter);
    view.gameOverView = layout("GameOverView", view.imgGameOverCharacter);
    // Runs after both layouts exist, because it goes through the button lists and character images
    // they fill in.
    view.ApplySkin();
    // The view stays inactive until a Show notification calls EnableView.
    viewObject.SetActive(false);
    app.ATTView = &view;
    return app;
}

}  // namespace QLN::ATT
