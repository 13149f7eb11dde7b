#pragma once
// The promotion layer's answer to where a tile or card outside the store sells: the end
// screen's offer panel and the pause screen's offer (installed at start-up).
class ScreenOffers;

ScreenOffers& ScreenOfferPurchases();
