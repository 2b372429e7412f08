/*
 * Exercises the POSIX storage on real files, each test in a temporary folder of its own that is
 * removed afterwards. The storage is first driven directly through its file and folder operations
 * and their failures. Then PurroSave runs on top of it, which shows how saves, backups and log
 * lines come out on disk. Later tests put things other than a plain save at the path: a folder, a
 * pipe, an endless device and an oversized file.
 */
#include "storage/posix_save_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/purro_save.h"
#include "model/save_document.h"
#include "support/busy_alley.h"

using namespace Zorvello;
namespace fs = std::filesystem;

namespace {

class PosixStorage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "purro-storage-XXXXXX").string();
        // mkdtemp creates the folder and writes its unique name over the six X's in place, so it
        // needs the string's own writable buffer, and root is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Path(const std::string& name) const { return (fs::path(root) / name).string(); }
    // Reads with a plain stream instead of the storage under test, so a fault in its ReadFile
    // cannot hide one in its writes.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. A
    // stray file left behind by a save would show up here too.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
    PosixSaveStorage storage;
};

TEST_F(PosixStorage, FilesAreWrittenReadCopiedReplacedAndDeleted) {
    std::string a = Path("a"), b = Path("b");
    std::string big(200000, 'x');  // more than one read buffer
    // A zero byte in the middle catches content handled as a C string, which would end at 123456
    // of the 200000 bytes.
    big[123456] = '\0';
    ASSERT_TRUE(storage.WriteFile(a, big).ok());
    std::string text;
    ASSERT_TRUE(storage.ReadFile(a, text).ok());
    EXPECT_EQ(text, big);

    // The copy's target starts out longer than its source: a copy that did not truncate would
    // leave "new and longer" in b.
    ASSERT_TRUE(storage.WriteFile(b, "old and longer").ok());
    ASSERT_TRUE(storage.WriteFile(a, "new").ok());  // truncates
    ASSERT_TRUE(storage.CopyFile(a, b).ok());
    EXPECT_EQ(Contents(b), "new");

    ASSERT_TRUE(storage.WriteFile(a, "replacement").ok());
    // Works as a move: the source is gone afterwards and the target's former content with it.
    ASSERT_TRUE(storage.Replace(a, b).ok());
    EXPECT_FALSE(storage.Exists(a));
    EXPECT_EQ(Contents(b), "replacement");

    ASSERT_TRUE(storage.DeleteFile(b).ok());
    EXPECT_FALSE(storage.Exists(b));
}

TEST_F(PosixStorage, FoldersAreCreatedWithTheirParentsAndMayExist) {
    std::string nested = Path("one/two/three/");
    ASSERT_TRUE(storage.CreateFolder(nested).ok());
    EXPECT_TRUE(fs::is_directory(nested));
    // A second call on the same path succeeds, so callers need not check for the folder first.
    EXPECT_TRUE(storage.CreateFolder(nested).ok());
}

// Each failure names the operation, the file and the system's reason.
TEST_F(PosixStorage, FailuresSayWhatWhereAndWhy) {
    std::string missing = Path("missing");
    std::string text = "kept";
    StorageResult r = storage.ReadFile(missing, text);
    EXPECT_EQ(r.status, StorageResult::Status::Failed);
    EXPECT_NE(r.message.find("cannot open " + missing), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("No such file"), std::string::npos) << r.message;

    EXPECT_FALSE(storage.CopyFile(missing, Path("x")).ok());
    EXPECT_FALSE(storage.Replace(missing, Path("x")).ok());
    EXPECT_FALSE(storage.DeleteFile(missing).ok());
    EXPECT_FALSE(storage.WriteFile(Path("no/such/folder/file"), "x").ok());

    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    ASSERT_TRUE(storage.WriteFile(Path("plain"), "a file").ok());
    r = storage.CreateFolder(Path("plain/sub"));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("cannot create folder"), std::string::npos) << r.message;
}

