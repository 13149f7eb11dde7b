// The special-offer packs and sequences: their text forms, where they load from, the remote
// intake, prices, availability and picture paths.
#include <filesystem>

#include "OfferFixture.h"
#include "economy/SpecialOfferUI.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "support/HostilePicture.h"

namespace {

using H = SpecialOfferHandler;
using Seq = SpecialOfferSequenceHandler;
using MyGame::OfferScreenType;
namespace fs = std::filesystem;

// The handlers under test keep their sets in static storage and in a file, so each statement that
// stores, deserializes or re-inits changes what the rest of the same test reads. The order of the
// steps inside a test body matters for that reason.
class SpecialOffers : public OfferFixture {
protected:
    // Joins 40 one-key packs, with no comma before the first, and wraps them as a set. Each pack
    // is well formed, and repeated skus are accepted elsewhere in these tests, so the number of
    // packs is what gets this text refused.
    static std::string TooManyPacks() {
        std::string many;
        for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"sku":"a"})";
        return Set(many);
    }
};

// ApplyOver writes into a set that already holds values, while Parse begins with a default set.
// The same text goes through both, so a key it lacks shows the difference.
TEST_F(SpecialOffers, ATextAppliedOverASetKeepsWhatItLacksButAReplacementStartsFromTheDefaults) {
    H::Set base;
    ASSERT_TRUE(H::ApplyOver(base, Set(Pack(kOffers2, 100, 1)), nullptr));
    // One pack and version 3 both differ from the defaults of no packs and version 1. A kept value
    // can therefore not be mistaken for a default.
    base.version = 3;
    struct Case {
        const char* text;
        // The Over columns are what ApplyOver leaves on a copy of base, the New ones what Parse
        // makes of the text alone.
        std::size_t packsOver, packsNew;
        float versionOver, versionNew;
    };
    // An absent key and an empty value are not the same. With {} the base keeps its 1 pack and
    // version 3, but the present, empty array clears the list to 0 while the version stays 3.
    // Parsed alone, both give 0 packs and version 1.
    for (const Case c : {Case{R"({})", 1, 0, 3, 1}, Case{R"({"version":2})", 1, 0, 2, 2},
                         Case{R"({"specialOfferPacks":[]})", 0, 0, 3, 1}}) {
        SCOPED_TRACE(c.text);
        // Each row needs its own copy: on a shared set the second row's version 2 would still be
        // there when the third row expects 3.
        H::Set over = base;
        ASSERT_TRUE(H::ApplyOver(over, c.text, nullptr));
        EXPECT_EQ(over.specialOfferPacks.size(), c.packsOver);
        EXPECT_EQ(over.version, c.versionOver);
        auto fresh = H::Parse(c.text, nullptr);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->specialOfferPacks.size(), c.packsNew);
        EXPECT_EQ(fresh->version, c.versionNew);
    }
    // A pack's own missing keys take the record defaults; the text form reads back whole.
    auto set = H::Parse(R"({"specialOfferPacks":[{"sku":"x","rewards":[{"quantity":5}]}]})", nullptr);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->specialOfferPacks[0].isActive, 0);
    EXPECT_EQ(set->specialOfferPacks[0].rewards[0].rewardType, MyGame::IapRewardType::None);
    // Comparing two ToJson texts covers each field ToJson writes without listing them here. A
    // field that ToJson itself leaves out would not be noticed by this check.
    auto back = H::Parse(H::ToJson(base), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(H::ToJson(*back), H::ToJson(base));
}

