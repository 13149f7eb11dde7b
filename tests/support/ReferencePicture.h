#pragma once
// A captured frame against its reference picture (a PNG kept beside the test).
// LOOKDUEL_WRITE_REFERENCES=1 writes the picture afresh instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace testing_support {

inline bool WritingReferences() {
    const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES");
    return write && *write == '1';
}

// At most maxDifferingPixels pixels may differ by more than channelTolerance.
inline void ExpectMatchesReference(const engine::PixelImage& got, const std::filesystem::path& file,
                                   int channelTolerance, long maxDifferingPixels) {
    if (WritingReferences()) {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::SavePng(got, file)) << file;
        return;
    }
    auto want = engine::LoadPng(file);
    ASSERT_TRUE(want) << file;
    const engine::ImageDiff d = engine::CompareImages(got, *want, channelTolerance);
    const std::string name = file.stem().string();
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differingPixels, maxDifferingPixels) << name << ": largest channel difference " << d.maxChannelDelta;
}

// A label showing text on the frame last drawn: where (pixels, top-left origin) and what.
struct TextRegion {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    std::string path, text;
};

// Every label of the loaded scenes that shows text, placed on the display's last frame.
inline std::vector<TextRegion> TextRegions() {
    std::vector<TextRegion> out;
    engine::Display* display = engine::Display::Instance();
    if (!display) return out;
    const engine::CanvasMapping& mapping = display->GetRenderer().Mapping();
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& go,
                                                                            const std::string& path) {
        if (!go.ActiveInHierarchy()) return;
        const std::string here = path + "/" + go.name;
        auto* label = go.GetComponent<engine::Label>();
        if (label && label->IsEnabled() && !label->text.empty() && label->color.a > 0.01f &&
            engine::CanvasGroup::AlphaAt(&go) > 0.01f) {
            const engine::Rect r = mapping.ToPixels(go.Rect().WorldRect());
            TextRegion t;
            t.x0 = std::max(0, static_cast<int>(std::floor(r.x)));
            t.y0 = std::max(0, static_cast<int>(std::floor(r.y)));
            t.x1 = std::min(mapping.PixelWidth(), static_cast<int>(std::ceil(r.x + r.w)));
            t.y1 = std::min(mapping.PixelHeight(), static_cast<int>(std::ceil(r.y + r.h)));
            t.path = here;
            t.text = label->text;
            if (t.x1 > t.x0 && t.y1 > t.y0) out.push_back(t);
        }
        for (engine::GameObject* child : go.Children()) walk(*child, here);
    };
    for (engine::Scene* scene : engine::SceneManager::AllScenes())
        for (engine::GameObject* root : scene->Roots()) walk(*root, scene->name());
    return out;
}

// Pixels of one region differing by more than channelTolerance.
inline long DifferingIn(const engine::PixelImage& a, const engine::PixelImage& b, const TextRegion& r,
                        int channelTolerance) {
    long n = 0;
    for (int y = r.y0; y < std::min({r.y1, a.height, b.height}); ++y)
        for (int x = r.x0; x < std::min({r.x1, a.width, b.width}); ++x) {
            const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > channelTolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

// A few pixels of a text may differ (anti-aliasing); a wrong digit or word differs by hundreds.
inline constexpr long kTextRegionSlack = 24;

// Every text the scenes show (on a frame captured whole from the harness display) matches its
// region of the reference strictly: an overall allowance may absorb small drawing changes,
// never a wrong amount or word.
inline void ExpectTextsMatchReference(const engine::PixelImage& got, const std::filesystem::path& file,
                                      int channelTolerance) {
    if (WritingReferences()) return;
    auto want = engine::LoadPng(file);
    if (!want || want->width != got.width || want->height != got.height) return;  // the whole comparison says so
    const auto regions = TextRegions();
    EXPECT_FALSE(regions.empty()) << file.stem().string() << ": no text found to check";
    for (const TextRegion& r : regions) {
        const long d = DifferingIn(got, *want, r, channelTolerance);
        EXPECT_LE(d, kTextRegionSlack) << file.stem().string() << ": the text \"" << r.text << "\" at " << r.path
                                       << " differs from the reference in " << d << " pixels";
    }
}

// No label shown in the loaded scenes is a bare key: every key a shown label asks for has its
// row in the text table (a missing one shows the key itself to the player).
inline void ExpectNoBareKeys(const std::string& picture) {
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& go,
                                                                            const std::string& path) {
        if (!go.ActiveSelf()) return;
        const std::string here = path + "/" + go.name;
        auto* localize = go.GetComponent<TextLocalize>();
        auto* label = go.GetComponent<engine::Label>();
        if (localize && label && label->IsEnabled() && !localize->key.empty()) {
            EXPECT_TRUE(TextLocalization::Exists(localize->key))
                << picture << ": " << here << " shows the bare key \"" << localize->key << "\"";
        }
        for (engine::GameObject* child : go.Children()) walk(*child, here);
    };
    for (engine::Scene* scene : engine::SceneManager::AllScenes())
        for (engine::GameObject* root : scene->Roots()) walk(*root, scene->name());
}

// No bare key, ExpectMatchesReference, and its texts strictly.
inline void ExpectMatchesReferenceAndTexts(const engine::PixelImage& got, const std::filesystem::path& file,
                                           int channelTolerance, long maxDifferingPixels) {
    ExpectNoBareKeys(file.stem().string());
    ExpectMatchesReference(got, file, channelTolerance, maxDifferingPixels);
    ExpectTextsMatchReference(got, file, channelTolerance);
}

}  // namespace testing_support
