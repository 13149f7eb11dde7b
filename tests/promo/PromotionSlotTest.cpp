// The result screen's promotion slot and offer panel: the cycle of kinds over several end
// screens, the offline creative and its reset, kinds a player already has, the video's own
// position, and the offer panel's rotation with its bound, laid-out widgets and rewards.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameBootFixture.h"
#include "support/FramesWhileDecoding.h"
#include "support/HostilePicture.h"
#include "ui/ScreenKit.h"
#include "ads/VideoNoAds.h"
#include "core/DataObjectHolder.h"
#include "core/DefaultValues.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/IAPManager.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/video/VideoPlayer.h"
#include "promo/EndScreenOffer.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/OfferCard.h"
#include "promo/OfferPackSource.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"

namespace {

using C = QLNGameConstants;

// Builds a pack whose display name ends in the last character of the sku, so
// "com.quilloran.pmk.offers3" becomes "Offer 3" and "com.quilloran.pmk.offers" becomes "Offer s".
// The sku must not be empty: size() - 1 would wrap round and substr would throw.
promo::OfferPack Pack(const std::string& sku, int active, std::vector<promo::OfferScreenType> screens) {
    promo::OfferPack p;
    p.sku = sku;
    p.offerName = "Offer " + sku.substr(sku.size() - 1);
    p.isActive = active;
    p.price = 4.99f;
    p.showOfferAt = std::move(screens);
    // The diamond amount has a fraction on purpose: cutting 12.7 gives 12 while rounding gives 13,
    // so the rewards test can tell the two apart.
    p.rewards = {{promo::IapRewardType::Coin, 500}, {promo::IapRewardType::Diamond, 12.7f}};
    return p;
}

// Runs the slot as a player would meet it over several result screens. Each load of "SlotTest"
// builds a new slot and panel, while the positions of the cycle and of the creatives live in
// static state that outlasts the scene. That is why repeated EndScreen() calls walk on through the
// cycle, and why the statics are reset both before and after each test.
class Slot : public GameBootFixture {
protected:
    void SetUp() override {
        GameBootFixture::SetUp();
        Boot();
        // With 2 the slot takes the online path through the cycle; the offline test sets 0
        // instead.
        NetworkStatus::SetOverrideForTests(2);
        // The resets come before the seeding below, so what this method sets is not wiped again
        // and nothing from an earlier test shows through.
        PromoCaching::ResetForTests();
        AlsoPlayManager::ResetForTests();
        EndScreenPromotionSeqHandler::ResetForTests();
        // Both flags are needed for the online path: with upsellLoaded false the slot shows the
        // offline creative even when the network is up.
        PromoCaching::alsoplayLoaded = PromoCaching::upsellLoaded = true;
        // Three creatives keyed by number, each with its own page, so an opened link tells which
        // one was in the slot. The third campaign ends in "_ios" for the test of the reported
        // platform name.
        C::EndScreenAlsoPlay(
            R"({"1":{"image_url":"https://cdn.example/1.png","click_url":"https://store.example/1","campaign":"c1"},)"
            R"("2":{"image_url":"https://cdn.example/2.png","click_url":"https://store.example/2","campaign":"c2"},)"
            R"("3":{"image_url":"https://cdn.example/3.png","click_url":"https://store.example/3","campaign":"c3_ios"}})");
        // Each creative also needs its picture on disk, because a campaign without one keeps the
        // built-in picture and the built-in page.
        for (int n = 1; n <= 3; ++n)
            engine::WriteFileAtomic(PromoCaching::AlsoPlayPath(n),
                                    engine::EncodePng(engine::PixelImage(8, 4, 0xff0000ffu)));
        // Two packs meant for the end screen, only the first of them active: a panel that lays out
        // one card has filtered on isActive and not just on the screen.
        promo::OfferPackSource::SetPacks(
            std::vector<promo::OfferPack>{Pack("com.quilloran.pmk.offers3", 1, {promo::OfferScreenType::EndScreen}),
                                          Pack("com.quilloran.pmk.offers4", 0, {promo::OfferScreenType::EndScreen})});
        // Five steps, so the sixth end screen is the first to wrap round to the start.
        C::AlsoPlaySeqList = "alsoplay,iap,alsoplay,iap,alsoplay";
        // The builder runs on each load of the scene and points manager and offer at the new
        // objects. Read both members after the load, not before it.
        engine::SceneManager::Register("SlotTest", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            manager = &BuildPromotionSlot(canvas, 40, 8, 1000, 170);
            offer = &canvas.AddComponent<EndScreenOffer>();
            // Keeps the panel from starting by itself, so a test chooses the moment, for example
            // after it has cleared the recorded events.
            offer->startOnFirstFrame = false;
            offer->BuildOffersArea(canvas, 40, 8, 1000, 170);
            // Links the slot to the panel, which lays out the cards when the slot's turn is "iap".
            manager->endScreenOffer = offer;
        });
    }
    // Undoes the overrides and static state while the booted game still exists; the base class
    // goes last, the reverse of SetUp.
    void TearDown() override {
        promo::OfferPackSource::SetPacks(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        PromoCaching::ResetForTests();
        AlsoPlayManager::ResetForTests();
        EndScreenPromotionSeqHandler::ResetForTests();
        GameBootFixture::TearDown();
    }
    // One end screen: the slot opens and shows its promotion; returns what it showed.
    std::string EndScreen() {
        engine::SceneManager::LoadScene("SlotTest");
        harness.Step(2);
        // The video has first call on the slot. When there is none to play, this same call ends in
        // the cycle of kinds, so one entry point covers both outcomes.
        VideoPavu::instance->LoadPavu();
        harness.Step(1);
        const std::string kind = manager->shownKind;
        // The campaign is added only for the kinds that show a creative, giving "alsoplay:c1" but
        // plain "iap", "no_ads" or "video".
        return kind == "alsoplay" || kind == "offline" ? kind + ":" + manager->campaign : kind;
    }
    // Null until the first load of "SlotTest", as is offer below.
    AlsoPlayManager* manager = nullptr;
    EndScreenOffer* offer = nullptr;
};

TEST_F(Slot, FiveEndScreensWalkTheCycleOfKindsAndTheCreatives) {
    std::vector<std::string> shown;
    // Kinds and creatives advance separately: the creative moves only on "alsoplay" steps. Visits
    // 1, 3 and 5 show c1, c2 and c3_ios; visit 6 wraps both, back to the first kind and to c1.
    for (int i = 0; i < 6; ++i) shown.push_back(EndScreen());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"alsoplay:c1", "iap", "alsoplay:c2", "iap", "alsoplay:c3_ios", "alsoplay:c1"}));
    // The offers shown are the active ones meant for the end screen.
    EndScreen();
    // This was visit 7, an "iap" step. Of the two packs only offers3 is active, hence one card.
    EXPECT_EQ(offer->LaidOut(), 1);
    // A tap on the creative opens its own page.
    EndScreen();
    // Visit 8 was an "alsoplay" step with the second creative, so the tap has to open page 2. The
    // list is cleared first so that it holds this tap alone.
    engine::Links::ClearOpened();
    manager->openPromotedApp();
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://store.example/2"});
}

