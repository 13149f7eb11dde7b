/*
 * Builds a self-contained screen that exercises the engine's text, layout, scrolling, buttons and
 * tweening. RegisterEngineCheckScene ties the scene's name to Build, which creates the whole
 * object tree in one pass. After that only two things change it: clicks on the row buttons and an
 * endless tween moving a gem and filling a ring. That tween works through plain pointers into the
 * scene, so TweenOwner on the canvas ends it when the scene is destroyed.
 */
#include "app/EngineCheckScene.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "ui/ScreenKit.h"

namespace {

using namespace engine;

// Layout, in reference-canvas units.
constexpr Rect kTitle{40, 1760, 1000, 110};
// High enough for the six sample lines: 6 * 78 plus 5 gaps of 8 plus 48 of padding is 556 of the
// 560. Another sample needs more height.
constexpr Rect kLanguages{40, 1180, 1000, 560};
constexpr Rect kList{40, 300, 1000, 860};
constexpr float kRowHeight = 150, kRowSpacing = 16, kIcon = 110;
constexpr Rect kTrack{90, 120, 700, 100};  // the tween's path
constexpr Rect kRing{860, 90, 160, 160};
// Enough rows to overflow the list: 12 * 150 plus 11 gaps of 16 plus 40 of padding is 2016,
// against a list height of 860.
constexpr int kRows = 12;
constexpr float kTweenSeconds = 1.5f;
constexpr const char* kTweenId = "EngineCheck";

constexpr const char* kTitleText = "Engine check";
constexpr const char* kRowText = "Item ";
constexpr const char* kBuyText = "Buy";
constexpr const char* kBoughtText = "Bought";
struct Sample {
    const char* language;
    const char* text;
};
constexpr std::array<Sample, 6> kSamples{{
    {"en", "Choose your outfit and win"},
    {"ar", "اختر ملابسك واربح 100 عملة"},
    {"hi", "अपना पहनावा चुनें और जीतें"},
    {"th", "เลือกชุดของคุณและชนะ"},
    {"ja", "コーデを選んで勝とう"},
    {"ru", "Выбери наряд и победи"},
}};

constexpr Color kBackground{0.12f, 0.12f, 0.16f, 1};
constexpr Color kPanel{0.22f, 0.22f, 0.3f, 1};
constexpr Color kRowColor{0.95f, 0.93f, 0.98f, 1};
constexpr Color kButtonColor{0.35f, 0.6f, 0.95f, 1};
constexpr Color kTextDark{0.1f, 0.1f, 0.15f, 1};
// Paired by index with kIconFiles, so both arrays must keep the same length and order. The two
// circle.png entries differ only in their tint.
constexpr std::array<Color, 4> kIconTints{{{1, 0.4f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.9f, 0.6f, 1}}};
constexpr std::array<const char*, 4> kIconFiles{{"circle.png", "gem.png", "stripes.png", "circle.png"}};

std::shared_ptr<Sprite> LoadSprite(const char* file) { return Sprite::FromFile(Paths::Art() / "engine-check" / file); }

// Engine-check labels keep their own sizes (no best fit).
Label& AddLabel(GameObject& go, const std::string& text, float size, Color color, Label::Alignment align) {
    return ui::TextOn(go, text, {size, color, align, false, true});
}

// A 9-sliced panel picture in colour behind go.
void AddPanel(GameObject& go, const std::shared_ptr<Sprite>& sprite, Color color) {
    // The same sprite object is shared by the panels, rows and buttons; the colour is set per
    // image.
    auto& image = go.AddComponent<Image>();
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    image.color = color;
}

// Stops the scene's tween when the scene goes.
class TweenOwner : public Component {
public:
    // The tween loops without end and its setter writes to the gem and the ring, so it must stop
    // before those objects are gone.
    void OnDestroy() override { Tweens::Kill(kTweenId); }
};

void Build(Scene& scene) {
    auto panelSprite = LoadSprite("panel.png");
    // The border belongs to the shared sprite, so setting it once here covers each sliced panel
    // below. LoadSprite may return null, in which case it is skipped.
    if (panelSprite) panelSprite->SetBorder({16, 16, 16, 16});

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = kBackground;
    canvas.AddComponent<TweenOwner>();

    AddLabel(ui::Place(canvas, "Title", kTitle), kTitleText, 72, Color::White(), TextStyle::MiddleCenter);

    GameObject& langs = ui::Place(canvas, "Languages", kLanguages);
    AddPanel(langs, panelSprite, kPanel);
    auto& column = langs.AddComponent<VerticalLayoutGroup>();
    column.padding = {30, 30, 24, 24};
    column.spacing = 8;
    for (const auto& s : kSamples) {
        GameObject& line = langs.CreateChild(std::string("Lang_") + s.language);
        // The width is the panel's less the column's left and right padding of 30 each.
        line.Rect().sizeDelta = {kLanguages.w - 60, 78};
        auto& l = AddLabel(line, s.text, 46, Color::White(), TextStyle::MiddleCenter);
        // Each line carries its own language, as the samples differ in script within one screen.
        // Wrapping is off to keep each on a single line of its 78 high row.
        l.language = s.language;
        l.wrap = false;
    }

    GameObject& list = ui::Place(canvas, "List", kList);
    AddPanel(list, panelSprite, kPanel);
    GameObject& content = list.CreateChild("Content");
    // Anchor and pivot share one corner, so the content stays attached there while its height
    // grows. The height starts at 0 and ContentSizeFitter derives it from the rows.
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    content.Rect().sizeDelta = {kList.w, 0};
    auto& rows = content.AddComponent<VerticalLayoutGroup>();
    rows.padding = {20, 20, 20, 20};
    rows.spacing = kRowSpacing;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::array<std::shared_ptr<Sprite>, 4> icons;
    for (size_t i = 0; i < icons.size(); ++i) icons[i] = LoadSprite(kIconFiles[i]);
    for (int i = 0; i < kRows; ++i) {
        GameObject& row = content.CreateChild("Row" + std::to_string(i));
        // The width is the list's less 20 of padding on both sides, 960. Icon, name and button
        // with their gaps end at 20 + 110 + 30 + 560 + 30 + 200 = 950, inside the row.
        row.Rect().sizeDelta = {kList.w - 40, kRowHeight};
        AddPanel(row, panelSprite, kRowColor);
        auto& inner = row.AddComponent<HorizontalLayoutGroup>();
        inner.padding = {20, 20, 0, 0};
        inner.spacing = 30;
        inner.childAlignment = TextAnchor::MiddleLeft;
        GameObject& icon = row.CreateChild("Icon");
        icon.Rect().sizeDelta = {kIcon, kIcon};
        auto& iconImage = icon.AddComponent<Image>();
        // Icons and tints repeat every four rows: Row4 gets the same pair as Row0.
        iconImage.sprite = icons[i % icons.size()];
        iconImage.color = kIconTints[i % kIconTints.size()];
        iconImage.preserveAspect = true;
        GameObject& name = row.CreateChild("Name");
        name.Rect().sizeDelta = {560, kRowHeight};
        // Object names count from 0 and shown names from 1, so Row0 reads "Item 1".
        AddLabel(name, kRowText + std::to_string(i + 1), 48, kTextDark, TextStyle::MiddleLeft);
        GameObject& buy = row.CreateChild("Buy");
        buy.Rect().sizeDelta = {200, 100};
        AddPanel(buy, panelSprite, kButtonColor);
        auto& button = buy.AddComponent<Button>();
        GameObject& caption = buy.CreateChild("Text");
        caption.Rect().StretchToParent();
        Label* captionLabel = &AddLabel(caption, kBuyText, 40, Color::White(), TextStyle::MiddleCenter);
        // The pointer is captured by value because the listener runs long after this loop. Each
        // button changes its own caption, and further clicks leave it at "Bought".
        button.onClick.AddListener([captionLabel] { captionLabel->text = kBoughtText; });
    }
    auto& scroll = list.AddComponent<ScrollView>();
    scroll.content = &content;

    // The running tween: a gem gliding along the track, and a ring filling with it.
    GameObject& track = ui::Place(canvas, "Track", kTrack);
    track.AddComponent<Image>().color = kPanel;
    GameObject& gem = track.CreateChild("Gem");
    gem.Rect().SetAnchor({0, 0.5f});
    gem.Rect().pivot = {0, 0.5f};
    // A square as high as the track; its width is what the tween's travel must leave free.
    gem.Rect().sizeDelta = {kTrack.h, kTrack.h};
    gem.AddComponent<Image>().sprite = icons[1];
    GameObject& ring = ui::Place(canvas, "Ring", kRing);
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = icons[0];
    ringImage.type = Image::Type::Filled;
    ringImage.fillMethod = FillMethod::Radial360;
    ringImage.color = kButtonColor;
    // Matches the tween's start value, so the ring is empty before the first update.
    ringImage.fillAmount = 0;
    // The setter outlives this function, so it captures pointers to the components and not the
    // local references.
    RectTransform* gemRect = &gem.Rect();
    Image* ringPtr = &ringImage;
    Tweens::DOValue(0.0f, 1.0f, kTweenSeconds,
                    [gemRect, ringPtr](float t) {
                        // The travel is 700 - 100 = 600, so at t = 0.5 the gem stands at 300 and
                        // at t = 1 its far edge meets the track's end.
                        gemRect->anchoredPosition.x = t * (kTrack.w - kTrack.h);
                        ringPtr->fillAmount = t;
                    })
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(kTweenId);
}

}  // namespace

void RegisterEngineCheckScene() { SceneManager::Register(kEngineCheckSceneName, Build); }
