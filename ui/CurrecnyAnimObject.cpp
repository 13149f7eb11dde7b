/*
 * Runs one icon flight as two tweens of equal length on its rect, a scale and a move. The end of
 * the move leads to OnLanded, which writes the number and then calls back. StartAnimation stores
 * the counting values first and leaves the flight to StartAnim.
 */
#include "ui/CurrecnyAnimObject.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Label.h"

void CurrecnyAnimObject::Awake() { m_restScale = rectTransform().localScale; }

void CurrecnyAnimObject::StartAnim(engine::Vec2 start, engine::Vec2 end, float speed, Landed callback) {
    m_callback = std::move(callback);
    engine::RectTransform& rect = rectTransform();
    // Tweens of an earlier flight would otherwise drive the same position and scale as the new
    // ones.
    engine::Tweens::Kill(&rect);
    rect.localScale = m_restScale;  // a reused icon starts as a new one would
    rect.SetWorldPosition(start);
    gameObject().SetActive(true);
    engine::DOScale(rect, m_scaleEndValue, speed);
    engine::DOMove(rect, end, speed).SetEase(m_easeType).OnComplete([this] { OnLanded(); });
}

void CurrecnyAnimObject::StartAnimation(engine::Vec2 start, engine::Vec2 end, float speed, int value, int totalValue,
                                        engine::Label* text, Landed callback) {
    m_value = value;
    m_totalValue = totalValue;
    m_text = text;
    m_textAlive = text ? engine::TweenLink::For(text->gameObject(), text) : nullptr;
    StartAnim(start, end, speed, std::move(callback));
}

void CurrecnyAnimObject::OnLanded() {
    if (m_text && m_textAlive && m_textAlive()) {
        // Added as long long, since an int sum could overflow near the int limit.
        m_text->text = std::to_string(static_cast<long long>(m_totalValue) + m_value);
    }
    // Cleared before the callback, so a flight started from within it keeps its own label.
    m_text = nullptr;
    m_textAlive = nullptr;
    // Called through a copy, because the callback may start this icon again and replace m_callback
    // while it runs.
    if (auto callback = m_callback) callback(*this);
}
