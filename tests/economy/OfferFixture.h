/*
 * Builds promotion data as JSON text and feeds it to PromotionsManager through an activated remote
 * document, so a test starts from packs and sequences of its own choosing. Pack strings joined
 * with commas go into Set, lists of skus go into Sequences, and Intake takes the two results. The
 * hooks ForgetRunFlags and RegisterScenes run the PurchaseFixture version first and then add the
 * offer part. The records and flags involved are static, so what one test leaves behind reaches
 * the next unless the resets clear it.
 */
#pragma once
// The purchases run with the offers: the offer popup and the store scenes registered, every
// process-wide offer record forgotten between tests, and helpers to write pack sets and
// sequences.
#include <string>

#include <nlohmann/json.hpp>

#include "PurchaseFixture.h"
#include "content/RemoteConfigManager.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSequenceHandler.h"
#include "economy/StoreScene.h"
#include "engine/Prefs.h"
#include "promo/EndScreenPromotionSeqHandler.h"

class OfferFixture : public PurchaseFixture {
protected:
    static constexpr const char* kOffers2 = "com.quilloran.pmk.offers2";
    static constexpr const char* kOffers3 = "com.quilloran.pmk.offers3";
    static constexpr const char* kOffers5 = "com.quilloran.pmk.offers5";

    // The values set after the resets are the common starting point: pictures counted as cached,
    // card design A, no automatic or floating offer. With upsellLoaded false the popup would open
    // without cards.
    void ForgetRunFlags() override {
        PurchaseFixture::ForgetRunFlags();
        PromotionsManager::ResetForTests();
        SpecialOfferSequenceHandler::ResetForTests();
        SpecialOfferHandler::ResetForTests();
        PromoCaching::upsellLoaded = true;
        C::showOfferCreativeTemplate = "A";
        C::IsAutoOffer = C::isFloating = false;
    }
    void RegisterScenes() override {
        PurchaseFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_PROMOTION_POP_UP, BuildPromotionPopUpScene);
        engine::SceneManager::Register(Strings::SCENE_STORE, BuildStoreScene);
    }

    // A pack in the text form: coins and diamonds (0: no reward of that kind), on screens.
    static std::string Pack(const std::string& sku, int coins, int diamonds, float discount = 0,
                            const std::string& screens = "[1,2,3,4]", int active = 1) {
        // An amount of 0 writes no entry at all, which differs from an entry with quantity 0: a
        // card still shows a panel for the latter.
        std::string rewards;
        if (coins) rewards += R"({"rewardType":0,"quantity":)" + std::to_string(coins) + "}";
        // The comma depends on a coin entry being there, so Pack(sku, 0, 9) still gives valid JSON
        // with one diamond entry.
        if (diamonds)
            rewards += std::string(rewards.empty() ? "" : ",") + R"({"rewardType":1,"quantity":)" +
                       std::to_string(diamonds) + "}";
        // The name comes from the sku's last part: com.quilloran.pmk.offers2 gives name_offers2,
        // the object name the store tests look for. Without a dot, npos + 1 wraps to 0 and the
        // whole sku is used. Nothing is escaped, so screens must itself be JSON array text.
        return R"({"offerName":"name_)" + sku.substr(sku.rfind('.') + 1) + R"(","sku":")" + sku + R"(","isActive":)" +
               std::to_string(active) + R"(,"price":1.5,"discount":)" + std::to_string(discount) +
               R"(,"showOfferAt":)" + screens + R"(,"rewards":[)" + rewards + "]}";
    }
    static std::string Set(const std::string& packs) { return R"({"version":1,"specialOfferPacks":[)" + packs + "]}"; }
    static std::string Sequences(const std::vector<std::vector<std::string>>& seqs) {
        std::string out = R"({"SpecialOfferSeq":[)";
        for (std::size_t i = 0; i < seqs.size(); ++i) {
            out += std::string(i ? "," : "") + R"({"specialOfferDataCollection":[)";
            for (std::size_t j = 0; j < seqs[i].size(); ++j)
                out += std::string(j ? "," : "") + R"({"sku":")" + seqs[i][j] + "\"}";
            out += "]}";
        }
        return out + "]}";
    }
    // The remote document's promotion keys, then the intake.
    static void Intake(const std::string& packs, const std::string& sequences, int effect = 1) {
        // Both texts go in as string values, so dump() escapes them and the document carries JSON
        // inside JSON strings.
        nlohmann::json doc = {{"special_offer_data", packs},
                              {"SpecialOffer_Popup_Sequence", sequences},
                              {"special_offer_effect", effect}};
        RemoteConfigManager::ActivateForTests(doc.dump());
        PromotionsManager::OnRemoteConfigLoaded();
    }
    static std::string SavedPacks() { return C::GetSavedData(SpecialOfferHandler::FILE_PATH()); }
    static std::string SavedSequences() { return C::GetSavedData(SpecialOfferSequenceHandler::FILE_PATH()); }
};
