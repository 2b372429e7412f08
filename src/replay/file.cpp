// Opening a replay file for a run: checked first where it can be read twice.

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "replay/replay.h"

namespace Zorvello::Replay {

File::File(const std::string& path) {
    auto open = [&] {
        in_.open(path, std::ios::binary);
        if (!in_) errors_.push_back(std::string("cannot read: ") + std::strerror(errno));
        return static_cast<bool>(in_);
    };
    if (!open()) return;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        errors_ = Check(in_);
        if (!errors_.empty()) return;
        in_.close();
        if (!open()) return;
    }
    reader_.emplace(in_);
    if (!reader_->HeaderRead()) {
        reader_->ReadRest();
        errors_ = reader_->Errors();
    }
}

}  // namespace Zorvello::Replay