TEST_F(SpecialOffers, RemoteTextsOfTheWrongShapeAreRefusedAndTheLastGoodSetStays) {
    // A good set has to be in place first, since the refusals below are judged by what they leave
    // behind, both in memory and in the saved file.
    H::DeserializeSpecialOfferPack(Set(Pack(kOffers2, 100, 1)));
    const std::string saved = SavedPacks();
    // The texts fail from the outside in: not JSON, an array as root, an object where the pack
    // list belongs, then single values of a wrong type or below zero, a fractional isActive, a
    // text inside showOfferAt, and last too many packs.
    for (const std::string& bad :
         {std::string("not json"), std::string("[1,2]"), std::string(R"({"specialOfferPacks":{}})"),
          std::string(R"({"specialOfferPacks":[{"sku":5}]})"),
          std::string(R"({"specialOfferPacks":[{"sku":"a","price":-1}]})"),
          std::string(R"({"specialOfferPacks":[{"sku":"a","rewards":[{"quantity":-5}]}]})"),
          std::string(R"({"specialOfferPacks":[{"sku":"a","isActive":1.5}]})"),
          std::string(R"({"specialOfferPacks":[{"sku":"a","showOfferAt":["1"]}]})"), TooManyPacks()}) {
        // Sixty characters are enough to tell the rows apart and keep the 40-pack text out of the
        // trace. Shorter texts come through whole, because substr stops at the end.
        SCOPED_TRACE(bad.substr(0, 60));
        EXPECT_THROW(H::DeserializeSpecialOfferPack(bad), std::runtime_error);
        // Asserted rather than expected, because the next check indexes pack 0.
        ASSERT_EQ(H::StoreSpecialOfferPack().specialOfferPacks.size(), 1u);
        EXPECT_EQ(H::StoreSpecialOfferPack().specialOfferPacks[0].sku, kOffers2);
        EXPECT_EQ(SavedPacks(), saved);
    }
    // Empty text changes nothing either.
    H::DeserializeSpecialOfferPack("");
    // Unlike the texts in the loop, the empty one raises no error: an exception from the call
    // above would fail the test before this check.
    EXPECT_EQ(H::StoreSpecialOfferPack().specialOfferPacks.size(), 1u);
}

TEST_F(SpecialOffers, TheSetLoadsFromItsFileElseTheBuiltInTextWhichIsThenSaved) {
    // First start: no file, so the built-in text's packs are in use and written.
    ASSERT_FALSE(H::StoreSpecialOfferPack().specialOfferPacks.empty());
    ASSERT_NE(H::GetOfferPackBySKU(kOffers2), nullptr) << "the pause screen's offline pack ships built in";
    // Kept for the last step, where the file must hold this same text again after the damaged one
    // has been replaced.
    const std::string builtIn = SavedPacks();
    EXPECT_FALSE(builtIn.empty());

    // A saved set wins over the built-in one; loading does not write.
    const std::string mine = Set(Pack(kOffers3, 7, 0));
    // This writes the file behind the handler's back, so the set in memory stays the old one until
    // Init reads the file.
    ASSERT_TRUE(C::SaveData(H::FILE_PATH(), mine));
    H::Init();
    ASSERT_EQ(H::StoreSpecialOfferPack().specialOfferPacks.size(), 1u);
    EXPECT_EQ(H::StoreSpecialOfferPack().specialOfferPacks[0].sku, kOffers3);
    EXPECT_EQ(SavedPacks(), mine);

    // A damaged file is set aside; the built-in set takes its place and is written again.
    ASSERT_TRUE(C::SaveData(H::FILE_PATH(), R"({"specialOfferPacks":[{"price":-3}]})"));
    {
        // The capture lives only for this Init, so the message found in it belongs to the damaged
        // file and not to the earlier load.
        engine::LogCapture log;
        H::Init();
        EXPECT_TRUE(log.Contains("the saved pack set is refused"));
    }
    // The refused file is kept under another name, so its content is not lost when the built-in
    // text is written to the original path.
    EXPECT_TRUE(fs::exists(engine::BrokenCopyPath(H::FILE_PATH(), 0)));
    EXPECT_NE(H::GetOfferPackBySKU(kOffers2), nullptr);
    EXPECT_EQ(SavedPacks(), builtIn);
}

