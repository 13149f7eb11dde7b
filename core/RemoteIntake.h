#pragma once
// The pieces of the remote-configuration intake (core/RemoteIntake.cpp) that the layers
// owning some of its keys use: the guarded reads. Those rows themselves are OwnedRemoteRows
// (core/OwnedRemoteRows.h), applied at their keys' places in the intake's order.
#include <exception>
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

}  // namespace remote_intake