// While the slot shows its built-in picture (a campaign with no creative here, or one not
// downloaded yet), a tap opens the built-in picture's page, not nothing or another page.
TEST_F(Slot, TheBuiltInPictureOpensItsOwnPage) {
    // Fatal on purpose, since the next line dereferences both values.
    ASSERT_TRUE(C::DEFAULT_VALUES && C::DEFAULT_VALUES->AlsoPlayUrl);
    const std::string builtIn = *C::DEFAULT_VALUES->AlsoPlayUrl;
    // Two routes to the same built-in picture: a campaign found in no entry, and a known one whose
    // file is gone.
    for (const char* campaign : {"not_in_the_data", "c2"}) {
        SCOPED_TRACE(campaign);
        // SetUp wrote this file, so without the removal c2 would show its own picture. On the
        // second pass it is already gone, which remove() reports by returning false, not by
        // throwing.
        std::filesystem::remove(PromoCaching::AlsoPlayPath(2));  // c2's creative not downloaded
        engine::SceneManager::LoadScene("SlotTest");
        harness.Step(2);
        manager->ShowAlsoPlayPromotion(campaign);
        // Makes sure the built-in picture really is in the slot; otherwise the link checked below
        // would prove nothing about it.
        ASSERT_EQ(manager->m_alsoPlayRawImage->sprite, manager->AndroidAlsoPlay);
        engine::Links::ClearOpened();
        manager->openPromotedApp();
        EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{builtIn});
    }
    // With its creative in, the campaign's own page.
    engine::WriteFileAtomic(PromoCaching::AlsoPlayPath(2), engine::EncodePng(engine::PixelImage(8, 4, 0xff0000ffu)));
    // A new scene, so the slot looks at the file just written and keeps nothing from the passes
    // above.
    engine::SceneManager::LoadScene("SlotTest");
    harness.Step(2);
    manager->ShowAlsoPlayPromotion("c2");
    // No frame is stepped between showing the campaign and the tap, so the campaign's own page has
    // to be in force at once and not only after later frames.
    engine::Links::ClearOpened();
    manager->openPromotedApp();
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://store.example/2"});
}

