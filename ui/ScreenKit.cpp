/*
 * Builds UI objects from small helpers that call each other: Place makes the child, SlicedPanel,
 * TextOn and Icon put a component on it, and the buttons, currency rows, bars and dimmed panels
 * are composed from those. Pictures come through UiSprite, which shares one sprite per art name in
 * a process-wide cache. Label text takes its look from ApplyLook, and Label adds the localiser on
 * top of Text. Positions are local to the parent built just before, so a composed helper works out
 * its children's rects from its own width and height.
 */
#include "ui/ScreenKit.h"

#include "ui/ScreenKitCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/PopupQueue.h"
#include "ui/ScreenPlaces.h"
#include "ui/TextLocalize.h"

namespace ui {
namespace {

// Slice borders of the sliced art, in pixels of the 128 px sources.
constexpr float kPanelBorder = 44;
constexpr float kCurrencyIconShare = 0.9f;  // icon height as a share of the row
constexpr float kCurrencyGap = 12;
constexpr float kVideoMarkShare = 0.55f;  // a video button's mark height as a share of the button

// The weak pointers let a picture go when its last user does; the cache alone does not keep it
// loaded.
struct SpriteCache {
    std::map<std::string, std::weak_ptr<engine::Sprite>> loaded;
    std::set<std::string> reportedMissing;
};
SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

// Decides by name whether UiSprite gives the art slice borders: "panel_header" matches at its
// start, "icon_coin" does not. New sliced art needs one of these prefixes or a case of its own
// here, or it is loaded without a border.
bool IsSliced(const std::string& art) {
    for (const char* prefix : {"panel_", "button_", "bar_", "tab_"})
        if (art.rfind(prefix, 0) == 0) return true;
    return art == "toast";
}

void ApplyLook(engine::Label& l, const TextLook& look) {
    l.fontSize = look.size;
    // The size takes part in the colour: accent rose asked for at 40 comes out as the darker rose.
    l.color = TextColour(look.color, look.size);
    l.alignment = look.align;
    l.wrap = look.wrap;
    l.bestFit = look.bestFit;
    l.bestFitMaxSize = static_cast<int>(look.size);
    // A look of size 48 may shrink to 16; one of size 24 stops at 10 instead of 8.
    l.bestFitMinSize = std::max(10, static_cast<int>(look.size / 3));
}

}  // namespace

// Sprites still held by images stay alive, but the next request for their name loads a new one.
void ForgetUiSpritesForTests() { Cache() = SpriteCache{}; }

std::shared_ptr<engine::Sprite> UiSprite(const std::string& art) {
    auto& cache = Cache();
    // An expired entry falls through to loading and is overwritten further down.
    if (auto it = cache.loaded.find(art); it != cache.loaded.end())
        if (auto sprite = it->second.lock()) return sprite;
    const auto file = engine::Paths::Art() / "ui" / (art + ".png");
    // The error code overload keeps a file system error from throwing; it then counts as a missing
    // picture.
    std::error_code ec;
    auto sprite = std::filesystem::is_regular_file(file, ec) ? engine::Sprite::FromFile(file) : nullptr;
    if (!sprite) {
        // Only the message is limited to once per name. A miss is not stored in loaded, so the
        // next request looks at the disk again.
        if (cache.reportedMissing.insert(art).second)
            engine::Log::Error("[ScreenKit:] no UI art named " + art + " in " + engine::Paths::Art().string());
        return nullptr;
    }
    // The border belongs to the shared sprite, so it is set once here, before any user gets it.
    if (IsSliced(art)) sprite->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});
    cache.loaded[art] = sprite;
    return sprite;
}

std::string CurrencyIcon(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin: return "icon_coin";
        case CurrencyType::Diamond: return "icon_diamond";
        default: return "";
    }
}

engine::GameObject& Place(engine::GameObject& parent, std::string name, Rect r) {
    engine::GameObject& go = parent.CreateChild(std::move(name));
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {r.x, r.y};
    go.Rect().sizeDelta = {r.w, r.h};
    return go;
}

