/*
 * Chooses a prepared placement by device and writes it to the element's transform. The tall-screen
 * case is tried first and returns; otherwise phone or tablet values apply. Start stores the
 * tall-screen flag before HandleResolution reads it.
 */
#include "ui/iOSResolutionHandler.h"

#include "engine/RectTransform.h"
#include "ui/Devices.h"

void iOSResolutionHandler::Start() {
    thisObject = &rectTransform();
    transformForIPhoneX = Devices::IsIPhoneX();
    HandleResolution();
}

void iOSResolutionHandler::HandleResolution() {
    if (m_dontUseThis) return;
    if (!thisObject) thisObject = &rectTransform();
    // scale_x starts as {0, 0}, so a tall screen without prepared values falls through to the
    // phone or tablet placement instead of being scaled to nothing.
    if (transformForIPhoneX && scale_x.x > 0.0f) {
        if (!m_onlyScale) {
            if (scrollViewRect) scrollViewRect->sizeDelta = scrollViewDelta_x;
            thisObject->anchoredPosition = position_x;
            thisObject->sizeDelta = deltaSize_x;
        }
        thisObject->localScale = scale_x;
        return;
    }
    const bool phone = Devices::IsPhone();
    if (!m_onlyScale) {
        thisObject->anchoredPosition = phone ? position_iPhone : position_iPad;
        thisObject->sizeDelta = phone ? deltaSize_iPhone : deltaSize_iPad;
    }
    thisObject->localScale = phone ? scale_iPhone : scale_iPad;
    if (!m_onlyScale && scrollViewRect)
        scrollViewRect->sizeDelta = phone ? scrollViewDelta_iPhone : scrollViewDelta_iPad;
}

// Moves the element only. Call it after HandleResolution, which otherwise overwrites the position
// unless m_onlyScale is set.
void iOSResolutionHandler::CheckIfThisISPOCO() {
    if (Devices::IsIPhoneX() && onlyCoinHeader) rectTransform().anchoredPosition = positionXPoco;
}

bool iOSResolutionHandler::iPhone13() {
    // Matches anywhere in the model text; an empty model matches none.
    for (const char* model : {"iPhone14,2", "iPhone14,3", "iPhone14,4", "iPhone14,5"})
        if (deviceModel.find(model) != std::string::npos) return true;
    return false;
}