// A kept creative is decoded on a worker while frames run: the slot shows its built-in picture
// until the pixels are in (never a clear one), and keeps it, with its own page, for a creative
// refused from its header or damaged past it.
TEST_F(Slot, AKeptCreativeDecodesOnAWorkerAndOneThatCannotKeepsTheBuiltInPicture) {
    ASSERT_TRUE(C::DEFAULT_VALUES && C::DEFAULT_VALUES->AlsoPlayUrl);
    // One flat colour in a lossless format, so the decoded pixels can be compared with this image
    // exactly.
    const engine::PixelImage creative(900, 160, 0x3366ccffu);
    const std::string png = engine::EncodePng(creative);
    // The cases cover the good file and damaged ones. c.shown says whether the picture must
    // appear, and c.logged what the log must say when it must not.
    for (const auto& c : testing_support::PictureCases(png, "alsoplay_2.alsoplay")) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::WriteFileAtomic(PromoCaching::AlsoPlayPath(2), c.bytes));
        engine::SceneManager::LoadScene("SlotTest");
        harness.Step(2);
        // Opened anew in each case, so the count further down cannot include a line logged for an
        // earlier picture.
        engine::LogCapture log;
        // Taken before the show, so the difference afterwards is how far this one picture pushed
        // the peak up.
        const long memoryBefore = testing_support::PeakMemoryMB();
        // The helper needs the built-in sprite to compare against while the worker is busy, and
        // the callback both starts the show and returns the image to watch.
        testing_support::ShowWhileDecoding(harness, manager->AndroidAlsoPlay, [&] {
            manager->ShowAlsoPlayPromotion("c2");
            return manager->m_alsoPlayRawImage;
        });
        // A fatal assertion inside the helper returns only from the helper; this check stops the
        // test itself.
        if (HasFatalFailure()) return;
        engine::Image* image = manager->m_alsoPlayRawImage;
        // Bounds what a picture may cost in memory whether it is shown or refused: less than 300
        // MB on top of the earlier peak.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        engine::Links::ClearOpened();
        manager->openPromotedApp();
        if (c.shown) {
            ASSERT_NE(image->sprite, manager->AndroidAlsoPlay);
            // A tolerance of 0 demands identical pixels, so a picture that was only partly decoded
            // would fail.
            const engine::ImageDiff diff = engine::CompareImages(image->sprite->GetTexture()->Pixels(), creative, 0);
            EXPECT_TRUE(diff.sameSize);
            EXPECT_EQ(diff.differingPixels, 0);
            EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://store.example/2"});
        } else {
            EXPECT_EQ(image->sprite, manager->AndroidAlsoPlay);
            // Exactly one line: a refusal must be logged, but not again on each frame that
            // follows.
            EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
            EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{*C::DEFAULT_VALUES->AlsoPlayUrl});
        }
    }
}