TEST_F(SpecialOffers, OffersShowNowhereBeforeThePromotionDataAndThenWhereAnActivePackLists) {
    // Places 1 and 2 are listed by the active pack, 3 and 4 only by the pack whose isActive is 2.
    // Main menu and store must therefore turn true, and the other two screens must stay false
    // although a pack names them.
    H::StoreSpecialOfferPack(
        *H::Parse(Set(Pack(kOffers2, 1, 0, 0, "[1,2]") + "," + Pack(kOffers3, 1, 0, 0, "[3,4]", 2)), nullptr));
    EXPECT_FALSE(H::CanShowSpecialOfferInMain());
    EXPECT_FALSE(H::CanShowSpecialOfferInStore());
    // Nothing but this flag changes between the two pairs of checks, so the earlier false answers
    // must not have been remembered.
    PromotionsManager::IsRemoteDataFetched = true;
    EXPECT_TRUE(H::CanShowSpecialOfferInMain());
    EXPECT_TRUE(H::CanShowSpecialOfferInStore());
    EXPECT_FALSE(H::CanShowSpecialOfferInEndScreen()) << "isActive 2 is inactive";
    EXPECT_FALSE(H::CanShowSpecialOfferInGameStore());
    ASSERT_EQ(H::GetActiveSpecialOfferPack().size(), 1u);
}

TEST_F(SpecialOffers, TheIntakeTakesThePacksAndSequencesAndAFaultyBlockKeepsTheLastGoodOnes) {
    // The last argument drives the card effect: 2 leaves it off here, and 1 in the later intakes
    // turns it on.
    Intake(Set(Pack(kOffers3, 300, 3)), Sequences({{kOffers3}}), 2);
    EXPECT_TRUE(PromotionsManager::IsRemoteDataFetched);
    EXPECT_FALSE(PromotionsManager::Effect) << "only 1 turns the card effect on";
    ASSERT_NE(H::GetOfferPackBySKU(kOffers3), nullptr);
    // The intake replaces the set and does not merge into it: one pack remains, where the built-in
    // ones were in use before.
    EXPECT_EQ(H::StoreSpecialOfferPack().specialOfferPacks.size(), 1u);
    EXPECT_NE(SavedPacks().find(kOffers3), std::string::npos);

    // A bad pack set is refused with its two lines; the sequences still come in.
    {
        engine::LogCapture log;
        // Faulty packs come together with good sequences to show that the two blocks are taken
        // separately. Two skus in the sequence tell it from the one-sku sequence of the first
        // intake.
        Intake(R"({"specialOfferPacks":[{"sku":"x","price":-1}]})", Sequences({{kOffers2, kOffers3}}), 1);
        EXPECT_TRUE(log.Contains("Track2>"));
        EXPECT_TRUE(log.Contains("Message2>"));
        EXPECT_TRUE(log.Contains("PromotionDone"));
    }
    EXPECT_NE(H::GetOfferPackBySKU(kOffers3), nullptr);
    ASSERT_EQ(Seq::specialOfferSequenceCollection().SpecialOfferSeq.size(), 1u);
    EXPECT_EQ(Seq::specialOfferSequenceCollection().SpecialOfferSeq[0].specialOfferDataCollection.size(), 2u);

    // Empty remote texts: the built-in pack text, and the sequences as they were.
    Intake("", "", 1);
    EXPECT_TRUE(PromotionsManager::Effect);
    // The last good set held only kOffers3, so finding kOffers2 proves that the built-in text was
    // taken. DeserializeSpecialOfferPack differs here: given an empty text it leaves the set as it
    // is.
    EXPECT_NE(H::GetOfferPackBySKU(kOffers2), nullptr);
    EXPECT_EQ(Seq::specialOfferSequenceCollection().SpecialOfferSeq[0].specialOfferDataCollection.size(), 2u);
}

