#pragma once
// The popup scene over a recording hub, with one special event loaded: event id 1 of set 1,
// its super prize at 150 stars paying 500 coins and 20 diamonds, unlocking after 6 levels,
// ended an hour ago.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ServerTimeManager.h"
#include "core/QLNGameConstants.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "shell/PopUpFixture.h"

constexpr int64_t kSecond = 1000, kHour = 3600 * kSecond, kDay = 24 * kHour;

class SpecialEventFixture : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        auto set = std::make_shared<SpecialEventSet>();
        SpecialEvent& event = set->specialEvents.emplace_back();
        event.config.eventId = 1;
        EventMilestoneRewards mega;
        mega.starsRequired = 150;
        mega.isMegaReward = true;
        mega.milestoneRewards = {{EventRewardType::Coins, 500}, {EventRewardType::Dimonds, 20}};
        event.config.milestoneRewards = {mega};
        m_event = &event;
        handler.SetEventSet(set);
        handler.configSet.specialEventSet = 1;
        handler.configSet.SetUnlocksAfterLevel(6);
        SpecialEventHandler::instance = &handler;
        auto& progress = QLNGameConstants::SpecialEventSetProgression();
        progress.eventSetsProgression.clear();
        SpecialEventProgression p;
        p.eventID = 1;
        p.eventEndTime = ServerTimeManager::NOW() - kHour;
        progress.eventSetsProgression.push_back(p);
    }
    void TearDown() override {
        SpecialEventHandler::instance = nullptr;
        PopUpFixture::TearDown();
    }
    // The next event starts that far from now (plus half a second, so the whole seconds read exactly).
    void NextStartIn(int64_t ms) {
        m_event->config.nextEventStartTime = std::to_string(ServerTimeManager::NOW() + ms + 500);
    }
    std::string Body(const std::string& panel) {
        engine::GameObject* body = Panel(panel) ? Panel(panel)->Find("Body") : nullptr;
        return body ? body->GetComponent<engine::Label>()->text : "<no body>";
    }

    // The analytics events sent with this name, in order.
    std::vector<const AnalyticsEvent*> Events(const std::string& name) const {
        std::vector<const AnalyticsEvent*> out;
        for (const AnalyticsEvent& e : sink.events)
            if (e.name == name) out.push_back(&e);
        return out;
    }
    SpecialEventProgression& Progress() {
        return QLNGameConstants::SpecialEventSetProgression().eventSetsProgression[0];
    }
    static EventMilestoneRewards Milestone(int stars, std::vector<EventReward> pays, bool mega = false) {
        EventMilestoneRewards m;
        m.starsRequired = stars;
        m.isMegaReward = mega;
        m.milestoneRewards = std::move(pays);
        return m;
    }

    SpecialEventHandler handler;
    SpecialEvent* m_event = nullptr;
};
