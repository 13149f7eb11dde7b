#include "promo/EndScreenPromotionSeqHandler.h"

#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "engine/Paths.h"

void EndScreenPromotionSeqHandler::Init() {
    filePath = engine::Paths::PersistentData().string() + kSavedFile;
    if (TextResourceExists("DataRoot/endScreen_Promo_data_Android"))
        sequenceText = LoadTextResource("DataRoot/endScreen_Promo_data_Android").value_or("");
    const std::string saved = QLNGameConstants::GetSavedData(filePath);
    if (!saved.empty()) sequenceText = saved;
}
