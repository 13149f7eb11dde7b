#pragma once
// The pieces of the remote-configuration intake (core/RemoteIntake.cpp) that the layers
// owning some of its keys use: the guarded reads, and the rows they register. A registered
// row applies at its key's place in the intake's order; a key with no row is skipped.
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace remote_intake {

// A present value of the wrong form: the row is logged and skipped.
struct BadValue : std::exception {
    std::string what_;
    explicit BadValue(std::string w) : what_(std::move(w)) {}
    const char* what() const noexcept override { return what_.c_str(); }
};

// True when the fetched document has the key.
bool Has(const char* key);
// A whole number; absent keeps current; present but not a whole number throws BadValue.
int Int(const char* key, int current);
// The same, checked to lie in lo..hi (a value outside throws BadValue: current stays).
int Int(const char* key, int current, int lo, int hi);
// A number; absent keeps current; present but not a number throws BadValue.
float Float(const char* key, float current);
// The same, finite and in lo..hi (else BadValue: current stays).
float Float(const char* key, float current, float lo, float hi);
// The text; absent keeps current (an empty value is a value).
std::string Text(const char* key, const std::string& current);
// An en-US float text; absent keeps current; a text that does not parse throws BadValue.
float FloatText(const char* key, float current);
// The same, finite and in lo..hi (else BadValue: current stays).
float FloatText(const char* key, float current, float lo, float hi);

// Rows of keys whose values go into higher layers, by key (filled from shell/CoreHooks.cpp).
inline std::map<std::string, std::function<void()>> ownedRows;
// Runs before the first row (the promotions' own intake); guarded like a row.
inline std::function<void()> beforeRows;

}  // namespace remote_intake
