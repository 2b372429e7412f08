#pragma once

// The only way the model touches files: a small storage interface, so the save can be kept on any
// platform and tests can make any step fail.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Zorvello {

struct StorageResult {
    enum class Status { Ok, Failed, Unsupported };
    Status status = Status::Ok;
    std::string message;  // why it failed, for the log

    bool ok() const { return status == Status::Ok; }
    static StorageResult Ok() { return {}; }
    static StorageResult Failed(std::string message) {
        return {Status::Failed, std::move(message)};
    }
    static StorageResult Unsupported(std::string message) {
        return {Status::Unsupported, std::move(message)};
    }
};

// Far above any save the game writes; a larger file is damaged or not ours, and reading it whole
// could exhaust memory.
inline constexpr std::size_t MaxStoredFileBytes = 4u << 20;

// Paths are whole paths; the save decides the names inside its folder.
class ISaveStorage {
public:
    virtual ~ISaveStorage() = default;

    // Creates the folder (and missing parents); succeeds when it already exists.
    virtual StorageResult CreateFolder(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // True when a folder stands at the path (where a save file belongs).
    virtual bool IsFolder(const std::string& path) = 0;
    // Removes an empty folder; fails for a folder with anything in it.
    virtual StorageResult RemoveFolder(const std::string& path) = 0;
    // Reads a regular file of at most MaxStoredFileBytes; anything else (a folder, a device, a
    // pipe, a larger file) fails without blocking.
    virtual StorageResult ReadFile(const std::string& path, std::string& text) = 0;
    // Replaces the file's contents and returns only once they are on stable storage.
    virtual StorageResult WriteFile(const std::string& path, std::string_view text) = 0;
    // Copies `from` over `to`, replacing any file there.
    virtual StorageResult CopyFile(const std::string& from, const std::string& to) = 0;
    // Renames `from` over `to` in one step, so `to` is always either the old or the new file.
    // Unsupported when the platform cannot do that.
    virtual StorageResult Replace(const std::string& from, const std::string& to) = 0;
    virtual StorageResult DeleteFile(const std::string& path) = 0;
};

}  // namespace Zorvello
