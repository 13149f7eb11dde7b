/*
 * Plays the tapping hint from the moment it is enabled. OnEnable sets the two hand positions and
 * calls PlayHandClick, whose fade-in leads on to TapLoop; the loop moves the hand down and up and
 * calls ShowRipple at each lift. The tweens share one id, so KillTweens ends them together, while
 * the loop is a routine and has to be stopped separately.
 */
#include "ui/HandClick.h"

#include <array>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace {
// Indexed by the AnchorPoint value, so the rows must keep the order of the enum: BottomLeft is 6
// and gives {0, 0}.
constexpr std::array<engine::Vec2, 9> kAnchors{{
    {0, 1},
    {0.5f, 1},
    {1, 1},
    {0, 0.5f},
    {0.5f, 0.5f},
    {1, 0.5f},
    {0, 0},
    {0.5f, 0},
    {1, 0},
}};
}  // namespace

bool HandClick::AnchorOf(AnchorPoint point, engine::Vec2& anchor) {
    const auto i = static_cast<size_t>(point);
    // A negative value becomes a huge size_t, so this one test refuses both ends; anchor is then
    // left untouched.
    if (i >= kAnchors.size()) return false;
    anchor = kAnchors[i];
    return true;
}

engine::RectTransform& HandClick::HintRect() { return m_rectTransform ? *m_rectTransform : rectTransform(); }

// The object's address keeps the id apart from other hints, whose tweens go on when this one's are
// killed.
std::string HandClick::TweenId() const { return "HandClick@" + std::to_string(reinterpret_cast<std::uintptr_t>(this)); }

void HandClick::KillTweens() { engine::Tweens::Kill(TweenId()); }

void HandClick::ShowHand(engine::Vec2 position, AnchorPoint point) {
    engine::Vec2 anchor;
    if (AnchorOf(point, anchor)) HintRect().SetAnchor(anchor);
    HintRect().anchoredPosition = position;
    gameObject().SetActive(true);
}

void HandClick::ShowHand() {
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void HandClick::OnEnable() {
    // Set again at each enable, so values put into these two fields earlier are lost; moveOffset
    // is the one to change.
    moveUp_Pos = moveOffset;
    moveDown_Pos = {0, 0};
    PlayHandClick();
}

void HandClick::OnDisable() { StopAllRoutines(); }

void HandClick::OnDestroy() { KillTweens(); }

void HandClick::PlayHandClick() {
    KillTweens();
    // Without this a second call would leave the old loop tapping beside the new one.
    StopAllRoutines();
    if (!handImage) return;
    auto& fade = engine::DOFade(*handImage, 1.0f, kFadeInSeconds);
    fade.SetEase(engine::Ease::OutExpo).SetId(TweenId()).SetLink(engine::TweenLink::For(gameObject(), this));
    if (ShowDelay) fade.SetDelay(delay);
    fade.OnComplete([this] {
        if (gameObject().ActiveInHierarchy()) StartRoutine(TapLoop());
    });
}

engine::Routine HandClick::TapLoop() {
    for (;;) {
        engine::DOLocalMove(handImage->rectTransform(), moveDown_Pos, moveTime).SetId(TweenId());
        // The wait is as long as the move, so the lift starts as the hand arrives. With the
        // defaults a cycle takes 0.5 + 0.5 + 1.5 = 2.5 s.
        co_await engine::WaitSeconds(moveTime);
        engine::DOLocalMove(handImage->rectTransform(), moveUp_Pos, moveTime).SetId(TweenId());
        ShowRipple();
        co_await engine::WaitSeconds(moveTime + kLiftedPause);
    }
}

void HandClick::ShowRipple() {
    if (!rippleImage) return;
    rippleImage->color = engine::Color::White();
    engine::RectTransform& ring = rippleImage->rectTransform();
    engine::DOFade(*rippleImage, 0.0f, kRippleFadeSeconds)
        .SetEase(engine::Ease::OutExpo)
        .SetDelay(kRippleFadeDelay)
        .SetId(TweenId())
        .OnComplete([&ring] {
            // The next ripple grows from nothing again.
            ring.localScale = {0, 0};
        });
    // With the defaults the ring is full size after 0.5 s and gone after 0.2 + 0.7 = 0.9 s, before
    // the next lift.
    engine::DOScale(ring, 1.0f, rippleEffectTime).SetEase(engine::Ease::OutSine).SetId(TweenId());
}

void HandClick::StopHandClick() {
    // Comes first, as a fade still running could undo the values set below.
    KillTweens();
    if (auto* own = gameObject().GetComponent<engine::Image>()) own->color.a = 0;
    if (rippleImage) rippleImage->rectTransform().localScale = {0, 0};
    gameObject().SetActive(false);
}
