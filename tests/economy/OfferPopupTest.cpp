// The offer card, the offer popup with its carousel, buying a card, and the store's offer
// section, on the real scenes.
#include "rewards/DailyRewardsManager.h"
#include "OfferFixture.h"
#include "StoreRunFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "promo/PromoCaching.h"
#include "economy/CarouselHandler.h"
#include "economy/SpecialOfferSlots.h"
#include "economy/SpecialOfferUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/PictureDecodes.h"
#include "engine/Paths.h"
#include "economy/SpecialOfferHandler.h"
#include <filesystem>
#include "engine/ui/LayoutGroup.h"
#include "ui/ChangeFont.h"
#include "ui/ScreenKit.h"
#include "core/QLNUtility.h"
#include "ui/LevelLoader.h"
#include "core/Installed.h"
#include "core/Screens.h"
#include "engine/Links.h"
#include "shell/ShellScreens.h"
#include "ui/TextLocalization.h"

namespace {

using H = SpecialOfferHandler;
using Seq = SpecialOfferSequenceHandler;
namespace fs = std::filesystem;
// Parent of the cards. It exists only while the popup scene is loaded, so a lookup after closing
// finds nothing.
constexpr const char* kContent = "PromotionPopUp/Canvas/OfferPanel/Viewport/Content";

class OfferCards : public OfferFixture {};

TEST_F(OfferCards, TheCardShowsAmountsTagAndOriginalPriceAsThePackSays) {
    const std::string off = TextLocalization::Get("off_text");
    // One row gives the pack and the three other inputs of SpecialOfferCardModel::For, with the
    // whole model expected back except the price text, which is checked separately.
    struct Case {
        const char* name;
        std::string pack;  // one pack, text form
        std::string templ;
        bool hindi, plusIcon;
        SpecialOfferCardModel want;
    };
    // Takes the expected fields in a fixed order, with four of the flags next to texts they belong
    // to. The price text is left unset, since it depends on the product and not on the row.
    auto model = [](bool coin, std::string coinText, bool diamond, std::string diamondText, std::string tag, bool rich,
                    bool original, std::string originalText, bool hidePlus, bool centre) {
        SpecialOfferCardModel m;
        m.coinShown = coin, m.coinText = std::move(coinText), m.diamondShown = diamond;
        m.diamondText = std::move(diamondText), m.tagText = std::move(tag), m.tagRich = rich;
        m.originalShown = original, m.originalPriceText = std::move(originalText);
        m.hidePlusIcon = hidePlus, m.centreReward = centre;
        return m;
    };
    // Two rewards of the same kind show that the later one overwrites the earlier: 2500.9 is cut
    // to 2500 and grouped as "2,500", with no trace of the 100. The original price is 10 plus 50
    // %, so 15.
    const std::string twoCoins =
        R"({"sku":"com.quilloran.pmk.offers2","price":10,"discount":50,"rewards":[{"rewardType":0,"quantity":100},{"rewardType":0,"quantity":2500.9}]})";
    // Has neither a discount nor a tag key, so its tag is the default for offers2, hot_text.
    const std::string zero =
        R"({"sku":"com.quilloran.pmk.offers2","rewards":[{"rewardType":0,"quantity":0},{"rewardType":1,"quantity":7}]})";
    // A fractional discount must keep its decimal in the tag. The original price is 8 plus 12.5 %,
    // so 9.
    const std::string eighth =
        R"({"sku":"com.quilloran.pmk.offers5","price":8,"discount":12.5,"rewards":[{"rewardType":1,"quantity":120}]})";
    // The default tag of offers3 is pupular_text, as the pack after this one shows, so hot_text
    // here can only have come from the tag key.
    const std::string tagged =
        R"({"sku":"com.quilloran.pmk.offers3","discount":0,"tagKey":"hot_text","rewards":[{"rewardType":1,"quantity":3}]})";
    // Reward type 5 is neither coins (0) nor diamonds (1), so both panels stay hidden. A discount
    // of -4 is treated like none: no percent tag and no original price.
    const std::string other =
        R"({"sku":"com.quilloran.pmk.offers3","discount":-4,"rewards":[{"rewardType":5,"quantity":3}]})";
    // The last three rows separate two rules. Centring needs a plus icon and a single reward, in
    // design B and C alike; hiding the plus needs design B as well. With two rewards neither
    // happens, even when one of them is 0.
    const Case cases[] = {
        {"two coin rewards: the last wins, 10 at 50 % was 15", twoCoins, "A", false, false,
         model(true, "2,500", false, "", "50%\n" + off, false, true, QLNUtility::GetCurrencyWithSymbol(15.0f), false,
               false)},
        {"quantity 0 keeps its panel", zero, "A", false, false,
         model(true, "0", true, "7", TextLocalization::Get("hot_text"), false, false, "", false, false)},
        {"a 12.5 % tag", eighth, "A", false, false,
         model(false, "", true, "120", "12.5%\n" + off, false, true, QLNUtility::GetCurrencyWithSymbol(9.0f), false,
               false)},
        {"Hindi puts the percent in the rich label", eighth, "A", true, false,
         model(false, "", true, "120", ChangeFont::GetEnglishFontHTML("12.5%\n") + off, true, true,
               QLNUtility::GetCurrencyWithSymbol(9.0f), false, false)},
        {"discount 0: the tag key, no original price", tagged, "A", false, false,
         model(false, "", true, "3", TextLocalization::Get("hot_text"), false, false, "", false, false)},
        {"no tag key and a negative discount: the product's default tag", other, "A", false, false,
         model(false, "", false, "", TextLocalization::Get("pupular_text"), false, false, "", false, false)},
        {"template B with one reward hides the plus and centres it", tagged, "B", false, true,
         model(false, "", true, "3", TextLocalization::Get("hot_text"), false, false, "", true, true)},
        {"a plus icon outside template B still centres one reward", tagged, "C", false, true,
         model(false, "", true, "3", TextLocalization::Get("hot_text"), false, false, "", false, true)},
        {"template B with two rewards keeps the plus", zero, "B", false, true,
         model(true, "0", true, "7", TextLocalization::Get("hot_text"), false, false, "", false, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parse gives a result that tests false when it has no set, so the assertion must come
        // before the first pack is read.
        auto set = H::Parse(Set(c.pack), nullptr);
        ASSERT_TRUE(set);
        const auto m = SpecialOfferCardModel::For(set->specialOfferPacks[0], c.templ, c.hindi, c.plusIcon);
        EXPECT_EQ(m.coinShown, c.want.coinShown);
        EXPECT_EQ(m.coinText, c.want.coinText);
        EXPECT_EQ(m.diamondShown, c.want.diamondShown);
        EXPECT_EQ(m.diamondText, c.want.diamondText);
        EXPECT_EQ(m.tagText, c.want.tagText);
        EXPECT_EQ(m.tagRich, c.want.tagRich);
        EXPECT_EQ(m.originalShown, c.want.originalShown);
        EXPECT_EQ(m.originalPriceText, c.want.originalPriceText);
        EXPECT_EQ(m.hidePlusIcon, c.want.hidePlusIcon);
        EXPECT_EQ(m.centreReward, c.want.centreReward);
        // The price on the card comes from IAPManager by sku. The pack's own price feeds only the
        // original price, so a pack without one still shows what the product costs.
        EXPECT_EQ(m.priceText, IAPManager::GetIAPDisplayPrice(set->specialOfferPacks[0].sku));
    }
    EXPECT_FLOAT_EQ(SpecialOfferCardModel::OriginalPrice(10, 50), 15.0f);
    EXPECT_FLOAT_EQ(SpecialOfferCardModel::OriginalPrice(4.99f, 50), 7.48f) << "7.485 rounds half to even";
}

// ---------------------------------------------------------------- the popup

class OfferPopup : public OfferFixture {
protected:
    // The steps let the additive load and the popup's start run before anything is looked up.
    // Tests that page through or tap the cards step a further second first.
    void Open() {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
        harness.Step(3);
    }
    // Unloads the scene directly instead of tapping a button, so a test can show the popup again
    // without the Later handling coming into it.
    void Close() {
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        harness.Step(3);
    }
    // Gives the cards in the order of the content's children, which is the order they are paged
    // in, and an empty list when the popup is closed. The pointers are good only until the scene
    // is unloaded.
    std::vector<SpecialOfferUI*> Cards() const {
        std::vector<SpecialOfferUI*> out;
        if (engine::GameObject* content = Find(kContent))
            for (engine::GameObject* c : content->Children())
                if (auto* card = c->GetComponent<SpecialOfferUI>()) out.push_back(card);
        return out;
    }
    // Neither lookup is checked for null, so the popup must be open. ContentX and DotsLit need the
    // same.
    CarouselHandler& Carousel() const {
        return *Find("PromotionPopUp/Canvas/OfferPanel")->GetComponent<CarouselHandler>();
    }
    float ContentX() const { return Find(kContent)->Rect().anchoredPosition.x; }
    // One entry per dot, true where the dot has the carousel's selected colour, so comparing the
    // whole vector checks the number of dots as well as which one is lit.
    std::vector<bool> DotsLit() const {
        std::vector<bool> out;
        for (engine::GameObject* d : Find("PromotionPopUp/Canvas/OfferPanel/Dots")->Children())
            out.push_back(d->GetComponent<engine::Image>()->color == Carousel().m_selectColor);
        return out;
    }
};

TEST_F(OfferPopup, OneCardPerSequenceOfferAndAnOfferWithoutPackOrProductIsLeftOut) {
    // The sequence names offers3 before offers2 while the pack set has them the other way round,
    // so the order of the cards shows which list decides. Of the two left out, missing has no
    // pack, and nosuch has a pack but no catalogue product.
    Intake(Set(Pack(kOffers2, 100, 1) + "," + Pack(kOffers3, 200, 2) + "," + Pack("com.quilloran.pmk.nosuch", 1, 1)),
           Sequences({{kOffers3, "com.quilloran.pmk.missing", kOffers2, "com.quilloran.pmk.nosuch"}}));
    // Must exist before the popup opens, because the messages about left-out offers are logged
    // while the cards are built.
    engine::LogCapture log;
    Open();
    ASSERT_TRUE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->ProductId(), kOffers3);
    EXPECT_EQ(cards[1]->ProductId(), kOffers2);
    EXPECT_TRUE(log.Contains("no offer pack for com.quilloran.pmk.missing"));
    EXPECT_TRUE(log.Contains("no catalogue product for com.quilloran.pmk.nosuch"));
    EXPECT_EQ(Find("PromotionPopUp/Canvas/OfferPanel/Dots")->Children().size(), 2u);
    harness.StepSeconds(1);
    for (SpecialOfferUI* card : cards) EXPECT_TRUE(card->gameObject().ActiveSelf());
    // The effect follows the switch.
    EXPECT_TRUE(Find(std::string(kContent) + "/OfferCard_A/Picture/Effect")->ActiveSelf());
}

TEST_F(OfferPopup, WithoutAnOfferToPickThePopupClosesAndShowsNothing) {
    // The pack set is filled and only the sequence list is empty: a pack alone gives the popup
    // nothing to pick.
    Intake(Set(Pack(kOffers2, 100, 1)), R"({"SpecialOfferSeq":[]})");
    // Read before opening, so that a popup which closes at once can be shown not to have counted
    // as an appearance.
    const int shown = PromotionsManager::AppearanceCounter();
    Open();
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_EQ(PromotionsManager::AppearanceCounter(), shown);
    // Nor while the offer pictures are not cached: the popup opens empty.
    Intake(Set(Pack(kOffers2, 100, 1)), Sequences({{kOffers2}}));
    // The popup has already been opened once in this test, so the flags are put back by hand. That
    // leaves upsellLoaded as the one thing standing between the popup and its card.
    PromotionsManager::canFetchNxtSpecialOfferOnlyOnce = true;
    PromoCaching::upsellLoaded = false;
    DailyRewardsManager::isSpeicalOfferShown = false;
    Open();
    EXPECT_TRUE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(DailyRewardsManager::isSpeicalOfferShown) << "the offer had its turn, shown or not";
    // Both flags are static and outlive the test, so they are cleared before it ends.
    DailyRewardsManager::isDiamondUpdateShown = DailyRewardsManager::isSpeicalOfferShown = false;
}

TEST_F(OfferPopup, ArrowsSwipesAndDotsPageThroughTheCards) {
    // Three cards give a first, a middle and a last position, which is what the two arrows' states
    // depend on.
    Intake(Set(Pack(kOffers2, 1, 1) + "," + Pack(kOffers3, 2, 2) + "," + Pack(kOffers5, 3, 3)),
           Sequences({{kOffers2, kOffers3, kOffers5}}));
    Open();
    harness.StepSeconds(1);
    CarouselHandler& c = Carousel();
    EXPECT_EQ(c.m_TotalItems, 3);
    // Items count from 1, so the first card is 1 and the last equals m_TotalItems.
    EXPECT_EQ(c.m_CurrntItem, 1);
    EXPECT_FALSE(c.m_LeftButton->interactable);
    EXPECT_TRUE(c.m_RightButton->interactable);
    EXPECT_EQ(DotsLit(), (std::vector<bool>{true, false, false}));
    // Distance between neighbouring cards. The content moves left as the cards advance, so its x
    // goes from start to start - step to start - 2 * step. The spacing is read from the layout, so
    // a change to it does not break the expectations.
    const float step = 860 + Find(kContent)->GetComponent<engine::HorizontalLayoutGroup>()->spacing;
    const float start = ContentX();

    // The right arrow: one card on in 0.2 s, the arrow off while it moves.
    ASSERT_TRUE(harness.Tap("PromotionPopUp/Canvas/OfferPanel/RightArrow"));
    // The arrow has two separate states: IsEnabled is off only while a move runs, whereas
    // interactable is off at the end of the row. Mixing them up would leave an arrow dead after a
    // move or alive at the last card.
    EXPECT_FALSE(c.m_RightButton->IsEnabled());
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(c.m_RightButton->IsEnabled());
    EXPECT_NEAR(ContentX(), start - step, 0.5f);
    EXPECT_EQ(DotsLit(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(c.m_LeftButton->interactable);

    // A swipe to the left is the next card; at the last card the right arrow stops.
    c.OnClickRightButton();
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(ContentX(), start - 2 * step, 0.5f);
    EXPECT_EQ(DotsLit(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(c.m_RightButton->interactable);
    // Calling the handler directly goes past the button's interactable state, so it is the
    // carousel's own bound that must keep the item at 3 and the content where it is.
    c.OnClickRightButton();
    harness.StepSeconds(0.3f);
    EXPECT_EQ(c.m_CurrntItem, 3);
    EXPECT_NEAR(ContentX(), start - 2 * step, 0.5f);

    // Back with the left arrow.
    ASSERT_TRUE(harness.Tap("PromotionPopUp/Canvas/OfferPanel/LeftArrow"));
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(ContentX(), start - step, 0.5f);
    EXPECT_EQ(DotsLit(), (std::vector<bool>{false, true, false}));
    // Checks just that popup events were reported at all, not how many or with which parameters.
    const auto clicks = Events(PromotionsManager::kPopupEvent);
    ASSERT_FALSE(clicks.empty());
}

TEST_F(OfferPopup, ThreeShowingsAdvanceTheSequenceOnceAndCountThree) {
    // Both offers stand in one sequence. Each showing has two cards, and the sequence as a whole
    // is what the index counts.
    Intake(Set(Pack(kOffers2, 1, 1) + "," + Pack(kOffers3, 2, 2)), Sequences({{kOffers3, kOffers2}}));
    // The index is kept in the preferences, so it is set to a known value before the first
    // showing.
    engine::Prefs::SetInt(Seq::kIndexPref, 0);
    const int before = PromotionsManager::AppearanceCounter();
    for (int i = 0; i < 3; ++i) {
        Open();
        EXPECT_EQ(Cards().size(), 2u);
        Close();
    }
    // The first showing takes the index from 0 to 1 and the next two leave it there, although each
    // of them raises the appearance counter. There is only one sequence, so the stored index is
    // not wrapped back to 0. The sku obtained is the first of the sequence, not the first of the
    // pack set.
    EXPECT_EQ(engine::Prefs::GetInt(Seq::kIndexPref, 0), 1);
    EXPECT_EQ(Seq::obtainedSpecialOfferSKU, kOffers3);
    EXPECT_EQ(PromotionsManager::AppearanceCounter(), before + 3);
}

TEST_F(OfferPopup, LaterClosesThePopupAndTakesTheRemoteKeysInAgain) {
    Intake(Set(Pack(kOffers2, 1, 1)), Sequences({{kOffers2}}));
    // Set to true so that finding it false afterwards can be put down to the Later button.
    C::isFloating = true;
    Open();
    // Removing the saved file and switching the pack off in memory undoes both results of the
    // first intake. An active pack and a saved file after the tap can then only come from taking
    // the remote keys in again.
    C::DeleteFile(H::FILE_PATH());
    H::GetOfferPackBySKU(kOffers2)->isActive = 0;
    ASSERT_TRUE(harness.Tap(std::string(kContent) + "/OfferCard_A/Close"));
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_FALSE(C::isFloating);
    EXPECT_EQ(H::GetOfferPackBySKU(kOffers2)->isActive, 1) << "the remote pack set is applied again";
    EXPECT_FALSE(SavedPacks().empty());
    // The back key closes it too.
    Open();
    harness.PressBack();
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
}

// The older popup design's buttons: an upsell entry named by the clicked button, the first
// upsell entry, and the promotion entry at the promotion counter with its app link. Each entry
// sells its own "promoted_iap_cost" for the coins of the product its "promoted_iap_id" names.
TEST_F(OfferPopup, TheOlderUpsellAndPromotionButtonsSellTheirEntrysProduct) {
    // Cost and reward products differ in the entries that get bought, so a mix-up of the two ids
    // changes either the purchase or the coins.
    constexpr const char* kCoin3 = "com.quilloran.pmk.coinpack3";
    constexpr const char* kCoin5 = "com.quilloran.pmk.coinpack5";
    constexpr const char* kCoin6 = "com.quilloran.pmk.coinpack6";
    Intake(Set(Pack(kOffers2, 1, 1)), Sequences({{kOffers2}}));
    auto entry = [](const char* name, const char* cost, const char* id) {
        return nlohmann::json{{"promoted_iap", name},
                              {"promoted_iap_cost", cost},
                              {"promoted_iap_id", id},
                              {"promotion_url", "https://example.org/app"}};
    };
    // The map keys are what the button names refer to: Offer_2 means key "2", which costs kCoin4
    // and pays out the coins of kCoin5.
    PromotionsManager::UpsellSequence = {{"1", entry("First", kCoin3, kCoin3)}, {"2", entry("Big", kCoin4, kCoin5)}};
    PromotionsManager::PromotionSequence = {{"0", entry("Promo", kCoin3, kCoin6)}};
    // The counter value is the key into PromotionSequence, so 0 selects the entry "0".
    PromotionsManager::PromotionCounter(0);
    Open();
    // Lives in the persistent scene, so the buttons survive the popup closing and have to be
    // destroyed by hand at the end.
    engine::GameObject& buttons = engine::SceneManager::PersistentScene().CreateObject("OlderButtons");
    // A button naming no entry on sale buys nothing.
    for (const char* name : {"Offer", "Offer_x", "Offer_3"}) {
        // The three names fail in different ways: no suffix, a suffix that is not a number, and a
        // number with no entry behind it.
        PromotionsManager::instance->BuySpecialOffer(buttons.CreateChild(name));
        EXPECT_TRUE(fake->purchases.empty()) << name;
    }
    PromotionsManager::instance->BuySpecialOffer(buttons.CreateChild("Offer_2"));
    ASSERT_EQ(fake->purchases, std::vector<std::string>{kCoin4});
    // The two events name different products: iap_get carries the one being bought, iap_buy the
    // one whose coins were credited.
    ASSERT_EQ(Events("iap_get").size(), 1u);
    EXPECT_EQ(Events("iap_get")[0].Param("product_id"), kCoin4);
    // Read after the tap and before the payment, so the difference covers the credit alone.
    int coins = Coins();
    fake->Pay(kCoin4);
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin5)) << "the coins of the product the entry names";
    ASSERT_EQ(Events("iap_buy").size(), 1u);
    EXPECT_EQ(Events("iap_buy")[0].Param("product_id"), kCoin5);

    // The promotion entry: the popup closes and its own product is bought for the coins of
    // the product it names.
    C::isFloating = true;
    PromotionsManager::instance->BuyPromotionOffer();
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_FALSE(C::isFloating);
    // The list still holds the upsell purchase from before, so the newest entry is the one
    // compared.
    ASSERT_EQ(fake->purchases.back(), kCoin3);
    // The purchase must still be pending although the popup it started from is gone. The check
    // also guards the dereference that follows.
    ASSERT_NE(Manager().InProgress(), nullptr);
    EXPECT_EQ(Manager().InProgress()->source, "upsell_popup");
    coins = Coins();
    fake->Pay(kCoin3);
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin6));
    EXPECT_EQ(Events("iap_buy").size(), 2u) << "reported with the popup gone";

    // The first upsell entry only reports, closes and hides the hub's offer button.
    struct CountedHides : ShellScreens {
        // Counts the calls to hide the hub's offer button in place of doing it, so no hub has to
        // be open.
        int hidden = 0;
        void HideHubOfferButton() override { ++hidden; }
    } screens;
    // Declared after screens and so destroyed before it, which keeps the installed object alive
    // for as long as it is installed.
    Installed<Screens>::Scoped counting(screens);
    Open();
    // Earlier purchases are still in the list, so "buys nothing" is checked as an unchanged size
    // rather than as an empty list.
    const std::size_t bought = fake->purchases.size();
    PromotionsManager::instance->BuyUpsellOffer();
    harness.Step(3);
    EXPECT_EQ(fake->purchases.size(), bought);
    EXPECT_EQ(screens.hidden, 1);
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_EQ(Events("iap_get").back().Param("source"), "upsell_popup");

    // The promotion's app link is opened and the popup closes.
    Open();
    // Recording must be on before the link is opened, otherwise the address would go to the
    // platform instead of the list compared below.
    engine::Links::SetRecordOnly(true);
    engine::Links::ClearOpened();
    PromotionsManager::instance->openPromotedApp();
    harness.Step(3);
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://example.org/app"});
    EXPECT_FALSE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    engine::GameObject::Destroy(&buttons);
}

TEST_F(OfferPopup, BuyingACardCreditsItsPackOnceAndSavesIt) {
    // The amounts differ between the two packs, so crediting the wrong one would show in the
    // balance.
    Intake(Set(Pack(kOffers2, 1500, 12) + "," + Pack(kOffers3, 900, 0)), Sequences({{kOffers2, kOffers3}}));
    Open();
    harness.StepSeconds(1);
    const int coins = Coins(), diamonds = Diamonds();
    // The tap only starts the purchase; the coins and diamonds arrive once the fake store reports
    // the payment.
    ASSERT_TRUE(harness.Tap(std::string(kContent) + "/OfferCard_A/BuyButton"));
    ASSERT_EQ(fake->purchases, (std::vector<std::string>{kOffers2}));
    fake->Pay(kOffers2);
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_EQ(Diamonds(), diamonds + 12);
    // After a restart the balances come from what was saved. A credit lost on saving would show as
    // the old total, and one applied twice as coins + 3000 instead of coins + 1500.
    Restart();
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_EQ(Diamonds(), diamonds + 12);
}

TEST_F(OfferPopup, AnOfferDeliveredWithoutItsPurchaseCreditsThePackOnce) {
    // Loads the packs directly, with no popup, sequence or started purchase, so the sku is all
    // that links the delivery to its rewards.
    H::DeserializeSpecialOfferPack(Set(Pack(kOffers3, 700, 4)));
    const int coins = Coins(), diamonds = Diamonds();
    // Both deliveries carry the same id, R-1, so the second is a repeat: the gain is 700 coins and
    // 4 diamonds, not 1400 and 8.
    fake->Pay(kOffers3, true, "R-1");
    fake->Pay(kOffers3, true, "R-1");
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + 700);
    EXPECT_EQ(Diamonds(), diamonds + 4);
}

// ---------------------------------------------------------------- over the hub

class OfferPopupOverTheHub : public StoreRun {
protected:
    // Adds the offer records to what StoreRun forgets, and again counts the pictures as cached and
    // picks design A, so that an available offer really gets a card.
    void ForgetRunFlags() override {
        StoreRun::ForgetRunFlags();
        PromotionsManager::ResetForTests();
        SpecialOfferSequenceHandler::ResetForTests();
        SpecialOfferHandler::ResetForTests();
        PromoCaching::upsellLoaded = true;
        QLNGameConstants::showOfferCreativeTemplate = "A";
    }
    void RegisterScenes() override {
        StoreRun::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_PROMOTION_POP_UP, BuildPromotionPopUpScene);
    }
};

