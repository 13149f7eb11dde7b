// The promotion rotations of the end and pause screens: the order of kinds and entries,
// positions that start over each run and with each replacement, the saved file and its
// defaults, the product-id mapping, and the pause screen's offline product.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "engine/Paths.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/PauseScreenOffer.h"
#include "promo/PromotionData.h"
#include "support/TempDir.h"

namespace {

using QLN::Promotions::PausePromotionSequenceCollection;
using QLN::Promotions::PromotionData;
using QLN::Promotions::PromotionSequenceCollection;
using Type = StoreSlot::Type;

// One cross entry against two item entries: with queues of unequal length it shows at once whether
// each wraps on its own.
constexpr const char* kCrossItem = R"({"promotionSeq":[0,1],"crossPromo":{"promodataCollection":[{"id":"cross1"}]},)"
                                   R"("itemPromo":{"promodataCollection":[{"id":"item1"},{"id":"item2"}]}})";

// Takes n steps and lists the ids, with "-" where a visit gave nothing. Reading is not free of
// effects: each call moves the rotation's position, so a second call on the same collection goes
// on where the first stopped.
std::vector<std::string> Visits(PromotionSequenceCollection& c, int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) {
        const PromotionData* d = c.GetPromotData();
        ids.push_back(d ? d->id : "-");
    }
    return ids;
}

// Both handlers keep their rotation in static state, so it is dropped before and after each test.
// The files live in a temporary folder owned by the fixture, and a reset alone does not touch
// them, which is what lets Restart() stand in for a new run.
class Rotation : public testing::Test {
protected:
    void SetUp() override {
        EndScreenPromotionSeqHandler::ResetForTests();
        PauseScreenPromotionSeqHandler::ResetForTests();
    }
    void TearDown() override {
        EndScreenPromotionSeqHandler::ResetForTests();
        PauseScreenPromotionSeqHandler::ResetForTests();
        // The pause screen test overrides the network; clearing it here keeps that from reaching
        // later tests, even when the test ends early.
        NetworkStatus::SetOverrideForTests(std::nullopt);
    }
    // Spells the path out instead of using the handler's constant, so the tests also pin where the
    // file lies. The content goes through GetSavedData because the file holds a saved string and
    // not bare JSON.
    static std::string SavedEndScreen() {
        return QLNGameConstants::GetSavedData(engine::Paths::PersistentData().string() + "/Data/PromoSeqData.bin");
    }
    // A new run: positions and the loaded rotation forgotten, the files kept.
    static void Restart() {
        EndScreenPromotionSeqHandler::ResetForTests();
        EndScreenPromotionSeqHandler::Init();
    }
    // As a member it exists before SetUp runs and goes away after TearDown, so the handlers never
    // outlive the folder they write to.
    testing_support::TempDataDir dir;
};

// There are two levels of position: the step in promotionSeq and, for each kind, the place in its
// queue. With kCrossItem the steps go 0,1,0,1,0,1; the cross queue gives cross1 each time, while
// the item queue gives item1, item2 and then item1 again.
TEST_F(Rotation, KindsAlternateAndEachQueueWrapsOnItsOwn) {
    struct Case {
        const char* text;
        std::vector<std::string> visits;
    } cases[] = {
        {kCrossItem, {"cross1", "item1", "cross1", "item2", "cross1", "item1"}},
        // An empty queue, an unknown kind and an empty rotation give nothing for that visit.
        {R"({"promotionSeq":[1,0],"crossPromo":{"promodataCollection":[]},"itemPromo":{"promodataCollection":[{"id":"a"}]}})",
         {"a", "-", "a", "-"}},
        {R"({"promotionSeq":[7,1],"itemPromo":{"promodataCollection":[{"id":"a"}]}})", {"-", "a", "-", "a"}},
        {R"({"promotionSeq":[]})", {"-", "-"}},
    };
    for (const Case& c : cases) {
        // A new collection for each case, so the positions start at zero.
        PromotionSequenceCollection rotation;
        ASSERT_TRUE(rotation.OverwriteFromJson(c.text)) << c.text;
        // The number of visits comes from the expected list, which runs past the end of the
        // sequence so that wrapping is covered. A "-" uses up its step: after an empty queue the
        // next visit goes on to the next kind.
        EXPECT_EQ(Visits(rotation, static_cast<int>(c.visits.size())), c.visits) << c.text;
    }
}

