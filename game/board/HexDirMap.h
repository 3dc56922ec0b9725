#pragma once
// A cell's neighbours by direction, kept in insertion order: every enumeration of a cell's
// neighbours (route ties, range order, area shapes) sees that order. Only the six board
// directions have neighbours, so the entries live inline and a search walks them without
// touching the heap.
#include <array>
#include <cstdint>

#include "game/foundations/Enums.h"

class BaseHex;

/// The cell's place in the path-finder's own table of marks (BaseHex.cpp).
uint32_t FinderSlotOf(const BaseHex* hex);

class HexDirMap {
public:
    // `slot` lets a search test a neighbour's marks without loading the neighbour itself.
    struct Entry {
        HexDir dir;
        uint32_t slot;
        BaseHex* hex;
    };

    /// Adds a neighbour at the end, or replaces the one already kept for `dir` in place. Values
    /// other than the six board directions name no neighbour and are not kept.
    void Add(HexDir dir, BaseHex* hex) {
        const int d = static_cast<int>(dir);
        if (d < 1 || d > 6) return;
        for (int i = 0; i < count_; ++i)
            if (entries_[i].dir == dir) {
                entries_[i].hex = hex;
                entries_[i].slot = FinderSlotOf(hex);
                return;
            }
        entries_[count_++] = {dir, FinderSlotOf(hex), hex};
    }
    /// The neighbour in `dir`, or null.
    BaseHex* TryGet(HexDir dir) const {
        for (int i = 0; i < count_; ++i)
            if (entries_[i].dir == dir) return entries_[i].hex;
        return nullptr;
    }
    bool ContainsKey(HexDir dir) const { return TryGet(dir) != nullptr; }
    bool ContainsValue(const BaseHex* hex) const {
        for (int i = 0; i < count_; ++i)
            if (entries_[i].hex == hex) return true;
        return false;
    }
    /// Drops every entry that points at `hex`, keeping the order of the others.
    void RemoveValue(const BaseHex* hex) {
        int kept = 0;
        for (int i = 0; i < count_; ++i)
            if (entries_[i].hex != hex) entries_[kept++] = entries_[i];
        count_ = kept;
    }
    void Clear() { count_ = 0; }

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const Entry& operator[](int i) const { return entries_[i]; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + count_; }

private:
    std::array<Entry, 6> entries_{};
    int count_ = 0;
};
