#pragma once
// The screen-building kit: every scene builder places its children with these, in
// reference-canvas units (1080 x 1920, y up). A rect's x,y is its bottom-left corner
// inside the parent's rect. Art names are the UI pictures rasterised from assets/art/ui/.
#include <memory>
#include <string>
#include <utility>

#include "core/GameVariables.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class Slider;
}

namespace ui {

using engine::Rect;

// The game's palette: one look on every screen.
namespace colors {
inline constexpr engine::Color kInk{0.24f, 0.16f, 0.21f, 1};       // dark text on light panels
inline constexpr engine::Color kPaper{1.0f, 0.97f, 0.95f, 1};      // panel face
inline constexpr engine::Color kRose{0.926f, 0.234f, 0.469f, 1};   // accents, titles (over 3:1 on paper and backdrop)
inline constexpr engine::Color kRoseText{0.70f, 0.12f, 0.36f, 1};  // rose text on paper or backdrop (over 4.5:1)
inline constexpr engine::Color kBackdrop{0.99f, 0.90f, 0.93f, 1};  // full-screen backgrounds
inline constexpr engine::Color kWhite{1, 1, 1, 1};
}  // namespace colors

// Text this size and larger counts as large (titles, captions): 3:1 against its ground is
// enough. Smaller text is body text and needs 4.5:1, so a label asked for in the accent rose
// below this size is drawn in kRoseText.
inline constexpr float kLargeTextSize = 48;
// The colour a label of that look is drawn in.
engine::Color TextColour(engine::Color asked, float size);

// How a label's text looks; best fit shrinks it into its rect (never below a third of size).
struct TextLook {
    float size = 48;
    engine::Color color = colors::kInk;
    engine::TextStyle::Align align = engine::TextStyle::MiddleCenter;
    bool bestFit = true;
    bool wrap = true;
};

// A child placed at rect r inside parent (anchored and pivoted at its bottom-left).
engine::GameObject& Place(engine::GameObject& parent, std::string name, Rect r);
// Moves a placed object's pivot to its centre without moving it (what scaling turns about).
void PivotAtCentre(engine::GameObject& go);
// The widest box from y to y + h (in the units of r) that fits inside the circle of diameter
// share x r.w centred in r (a round badge's face); empty where the band misses the circle.
Rect BoxInCircle(Rect r, float share, float y, float h);
// Gives image its picture's own size, shrunk (in proportion) where that would not fit the
// rect the image had, and centred where that rect's centre was: a picture of any size stays
// in its place on the card or tile that holds it.
void NativeSizeInside(engine::Image& image);
// A literal-text label whose text is struck through by a line of the text's colour, as wide
// as the text as shown (a former price beside the one asked now).
engine::Label& StruckText(engine::GameObject& parent, std::string name, Rect r, std::string text, TextLook look = {});
// Makes label one line per paragraph (no wrapping), fitted to its width only: a script whose
// line box is taller than Latin's (Arabic's is half as tall again) keeps the size of the
// others instead of shrinking to the box's height. Returns label.
engine::Label& OneLine(engine::Label& label);
// A child that fills its parent.
engine::GameObject& Fill(engine::GameObject& parent, std::string name);
// A label showing the localised text of key, following language changes.
engine::Label& Label(engine::GameObject& parent, std::string name, Rect r, std::string key, TextLook look = {});
// A label with literal text (numbers, names): no localisation.
engine::Label& Text(engine::GameObject& parent, std::string name, Rect r, std::string text, TextLook look = {});
// A literal-text label on an existing object (a layout group's child, sized by the group).
engine::Label& TextOn(engine::GameObject& go, std::string text, TextLook look = {});
// A 9-sliced panel of UI art ("panel_rounded", "panel_header", "button_pink", "toast", ...).
engine::GameObject& SlicedPanel(engine::GameObject& parent, std::string name, Rect r, const std::string& art,
                                engine::Color tint = colors::kWhite);
// A screen's title bar along the top (back button, title, shop icon) on "panel_header": the
// currency header of a popup opened over the screen keeps below it (ui/ScreenPlaces.h).
engine::GameObject& TitleBar(engine::GameObject& parent, std::string name, Rect r);
// A button on a sliced background with a localised caption (child "Text").
engine::Button& TextButton(engine::GameObject& parent, std::string name, Rect r, std::string key,
                           const std::string& art = "button_pink");
// A button paid for by a rewarded video: the video mark at its start (child "Video"), the
// localised caption (child "Text") in the rest.
engine::Button& VideoButton(engine::GameObject& parent, std::string name, Rect r, std::string key,
                            const std::string& art = "button_purple");
// A button showing an icon ("icon_close", "icon_back", "icon_coin", ...).
engine::Button& IconButton(engine::GameObject& parent, std::string name, Rect r, const std::string& icon);
// The art an icon shows in the current layout direction: a picture that points along the
// line of reading (back, previous, next) points the other way while the layout is mirrored.
std::string DirectionalArt(const std::string& icon);
// An icon picture kept in proportion inside r (pointing pictures follow DirectionalArt).
engine::Image& Icon(engine::GameObject& parent, std::string name, Rect r, const std::string& icon);
// The coin or diamond icon with an amount beside it; returns the amount label (child "Amount").
engine::Label& CurrencyAmount(engine::GameObject& parent, std::string name, Rect r, CurrencyType type, long amount);
// A full-screen dimmer behind a popup panel; it takes the taps meant for the screen below.
engine::Image& Dimmer(engine::GameObject& parent, std::string name = "Dimmer");
// A popup panel opened over a screen or over another panel: a full-screen holder `name` with
// its dimmer and the sliced panel "Panel" at r; returns the panel (show or hide its parent).
engine::GameObject& DimmedPanel(engine::GameObject& parent, std::string name, Rect r,
                                const std::string& art = "panel_rounded");
// The drawing order of every popup scene's canvas (settings, tutorial, the popup scene, the
// consent and no-internet notices, the loading overlay, the store, the profile): above every
// screen and the popups inside screens. Popup scenes share it, so the one opened last is on
// top (equal orders draw in load order).
inline constexpr int kPopupSceneOrder = 100;
// The picture of a UI art name, shared by every user; null (logged once) when missing.
std::shared_ptr<engine::Sprite> UiSprite(const std::string& art);
// The icon art of a currency ("icon_coin", "icon_diamond"; "" for others).
std::string CurrencyIcon(CurrencyType type);
// A bar players cannot drag: a rounded track with a rose fill, a slider from 0 to maxValue
// starting at 0.
engine::Slider& FillBar(engine::GameObject& parent, std::string name, Rect r, float maxValue);

// Shows or hides an object, or the object of a component; nothing for null.
inline void Show(engine::GameObject* go, bool on = true) {
    if (go) go->SetActive(on);
}
template <class T>
void Show(T* component, bool on = true) {
    if (component) component->gameObject().SetActive(on);
}
template <class T>
void Hide(T* objectOrComponent) {
    Show(objectOrComponent, false);
}

// A button's tap calls f.
template <class F>
void OnClick(engine::Button& button, F f) {
    button.onClick.AddListener(std::move(f));
}
// A button's tap calls target's member function handler.
template <class T>
void OnClick(engine::Button& button, T& target, void (T::*handler)()) {
    button.onClick.AddListener([&target, handler] { (target.*handler)(); });
}

}  // namespace ui