TEST_F(SpecialOffers, PacksTakeTheStorePricesAndOneTheStoreDoesNotSellKeepsItsOwn) {
    const std::string text = Set(Pack(kOffers2, 1, 0) + "," + Pack("com.quilloran.pmk.unknown", 1, 0));
    H::DeserializeSpecialOfferPack(text);
    EXPECT_FLOAT_EQ(H::GetOfferPackBySKU(kOffers2)->price, static_cast<float>(IAPManager::GetIAPAmount(kOffers2)));
    EXPECT_FLOAT_EQ(H::GetOfferPackBySKU("com.quilloran.pmk.unknown")->price, 1.5f) << "never a free offer";

    // Without the catalogue, the open popup asks again every second until it is there.
    IAPManager* manager = IAPManager::instance;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
    harness.Step(2);
    ASSERT_NE(PromotionsManager::instance, nullptr);
    IAPManager::instance = nullptr;
    // The store's price already went in when the text was deserialized. Going back to 1.5 makes it
    // visible whether a later attempt has written the price again.
    H::GetOfferPackBySKU(kOffers2)->price = 1.5f;
    H::OverwritingSpecialOfferPrice();
    // 1.2 seconds is longer than the one-second retry, so at least one attempt has run without the
    // manager and must have left the price alone.
    harness.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(H::GetOfferPackBySKU(kOffers2)->price, 1.5f);
    IAPManager::instance = manager;
    harness.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(H::GetOfferPackBySKU(kOffers2)->price, static_cast<float>(IAPManager::GetIAPAmount(kOffers2)));
}

TEST_F(SpecialOffers, ThePictureWalkSkipsEmptyAddressesAndGoesOnToLaterPacksWithTheSku) {
    // The first pack's store address is empty, so that picture has to come from the second pack
    // with the same sku. Pack b repeats the file name second.png under another folder, and its
    // promo address tries to climb out with ../ steps.
    H::StoreSpecialOfferPack(*H::Parse(R"({"specialOfferPacks":[
        {"sku":"a","imageUrls":[{"urlType":"store_creative_url","url":""},{"urlType":"promo_creative_url","url":"https://h/x/first.png"}]},
        {"sku":"a","imageUrls":[{"urlType":"store_creative_url","url":"https://h/y/second.png?v=2"}]},
        {"sku":"b","imageUrls":[{"urlType":"store_creative_url","url":"https://h/z/second.png"},
                                {"urlType":"promo_creative_url","url":"https://h/../../../etc/passwd"}]}]})",
                                       nullptr));
    EXPECT_EQ(H::GetOfferImage("a", "promo_creative_url"), "first");
    // The name is the last part of the address without its extension or query: y/second.png?v=2
    // gives second.
    EXPECT_EQ(H::GetOfferImage("a", "store_creative_url"), "second");
    // A picture type the packs of a known sku lack and an unknown sku both give an empty path, not
    // an error.
    EXPECT_EQ(H::GetOfferImagePath("a", "offer_button_creative_url"), "");
    EXPECT_EQ(H::GetOfferImagePath("nope", "store_creative_url"), "");
    // Every cached picture sits in the data folder, and two addresses ending alike keep apart.
    const fs::path data = engine::Paths::PersistentData();
    const std::string a = H::GetOfferImagePath("a", "store_creative_url");
    const std::string b = H::GetOfferImagePath("b", "store_creative_url");
    const std::string escape = H::GetOfferImagePath("b", "promo_creative_url");
    // Both addresses end in second.png. A path made from that name alone would let one pack show
    // the other's picture.
    EXPECT_NE(a, b);
    for (const std::string& path : {a, b, escape}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fs::path(path).parent_path(), data);
        EXPECT_TRUE(path.ends_with(".upsell"));
    }
    // They are deleted for a new version.
    for (const std::string& path : {a, b}) ASSERT_TRUE(engine::WriteFileAtomic(path, "x"));
    H::DeleteAllOfferImagePath();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
}

