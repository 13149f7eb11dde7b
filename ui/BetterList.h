#pragma once
// General list, dictionary, string and scene-tree helpers. All stateless; the
// collections belong to the caller. Scene-tree helpers work on any node type N with
// `const std::string& Name() const` and `Children() const` (an iterable of N*).
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Random.h"

// Marks an enumeration as a set of bit flags (CheckIsEnum with flags accepts only these).
template <class E>
struct IsFlagsEnum : std::false_type {};
template <>
struct IsFlagsEnum<MyGame::ItemCanvas> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

class BetterList {
public:
    struct Rgba {
        float r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };

    // Invokes the callback once when it is set.
    static void FireAndUnsubAllActions(const std::function<void()>& action) {
        if (action) action();
    }
    template <class A>
    static void FireAndUnsubAllActions(const std::function<void(A)>& action, A arg) {
        if (action) action(arg);
    }

    // The direct children, in order.
    template <class N>
    static std::vector<N*> FindChildren(const N& node) {
        std::vector<N*> out;
        for (N* child : node.Children()) out.push_back(child);
        return out;
    }
    // Every node under the roots (the roots too) whose name equals name exactly.
    template <class N, class Roots>
    static std::vector<N*> FindSceneObjectsOfName(const Roots& roots, const std::string& name) {
        std::vector<N*> out;
        std::function<void(N*)> walk = [&](N* n) {
            if (n->Name() == name) out.push_back(n);
            for (N* c : n->Children()) walk(c);
        };
        for (N* root : roots) walk(root);
        return out;
    }
    // Follows "a/b/c" one child level at a time; nullptr when a step is missing.
    template <class N>
    static N* FindNested(N& node, const std::string& path) {
        N* current = &node;
        std::string::size_type start = 0;
        while (current && start <= path.size()) {
            const auto pos = path.find('/', start);
            const std::string step = path.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
            N* next = nullptr;
            for (N* c : current->Children())
                if (c->Name() == step) {
                    next = c;
                    break;
                }
            current = next;
            if (pos == std::string::npos) break;
            start = pos + 1;
        }
        return current;
    }
    // The node itself when its name matches, else a depth-first search of its children.
    template <class N>
    static N* Search(N& node, const std::string& name) {
        if (node.Name() == name) return &node;
        for (N* c : node.Children())
            if (N* found = Search(*c, name)) return found;
        return nullptr;
    }
    // The component of type C on the node FindNested finds; nullptr when none.
    template <class C, class N>
    static C* GetComponentNested(N& node, const std::string& path) {
        N* found = FindNested(node, path);
        return found ? found->template GetComponent<C>() : nullptr;
    }

    // The text with every occurrence of part removed.
    static std::string Remove(std::string text, const std::string& part) {
        if (part.empty()) return text;
        for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos))
            text.erase(pos, part.size());
        return text;
    }
    template <class M, class K, class V>
    static M& AddOrUpdate(M& map, const K& key, const V& value) {
        map[key] = value;
        return map;
    }
    // True when the text contains every part (true for no parts).
    static bool Contains(const std::string& text, const std::vector<std::string>& parts) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return text.find(p) != std::string::npos; });
    }
    static Rgba Transparent(const Rgba& = {}) { return {1, 1, 1, 0}; }

    template <class T>
    static constexpr bool IsGenericList() {
        return IsVector<std::remove_cvref_t<T>>::value;
    }
    template <class T>
    static constexpr bool IsGenericList(const T&) {
        return IsGenericList<T>();
    }
    template <class T>
    static constexpr bool IsAnEnum() {
        return std::is_enum_v<std::remove_cvref_t<T>>;
    }
    template <class T>
    static constexpr bool IsAnEnum(const T&) {
        return IsAnEnum<T>();
    }

    template <class T, size_t N>
    static std::vector<T> ToList(const T (&array)[N]) {
        return std::vector<T>(array, array + N);
    }
    template <class Array>
    static auto ToList(const Array& array) {
        return std::vector<typename Array::value_type>(array.begin(), array.end());
    }
    // Adds only when absent; true when added.
    template <class T>
    static bool AddSafely(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        list.push_back(element);
        return true;
    }
    // Removes the first equal element; true when removed.
    template <class T>
    static bool RemoveSafely(std::vector<T>& list, const T& element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    template <class T>
    static void Init(std::vector<T>& list, int count, const T& value) {
        list.assign(static_cast<size_t>(std::max(count, 0)), value);
    }
    template <class T>
    static void InitNested(std::vector<std::vector<T>>& list, int iCount, int jCount, const T& value) {
        list.assign(static_cast<size_t>(std::max(iCount, 0)),
                    std::vector<T>(static_cast<size_t>(std::max(jCount, 0)), value));
    }
    // The elements joined by ", ".
    template <class List>
    static std::string Print(const List& list) {
        std::ostringstream out;
        bool first = true;
        for (const auto& e : list) {
            if (!first) out << ", ";
            out << e;
            first = false;
        }
        return out.str();
    }
    template <class K, class V>
    static std::string Print(const std::map<K, V>& map) {
        std::ostringstream out;
        for (const auto& [k, v] : map) out << "\nKey :: " << k << " Value :: " << v;
        return out.str();
    }
    template <class T>
    static std::vector<T> DeepCopyClass(const std::vector<T>& list) {
        return list;
    }

    // Uniform integer in [minInclusive, maxExclusive) (0 when the range is empty); tests
    // may replace it.
    static inline std::function<int(int, int)> Random = [](int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine::Random::Generator());
    };
    // Swaps each element with an earlier one (never itself): a random cyclic order.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int j = i == 0 ? 0 : Random(0, i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }

    // Throws std::invalid_argument when T is no enumeration, or not a bit-flag one when
    // flags are required.
    template <class T>
    static void CheckIsEnum(bool withFlags) {
        if (!std::is_enum_v<T>)
            throw std::invalid_argument(std::string("Type '") + typeid(T).name() + "' is not an enum");
        if constexpr (std::is_enum_v<T>) {
            if (withFlags && !IsFlagsEnum<T>::value)
                throw std::invalid_argument(std::string("Type '") + typeid(T).name() +
                                            "' doesn't have the 'Flags' attribute");
        }
    }
};

class ListShuffle {
public:
    // Uniform in-place shuffle, drawn from the game's shared random source.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937& generator = engine::Random::Generator();
        size_t n = list.size();
        while (n > 1) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }
};
