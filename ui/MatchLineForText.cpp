/*
 * Fits the line image to its text, so a preferred width of 200 with offsets 20 gives 230.
 */
#include "ui/MatchLineForText.h"

#include "engine/RectTransform.h"
#include "engine/ui/Label.h"

void MatchLineForText::InitLine() {
    if (!m_text || !m_imageLine) return;
    engine::Vec2 preferred;
    m_text->PreferredSize(preferred);
    m_imageLine->SetSize({preferred.x + offsets + 10.0f, m_imageLine->Size().y});
    m_imageLine->localScale = {1.0f, m_imageLine->localScale.y};
}
