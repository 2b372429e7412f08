#pragma once

// The save's storage on a POSIX file system. Whole-file writes are flushed to the device before
// they report success, and a replace also flushes the folder, so a completed save survives a power
// loss and an interrupted one leaves the previous files intact.

#include "model/save_storage.h"

namespace Zorvello {

class PosixSaveStorage final : public ISaveStorage {
public:
    StorageResult CreateFolder(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    StorageResult RemoveFolder(const std::string& path) override;
    StorageResult ReadFile(const std::string& path, std::string& text) override;
    StorageResult WriteFile(const std::string& path, std::string_view text) override;
    StorageResult CopyFile(const std::string& from, const std::string& to) override;
    StorageResult Replace(const std::string& from, const std::string& to) override;
    StorageResult DeleteFile(const std::string& path) override;
};

}  // namespace Zorvello
