/*
 * Lets code that expects one pointer type work on a caller's vector of another without copying it.
 * CastList builds the view, and elements pass through CastElement on their way in and out. The
 * view holds only a reference, so the vector must outlive it.
 */
#pragma once
// A typed view over a list of another pointer type: every read converts the stored
// element to the exposed type, every write converts back; a conversion that does not
// fit throws std::bad_cast, a null stays null.
#include <cstddef>
#include <typeinfo>
#include <vector>

template <class To, class From>
To CastElement(From from) {
    // Handled first, since a null result from dynamic_cast below means a failed conversion.
    if (from == nullptr) return nullptr;
    // Implicit conversions, such as derived to base, need no run-time check; the others do.
    if constexpr (std::is_convertible_v<From, To>) {
        return static_cast<To>(from);
    } else {
        To to = dynamic_cast<To>(from);
        if (!to) throw std::bad_cast();
        return to;
    }
}

// Wraps the vector's own iterator, so adding or removing elements during a loop can invalidate it.
// Conversion happens on dereference.
template <class To, class From>
class CastedEnumerator {
public:
    using BaseIterator = typename std::vector<From>::iterator;
    explicit CastedEnumerator(BaseIterator it) : BaseEnumerator(it) {}
    To operator*() const { return CastElement<To>(*BaseEnumerator); }
    CastedEnumerator& operator++() {
        ++BaseEnumerator;
        return *this;
    }
    bool operator!=(const CastedEnumerator& other) const { return BaseEnumerator != other.BaseEnumerator; }
    bool operator==(const CastedEnumerator& other) const { return BaseEnumerator == other.BaseEnumerator; }
    BaseIterator BaseEnumerator;
};

template <class To, class From>
class CastedList {
public:
    explicit CastedList(std::vector<From>& base) : BaseList(base) {}

    int Count() const { return static_cast<int>(BaseList.size()); }
    bool IsReadOnly() const { return false; }
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it too.
    To Get(int index) const { return CastElement<To>(BaseList.at(static_cast<size_t>(index))); }
    void Set(int index, To value) { BaseList.at(static_cast<size_t>(index)) = CastElement<From>(value); }
    To operator[](int index) const { return Get(index); }
    void Add(To value) { BaseList.push_back(CastElement<From>(value)); }
    void Clear() { BaseList.clear(); }
    bool Contains(To value) const { return IndexOf(value) >= 0; }
    // The array needs room for arrayIndex + Count() elements.
    void CopyTo(To* array, int arrayIndex) const {
        for (size_t i = 0; i < BaseList.size(); ++i)
            array[static_cast<size_t>(arrayIndex) + i] = Get(static_cast<int>(i));
    }
    bool Remove(To value) {
        const int i = IndexOf(value);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    // Compares stored pointers, so null finds a stored null. A value that does not convert throws
    // instead of giving -1, also through Contains and Remove.
    int IndexOf(To value) const {
        const From stored = CastElement<From>(value);
        for (size_t i = 0; i < BaseList.size(); ++i)
            if (BaseList[i] == stored) return static_cast<int>(i);
        return -1;
    }
    // The index runs from 0 to Count(), where Count() appends.
    void Insert(int index, To value) { BaseList.insert(BaseList.begin() + index, CastElement<From>(value)); }
    void RemoveAt(int index) { BaseList.erase(BaseList.begin() + index); }
    CastedEnumerator<To, From> begin() { return CastedEnumerator<To, From>(BaseList.begin()); }
    CastedEnumerator<To, From> end() { return CastedEnumerator<To, From>(BaseList.end()); }

    std::vector<From>& BaseList;
};

class ListExtensions {
public:
    template <class To, class From>
    static CastedList<To, From> CastList(std::vector<From>& list) {
        return CastedList<To, From>(list);
    }
};
