#pragma once
// One toast for the device services, over whatever screen is showing: a bubble on a
// canvas that survives scene changes, made on first use.
#include <string>
#include <vector>

class ServiceToast {
public:
    // Shows the localised text of key.
    static void Show(const std::string& key);
    // Shows the localised text of key with "{0}" replaced by value (a file name, an amount).
    static void ShowWith(const std::string& key, const std::string& value);
    // The keys shown so far in this run, in order (read by tests).
    static const std::vector<std::string>& Shown();
    static void ClearShown();
};