// An offer's cached picture is laid out at its size at once and decoded on a worker; one
// beyond the picture limits, or too small to be a picture, leaves the image as it was.
TEST_F(SpecialOffers, ACachedOfferPictureShowsOnceDecodedAndAHostileOneIsRefused) {
    const fs::path data = engine::Paths::PersistentData();
    struct Case {
        const char* name;
        std::string bytes;
        bool shown;
    };
    // The huge row is only a PNG header naming 20000 by 20000 pixels. At four bytes each that
    // would take 1.6 billion bytes, so decoding it would break the memory bound at the end. The 8
    // by 8 picture is a valid PNG and is refused for its size alone.
    const Case cases[] = {
        {"offer.upsell", engine::EncodePng(engine::PixelImage(600, 300, 0x3366ffffu)), true},
        {"huge.upsell", testing_support::HugePngHeader(20000, 20000), false},
        {"tiny.upsell", engine::EncodePng(engine::PixelImage(8, 8, 0x3366ffffu)), false},
    };
    // A peak never falls, so it is read once before the rows, and the difference at the end covers
    // all three.
    const long memoryBefore = testing_support::PeakMemoryMB();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::WriteFileAtomic(data / c.name, c.bytes));
        auto& image = engine::SceneManager::PersistentScene().CreateObject("OfferImage").AddComponent<engine::Image>();
        // The object starts switched off, so being active afterwards can only come from
        // ShowCachedPicture. A refused picture must leave it off and without a sprite.
        image.gameObject().SetActive(false);
        EXPECT_EQ(ShowCachedPicture(&image, (data / c.name).string(), false), c.shown);
        EXPECT_EQ(image.gameObject().ActiveSelf(), c.shown);
        EXPECT_EQ(image.sprite != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(image.sprite->Size().x, 600);  // laid out before its pixels are in
            // In the harness one step is enough for the worker's pixels to arrive. The size check
            // above has to come before it to show that the layout did not wait.
            harness.Step();
            EXPECT_TRUE(engine::PictureDecodes::IsShown(*image.sprite));
            // This is the middle of the 600 by 300 picture; the fill colour's last byte, ff, is
            // the alpha of 255.
            EXPECT_EQ(image.sprite->GetTexture()->Pixels().At(300, 150)[3], 255);
        }
        // The object goes and one step runs before the count is read, so a decode still pending
        // would show up here and not in the next row.
        engine::GameObject::Destroy(&image.gameObject());
        harness.Step();
        EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);
    }
    EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
}