TEST_F(PosixStorage, FirstSaveCreatesTheFileAndTheSecondKeepsTheFirstAsBackup) {
    std::vector<std::string> log;
    PurroSave save(storage, Path("data"),
                   [&](SaveLogLevel, const std::string& line) { log.push_back(line); });
    EXPECT_EQ(save.FilePath(), Path("data") + "/purro-v14.json");
    // Nothing is saved yet, not even the folder. Load returns nothing, and the empty log at the
    // end shows that this is not reported as a problem.
    EXPECT_FALSE(save.Load());

    GameState first = Zorvello::testing::BusyAlley();
    save.Write(first, 1798000000);
    EXPECT_EQ(Names(root), std::vector<std::string>{"data"});
    EXPECT_EQ(Names(Path("data")), std::vector<std::string>{"purro-v14.json"});
    std::string firstDoc = Contents(save.FilePath());
    // Holds because Write also sets savedUtc in the state it is given, so first already carries
    // the stamp that went to disk.
    EXPECT_TRUE(firstDoc == SaveDocument(first));

    GameState second = first;
    // One more fish makes the two documents differ in play as well as in their stamps, so current
    // and backup cannot be confused.
    second.fish += 1;
    save.Write(second, 1798000010);
    EXPECT_EQ(Names(Path("data")),
              (std::vector<std::string>{"purro-v14.json", "purro-v14.json.bak"}));
    EXPECT_TRUE(Contents(save.FilePath() + ".bak") == firstDoc);

    auto loaded = save.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->savedUtc, 1798000010);
    EXPECT_TRUE(SaveDocument(*loaded) == SaveDocument(second));
    EXPECT_TRUE(log.empty());
}

TEST_F(PosixStorage, AFolderThatCannotBeCreatedIsLoggedAndTheGameGoesOn) {
    ASSERT_TRUE(storage.WriteFile(Path("plain"), "a file").ok());
    std::vector<std::pair<SaveLogLevel, std::string>> log;
    PurroSave save(storage, Path("plain/data"), [&](SaveLogLevel level, const std::string& line) {
        log.emplace_back(level, line);
    });
    GameState s;
    save.Write(s, 42);
    // The state is stamped even though nothing could be written.
    EXPECT_EQ(s.savedUtc, 42);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, SaveLogLevel::Error);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // system's reason open.
    EXPECT_EQ(log[0].second.rfind("Cannot save local progress: cannot create folder", 0), 0u)
        << log[0].second;
}

}  // namespace

namespace {

// A folder, a pipe or a device where the save belongs: reading fails at once with the reason,
// the backup is used, and the next save goes through where the path can be cleared.
TEST_F(PosixStorage, OnlyRegularFilesAreReadAndAnEmptyFolderInTheWayIsCleared) {
    const std::string current = Path("purro-v14.json");
    GameState good = Zorvello::testing::SmallBusyAlley();
    good.fish = 4242;
    // The temporary stream closes at the end of this statement, so the backup is complete on disk
    // before any Load.
    std::ofstream(current + ".bak") << SaveDocument(good);
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"an empty folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left at the path. For a link this removes the link itself,
        // not its target, and the backup stays.
        fs::remove_all(current);
        c.make(current);
        std::string text;
        // The refusal has to come before any reading: a pipe without a writer would block, and
        // /dev/zero never ends.
        StorageResult r = storage.ReadFile(current, text);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;

        std::vector<std::string> lines;
        PurroSave save(storage, root, [&](SaveLogLevel, const std::string& l) { lines.push_back(l); });
        auto loaded = save.Load();
        ASSERT_TRUE(loaded);
        // Only the backup holds 4242 fish at this point, so this proves the fallback.
        EXPECT_EQ(loaded->fish, 4242);
        save.Write(*loaded, 5000);
        if (fs::is_directory(current) || fs::is_fifo(current)) {
            ADD_FAILURE() << "the save path is still blocked";
            continue;
        }
        std::string written;
        // The checks above follow links, so a path that is still a link to /dev/zero gets past
        // them. Reading it back would be refused, hence only a path that is no link is read.
        if (!fs::is_symlink(current)) {
            ASSERT_TRUE(storage.ReadFile(current, written).ok());
            EXPECT_EQ(ParseSaveDocument(written).state->savedUtc, 5000);
        }
    }
}

// A file larger than any save is refused without being read into memory.
TEST_F(PosixStorage, AFileLargerThanAnySaveIsRefused) {
    const std::string big = Path("big.json");
    {
        std::ofstream out(big, std::ios::binary);
        // Seeking to the limit and writing one byte gives a file of MaxStoredFileBytes + 1, just
        // over it, without writing the bytes between. The inner block closes the stream, so the
        // full size is on disk before the read.
        out.seekp(static_cast<std::streamoff>(MaxStoredFileBytes));
        out << 'x';
    }
    std::string text;
    StorageResult r = storage.ReadFile(big, text);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("larger than any save"), std::string::npos) << r.message;
    EXPECT_TRUE(text.empty());
}

}  // namespace
