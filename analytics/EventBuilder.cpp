/*
 * Gathers typed parameters in call order and passes them one at a time to GAHelper under one event
 * name. Se, SeName and Head are built on S and I, so their place in a chain decides where their
 * parameters land.
 */
#include "analytics/EventBuilder.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"

EventBuilder& EventBuilder::S(const std::string& key, const std::string& value) {
    m_params.emplace_back(key, AnalyticsValue(value));
    return *this;
}

EventBuilder& EventBuilder::I(const std::string& key, int value) {
    m_params.emplace_back(key, AnalyticsValue::Int(value));
    return *this;
}

EventBuilder& EventBuilder::F(const std::string& key, float value) {
    m_params.emplace_back(key, AnalyticsValue::Float(static_cast<double>(value)));
    return *this;
}

EventBuilder& EventBuilder::Se() {
    return QLNFireBaseEvents::IsSpecialEventMode() ? S("spl_event_name", QLNFireBaseEvents::GetSpecialEventName())
                                                   : *this;
}

EventBuilder& EventBuilder::SeName(const std::string& name) { return SNotEmpty("spl_event_name", name); }

EventBuilder& EventBuilder::Head() {
    S("content_name", QLNFireBaseEvents::CONTENTTYPE());
    I("level", QLNFireBaseEvents::GetCurrentLevel());
    return Se();
}

// Three parameters go out with the flags false, false, true. With none the loop does not run, so
// no event is sent at all.
void EventBuilder::Send() {
    // The parameters are handed on (moved): a builder sends once.
    for (size_t i = 0; i < m_params.size(); ++i)
        GAHelper::LogFireBaseEventV2(m_name, std::move(m_params[i]), i + 1 == m_params.size());
}

// Every flag is false here, so these parameters stay pending until a later call raises the flag.
void EventBuilder::Queue() {
    for (AnalyticsParameter& p : m_params) GAHelper::LogFireBaseEventV2(m_name, std::move(p), false);
}
