/*
 * Checks how a picture's address becomes a file name in one flat folder: a cleaned stem, a part
 * that tells addresses apart and the caller's suffix, with no separator or leading dot.
 */
#include "content/CacheFileName.h"

#include <gtest/gtest.h>

#include <set>

TEST(CacheFileName, KeepsTheFileStemAndNeverLeavesTheFolder) {
    struct Case {
        const char* url;
        const char* stemPrefix;
    };
    // The stem comes from the last path segment without query, fragment or extension:
    // "Offer%201.png?size=2#top" gives "Offer201_", the % being dropped, not decoded. Where
    // nothing usable is left, as in "x/.." or "", it is "img_".
    const Case cases[] = {
        {"http://127.0.0.1:8080/offers/offer_a.png", "offer_a_"},
        {"https://cdn.example/x/Offer%201.png?size=2#top", "Offer201_"},
        {"https://cdn.example/../../etc/passwd", "passwd_"},
        {"https://cdn.example/x/..", "img_"},
        {"https://cdn.example/x/", "img_"},
        {"", "img_"},
        {"https://cdn.example/..hidden.png", "hidden_"},
        {"https://cdn.example/a\\..\\b.png", "b_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string name = content::CacheFileName(c.url);
        EXPECT_EQ(name.rfind(c.stemPrefix, 0), 0u) << name;
        EXPECT_TRUE(name.ends_with(".upsell"));
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find('\\'), std::string::npos);
        EXPECT_NE(name.front(), '.');
        const auto path = content::CacheFilePath("/data", c.url);
        EXPECT_EQ(path.parent_path(), std::filesystem::path("/data"));
    }
}

TEST(CacheFileName, SameFileNameOnTwoAddressesGivesTwoFiles) {
    // All three share the stem "offer", and the last differs from the first only in its extension,
    // so what follows the stem must depend on host and extension alike.
    std::set<std::string> names{content::CacheFileName("https://a.example/offer.png"),
                                content::CacheFileName("https://b.example/offer.png"),
                                content::CacheFileName("https://a.example/offer.jpg")};
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(content::CacheFileName("https://a.example/offer.png"),
              content::CacheFileName("https://a.example/offer.png"));
}

TEST(CacheFileName, LongNamesAreCutAndTheSuffixIsTheCallers) {
    const std::string name = content::CacheFileName("https://h/" + std::string(500, 'a') + ".png", ".mp4");
    EXPECT_LE(name.size(), 48u + 9u + 4u);
    EXPECT_TRUE(name.ends_with(".mp4"));
}
