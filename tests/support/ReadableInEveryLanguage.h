#pragma once
// A label meant to show a short text on one line, fitted to its box: in each of the game's
// languages, each of its texts stays on one line and is not shrunk below a share of the size
// the label asks for (a long word or a script with a tall line box may take it down only so far).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Label.h"
#include "ui/TextLocalization.h"

namespace testing_support {

// Each label with the key of a text it shows; the texts of the languages go into the labels
// directly, and English is selected again at the end.
inline void ExpectReadableInEveryLanguage(const std::vector<std::pair<engine::Label*, std::string>>& labels,
                                          float smallestShare) {
    const auto& languages = TextLocalization::AvailableLanguages();
    ASSERT_EQ(languages.size(), 27u);
    for (const std::string& language : languages) {
        TextLocalization::SelectLanguage(language);
        for (const auto& [label, key] : labels) {
            ASSERT_NE(label, nullptr) << key;
            label->text = TextLocalization::Get(key);
            EXPECT_EQ(label->LineCount(), 1) << language << " " << label->text;
            EXPECT_GE(label->UsedFontSize(), smallestShare * label->fontSize) << language << " " << label->text;
        }
    }
    TextLocalization::SelectLanguage("English");
}

}  // namespace testing_support
