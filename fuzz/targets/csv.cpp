// A localisation CSV text: every row CSVReader gives, then the same text loaded as a
// localisation file by TextLocalization and looked up in every language it names.
#include "fuzz/FuzzSupport.h"
#include "ui/CSVReader.h"
#include "core/TextAsset.h"
#include "ui/TextLocalization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    {
        CSVReader reader(text);
        size_t rows = 0;
        while (reader.ReadCSV()) {
            if (++rows > size + 1) fuzzing::Broken("more rows than bytes: the reader does not move on");
        }
    }
    {
        CSVReader reader(text);
        size_t lines = 0;
        while (reader.canRead()) {
            (void)reader.ReadLine(lines % 2 == 0);
            if (++lines > size + 1) fuzzing::Broken("more lines than bytes: the reader does not move on");
        }
    }
    TextLocalization::ResetForTests();
    TextLocalization::LoadCSV(TextAsset{"Localization/fuzz", text});
    const auto keys = TextLocalization::Keys();
    const auto languages = TextLocalization::AvailableLanguages();
    for (const auto& language : languages) {
        TextLocalization::SelectLanguage(language);
        for (const auto& key : keys) (void)TextLocalization::GetText(key);
    }
    // Freed again before the next input: an input that ends holding more than it started
    // with is run a second time for libFuzzer's leak check.
    TextLocalization::ResetForTests();
    return 0;
}