// The hub under the offer popup takes no taps while the popup is open; it takes them again
// once the popup has closed, also when it closed at once for want of an offer.
TEST_F(OfferPopupOverTheHub, TheHubTakesNoTapsWhileThePopupIsOpen) {
    OpenHub();
    const std::string hubButton = "MainMenu/Canvas/CurrencyHeader/Coins";
    ASSERT_NE(Find(hubButton), nullptr);
    // Establishes that the hub takes taps before any popup, so a later false is the popup's doing.
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(Find(hubButton)));
    struct Case {
        const char* what;
        bool offer;
    };
    for (const Case& c : {Case{"with an offer", true}, Case{"without an offer", false}}) {
        SCOPED_TRACE(c.what);
        const std::string pack =
            R"({"offerName":"o2","sku":"com.quilloran.pmk.offers2","isActive":1,"price":1.5,"discount":0,)"
            R"("showOfferAt":[1,2,3,4],"rewards":[{"rewardType":0,"quantity":100}]})";
        const nlohmann::json doc = {
            {"special_offer_data", R"({"version":1,"specialOfferPacks":[)" + (c.offer ? pack : "") + "]}"},
            {"SpecialOffer_Popup_Sequence",
             c.offer ? R"({"SpecialOfferSeq":[{"specialOfferDataCollection":[{"sku":"com.quilloran.pmk.offers2"}]}]})"
                     : R"({"SpecialOfferSeq":[]})"}};
        // Both rounds run in one test, so the offer picked in the first would carry over into the
        // second without these resets.
        PromotionsManager::ResetForTests();
        SpecialOfferSequenceHandler::ResetForTests();
        RemoteConfigManager::ActivateForTests(doc.dump());
        PromotionsManager::OnRemoteConfigLoaded();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
        harness.Step(3);
        EXPECT_EQ(IsOpen(Strings::SCENE_PROMOTION_POP_UP), c.offer);
        // The expected value is the inverse of the popup being open. Without an offer the popup
        // has closed itself by now and the hub must already be free.
        EXPECT_EQ(engine::CanvasGroup::BlocksRaycastsAt(Find(hubButton)), !c.offer);
        // In the round without an offer the popup is already gone, so this unload finds nothing to
        // close and must leave the hub usable.
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        harness.Step(3);
        EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(Find(hubButton)));
        EXPECT_TRUE(harness.Tap(hubButton)) << "the hub takes taps again";
        harness.Step(3);
        // Clears away the store that the tap on the coins opens, so the next round starts with the
        // bare hub.
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(3);
    }
}

