#pragma once

// What reading or validating a stored state had to repair, one line per field: a damaged save
// keeps everything else, and the log says exactly what was changed.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Zorvello {

class RepairLog {
public:
    // `field` names the field without indexes ("boxes[].wait"); `first` says what was done the
    // first time, later repairs of the same field are only counted.
    void Note(const std::string& field, std::string first) {
        for (Entry& e : entries_) {
            if (e.field == field) {
                ++e.more;
                return;
            }
        }
        entries_.push_back({field, std::move(first), 0});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.reserve(entries_.size());
        for (const Entry& e : entries_) {
            std::string line = e.field + ": " + e.first;
            if (e.more > 0) line += " (and " + std::to_string(e.more) + " more)";
            lines.push_back(std::move(line));
        }
        return lines;
    }

    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string field;
        std::string first;
        std::size_t more;
    };
    std::vector<Entry> entries_;
};

}  // namespace Zorvello
