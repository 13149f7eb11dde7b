/*
 * Sends one analytics event per enable, with reachability reduced to "1" or "0".
 */
#include "analytics/QLNIAPHelper.h"

#include "analytics/GAHelper.h"
#include "core/NetworkStatus.h"

void QLNIAPHelper::OnEnable() {
    GAHelper::LogFireBaseEvent("internet", "status",
                               NetworkStatus::Reachability() != NetworkStatus::NotReachable ? "1" : "0", true);
}
