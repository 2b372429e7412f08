#pragma once

// The Spanish display names of junk items and outfits, and the name a menu shows for either.

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/catalog.h"

namespace Zorvello {

// A read-only map from key to name that keeps its entries in table order.
class NameTable {
public:
    struct Entry {
        std::string_view key;
        std::string_view name;
    };

    explicit NameTable(std::vector<Entry> entries);

    // The name under `key`, or nothing when the table has no such key.
    std::optional<std::string_view> Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::string_view> index_;
};

class PurroNames {
public:
    // Junk item id to name (100 entries) and outfit id to name (20 entries), built on first use.
    static const NameTable& Junk();
    static const NameTable& Outfits();

    // The table's name for the id, else the catalog's own name.
    static std::string_view ItemName(const JunkDef& item);
    static std::string_view OutfitName(const OutfitDef& outfit);
};

}  // namespace Zorvello