void PivotAtCentre(engine::GameObject& go) {
    engine::RectTransform& r = go.Rect();
    // The shift uses the old pivot, so it must come before the pivot is overwritten. A 200 x 100
    // object at (10, 20) with pivot 0 moves to (110, 70) and covers the same area; a second call
    // adds nothing.
    r.anchoredPosition += engine::Vec2{(0.5f - r.pivot.x) * r.sizeDelta.x, (0.5f - r.pivot.y) * r.sizeDelta.y};
    r.pivot = {0.5f, 0.5f};
}

engine::Color TextColour(engine::Color asked, float size) {
    const engine::Color rose = colors::kRose;
    // Alpha is left out of the comparison and carried over below, so a half-transparent accent is
    // also replaced and stays half transparent.
    const bool accent = asked.r == rose.r && asked.g == rose.g && asked.b == rose.b;
    if (!accent || size >= kLargeTextSize) return asked;
    engine::Color body = colors::kRoseText;
    body.a = asked.a;
    return body;
}

engine::Label& OneLine(engine::Label& label) {
    label.wrap = false;
    label.bestFitWidthOnly = true;
    return label;
}

void NativeSizeInside(engine::Image& image) {
    if (!image.sprite) return;
    engine::RectTransform& r = image.rectTransform();
    const engine::Vec2 box = r.sizeDelta;
    // Taken from the old size and pivot, before either the size or the position changes.
    const engine::Vec2 centre =
        r.anchoredPosition + engine::Vec2{(0.5f - r.pivot.x) * box.x, (0.5f - r.pivot.y) * box.y};
    engine::Vec2 size = image.sprite->Size();
    if (size.x <= 0 || size.y <= 0) return;
    // A box with a zero side sets no limit, and the picture takes its full size.
    if (box.x > 0 && box.y > 0) {
        // The 1 keeps small pictures from being enlarged. A 200 x 50 picture in a 100 x 100 box
        // gets min(1, 0.5, 2) = 0.5 and becomes 100 x 25.
        const float shrink = std::min({1.0f, box.x / size.x, box.y / size.y});
        size = {size.x * shrink, size.y * shrink};
    }
    r.sizeDelta = size;
    r.anchoredPosition = centre - engine::Vec2{(0.5f - r.pivot.x) * size.x, (0.5f - r.pivot.y) * size.y};
}

namespace {

// Keeps the strike line of a StruckText label as wide as the label's text as shown.
class StrikeLine : public engine::Behaviour {
public:
    engine::Label* label = nullptr;
    engine::Image* line = nullptr;
    void LateUpdate() override {
        if (!label || !line) return;
        // Measuring is repeated only after a change of text or font size. m_size starts at -1 so
        // that the first call gets through even with an empty text.
        if (label->text == m_for && label->fontSize == m_size) return;
        m_for = label->text;
        m_size = label->fontSize;
        const engine::Vec2 box = label->rectTransform().sizeDelta;
        engine::Vec2 preferred{0, 0};
        label->PreferredSize(preferred);
        const float used = label->UsedFontSize();
        // The preferred width is scaled by the best-fit shrink and capped at the box: 300
        // preferred at size 40, drawn at 20, gives a line of 150.
        const float width =
            label->text.empty() ? 0 : std::min(box.x, preferred.x * (label->fontSize > 0 ? used / label->fontSize : 1));
        const float thickness = std::max(2.0f, used * 0.07f);
        // Left, centred or right, as the text is aligned.
        const int column = static_cast<int>(label->alignment) % 3;
        // The remainder by 3 relies on the alignment values running left, centre, right in each
        // row. In a box 200 wide, a line of 120 starts at 0, 40 or 80.
        const float x = column == 0 ? 0 : column == 1 ? (box.x - width) / 2 : box.x - width;
        engine::RectTransform& r = line->rectTransform();
        r.SetAnchor({0, 0});
        // With the pivot at the middle of the left end, x below is where the line starts and y is
        // the centre of its thickness.
        r.pivot = {0, 0.5f};
        r.sizeDelta = {width, thickness};
        // Through the middle of the digits, a little below the box's middle.
        r.anchoredPosition = {x, box.y / 2 - used * 0.05f};
        line->color = label->color;
        // The line is a child of the label while this behaviour sits on the label itself, so
        // hiding the line does not stop later updates from showing it again.
        line->gameObject().SetActive(width > 0);
    }

private:
    std::string m_for;
    float m_size = -1;
};

}  // namespace

