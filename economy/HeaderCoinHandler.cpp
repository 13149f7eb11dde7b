#include "economy/HeaderCoinHandler.h"

void HeaderCoinHandler::OnCoinValueChanged(int value) {
    if (onCoinChanged) onCoinChanged(value);
}

void HeaderCoinHandler::OnDiamondValueChanged(int value) {
    if (onDiamondChanged) onDiamondChanged(value);
}
