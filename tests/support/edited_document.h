// A saved document with one value set, for the tests that load what a damaged or edited file holds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Zorvello::testing {

// `doc` with the value at `pointer` set; every other key stays where it was.
inline std::string Edited(const std::string& doc, const char* pointer,
                          const nlohmann::ordered_json& value) {
    auto j = nlohmann::ordered_json::parse(doc);
    j[nlohmann::ordered_json::json_pointer(pointer)] = value;
    return j.dump();
}

}  // namespace Zorvello::testing