engine::Label& StruckText(engine::GameObject& parent, std::string name, Rect r, std::string text, TextLook look) {
    engine::Label& label = Text(parent, std::move(name), r, std::move(text), look);
    engine::GameObject& lineObject = label.gameObject().CreateChild("Strike");
    auto& line = lineObject.AddComponent<engine::Image>();
    // The line lies over the label and must not take taps.
    line.raycastTarget = false;
    auto& strike = label.gameObject().AddComponent<StrikeLine>();
    strike.label = &label;
    strike.line = &line;
    // Run once by hand so that the line already fits when the label is returned, without waiting
    // for a frame.
    strike.LateUpdate();
    return label;
}

// Half the width is the chord's half at the farther edge, by Pythagoras. For a 100 x 100 rect at
// the origin, share 1, y 60 and h 20: radius 50, far 30, half 40, so the box runs from x 10 to 90.
Rect BoxInCircle(Rect r, float share, float y, float h) {
    const float radius = r.w * share / 2, cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // The band's edge farthest from the centre decides how wide it may be.
    const float far = std::max(std::fabs(y - cy), std::fabs(y + h - cy));
    // Also keeps the square root below from getting a negative number.
    if (far >= radius) return {cx, y, 0, h};
    const float half = std::sqrt(radius * radius - far * far);
    return {cx - half, y, 2 * half, h};
}

engine::GameObject& Fill(engine::GameObject& parent, std::string name) {
    engine::GameObject& go = parent.CreateChild(std::move(name));
    go.Rect().StretchToParent();
    return go;
}

engine::Label& Label(engine::GameObject& parent, std::string name, Rect r, std::string key, TextLook look) {
    // The key is the design text too, so the localiser falls back on it like any label.
    engine::Label& l = Text(parent, std::move(name), r, key, look);
    // The key may be moved away only here, after Text has been given its copy.
    l.gameObject().AddComponent<TextLocalize>(std::move(key));
    return l;
}

engine::Label& Text(engine::GameObject& parent, std::string name, Rect r, std::string text, TextLook look) {
    return TextOn(Place(parent, std::move(name), r), std::move(text), look);
}

engine::Label& TextOn(engine::GameObject& go, std::string text, TextLook look) {
    auto& l = go.AddComponent<engine::Label>();
    ApplyLook(l, look);
    l.text = std::move(text);
    return l;
}

engine::GameObject& SlicedPanel(engine::GameObject& parent, std::string name, Rect r, const std::string& art,
                                engine::Color tint) {
    engine::GameObject& go = Place(parent, std::move(name), r);
    auto& image = go.AddComponent<engine::Image>();
    // With missing art the sprite is null, but the object and its rect still exist and children
    // can be placed in it.
    image.sprite = UiSprite(art);
    image.type = engine::Image::Type::Sliced;
    image.color = tint;
    return go;
}

engine::GameObject& TitleBar(engine::GameObject& parent, std::string name, Rect r) {
    engine::GameObject& bar = SlicedPanel(parent, std::move(name), r, "panel_header");
    // Registers the bar with the set that HeaderPlace searches; a plain SlicedPanel would not push
    // other scenes' headers down.
    MarkTitleBar(bar);
    return bar;
}

engine::Button& TextButton(engine::GameObject& parent, std::string name, Rect r, std::string key,
                           const std::string& art) {
    engine::GameObject& go = SlicedPanel(parent, std::move(name), r, art);
    auto& button = go.AddComponent<engine::Button>();
    TextLook look;
    // A button 100 high gets size 45; the cap of 56 takes over from a height of about 125.
    look.size = std::min(56.0f, r.h * 0.45f);
    look.color = colors::kWhite;
    // Taken from the shorter side, so a wide button keeps modest margins: 400 x 100 gives 20 at
    // each end and 360 for the caption.
    const float pad = std::min(r.w, r.h) * 0.2f;
    Label(go, "Text", {pad, 0, r.w - 2 * pad, r.h}, std::move(key), look);
    return button;
}

