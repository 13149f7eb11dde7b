#pragma once
// The result screen as the data layer sees it: its instance (null outside the results
// scene), its back action and the no-ads progress label. A small stand-in until the
// result screen is built.
#include <functional>
#include <string>

#include "engine/Component.h"

class ScoreHandlerScript : public engine::Component {
public:
    static inline ScoreHandlerScript* instance = nullptr;
    static inline bool isSetting = false;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    virtual void onBackPressed() {}
    virtual void OnLanguageChanged() {}
    // The no-ads progress label's text, refreshed after every paid video.
    std::string videoNoAds;
    int videoNoAdsRefreshes = 0;
};