TEST_F(Rotation, TheSavedFormKeepsFieldOrderAndKindsAsNumbers) {
    PromotionSequenceCollection rotation;
    ASSERT_TRUE(rotation.OverwriteFromJson(kCrossItem));
    // Fields that were missing on input are written out as empty strings, so a saved text can be
    // longer than the one it was read from.
    EXPECT_EQ(
        rotation.ToJson(),
        R"({"promotionSeq":[0,1],"crossPromo":{"promodataCollection":[{"id":"cross1","image_url":"","app_link":""}]},)"
        R"("itemPromo":{"promodataCollection":[{"id":"item1","image_url":"","app_link":""},)"
        R"({"id":"item2","image_url":"","app_link":""}]}})");
    // A text that is not a rotation leaves it as it was.
    for (const char* bad : {"", "[1,0]", R"({"promotionSeq":"01"})", R"({"promotionSeq":[0,"x"]})",
                            R"({"crossPromo":{"promodataCollection":[3]}})"}) {
        // The bad texts fail at different depths: no text, the wrong outer type, a sequence that
        // is no array, a sequence with one bad element, and an entry that is no object. For
        // [0,"x"] the valid 0 must not be kept either: a text is taken whole or not at all.
        std::string error;
        EXPECT_FALSE(rotation.OverwriteFromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // No visit was taken before the bad texts, so an unharmed rotation starts at its first step
    // with its first entries.
    EXPECT_EQ(Visits(rotation, 2), (std::vector<std::string>{"cross1", "item1"}));
}

// The saved file is compared with kCrossItem letter for letter, which also shows that it was not
// rewritten: a save through ToJson would have added the empty image_url and app_link fields.
TEST_F(Rotation, TheFirstRunWritesTheBuiltInRotationAndLaterRunsReadTheFile) {
    EndScreenPromotionSeqHandler::Init();
    const std::string saved = SavedEndScreen();
    ASSERT_FALSE(saved.empty()) << "the first run writes its file";
    PromotionSequenceCollection builtIn;
    // Reads the saved text back through the parser, so the first run's file must be one that a
    // later run can load.
    ASSERT_TRUE(builtIn.OverwriteFromJson(saved));
    EXPECT_FALSE(builtIn.promotionSeq.empty()) << "the built-in asset is empty, so the built-in text is used";

    // A later run reads the saved rotation, whatever the built-in text holds.
    ASSERT_TRUE(QLNGameConstants::SaveData(EndScreenPromotionSeqHandler::FILE_PATH, kCrossItem));
    // The file was replaced behind the handler's back; the loaded rotation has to be forgotten
    // before Init reads it again.
    Restart();
    EXPECT_EQ(Visits(*EndScreenPromotionSeqHandler::EndScreenPromotionCollection(), 3),
              (std::vector<std::string>{"cross1", "item1", "cross1"}));
    // Taking steps writes nothing; a restart begins again at the first step and entry.
    EXPECT_EQ(SavedEndScreen(), kCrossItem);
    // After three visits the next would be item2. The restart gives cross1 instead, because
    // positions are kept in memory only.
    Restart();
    EXPECT_EQ(Visits(*EndScreenPromotionSeqHandler::EndScreenPromotionCollection(), 2),
              (std::vector<std::string>{"cross1", "item1"}));
}

TEST_F(Rotation, ARemoteValueMidRunRestartsTheRotationAndRewritesTheFile) {
    ASSERT_TRUE(
        QLNGameConstants::SaveData(engine::Paths::PersistentData().string() + "/Data/PromoSeqData.bin",
                                   R"({"promotionSeq":[1],"itemPromo":{"promodataCollection":[{"id":"old"}]}})"));
    EndScreenPromotionSeqHandler::Init();
    // Uses up a step of the old rotation, so the replacement arrives in the middle of a run and
    // not at its start.
    EXPECT_EQ(Visits(*EndScreenPromotionSeqHandler::EndScreenPromotionCollection(), 1),
              std::vector<std::string>{"old"});

    EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(kCrossItem);
    auto* inUse = EndScreenPromotionSeqHandler::EndScreenPromotionCollection();
    // The new rotation begins at its own first step and takes no position over from the old one.
    EXPECT_EQ(Visits(*inUse, 2), (std::vector<std::string>{"cross1", "item1"}));
    // The config and the handler must hand out the same object; with two copies, a step taken
    // through one would not be seen through the other.
    EXPECT_EQ(EndScreenPromotionSeqHandler::config()->GetPromotionsPack(), inUse);
    PromotionSequenceCollection saved;
    ASSERT_TRUE(saved.OverwriteFromJson(SavedEndScreen()));
    // Compared in saved form, because the file need not be spelled like the remote text: the
    // missing fields are filled in.
    EXPECT_EQ(saved.ToJson(), inUse->ToJson());

    // Empty or unreadable remote text: the rotation and its position stay.
    EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO("");
    EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO("{not json");
    // The same pointer as before: unreadable text must not replace the collection that callers
    // already hold.
    EXPECT_EQ(EndScreenPromotionSeqHandler::EndScreenPromotionCollection(), inUse);
    EXPECT_EQ(Visits(*inUse, 1), std::vector<std::string>{"cross1"});
}

TEST_F(Rotation, ADamagedSavedFileIsSetAsideAndTheDefaultsUsed) {
    // The two screens use the same file name in different folders: the end screen under Data, the
    // pause screen directly in the persistent folder.
    const std::string endFile = engine::Paths::PersistentData().string() + "/Data/PromoSeqData.bin";
    const std::string pauseFile = (engine::Paths::PersistentData() / "PromoSeqData.bin").string();
    for (const std::string& file : {endFile, pauseFile}) {
        // The Data folder may not exist yet, and an ofstream does not create folders.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a handler reads the file.
        std::ofstream(file) << "garbage that is no saved string";
    }
    EndScreenPromotionSeqHandler::Init();
    EXPECT_FALSE(EndScreenPromotionSeqHandler::EndScreenPromotionCollection()->promotionSeq.empty());
    // The damaged file is renamed and not deleted, so its content is kept while the normal name
    // becomes free for the defaults.
    EXPECT_TRUE(std::filesystem::exists(endFile + ".broken"));
    EXPECT_FALSE(SavedEndScreen().empty()) << "the defaults are saved in its place";

    // No Init call here: the pause screen's handler loads its file when the collection is first
    // asked for.
    EXPECT_FALSE(PauseScreenPromotionSeqHandler::PauseScreenPromotionCollection().promotionSeq.empty());
    EXPECT_TRUE(std::filesystem::exists(pauseFile + ".broken"));

    // A readable saved string that holds no rotation is set aside the same way.
    EndScreenPromotionSeqHandler::ResetForTests();
    // This text is saved properly and reads back fine, so it gets past the first check and fails
    // only when it is parsed as a rotation.
    ASSERT_TRUE(QLNGameConstants::SaveData(endFile, "[1,2,3]"));
    EndScreenPromotionSeqHandler::Init();
    EXPECT_FALSE(EndScreenPromotionSeqHandler::EndScreenPromotionCollection()->promotionSeq.empty());
    EXPECT_TRUE(std::filesystem::exists(endFile + ".broken.1") || std::filesystem::exists(endFile + ".broken"));
}

// The two screens match ids differently. The end screen knows a fixed set: coinpack10 is in it and
// coinpack11 is not, offers2 and offers7 are while offers1 and offers8 are not. The pause screen
// looks for a known piece anywhere in the id, so coinpack11 and even
// "x.com.quilloran.pmk.coinpack2" count as coins. Both are case sensitive, and an empty id gives
// NONE.
TEST_F(Rotation, ProductIdsMapToSlotTypes) {
    struct Case {
        const char* id;
        Type endScreen, pauseScreen;
    } cases[] = {
        {"com.quilloran.pmk.coinpack1", Type::COIN, Type::COIN},
        {"com.quilloran.pmk.coinpack10", Type::COIN, Type::COIN},
        {"com.quilloran.pmk.coinpack11", Type::NONE, Type::COIN},
        {"com.quilloran.pmk.diamondpack3", Type::DIAMOND, Type::DIAMOND},
        {"com.quilloran.pmk.removeads", Type::NOADS, Type::NOADS},
        {"com.quilloran.pmk.offers", Type::SPECIALOFFERS, Type::SPECIALOFFERS},
        {"com.quilloran.pmk.offers2", Type::SPECIALOFFERS, Type::SPECIALOFFERS},
        {"com.quilloran.pmk.offers7", Type::SPECIALOFFERS, Type::SPECIALOFFERS},
        {"com.quilloran.pmk.offers1", Type::NONE, Type::SPECIALOFFERS},
        {"com.quilloran.pmk.offers8", Type::NONE, Type::SPECIALOFFERS},
        {"COM.QUILLORAN.PMK.COINPACK1", Type::NONE, Type::NONE},
        {"com.quilloran.pmk.RemoveAds", Type::NONE, Type::NONE},
        {"x.com.quilloran.pmk.coinpack2", Type::NONE, Type::COIN},
        {"", Type::NONE, Type::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndScreenPromotionSeqHandler::GetSlotType(c.id), c.endScreen) << c.id;
        EXPECT_EQ(PauseScreenPromotionSeqHandler::GetSlotType(c.id), c.pauseScreen) << c.id;
    }
}

TEST_F(Rotation, OfflineThePauseItemBecomesTheOfflineProductForTheRestOfTheRun) {
    // Replaces the pause rotation with item, cross, item, so an item step comes both before and
    // after the cross step.
    PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(
        R"({"promotionSeq":[1,0,1],"crossPromo":{"promodataCollection":[{"id":"cross1"}]},)"
        R"("itemPromo":{"promodataCollection":[{"id":"com.quilloran.pmk.coinpack1"}]}})");
    auto& rotation = PauseScreenPromotionSeqHandler::PauseScreenPromotionCollection();
    std::vector<std::string> ids;
    // The first visit is offline, the rest online. Visit 1 turns the item into offers2, visit 2 is
    // the cross step and stays as it is, and visits 3 and 4 are item steps that still give
    // offers2: the swap changes the entry itself and is not undone when the network returns.
    for (int reach : {0, 2, 2, 2}) {
        NetworkStatus::SetOverrideForTests(reach);
        const PromotionData* d = rotation.GetPromoData();
        ids.push_back(d ? d->id : "-");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"com.quilloran.pmk.offers2", "cross1", "com.quilloran.pmk.offers2",
                                             "com.quilloran.pmk.offers2"}));
    // The remote text replaced the whole record and rewrote the pause screen's own file.
    const std::string saved =
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PromoSeqData.bin").string());
    EXPECT_NE(saved.find("cross1"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(engine::Paths::PersistentData() / "Data/PromoSeqData.bin"))
        << "the two rotations keep separate files";
}

}  // namespace
