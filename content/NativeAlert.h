#pragma once
// A native alert box (title, message, one button). Headless and in tests the last alert
// is kept for inspection and written to the log.
#include <string>

class NativeAlert {
public:
    struct Shown {
        std::string title, message, button;
    };
    static inline Shown last;
    static inline int count = 0;
    static void Show(const std::string& title, const std::string& message, const std::string& button);
};
