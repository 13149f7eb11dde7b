/*
 * Keeps the values in a std::tuple and walks it with an index pack to build a JSON object, which
 * ToString dumps as text.
 */
#pragma once
// Small tuples of one to four values that print themselves as JSON ("arg1".."arg4").
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

template <class... Args>
class Tuple {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "one to four values");

public:
    explicit Tuple(Args... args) : values(std::move(args)...) {}
    static Tuple Create(Args... args) { return Tuple(std::move(args)...); }
    // "arg1".."argN" to the values.
    nlohmann::json Serialize() const {
        nlohmann::json out = nlohmann::json::object();
        Fill(out, std::index_sequence_for<Args...>{});
        return out;
    }
    std::string ToString() const { return Serialize().dump(); }
    template <size_t I>
    const auto& arg() const {
        return std::get<I - 1>(values);
    }

    std::tuple<Args...> values;

private:
    // The comma fold writes one entry per index, so the values 7 and true give
    // {"arg1":7,"arg2":true}.
    template <size_t... I>
    void Fill(nlohmann::json& out, std::index_sequence<I...>) const {
        ((out["arg" + std::to_string(I + 1)] = std::get<I>(values)), ...);
    }
};