// ---------------------------------------------------------------- the store

class StoreOffers : public OfferFixture {};

TEST_F(StoreOffers, TheStoreShowsOneTilePerActiveOfferItSellsAndBuysThePacksRewards) {
    // Tiles follow the pack set and not the sequence: offers5 gets one although the sequence names
    // only offers2. Its screen list "[1]" does not keep it out either.
    Intake(Set(Pack(kOffers2, 400, 0, 20) + "," + Pack(kOffers3, 100, 5, 0, "[2]", 0) + "," +
               Pack("com.quilloran.pmk.nosuch", 1, 1) + "," + Pack(kOffers5, 0, 9, 0, "[1]")),
           Sequences({{kOffers2}}));
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    harness.Step(3);
    // Stops here if the store did not open, since the lines below go through the instance.
    ASSERT_TRUE(StoreScene::Instance);
    EXPECT_EQ(StoreScene::Instance->m_specialOffersCount, 2)
        << "offers2 and offers5; offers3 inactive, nosuch not sold";
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/SpecialOffers"));
    // Tiles are named after the pack's offerName, which Pack derives from the sku. The lookup is
    // dereferenced at once, so a missing tile ends the run instead of failing one check.
    auto* slot = Find("Store/Canvas/Viewport/Content/SpecialOffers/name_offers2")->GetComponent<SpecialOfferSlots>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_coinText->text, "400");
    EXPECT_FALSE(slot->m_diamondPanel->ActiveSelf());
    // Picture names count from 1 while the built-in index counts from 0: offers2 has index 0 and
    // so shows offer_picture_1.
    EXPECT_EQ(slot->m_offerImage->sprite, ui::UiSprite("offer_picture_1"));
    const int coins = Coins();
    ASSERT_TRUE(harness.Tap("Store/Canvas/Viewport/Content/SpecialOffers/name_offers2/BuyButton"));
    ASSERT_EQ(fake->purchases, (std::vector<std::string>{kOffers2}));
    fake->Pay(kOffers2);
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + 400);
    // Before the promotion data, the section stays hidden.
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
    harness.Step(2);
    // The packs of the first half are still loaded, so this flag alone is what hides the section.
    PromotionsManager::IsRemoteDataFetched = false;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    harness.Step(3);
    EXPECT_EQ(StoreScene::Instance->m_specialOffersCount, 0);
    EXPECT_FALSE(Showing("Store/Canvas/Viewport/Content/SpecialOffers"));
}

