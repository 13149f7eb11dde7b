/*
 * Handles one lower tab: its label, its icons and its selected look. The tabs share one static
 * pointer to the selected tab, which lets a click unselect the previous tab without a list of
 * them. initObject must run before clicks have an effect on the screen, because it sets the parent
 * script and the subcategory passed to it.
 */
#include "styling/CanvasCategory.h"

#include <exception>

#include "core/GameDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "styling/CanvasOptions.h"
#include "styling/InGameScript.h"
#include "ui/ChangeFont.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using MyGame::Category;

namespace {
CanvasCategory* g_selectedLowerTab = nullptr;
}

bool CanvasCategory::ChooseLabel(const std::string& word, Category cat, LabelChoice& out) {
    // Makeup shows the category icon for skin tone only; its other categories show the owned icon
    // instead.
    if (word == "MAKEUP") out = {"mymakeup", cat == Category::Skintone};
    else if (word == "BG") out = {"mybg", false};
    else if (word == "HAIRSTYLE") out = {"hairstyle", true};
    else if (word == "CLOSET") out = {"mytrousseau", false};
    else if (word == "ITEMS") out = {"itemsbutton", true};
    else return false;
    return true;
}

void CanvasCategory::initObject(const std::string& text, Category cat, MyGame::SubCategory tab, InGameScript* ing) {
    canvasCat = cat;
    const auto icon = ui::UiSprite(CanvasOptions::IconArt(cat));
    if (canvasIcon) canvasIcon->sprite = icon;
    LabelChoice choice;
    // Exactly one of the two icons is shown for a known word. An unknown word leaves the label and
    // both icons as they were.
    if (ChooseLabel(text, cat, choice)) {
        if (myText) {
            if (auto* loc = myText->gameObject().GetComponent<TextLocalize>()) {
                loc->key = choice.key;
                loc->OnLocalize();
            }
        }
        if (canvasIcon) canvasIcon->gameObject().SetActive(choice.showsCanvasIcon);
        if (ownedIcon) ownedIcon->gameObject().SetActive(!choice.showsCanvasIcon);
    }
    if (itemsTextContainer) itemsTextContainer->SetActive(true);
    if (myText && TextLocalization::CurrentLanguage() == "Hindi")
        if (auto* font = myText->gameObject().GetComponent<ChangeFont>()) font->ChangeFontThai();
    myCat = tab;
    parentScript = ing;
}

void CanvasCategory::clickedButton() {
    try {
        // The old tab is unselected before the pointer moves on, since setSelected(false) clears
        // the pointer when it still names that tab.
        if (g_selectedLowerTab && g_selectedLowerTab != this) g_selectedLowerTab->setSelected(false);
        g_selectedLowerTab = this;
        setSelected(true);
        if (parentScript) parentScript->performLowerCanvasClick(myCat);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("clickedButton Exception ") + e.what());
    }
}

void CanvasCategory::setSelected(bool active) {
    if (background) background->sprite = ui::UiSprite(active ? selectedSprite : unSelectedSprite);
    if (!active && g_selectedLowerTab == this) g_selectedLowerTab = nullptr;
}

void CanvasCategory::OnDestroy() {
    // The pointer outlives the tabs, so a destroyed tab must not stay in it for the next click to
    // use.
    if (g_selectedLowerTab == this) g_selectedLowerTab = nullptr;
}