TEST_F(Slot, OfflineTheBuiltInCreativeShowsAndTheNextOnlineCreativeIsTheFirst) {
    EXPECT_EQ(EndScreen(), "alsoplay:c1");
    EXPECT_EQ(EndScreen(), "iap");
    // Two steps of the cycle are used up here, so the third, an "alsoplay", is next in line.
    NetworkStatus::SetOverrideForTests(0);
    EXPECT_EQ(EndScreen(), "offline:velqa_in_vlr_android");
    // The offline creative sets the creative counter back to -1, the value before the first one,
    // so the next online creative is c1 and not c2. A cycle that had moved on offline would have
    // given "iap" instead.
    EXPECT_EQ(AlsoPlayManager::AlsoPlayCounter, -1);
    EXPECT_TRUE(manager->m_alsoPlayPanel->ActiveSelf());
    NetworkStatus::SetOverrideForTests(2);
    EXPECT_EQ(EndScreen(), "alsoplay:c1") << "the cycle did not move offline; the creatives start over";
    // A cache not ready yet counts as offline.
    PromoCaching::upsellLoaded = false;
    EXPECT_EQ(EndScreen(), "offline:velqa_in_vlr_android");
}

TEST_F(Slot, KindsThePlayerAlreadyHasShowACreativeInstead) {
    // Replaces the list from SetUp before the first visit, so both kinds come up in turn and the
    // third visit is "no_ads" again.
    C::AlsoPlaySeqList = "no_ads,multiplayer";
    EXPECT_EQ(EndScreen(), "no_ads");
    EXPECT_TRUE(manager->videoNoAds->NoAdPatch->ActiveSelf());
    EXPECT_EQ(EndScreen(), "multiplayer");
    // Now the player has both kinds. Visits 3 and 4 land on "no_ads" and "multiplayer" again, and
    // each falls back to the next creative, first c1 and then c2.
    QLNPlayerState::RemoveAds(1);
    C::MultiPlayerUnlocked(1);
    EXPECT_EQ(EndScreen(), "alsoplay:c1");
    // The patch was up on visit 1; it has to stay down when a creative takes its place.
    EXPECT_FALSE(manager->videoNoAds->NoAdPatch->ActiveSelf());
    EXPECT_EQ(EndScreen(), "alsoplay:c2") << "the cycle still moves on";
}

TEST_F(Slot, TheVideoKeepsItsOwnPositionAndAnUnplayableFileLeavesTheSlotToTheCycle) {
    PromoCaching::VideoPavuLoaded = true;
    // Two videos but a stored position of 3, which is past the end: the first visit starts over at
    // number 1 and stores 2, and the second takes number 2 and stores 3.
    engine::Prefs::SetInt("video_pavuCount", 2);
    engine::Prefs::SetInt(VideoPavu::kPositionKey, 3);
    engine::Prefs::SetInt("currentpavucount", 7);  // the picture feed's own position
    // Number 1's file is no video: the slot goes on with the cycle.
    engine::WriteFileAtomic(PromoCaching::VideoPath(1), "<html>not a video</html>");
    EXPECT_EQ(EndScreen(), "alsoplay:c1");
    // The position moves on although number 1 could not be played, so one bad file does not hold
    // up the ones after it.
    EXPECT_EQ(engine::Prefs::GetInt(VideoPavu::kPositionKey), 2);
    EXPECT_EQ(engine::Prefs::GetInt("currentpavucount"), 7);
    // Number 2 has no file at all.
    EXPECT_EQ(EndScreen(), "iap");
    // A missing file moves the position just as a damaged one does.
    EXPECT_EQ(engine::Prefs::GetInt(VideoPavu::kPositionKey), 3);
}

