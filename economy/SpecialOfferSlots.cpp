/*
 * Fills and builds the store tile for one special-offer pack. BuildSpecialOfferSlot lays out the
 * widgets with empty texts; InitPanel later looks up the pack by product id, copies the card model
 * into the labels and puts a built-in picture in place. LoadImage then looks for the cached
 * creative, and Update repeats the look at intervals while the file is missing. The pack pointer
 * and m_imageLoaded together decide whether a look is still due.
 */
#include "economy/SpecialOfferSlots.h"

#include <filesystem>

#include "core/QLNPlayerState.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

constexpr const char* kTag = "[SpecialOfferSlots:] ";

}  // namespace

std::vector<std::string> SpecialOfferSlots::DefaultPictures() {
    return {"offer_picture_1", "offer_picture_2", "offer_picture_3"};
}

// Compares the whole id, so a longer id that merely starts like one of these gets 0. For example,
// the offers4 id gives 1 and the offers6 id gives 2. LoadLocalImages relies on the result staying
// within 0 to 2.
int SpecialOfferSlots::BuiltInPictureIndex(const std::string& id) {
    const std::string p = "com.quilloran.pmk.";
    if (id == p + "offers3" || id == p + "offers4") return 1;
    if (id == p + "offers5" || id == p + "offers6" || id == p + "offers7") return 2;
    return 0;
}

void SpecialOfferSlots::InitPanel() {
    if (slotType != Type::SPECIALOFFERS) return;
    SpecialOfferHandler::OfferPack* pack = SpecialOfferHandler::GetOfferPackBySKU(productId);
    // Stored even when null: Update and OnEnable take a null pack to mean there is no creative to
    // look for.
    m_specialOfferPack = pack;
    if (pack) {
        const bool hindi = QLNPlayerState::CurrentLanguage() == MyGame::Languages::Hindi;
        // With no template and no plus icon, the model's hidePlusIcon and centreReward come out
        // false; the tile has a fixed layout and reads neither.
        const SpecialOfferCardModel m = SpecialOfferCardModel::For(*pack, "", hindi, false);
        if (m_offerTitleText) m_offerTitleText->text = TextLocalization::Get(m.titleKey);
        if (m_priceText) m_priceText->text = m.priceText;
        ui::Show(m_coinPanel, m.coinShown);
        ui::Show(m_diamondPanel, m.diamondShown);
        ui::Show(m_priceOriginalPanel, m.originalShown);
        if (m_coinText) m_coinText->text = m.coinText;
        if (m_diamondText) m_diamondText->text = m.diamondText;
        ui::Show(m_tagText, !m.tagRich);
        ui::Show(m_tagText_Rich, m.tagRich);
        // Just one of the two tag labels is visible, so the text goes to that one alone.
        if (engine::Label* tag = m.tagRich ? m_tagText_Rich : m_tagText) tag->text = m.tagText;
        if (m_originalPriceText) m_originalPriceText->text = m.originalPriceText;
    }
    // Comes before LoadImage so that a cached creative replaces the built-in picture and not the
    // other way round. It also runs without a pack, which leaves the tile with a picture.
    LoadLocalImages();
    if (pack && !m_imageLoaded && gameObject().ActiveSelf()) LoadImage();
}

void SpecialOfferSlots::LoadLocalImages() {
    // Three names are needed because BuiltInPictureIndex can return 2; with fewer, the lookup
    // below could read past the end.
    if (m_specialOfferImages.size() <= 2) {
        engine::Log::Error(std::string(kTag) + "m_specialOfferImages is empty or not assigned");
        return;
    }
    // An empty name is logged but does not stop the others: the tile still shows its picture if
    // its own name is set.
    for (std::size_t i = 0; i < m_specialOfferImages.size(); ++i)
        if (m_specialOfferImages[i].empty())
            engine::Log::Error(std::string(kTag) + "built-in picture " + std::to_string(i) + " is not assigned");
    const std::string& art = m_specialOfferImages[static_cast<std::size_t>(BuiltInPictureIndex(productId))];
    if (!m_offerImage || art.empty()) return;
    m_offerImage->sprite = ui::UiSprite(art);
    m_offerImage->gameObject().SetActive(true);
}

