#pragma once
// Checked number reads from parsed JSON for the content readers. They convert like
// get<int>() / get<float>() (a fraction is cut off, true and false are 1 and 0), but a
// value that does not fit the target type throws nlohmann::json::type_error (302), the
// same refusal as a value of the wrong kind, instead of converting with undefined results.
// Heavy header (nlohmann/json): include it from .cpp files only.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace json_numbers {

template <class Json>
[[noreturn]] void Refuse(const Json& v, const char* what) {
    throw nlohmann::json::type_error::create(302, std::string(what) + ", but is " + v.type_name(), &v);
}

template <class Json>
int ToInt(const Json& v) {
    using L = std::numeric_limits<int>;
    if (v.is_number_unsigned()) {
        if (v.template get<uint64_t>() > static_cast<uint64_t>(L::max())) Refuse(v, "number must fit an int");
    } else if (v.is_number_integer()) {
        const auto i = v.template get<int64_t>();
        if (i < L::min() || i > L::max()) Refuse(v, "number must fit an int");
    } else if (v.is_number_float()) {
        const double d = v.template get<double>();
        // L::max() + 1 is exact as a double; anything below it truncates into range.
        if (!(d > static_cast<double>(L::min()) - 1.0 && d < static_cast<double>(L::max()) + 1.0))
            Refuse(v, "number must fit an int");
    } else if (!v.is_boolean()) {
        Refuse(v, "type must be number");
    }
    return v.template get<int>();
}

template <class Json>
float ToFloat(const Json& v) {
    if (!v.is_number() && !v.is_boolean()) Refuse(v, "type must be number");
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Refuse(v, "number must fit a float");
    return static_cast<float>(d);
}

template <class Json>
std::vector<int> ToIntList(const Json& v) {
    if (!v.is_array()) Refuse(v, "type must be array");
    std::vector<int> out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(ToInt(e));
    return out;
}

}  // namespace json_numbers
