/*
 * Shows the length from QLNGameConstants::FreeVideoOwnSeconds as a label's text and picks a
 * caption key from the same length. UseOnceText reads it again at each enable, the handler in
 * Awake.
 */
#include "rewards/UseOnceText.h"

#include <charconv>

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/TextLocalize.h"

namespace {

// The value in shortest decimal text (1, 1.5, 0.5).
std::string Shortest(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::string UseOnceText::DurationText(int ownSeconds) {
    const double days = ownSeconds / 86400.0, hours = ownSeconds / 3600.0, minutes = ownSeconds / 60.0;
    // Units are tried from the largest down, and exactly 1 picks the singular: 129600 s gives "1.5
    // Days", 5400 s "1.5 Hrs", 45 s "0.75 Min".
    if (days > 1) return Shortest(days) + " Days";
    if (days == 1) return Shortest(days) + " Day";
    if (hours > 1) return Shortest(hours) + " Hrs";
    if (hours == 1) return Shortest(hours) + " Hr";
    if (minutes > 1) return Shortest(minutes) + " Mins";
    return Shortest(minutes) + " Min";
}

void UseOnceText::OnEnable() {
    const int seconds = QLNGameConstants::FreeVideoOwnSeconds();
    if (seconds == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (!text) text = gameObject().GetComponent<engine::Label>();
    if (text) text->text = DurationText(seconds);
}

void UseOnceTextHandler::Awake() {
    if (!localize) localize = gameObject().GetComponent<TextLocalize>();
    if (!localize) return;
    // The key is set first so that OnLocalize below works with the new one.
    localize->key = KeyFor(QLNGameConstants::FreeVideoOwnSeconds());
    localize->OnLocalize();
}
