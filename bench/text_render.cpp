// Text engine timings: shaping and drawing a label the cache has not seen, a cache
// hit, and the cache hit rate of a scrolled list whose rows are drawn every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/TextRenderer.h"

namespace {

using engine::TextRenderer;
using engine::TextStyle;

TextStyle Label(const char* language, float wrap) {
    TextStyle style;
    style.fontSize = 32.0f;
    style.color = engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
    style.language = language;
    style.wrapWidth = wrap;
    style.alignment = TextStyle::MiddleCenter;
    return style;
}

struct Sample {
    const char* language;
    const char* text;  // about 40 characters with the 4-digit counter
};

const Sample kSamples[] = {
    {"en", "Pick your look for the party no. "}, {"ar", "اختر ملابسك للحفلة واربح عملة رقم "},
    {"th", "เลือกชุดของคุณและชนะการแข่งขัน "},        {"ja", "パーティーのためのコーデを選んで勝とう番号"},
    {"hi", "पार्टी के लिए अपना लुक चुनें नंबर "},
};

// A label the cache has never seen: parse, itemise, shape, lay out, draw.
void BM_NewLabel40(benchmark::State& state) {
    const Sample& sample = kSamples[state.range(0)];
    const float wrap = static_cast<float>(state.range(1));
    TextRenderer renderer;
    const TextStyle style = Label(sample.language, wrap);
    renderer.Render(std::string(sample.text) + "0000", style);  // fonts opened once
    int counter = 1000;
    for (auto _ : state) {
        const auto image = renderer.Render(std::string(sample.text) + std::to_string(counter++), style);
        benchmark::DoNotOptimize(image->rgba.data());
        if (counter % 2000 == 0) renderer.ClearCache();
    }
    state.SetLabel(std::string(sample.language) + (wrap > 0 ? " wrapped at 300" : " one line"));
}
BENCHMARK(BM_NewLabel40)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 300}})->Unit(benchmark::kMicrosecond);

// New labels at two sizes in turn, as a screen's titles and their captions come in when it
// opens: one face drawn at one size, then at the other, for every pair.
void BM_NewLabelsAtTwoSizes(benchmark::State& state) {
    TextRenderer renderer;
    const TextStyle title = Label("en", 0);
    TextStyle caption = Label("en", 0);
    caption.fontSize = 26.0f;
    renderer.Render("Pick your look for the party no. 0000", title);
    renderer.Render("0000 coins", caption);
    int counter = 1000;
    for (auto _ : state) {
        const std::string number = std::to_string(counter++);
        benchmark::DoNotOptimize(renderer.Render("Pick your look for the party no. " + number, title)->rgba.data());
        benchmark::DoNotOptimize(renderer.Render(number + " coins", caption)->rgba.data());
        if (counter % 2000 == 0) renderer.ClearCache();
    }
    state.SetLabel("en, 32 and 26 px in turn");
}
BENCHMARK(BM_NewLabelsAtTwoSizes)->Unit(benchmark::kMicrosecond);

void BM_CachedLabel(benchmark::State& state) {
    TextRenderer renderer;
    const TextStyle style = Label("en", 0);
    renderer.Render("Pick your look for the party no. 1234", style);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Render("Pick your look for the party no. 1234", style).get());
    }
}
BENCHMARK(BM_CachedLabel);

// 200 rows, each with a title, a price and a "Buy" caption, all drawn on each of 100
// frames while the list scrolls (positions change, texts and styles do not).
void BM_ScrolledList(benchmark::State& state) {
    const bool titlesOnly = state.range(0) == 1;
    constexpr int kRows = 200;
    constexpr int kFrames = 100;
    const int prices[] = {100, 250, 500, 750, 1000, 1500, 2000, 5000};
    std::vector<std::string> titles;
    std::vector<std::string> priceTexts;
    for (int row = 0; row < kRows; ++row) {
        titles.push_back("Outfit " + std::to_string(row + 1) + ": summer party look");
        priceTexts.push_back(std::to_string(prices[row % 8]) + " coins");
    }
    const TextStyle title = Label("en", 400);
    TextStyle caption = Label("en", 0);
    caption.fontSize = 26.0f;
    double hitRate = 0.0;
    double lookups = 0.0;
    for (auto _ : state) {
        TextRenderer renderer;  // cold cache each pass
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int row = 0; row < kRows; ++row) {
                benchmark::DoNotOptimize(renderer.Render(titles[static_cast<std::size_t>(row)], title).get());
                if (titlesOnly) continue;
                benchmark::DoNotOptimize(renderer.Render(priceTexts[static_cast<std::size_t>(row)], caption).get());
                benchmark::DoNotOptimize(renderer.Render("Buy", caption).get());
            }
        }
        const auto stats = renderer.GetStats();
        lookups = static_cast<double>(stats.hits + stats.misses);
        hitRate = 100.0 * static_cast<double>(stats.hits) / lookups;
    }
    state.counters["hit_rate_pct"] = hitRate;
    state.counters["lookups"] = lookups;
    state.SetLabel(titlesOnly ? "titles only" : "title + price + caption per row");
}
BENCHMARK(BM_ScrolledList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