TEST_F(Slot, TheOfferPanelShowsOneRotationStepPerVisitWithinOneTurn) {
    // Builds a rotation text with a fixed cross entry, c2, and the given item entries. In
    // promotionSeq a 0 takes from crossPromo and a 1 from itemPromo.
    auto rotation = [](const std::string& items, const std::string& seq) {
        return R"({"promotionSeq":)" + seq + R"(,"crossPromo":{"promodataCollection":[{"id":"c2"}]},)" +
               R"("itemPromo":{"promodataCollection":)" + items + "}}";
    };
    // An active pack gives one card; an inactive pack or an id with no slot type gives none. An
    // owned remove-ads item is passed over: with [1,0] the next step shows c2, while with [1,1,1]
    // each step is the same owned item, and the search has to end after one turn with nothing
    // shown.
    struct Case {
        std::string text;
        bool ownsRemoveAds;
        std::string kind;  // what the slot shows
        int laidOut;
    } cases[] = {
        {rotation(R"([{"id":"com.quilloran.pmk.offers3"}])", "[1]"), false, "", 1},
        {rotation(R"([{"id":"com.quilloran.pmk.offers4"}])", "[1]"), false, "", 0},
        {rotation(R"([{"id":"com.quilloran.pmk.removeads"}])", "[1,0]"), true, "alsoplay:c2", 0},
        {rotation(R"([{"id":"com.quilloran.pmk.removeads"}])", "[1,1,1]"), true, "", 0},
        {rotation(R"([{"id":"com.quilloran.pmk.coinpack99"}])", "[1]"), false, "", 0},
    };
    for (const Case& c : cases) {
        EndScreenPromotionSeqHandler::Init();
        EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(c.text);
        // Set before the panel starts, since ownership decides whether the remove-ads step is
        // passed over.
        DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased = c.ownsRemoveAds ? 1 : 0;
        engine::SceneManager::LoadScene("SlotTest");
        harness.Step(2);
        // Leaves only the events that StartPanel causes, so the count of one below is exact.
        sink.events.clear();
        offer->StartPanel();
        harness.Step(1);
        const std::string kind = manager->shownKind.empty() ? "" : manager->shownKind + ":" + manager->campaign;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(offer->LaidOut(), c.laidOut) << c.text;
        if (c.text.find("offers4") != std::string::npos) {
            EXPECT_EQ(Events("endscreen_promotions").size(), 1u) << "reported as shown even when nothing matched";
        }
        // Drops the rotation and its position, so the next case starts from its own first step.
        EndScreenPromotionSeqHandler::ResetForTests();
    }
    DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased = 0;
}

// Three offers for the end screen: side by side in the slot's strip, none over another, the
// first wholly in view; the strip drags sideways to the last one, whose buy button then
// takes the tap.
TEST_F(Slot, SeveralOffersLieSideBySideInAStripThatDragsSideways) {
    // Replaces the packs from SetUp with three active ones, enough to overflow the strip and give
    // the drag something to do.
    promo::OfferPackSource::SetPacks(
        std::vector<promo::OfferPack>{Pack("com.quilloran.pmk.offers", 1, {promo::OfferScreenType::EndScreen}),
                                      Pack("com.quilloran.pmk.offers2", 1, {promo::OfferScreenType::EndScreen}),
                                      Pack("com.quilloran.pmk.offers3", 1, {promo::OfferScreenType::EndScreen})});
    engine::SceneManager::LoadScene("SlotTest");
    harness.Step(2);
    // Asks for the offers directly, so the test does not depend on where the cycle stands.
    manager->ShowOtherPromotion("iap");
    harness.Step(2);
    ASSERT_EQ(offer->LaidOut(), 3);
    ASSERT_TRUE(offer->OffersArea()->ActiveInHierarchy());
    // World rectangles are right only after a layout pass, so one is forced before they are read.
    engine::UpdateAllLayouts();
    const engine::Rect strip = offer->OffersArea()->Rect().WorldRect();
    std::vector<engine::Rect> cards;
    for (engine::GameObject* c : offer->m_specialOfferContent->Children()) cards.push_back(c->Rect().WorldRect());
    ASSERT_EQ(cards.size(), 3u);
    // Each card's right edge may touch the next card's left edge but not pass it. Writing i + 1 <
    // size() keeps the unsigned bound from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) EXPECT_LE(cards[i].x + cards[i].w, cards[i + 1].x) << i;
    for (const engine::Rect& r : cards) {
        EXPECT_GE(r.y, strip.y);
        EXPECT_LE(r.y + r.h, strip.y + strip.h);
    }
    EXPECT_GE(cards[0].x, strip.x);
    EXPECT_GT(cards[2].x + cards[2].w, strip.x + strip.w) << "three cards at the strip's height are wider than it";
    // Dragged to the left, the last card comes into view.
    const float y = strip.y + strip.h / 2;
    harness.Drag({strip.x + strip.w - 20, y}, {strip.x + 20, y}, 8);
    // Gives the strip time to come to rest before positions are read.
    harness.Step(90);
    engine::UpdateAllLayouts();
    engine::GameObject* last = offer->m_specialOfferContent->Children().back();
    const engine::Rect shown = last->Rect().WorldRect();
    // One unit of slack for rounding where the last card meets the strip's right edge.
    EXPECT_LE(shown.x + shown.w, strip.x + strip.w + 1);
    EXPECT_TRUE(harness.Tap(last->Find("Buy")));
}