engine::Button& VideoButton(engine::GameObject& parent, std::string name, Rect r, std::string key,
                            const std::string& art) {
    engine::GameObject& go = SlicedPanel(parent, std::move(name), r, art);
    auto& button = go.AddComponent<engine::Button>();
    const float mark = r.h * kVideoMarkShare, pad = std::min(r.w, r.h) * 0.2f;
    Icon(go, "Video", {pad, (r.h - mark) / 2, mark, mark}, "icon_video");
    TextLook look;
    look.size = std::min(56.0f, r.h * 0.45f);
    look.color = colors::kWhite;
    // For a 400 x 100 button the mark is 55 wide after a pad of 20, so the caption starts at 87
    // and is 293 wide.
    const float textX = pad + mark + kCurrencyGap;
    Label(go, "Text", {textX, 0, r.w - textX - pad, r.h}, std::move(key), look);
    return button;
}

std::string DirectionalArt(const std::string& icon) {
    if (!engine::RectTransform::Mirrored()) return icon;
    static const std::map<std::string, std::string> kMirrored{
        {"arrow_left", "arrow_right"}, {"arrow_right", "arrow_left"}, {"icon_back", "icon_back_rtl"}};
    // Names outside the table, such as "icon_coin", are returned unchanged in both directions.
    const auto it = kMirrored.find(icon);
    return it == kMirrored.end() ? icon : it->second;
}

engine::Image& Icon(engine::GameObject& parent, std::string name, Rect r, const std::string& icon) {
    auto& image = Place(parent, std::move(name), r).AddComponent<engine::Image>();
    image.sprite = UiSprite(DirectionalArt(icon));
    image.preserveAspect = true;
    return image;
}

engine::Button& IconButton(engine::GameObject& parent, std::string name, Rect r, const std::string& icon) {
    engine::Image& image = Icon(parent, std::move(name), r, icon);
    return image.gameObject().AddComponent<engine::Button>();
}

engine::Label& CurrencyAmount(engine::GameObject& parent, std::string name, Rect r, CurrencyType type, long amount) {
    engine::GameObject& row = Place(parent, std::move(name), r);
    // A row 300 x 100 has an icon of 90, set 5 up to centre it, and an amount 198 wide starting at
    // 102.
    const float icon = r.h * kCurrencyIconShare;
    Icon(row, "Icon", {0, (r.h - icon) / 2, icon, icon}, CurrencyIcon(type));
    TextLook look;
    look.size = r.h * 0.7f;
    look.align = engine::TextStyle::MiddleLeft;
    look.wrap = false;
    // The amount is written once as plain digits; a caller whose value changes must update the
    // returned label.
    return Text(row, "Amount", {icon + kCurrencyGap, 0, r.w - icon - kCurrencyGap, r.h}, std::to_string(amount), look);
}

engine::Image& Dimmer(engine::GameObject& parent, std::string name) {
    auto& image = Fill(parent, std::move(name)).AddComponent<engine::Image>();
    image.sprite = UiSprite("dimmer");
    image.raycastTarget = true;
    // A popup or panel is up while its dimmer is: automatic popups wait for it to go.
    image.gameObject().AddComponent<PopupPresence>();
    return image;
}

}  // namespace ui

namespace ui {

engine::Slider& FillBar(engine::GameObject& parent, std::string name, Rect r, float maxValue) {
    engine::GameObject& track = SlicedPanel(parent, std::move(name), r, "bar_track");
    auto& slider = track.AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.maxValue = maxValue;
    engine::GameObject& fill = SlicedPanel(track, "Fill", {0, 0, r.w, r.h}, "bar_fill");
    // The fill is a child of the track, built at its full size, and is handed to the slider before
    // the starting value is set.
    slider.fillRect = &fill;
    slider.SetValue(0.0f, true);
    return slider;
}

engine::GameObject& DimmedPanel(engine::GameObject& parent, std::string name, Rect r, const std::string& art) {
    engine::GameObject& holder = Fill(parent, std::move(name));
    // Created before the panel so that it is the earlier sibling and lies behind it. Hiding the
    // panel alone would leave this dimmer up and taking taps.
    Dimmer(holder);
    return SlicedPanel(holder, "Panel", r, art);
}

}  // namespace ui