void SpecialOfferSlots::LoadImage() {
    const std::string path = SpecialOfferHandler::GetOfferImagePath(productId, SpecialOfferHandler::STORE_IMAGE_KEY);
    // A creative still downloading when the tile opened is looked for again (Update) until its
    // file is there; the built-in picture shows meanwhile. A file is written whole or not at all.
    std::error_code ec;
    // An empty path counts as done, since there is no file to wait for. The error_code form of
    // exists does not throw on a file system error; it reports false, and the look is repeated.
    m_imageLoaded = path.empty() || std::filesystem::exists(path, ec);
    m_lookedAt = engine::Time::unscaledTime();
    // Keeps the size of the picture box, so a creative of other dimensions does not disturb the
    // tile's layout.
    if (m_imageLoaded) ShowCachedPicture(m_offerImage, path, true);
}

void SpecialOfferSlots::Update() {
    // Counted from the last look in unscaled time, so a changed game time scale does not affect
    // it: after a look at 10.0 s, the next comes on the first update at or after 10.5 s.
    if (m_specialOfferPack && !m_imageLoaded && engine::Time::unscaledTime() - m_lookedAt >= kLookAgainSeconds)
        LoadImage();
}

void SpecialOfferSlots::OnEnable() {
    // Covers a tile that was inactive when InitPanel ran and so skipped its first look. It does
    // not wait for the interval.
    if (m_specialOfferPack && !m_imageLoaded) LoadImage();
}

void SpecialOfferSlots::OnDisable() { StopAllRoutines(); }

// ---------------------------------------------------------------- builder

SpecialOfferSlots& BuildSpecialOfferSlot(engine::GameObject& parent, const std::string& name, float x, float y) {
    // Sets neither the slot type nor the product id. InitPanel reads both, so they have to be in
    // place before the slot is initialised.
    engine::GameObject& tile =
        ui::SlicedPanel(parent, name, {x, y, kOfferSlotWidth, kSlotHeight}, "panel_store_tile_gold");
    auto& slot = tile.AddComponent<SpecialOfferSlots>();
    slot.m_specialOfferImages = SpecialOfferSlots::DefaultPictures();
    // The picture spans x 20 to 320 and the text column 330 to 640, both inside the tile's width
    // of 660.
    engine::GameObject& pictureBox = ui::Place(tile, "Picture", {20, 60, 300, 300});
    slot.m_offerImage = &pictureBox.AddComponent<engine::Image>();
    slot.m_offerImage->preserveAspect = true;
    const ui::TextLook title{44, ui::colors::kRoseText};
    slot.m_offerTitleText = &ui::Text(tile, "Title", {330, 320, 310, 70}, "", title);
    slot.m_coinPanel = &ui::Place(tile, "CoinPanel", {330, 240, 310, 70});
    ui::Icon(*slot.m_coinPanel, "Icon", {0, 5, 60, 60}, "icon_coin");
    slot.m_coinText = &ui::Text(*slot.m_coinPanel, "Amount", {70, 0, 240, 70}, "",
                                {44, ui::colors::kInk, engine::TextStyle::MiddleLeft});
    slot.m_diamondPanel = &ui::Place(tile, "DiamondPanel", {330, 165, 310, 70});
    ui::Icon(*slot.m_diamondPanel, "Icon", {0, 5, 60, 60}, "icon_diamond");
    slot.m_diamondText = &ui::Text(*slot.m_diamondPanel, "Amount", {70, 0, 240, 70}, "",
                                   {44, ui::colors::kInk, engine::TextStyle::MiddleLeft});
    slot.m_priceOriginalPanel = &ui::Place(tile, "OriginalPrice", {330, 110, 310, 50});
    slot.m_originalPriceText =
        &ui::StruckText(*slot.m_priceOriginalPanel, "Text", {0, 0, 310, 50}, "", {34, {0.45f, 0.4f, 0.43f, 1}});
    engine::GameObject& buyFace = ui::SlicedPanel(tile, "BuyButton", {350, 20, 270, 90}, "button_green");
    engine::Button& buy = buyFace.AddComponent<engine::Button>();
    slot.m_priceText = &ui::Text(buyFace, "Text", {20, 0, 230, 90}, "", {40, ui::colors::kWhite});
    SpecialOfferSlots* s = &slot;
    buy.onClick.AddListener([s] { s->OnClickBuyProduct(); });
    engine::GameObject& tag = ui::Place(tile, "Tag", {10, 320, 150, 110});
    tag.AddComponent<engine::Image>().sprite = ui::UiSprite("offer_tag");
    const ui::TextLook tagLook{30, ui::colors::kWhite};
    // Both tag labels share one box because InitPanel shows one and hides the other.
    slot.m_tagText = &ui::Text(tag, "Text", {10, 10, 130, 90}, "", tagLook);
    slot.m_tagText_Rich = &ui::Text(tag, "TextRich", {10, 10, 130, 90}, "", tagLook);
    return slot;
}
