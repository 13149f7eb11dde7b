// The past-winners page: it reads the leaderboard document of the data folder; a missing or
// malformed document (or a pipe in its place) leaves an empty page with one log line; a
// winner entry and a past result are read by position.
#include <sys/stat.h>

#include <fstream>

#include "ListsFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/WinnerDetail.h"
#include "support/HostilePicture.h"
#include "ui/ScreenKit.h"

namespace {

// Each text becomes one node in the given order, and its index is the field number that setDetails
// and initWinner read it by, so unused fields need an empty string to keep the later ones in
// place.
std::vector<LeaderBoardNode> Record(std::initializer_list<const char*> texts) {
    std::vector<LeaderBoardNode> out;
    for (const char* t : texts) out.push_back({"f", t, {}});
    return out;
}

class PastWinners : public ListsFixture {
protected:
    // Registers a builder for a bare page, loads it and steps until the component has set its
    // instance. The document has to be in the data folder before the call, because the tests look
    // at the loaded events straight afterwards.
    WinnerDetail& OpenPage() {
        engine::SceneManager::Register("Winners", [](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            auto& page = canvas.AddComponent<WinnerDetail>();
            page.eventName = &ui::Text(canvas, "EventName", {40, 1700, 1000, 120}, "");
            page.playerName = &ui::Text(canvas, "PlayerName", {40, 1500, 1000, 120}, "");
            page.playerScore = &ui::Text(canvas, "PlayerScore", {40, 1350, 1000, 120}, "");
            page.emptyText = &ui::Label(canvas, "Empty", {40, 900, 1000, 120}, "winners_empty");
            page.rank = &ui::Icon(canvas, "Rank", {40, 1200, 100, 100}, "icon_star");
            page.countryFlag = &ui::Icon(canvas, "Flag", {200, 1200, 100, 100}, "icon_star");
            page.winnerContentHolder = &ui::Place(canvas, "Looks", {0, 200, 1080, 600});
        });
        LevelLoader::LoadLevel("Winners", Strings::SCENE_MAIN_MENU);
        harness.Step(3);
        EXPECT_NE(WinnerDetail::instance, nullptr);
        return *WinnerDetail::instance;
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk when
    // the page reads it. An existing file is overwritten, but a pipe under this name would block
    // the write, as opening one for writing waits for a reader.
    static void WriteDocument(const std::string& text) {
        std::ofstream(engine::Paths::PersistentData() / WinnerDetail::kLeaderBoardFile) << text;
    }
};

TEST_F(PastWinners, AMissingOrMalformedDocumentLeavesAnEmptyPageWithOneLogLine) {
    struct Case {
        const char* name;
        std::optional<std::string> document;
        bool pipe = false;  // a named pipe in the document's place: refused at once, set aside
    };
    const auto file = engine::Paths::PersistentData() / WinnerDetail::kLeaderBoardFile;
    for (const Case& c :
         {Case{"missing", std::nullopt}, Case{"malformed", "<board><event><f>1</f></board>"},
          Case{"not xml", "\x01\x02 garbage <<<"}, Case{"two roots", "<a/><b/>"}, Case{"a pipe", std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left under the name: the missing case needs nothing there,
        // and mkfifo fails when the name is already taken.
        std::filesystem::remove(file);
        if (c.document) WriteDocument(*c.document);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // The capture is new for each case and starts before the page opens, so the count of one
        // covers that case's load alone.
        engine::LogCapture log;
        WinnerDetail& page = OpenPage();
        EXPECT_TRUE(page.IsEmpty());
        EXPECT_TRUE(page.emptyText->gameObject().ActiveSelf());
        EXPECT_EQ(log.Count("[WinnerDetail:] QLN_ERROR"), 1);
        if (c.pipe) {
            // symlink_status inspects the entry without opening it, which matters for a pipe. The
            // two checks together show that the pipe was moved and not deleted: its old name is
            // free and the copy path holds a pipe still.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
            EXPECT_TRUE(std::filesystem::is_fifo(engine::BrokenCopyPath(file, 0)));
        }
    }
}

TEST_F(PastWinners, AWellFormedDocumentShowsItsFirstWinner) {
    // Lines are joined without separators, so a name may be split across lines.
    WriteDocument(
        "<?xml version=\"1.0\"?>\n<board>\n<event><f>7</f><f> 2 </f><f/><f>Ma\nya &amp; Co</f><f/><f/>"
        "<f> 9.5 </f><f></f></event>\n<event/></board>");
    // The first event has eight fields: index 1 is the rank " 2 ", index 3 the name and index 6
    // the score " 9.5 ". Surrounding blanks are dropped, the entity is decoded, and the line break
    // inside "Ma" and "ya" vanishes.
    WinnerDetail& page = OpenPage();
    EXPECT_FALSE(page.IsEmpty());
    // The second event has no fields at all and is counted nevertheless.
    EXPECT_EQ(page.events.size(), 2u);
    EXPECT_EQ(page.playerName->text, "Maya & Co");
    EXPECT_EQ(page.playerScore->text, "9.5");
    EXPECT_FALSE(page.emptyText->gameObject().ActiveSelf());
    EXPECT_TRUE(page.rank->gameObject().ActiveSelf());
}

TEST_F(PastWinners, RanksAboveThreeHideTheRankBadgeAndPastResultsAddOnlyNumbers) {
    WinnerDetail& page = OpenPage();
    // The rank is field 1. The badge needs a number from 1 to 3, so 4 and 0 hide it, and so does
    // "x", which is not a number.
    for (const auto& [rank, shown] : {std::pair{"1", true}, {"3", true}, {"4", false}, {"x", false}, {"0", false}}) {
        SCOPED_TRACE(rank);
        page.setDetails(Record({"0", rank, "", "Ana", "", "", "5", ""}));
        EXPECT_EQ(page.rank->gameObject().ActiveSelf(), shown);
    }
    engine::GameObject& row = page.gameObject().CreateChild("Result");
    auto& r = row.AddComponent<ResultButtonUtility>();
    // The dash is a marker: it is still there after a call that leaves the coin label alone.
    r.coinText = &ui::Text(row, "Coins", {0, 0, 200, 80}, "-");
    r.eventNameText = &ui::Text(row, "Name", {0, 100, 200, 80}, "");
    QLN::GameManager::Instance().totalReward = 10;
    // Field 0 is the id, field 1 the name and field 4 the coins. "lots" is not a number, so
    // neither the label nor the total changes, while id and name are taken over all the same.
    r.initWinner(Record({"12", " Spring Gala ", "", "", "lots"}));
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.eventNameText->text, "Spring Gala");
    EXPECT_EQ(r.coinText->text, "-");
    EXPECT_EQ(QLN::GameManager::Instance().totalReward, 10);
    // The blanks around 250 are dropped and the amount is added to the running total: 10 + 250 =
    // 260.
    r.initWinner(Record({"12", "Spring Gala", "", "", " 250 "}));
    EXPECT_EQ(r.coinText->text, "250");
    EXPECT_EQ(QLN::GameManager::Instance().totalReward, 260);
}

// The online background of the winners' page is a downloaded file: decoded on a worker with
// its size at once, refused from its header when it is beyond the picture limits.
TEST_F(PastWinners, TheOnlineBackgroundDecodesOnAWorkerAndAHostileOneIsRefusedFromItsHeader) {
    const engine::PixelImage picture(1080, 1920, 0x8040c0ffu);
    // Each load answers from the header alone, so the broken picture is one its header refuses.
    const auto cases = testing_support::PictureCases(engine::EncodePng(picture), "winner_bg.png",
                                                     testing_support::Broken::InItsHeader);
    const auto file = engine::Paths::PersistentData() / "winner_bg.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        engine::LogCapture log;
        // Taken once before both loads, so the limit of 300 holds for the growth of the two
        // together.
        const long memoryBefore = testing_support::PeakMemoryMB();
        // The two loaders have the same signature, so one loop holds both to the same behaviour.
        for (auto load : {&WinnerDetail::LoadPNG, &WinnerButtonUtility::LoadPNG}) {
            const auto sprite = load(file.string());
            EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
            ASSERT_EQ(sprite != nullptr, c.shown);
            // A refused picture has nothing more to check here; its log lines are counted after
            // both loaders have run.
            if (!sprite) continue;
            EXPECT_EQ(sprite->Size().x, 1080);
            // This has to be asked before the next step: the size is known already while the
            // pixels are still on their way, and one step later they must be shown.
            EXPECT_TRUE(engine::PictureDecodes::IsDecoding(*sprite)) << "decoded on the main thread";
            harness.Step();
            ASSERT_TRUE(engine::PictureDecodes::IsShown(*sprite));
            // PNG is lossless, so the decoded pixels must equal the source picture exactly.
            const engine::ImageDiff diff = engine::CompareImages(sprite->GetTexture()->Pixels(), picture, 0);
            EXPECT_TRUE(diff.sameSize);
            EXPECT_EQ(diff.differingPixels, 0);
        }
        if (!c.shown) {
            // One line from each of the two loaders.
            EXPECT_EQ(log.Count(c.logged), 2) << testing::PrintToString(log.Lines());
        }
    }
    EXPECT_EQ(WinnerDetail::LoadPNG((engine::Paths::PersistentData() / "none.png").string()), nullptr);
}

TEST(LeaderBoardDocument, DeepOrBrokenDocumentsAreRefused) {
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<a>";
    for (int i = 0; i < 100; ++i) deep += "</a>";
    // The document is well formed, with 100 opening and 100 closing tags, so its depth is the only
    // reason to refuse it.
    EXPECT_FALSE(leaderboard::ParseDocument(deep));
    // In order: no content, an unclosed element, a wrong closing tag, an unknown entity, an
    // unquoted attribute value, an unclosed comment, and text without a root element.
    for (const char* bad : {"", "<a>", "<a></b>", "<a>&bogus;</a>", "<a x=1/>", "<a><!-- open</a>", "text"})
        EXPECT_FALSE(leaderboard::ParseDocument(bad)) << bad;
    // A comment before the root and single quotes are accepted. The CDATA content is taken
    // literally, so "<b>" becomes the event's text and opens no element.
    const auto ok = leaderboard::ParseDocument("<!-- c --><a x='1'><event><![CDATA[<b>]]></event></a>");
    ASSERT_TRUE(ok);
    ASSERT_EQ(leaderboard::CollectEvents(*ok).size(), 1u);
    EXPECT_EQ(leaderboard::CollectEvents(*ok)[0]->text, "<b>");
}

}  // namespace