TEST_F(Slot, AnOffersRewardsAreCutTowardZero) {
    // No screens are listed because OfferRewards gets the pack directly, without any choice by
    // screen.
    promo::OfferPack p = Pack("com.quilloran.pmk.offers3", 1, {});
    p.rewards.push_back({promo::IapRewardType::None, 7});
    const auto rewards = OfferRewards(p);
    // The entry of type None is kept and not dropped, so the rewards stay in step with the pack's
    // own list.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].rewardType, CurrencyType::Coin);
    EXPECT_EQ(rewards[0].rewardValue, 500);
    EXPECT_EQ(rewards[1].rewardType, CurrencyType::Diamond);
    EXPECT_EQ(rewards[1].rewardValue, 12);
    // A reward of type None becomes zero coins: its amount of 7 must not be paid out as currency.
    EXPECT_EQ(rewards[2].rewardType, CurrencyType::Coin);
    EXPECT_EQ(rewards[2].rewardValue, 0);
}

TEST_F(Slot, ARotationCampaignIsReportedForThisPlatform) {
    EndScreenPromotionSeqHandler::Init();
    EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(
        R"({"promotionSeq":[0],"crossPromo":{"promodataCollection":[{"id":"c3_ios"}]}})");
    engine::SceneManager::LoadScene("SlotTest");
    harness.Step(2);
    sink.events.clear();
    offer->StartPanel();
    // The creative is looked up under the id as written, "c3_ios"; only the name that is reported
    // changes platform.
    EXPECT_EQ(manager->redirectURL, "https://store.example/3");
    bool reported = false;
    // Accepts the renamed campaign under any of three parameter names, so the check does not
    // depend on which event or key carries it.
    for (const auto& e : sink.events)
        if (e.Param("campaign") == "c3_android" || e.Param("alsoplay") == "c3_android" ||
            e.Param("promotion") == "c3_android")
            reported = true;
    EXPECT_TRUE(reported) << "the display event carries the campaign with android for ios";
}

}  // namespace

namespace {

TEST_F(Slot, ACachedVideoPlaysLoopingInTheSlotAndItsTapOpensItsLink) {
    const auto sample = engine::Paths::Art() / "promo" / "video_pavu_sample.mp4";
    // Checked first because copy_file throws when the source is missing.
    ASSERT_TRUE(std::filesystem::exists(sample));
    std::filesystem::copy_file(sample, PromoCaching::VideoPath(1), std::filesystem::copy_options::overwrite_existing);
    PromoCaching::VideoPavuLoaded = true;
    // Click links and campaigns are stored under the video's number, hence the suffix 1 on both
    // keys below, matching VideoPath(1).
    engine::Prefs::SetInt("video_pavuCount", 1);
    engine::Prefs::SetString("video_click_url1", "https://play.lookduel.example/video1");
    engine::Prefs::SetString("video_campaign1", "video_campaign_1");
    EXPECT_EQ(EndScreen(), "video");
    VideoPavu* video = VideoPavu::instance;
    // Fatal, because the frame and playback checks below mean nothing if the player never got
    // ready.
    ASSERT_TRUE(video->Player()->IsPrepared());
    EXPECT_TRUE(video->videoPavuPatch->ActiveSelf());
    EXPECT_FALSE(manager->m_alsoPlayPanel->ActiveSelf()) << "the video holds the slot";
    // The slot's image holds the player's own output sprite, so new frames appear without the
    // sprite being replaced.
    EXPECT_EQ(video->pavuRawImage->sprite, video->Player()->OutputSprite());
    // Frames are counted across the loop point: a player that stopped at the end of the sample
    // would fail the playing check, and one stuck on a frame would fail the count.
    const long before = video->Player()->FramesDecoded();
    harness.StepSeconds(5);  // past the end of the sample: it loops
    EXPECT_GT(video->Player()->FramesDecoded(), before + 20);
    EXPECT_TRUE(video->Player()->IsPlaying());
    engine::Links::ClearOpened();
    video->openPavuURL();
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://play.lookduel.example/video1"});
    EXPECT_EQ(Events("alsoplay_endscreen").front().Param("alsoplay"), "video_campaign_1");
}

}  // namespace
