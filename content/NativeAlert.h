#pragma once
// A native alert box (title, message, one button). Headless and in tests the last alert
// is kept for inspection and written to the log.
#include <functional>
#include <string>

class NativeAlert {
public:
    struct Shown {
        std::string title, message, button;
    };
    static inline Shown last;
    static inline int count = 0;
    // How alerts are shown on screen (the shell installs one); empty: log only.
    static inline std::function<void(const Shown&)> presenter;
    static void Show(const std::string& title, const std::string& message, const std::string& button);
};