TEST_F(SpecialOffers, DefaultTitleAndTagKeysByProduct) {
    struct Case {
        const char* id;
        const char* title;
        const char* tag;
    };
    // Title and tag are chosen separately: offers and offers3 share a title key but not a tag key.
    // The keys are compared letter for letter, so they must stay identical to those in the text
    // tables' lookups.
    for (const Case c : {Case{"com.quilloran.pmk.offers", "most_popular_text", "best_value_text"},
                         Case{"com.quilloran.pmk.offers2", "special_offer", "hot_text"},
                         Case{"com.quilloran.pmk.offers3", "most_popular_text", "pupular_text"},
                         Case{"com.quilloran.pmk.offers4", "special_offer", "best_value_text"},
                         Case{"com.quilloran.pmk.offers5", "steal_deal_text", "pupular_text"},
                         Case{"com.quilloran.pmk.offers6", "special_offer", "best_value_text"},
                         Case{"com.quilloran.pmk.offers7", "best_value_text", "best_value_text"},
                         Case{"com.quilloran.pmk.offers8", "special_offer", "best_value_text"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(H::GetOfferTitleKey(c.id), c.title);
        EXPECT_EQ(H::GetOfferTagKey(c.id), c.tag);
    }
}

// ---------------------------------------------------------------- sequences

class OfferSequences : public OfferFixture {};

TEST_F(OfferSequences, ThePickWalksTheSharedIndexWhichWrapsPerSequence) {
    Seq::PopulateFromFirebaseToEndScreenSO(Sequences({{"s1", "s2", "s3"}}));
    // An index past the end goes back to the start and is not reduced by the length: 5 over three
    // entries picks s1, while 5 modulo 3 would be 2 and pick s3. The pick then stores 1 for the
    // next one.
    engine::Prefs::SetInt(Seq::kIndexPref, 5);
    ASSERT_TRUE(Seq::GetCurrentOffer());
    EXPECT_EQ(Seq::obtainedSpecialOfferSKU, "s1");
    EXPECT_EQ(engine::Prefs::GetInt(Seq::kIndexPref, 0), 1);

    // Lengths 4 and 2 share the index: after entry 3 of the first, the second starts at 0.
    Seq::PopulateFromFirebaseToEndScreenSO(Sequences({{"a0", "a1", "a2", "a3"}, {"b0", "b1"}}));
    engine::Prefs::SetInt(Seq::kIndexPref, 3);
    ASSERT_TRUE(Seq::GetCurrentOffer());
    EXPECT_EQ(Seq::obtainedSpecialOfferSKU, "a3");
    // The stored index is left at 4, one past the first sequence's end. The next pick comes from
    // the second sequence, whose length of 2 is also exceeded, so it begins at b0.
    EXPECT_EQ(engine::Prefs::GetInt(Seq::kIndexPref, 0), 4);
    ASSERT_TRUE(Seq::GetCurrentOffer());
    EXPECT_EQ(Seq::obtainedSpecialOfferSKU, "b0");
    EXPECT_EQ(Seq::specialOfferSequenceCollection().SpecialOfferSeq[1].currentIndex, 1);
    // The listing is always the first sequence, duplicates kept.
    Seq::GetCurrentOffers();
    // The last pick came from the b sequence, yet the listing still holds the a entries.
    EXPECT_EQ(*Seq::obtainedSpecialOfferSKUs, (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
}

TEST_F(OfferSequences, NoSequenceOrAnEmptyOnePicksNothing) {
    // In the third text only the first sequence is empty. The pick does not move on to the second
    // one to find x.
    for (const std::string& text : {Sequences({}), Sequences({{}}), Sequences({{}, {"x"}})}) {
        SCOPED_TRACE(text);
        Seq::PopulateFromFirebaseToEndScreenSO(text);
        // Puts the collection on its first sequence, so the third text is asked for its empty
        // sequence.
        Seq::specialOfferSequenceCollection().currentIndex = 0;
        EXPECT_FALSE(Seq::GetCurrentOffer());
        EXPECT_EQ(Seq::obtainedSpecialOfferSKU, "");
        Seq::GetCurrentOffers();
        EXPECT_TRUE(Seq::obtainedSpecialOfferSKUs->empty());
    }
}

TEST_F(OfferSequences, ARemoteTextReplacesAndSavesWhileAnEmptyOrBadOneChangesNothing) {
    Seq::Init();
    ASSERT_FALSE(SavedSequences().empty()) << "the built-in sequences are written at first use";
    Seq::PopulateFromFirebaseToEndScreenSO(Sequences({{"x", "y"}}));
    const std::string saved = SavedSequences();
    EXPECT_NE(saved.find("\"y\""), std::string::npos);
    for (const std::string& text : {std::string(""), std::string("{oops"),
                                    std::string(R"({"SpecialOfferSeq":[{"specialOfferDataCollection":[{"sku":3}]}]})"),
                                    std::string(R"({"SpecialOfferSeq":[],"currentIndex":-1})")}) {
        SCOPED_TRACE(text);
        // A bad text raises nothing here, unlike in DeserializeSpecialOfferPack: the call returns
        // and both the collection and the file stay as they were.
        Seq::PopulateFromFirebaseToEndScreenSO(text);
        EXPECT_EQ(Seq::specialOfferSequenceCollection().SpecialOfferSeq.size(), 1u);
        EXPECT_EQ(SavedSequences(), saved);
    }
    // An empty list in a valid text is a real value, unlike an empty text: it clears the sequences
    // and is saved.
    Seq::PopulateFromFirebaseToEndScreenSO(R"({"SpecialOfferSeq":[]})");
    EXPECT_TRUE(Seq::specialOfferSequenceCollection().SpecialOfferSeq.empty());
    EXPECT_NE(SavedSequences(), saved);

    // A damaged saved file is set aside at the next set-up; the built-in sequences return.
    ASSERT_TRUE(C::SaveData(Seq::FILE_PATH(), "{\"SpecialOfferSeq\":5}"));
    // Drops the collection held in memory. Without this the next access would answer from memory
    // and not look at the damaged file.
    Seq::ResetForTests();
    EXPECT_FALSE(Seq::specialOfferSequenceCollection().SpecialOfferSeq.empty());
    EXPECT_TRUE(fs::exists(engine::BrokenCopyPath(Seq::FILE_PATH(), 0)));
}

}  // namespace