// A tile shows its pack's downloaded creative whether the file was there when the store opened
// or came while it was open (downloads run one after another); until then, and for a pack whose
// creative never comes, the built-in picture shows.
TEST_F(StoreOffers, ATileShowsItsCreativeOnceItsDownloadIsThereEvenAfterTheStoreOpened) {
    struct Case {
        const char* what;
        bool before;  // the file there when the store opens
        bool later;   // the file written while the store is open
    };
    for (const Case& c : {Case{"there from the start", true, false}, Case{"downloaded after the store opened", false, true},
                          Case{"never downloaded", false, false}}) {
        SCOPED_TRACE(c.what);
        Intake(Set(Pack(kOffers3, 100, 5)), Sequences({{kOffers3}}));
        // Pack writes no image addresses, so they are put on the stored packs by reference. This
        // has to come after the intake, which brings the packs in, and before the store opens.
        for (auto& pack : SpecialOfferHandler::StoreSpecialOfferPack().specialOfferPacks)
            pack.imageUrls = {{SpecialOfferHandler::STORE_IMAGE_KEY, "http://127.0.0.1/promo/offer_picture_3.png"}};
        // Asking the handler for the path puts the file exactly where the tile will look for it.
        const std::filesystem::path file =
            SpecialOfferHandler::GetOfferImagePath(kOffers3, SpecialOfferHandler::STORE_IMAGE_KEY);
        ASSERT_FALSE(file.empty());
        std::error_code ec;
        // A file left from an earlier run would make the waiting rounds start with the creative in
        // place. A file that is not there is no error, so the code is not checked.
        std::filesystem::remove(file, ec);
        // Copies picture 3, while the built-in one for offers3 is picture 2, so the two sprites
        // can be told apart. A failed assertion leaves only this lambda, not the test.
        const auto place = [&file] {
            std::error_code copied;
            std::filesystem::copy_file(engine::Paths::Art() / "ui" / "offer_picture_3.png", file,
                                       std::filesystem::copy_options::overwrite_existing, copied);
            ASSERT_FALSE(copied) << file;
        };
        if (c.before) place();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
        harness.Step(3);
        auto* slot =
            Find("Store/Canvas/Viewport/Content/SpecialOffers/name_offers3")->GetComponent<SpecialOfferSlots>();
        ASSERT_NE(slot, nullptr);
        const auto builtIn = ui::UiSprite("offer_picture_2");
        // Left out when the file was there from the start, because the tile may already have moved
        // on from the built-in picture.
        if (!c.before) {
            EXPECT_EQ(slot->m_offerImage->sprite, builtIn) << "the built-in picture while it waits";
        }
        if (c.later) place();
        // Gives an open tile time to notice the new file. The decode is polled after that, so the
        // sprite is judged with its pixels in and not halfway.
        harness.StepSeconds(1);
        engine::PictureDecodes::Poll(true);
        harness.Step(2);
        // Refers to the tile's own sprite, so it must not be used once the store is unloaded.
        const auto& shown = slot->m_offerImage->sprite;
        ASSERT_TRUE(shown);
        if (c.before || c.later) {
            EXPECT_NE(shown, builtIn);
            EXPECT_TRUE(engine::PictureDecodes::IsShown(*shown)) << "its creative's pixels came";
        } else {
            EXPECT_EQ(shown, builtIn);
        }
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(2);
        // Removes the copy so the next round and later tests do not find a creative they did not
        // place.
        std::filesystem::remove(file, ec);
    }
}

TEST_F(StoreOffers, BuiltInPicturesByProduct) {
    struct Case {
        const char* id;
        int index;
    };
    // Products fall into groups: offers and offers2 give 0, offers3 and offers4 give 1, offers5
    // and offers7 give 2. An id that matches none of them falls back to 0, so a tile has a picture
    // even for an unknown product.
    for (const Case c : {Case{"com.quilloran.pmk.offers", 0}, Case{"com.quilloran.pmk.offers2", 0},
                         Case{"com.quilloran.pmk.offers3", 1}, Case{"com.quilloran.pmk.offers4", 1},
                         Case{"com.quilloran.pmk.offers5", 2}, Case{"com.quilloran.pmk.offers7", 2}, Case{"other", 0}})
        EXPECT_EQ(SpecialOfferSlots::BuiltInPictureIndex(c.id), c.index) << c.id;
}

}  // namespace
