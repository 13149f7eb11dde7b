#pragma once
// A small wardrobe of our own for the styling components: a few dresses, shoes and lips
// with their prices, a fresh data folder and player records, English texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/ContentFixture.h"
#include "core/ItemTableFiles.h"
#include "ui/TextLocalization.h"

class StylingFixture : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The shipped texts, in English, before the content folder becomes the test's own.
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        UseOwnContent();
        using json = nlohmann::ordered_json;
        auto item = [](const std::string& label, const char* status) {
            return json{{"Label", label},  {"Status", status},     {"Category", "Party"},      {"ScoreMap", label},
                        {"VideoCount", 0}, {"Character", "brd_a"}, {"AssetBundleTag", "Pack1"}};
        };
        for (const auto& f : kItemTableFiles) WriteContent(std::string(f.fileName) + ".json", "{}");
        WriteContent(
            "Dresses.json",
            json{{"0", item("dress_1", "unlocked")}, {"1", item("dress_2", "locked")}, {"2", item("dress_3", "locked")}}
                .dump());
        WriteContent("Shoes.json", json{{"0", item("shoes_1", "unlocked")}, {"1", item("shoes_2", "locked")}}.dump());
        WriteContent("CurrentEventInfo.json", R"({"StyleDiary":[],"OnlineContest":[],"BotLook":[]})");
        WriteContent("locked_item_data.txt", "1@dress|dress_2,0,500;dress_3,1,7%shoes|shoes_2,1,2");
        GAHelper::ClearPendingForTests();
        QLNFireBaseEvents::ResetForTests();
        sink.Clear();
        Analytics::SetSink(&sink);
    }
    void TearDown() override {
        Analytics::SetSink(nullptr);
        ContentFixture::TearDown();
    }
    MemoryAnalyticsSink sink;
};
