// The special-offer records (pack sets and offer sequences), the promotion rotation records
// and the creative cache's check of a downloaded picture: each text parsed as the remote
// values and the saved copies are; what a rotation read must write a text that reads back.
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSequenceHandler.h"
#include "fuzz/FuzzSupport.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    std::string error;
    (void)SpecialOfferHandler::Parse(text, &error);
    (void)SpecialOfferSequenceHandler::Parse(text, &error);
    QLN::Promotions::PromotionSequenceCollection rotation;
    if (rotation.OverwriteFromJson(text, &error)) {
        const std::string written = rotation.ToJson();
        QLN::Promotions::PromotionSequenceCollection again;
        if (!again.OverwriteFromJson(written, &error))
            fuzzing::Broken("a written rotation does not read back: " + error);
    }
    (void)PromoCaching::IsWhatItClaims(text, PromoCaching::Kind::Picture);
    return 0;
}
