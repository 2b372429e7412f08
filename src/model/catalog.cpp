#include "model/catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace Zorvello {

namespace {

using nlohmann::json;

// A fault found while reading; its text says where ("items[4] \"old_boot\": ...").
struct Fault {
    std::string what;
};

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// "line:column" of a byte offset, both counted from 1, the column in bytes.
std::string LineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

// The library's message without its own "[json.exception...] ... column N: " prefix, which
// would repeat the position given in front of it.
std::string Detail(const json::exception& e) {
    std::string_view m = e.what();
    if (auto at = m.find("column "); at != std::string_view::npos) {
        if (auto colon = m.find(": ", at); colon != std::string_view::npos)
            m.remove_prefix(colon + 2);
    } else if (auto close = m.find("] "); close != std::string_view::npos) {
        m.remove_prefix(close + 2);
    }
    return std::string(m);
}

const json& Field(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw Fault{where + ": '" + key + "' is missing"};
    return *it;
}

[[noreturn]] void WrongType(const char* key, const char* expected, const json& value,
                            const std::string& where) {
    throw Fault{where + ": '" + key + "' must be " + expected + ", not " + value.type_name()};
}

std::string String(const json& object, const char* key, const std::string& where) {
    const json& v = Field(object, key, where);
    if (!v.is_string()) WrongType(key, "a string", v, where);
    return v.get<std::string>();
}

std::string Id(const json& object, const std::string& where) {
    std::string id = String(object, "id", where);
    if (id.empty()) throw Fault{where + ": 'id' is empty"};
    return id;
}

const json& Array(const json& object, const char* key, const std::string& where) {
    const json& v = Field(object, key, where);
    if (!v.is_array()) WrongType(key, "an array", v, where);
    return v;
}

// The entry's label in messages: its index, and its id once that is known.
std::string Entry(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

void RequireObject(const json& entry, const std::string& where) {
    if (!entry.is_object()) throw Fault{where + " must be an object, not " + entry.type_name()};
}

// Ids must be unique within their list: saves and menus find an entry by id.
void Unique(std::unordered_map<std::string, std::size_t>& seen, const std::string& id,
            const char* list, std::size_t index, const std::string& where) {
    auto [it, fresh] = seen.emplace(id, index);
    if (!fresh) throw Fault{where + ": duplicate id, first used by " + Entry(list, it->second)};
}

// The fields every entry has; `where` becomes the entry's label with its id.
template <class Def>
Def ReadEntry(const json& entry, const char* list, std::size_t index, std::string& where) {
    where = Entry(list, index);
    RequireObject(entry, where);
    Def d;
    d.id = Id(entry, where);
    where += " " + Quoted(d.id);
    d.name = String(entry, "name", where);
    d.rarity = String(entry, "rarity", where);
    return d;
}

// Every entry of the document's list `key`, read by `read`; ids must be unique within it.
template <class Def, class ReadOne>
std::vector<Def> ReadList(const json& doc, const char* key, ReadOne read) {
    const json& list = Array(doc, key, "the document");
    std::vector<Def> out;
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(read(list[i], i));
        Unique(seen, out.back().id, key, i, Entry(key, i) + " " + Quoted(out.back().id));
    }
    return out;
}

JunkDef ReadItem(const json& entry, std::size_t index) {
    std::string where;
    JunkDef d = ReadEntry<JunkDef>(entry, "items", index, where);
    const json& coins = Field(entry, "coins", where);
    if (!coins.is_number()) WrongType("coins", "a number", coins, where);
    d.coins = coins.get<double>();
    if (!(d.coins > 0) || !std::isfinite(d.coins))
        throw Fault{where + ": 'coins' must be positive, is " + coins.dump()};
    return d;
}

OutfitDef ReadOutfit(const json& entry, std::size_t index) {
    std::string where;
    OutfitDef d = ReadEntry<OutfitDef>(entry, "outfits", index, where);
    const json& price = Field(entry, "price", where);
    if (!price.is_number_integer()) WrongType("price", "a whole number", price, where);
    // A negative price would hand out gems, which the game never earns.
    constexpr auto IntMax = std::numeric_limits<int>::max();
    bool inRange = price.is_number_unsigned()
                       ? price.get<std::uint64_t>() <= std::uint64_t{IntMax}
                       : price.get<std::int64_t>() >= 0 && price.get<std::int64_t>() <= IntMax;
    if (!inRange)
        throw Fault{where + ": 'price' must be from 0 to " + std::to_string(IntMax) + ", is " +
                    price.dump()};
    d.price = price.get<int>();
    return d;
}

ContentCatalog Read(const json& doc) {
    if (!doc.is_object())
        throw Fault{std::string("the document must be an object, not ") + doc.type_name()};
    ContentCatalog c;

    c.items = ReadList<JunkDef>(doc, "items", ReadItem);
    // A box draws its rarity first and then an item of it, so every rarity needs an item.
    for (std::string_view rarity : RarityKeys) {
        bool found = std::any_of(c.items.begin(), c.items.end(),
                                 [&](const JunkDef& d) { return d.rarity == rarity; });
        if (!found) throw Fault{"'items' has no item of rarity " + Quoted(rarity)};
    }

    c.outfits = ReadList<OutfitDef>(doc, "outfits", ReadOutfit);

    const json& cats = Array(doc, "cats", "the document");
    for (std::size_t i = 0; i < cats.size(); ++i) {
        if (!cats[i].is_string())
            throw Fault{Entry("cats", i) + " must be a string, not " + cats[i].type_name()};
        c.cats.push_back(cats[i].get<std::string>());
    }
    return c;
}

}  // namespace

CatalogLoad ParseCatalog(std::string_view text, std::string_view source) {
    const std::string prefix = std::string(source) + ": ";
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and stops at the last byte of the token it could not
        // take; that byte is the position reported.
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        return {std::nullopt, std::string(source) + ":" + LineColumn(text, offset) +
                                  ": not valid JSON (offset " + std::to_string(offset) +
                                  "): " + Detail(e)};
    } catch (const json::exception& e) {
        return {std::nullopt, prefix + "not valid JSON: " + Detail(e)};
    }
    try {
        return {Read(doc), {}};
    } catch (const Fault& f) {
        return {std::nullopt, prefix + f.what};
    }
}

}  // namespace Zorvello
