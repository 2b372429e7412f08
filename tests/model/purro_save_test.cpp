/*
 * Checks how a game is stored and found again across three files: the current document, its ".bak"
 * and the ".tmp" of a save in progress. `PurroSave` runs against a fake storage held in memory,
 * which can fail at a chosen step, refuse to rename over a file or have a folder where a file
 * belongs. The tests lay out the files, write or load, and compare whole documents as text along
 * with the lines logged. The rule behind most of them is that one complete copy of the game must
 * survive whatever goes wrong.
 */
#include "model/purro_save.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fake_save_storage.h"
#include "model/model.h"
#include "model/save_document.h"
#include "support/busy_alley.h"
#include "support/edited_document.h"

using namespace Zorvello;
using Zorvello::testing::BusyAlley;
using Zorvello::testing::Edited;
using Zorvello::testing::FakeSaveStorage;

namespace {

const std::string Folder = "/data";
const std::string Current = "/data/purro-v14.json";
// Built from `Current`, which has to stay defined above it, since these strings are initialised in
// the order they are written.
const std::string Backup = Current + ".bak";
const std::string Temp = Current + ".tmp";

// Collects what a `PurroSave` logs, in order. The sink holds `this`, so the object has to outlive
// every save that logs through it.
struct Logged {
    std::vector<std::pair<SaveLogLevel, std::string>> lines;
    SaveLog Sink() {
        return [this](SaveLogLevel level, const std::string& line) {
            lines.emplace_back(level, line);
        };
    }
};

// Works on a copy, so a test can work out the document a save at `utc` should produce without
// touching its own state.
GameState Stamped(GameState s, std::int64_t utc) {
    s.savedUtc = utc;
    return s;
}

TEST(PurroSave, FilePathIsTheFolderJoinedWithTheFileName) {
    FakeSaveStorage storage;
    EXPECT_EQ(PurroSave(storage, "/data").FilePath(), Current);
    EXPECT_EQ(PurroSave(storage, "/data/").FilePath(), Current);
}

// The first save has nothing to keep and leaves one file. The second moves the first document to
// the backup, byte for byte, and no temporary file remains.
TEST(PurroSave, FirstSaveCreatesTheFileAloneAndTheSecondKeepsTheFirstAsBackup) {
    FakeSaveStorage storage;
    Logged log;
    PurroSave save(storage, Folder, log.Sink());
    GameState s = BusyAlley();
    save.Write(s, 1000);
    std::string first = SaveDocument(Stamped(s, 1000));
    EXPECT_EQ(storage.files.size(), 1u);
    EXPECT_TRUE(storage.files.at(Current) == first);

    s.fish += 5;
    save.Write(s, 1010);
    EXPECT_EQ(storage.files.size(), 2u);
    EXPECT_TRUE(storage.files.at(Backup) == first);
    auto loaded = save.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->savedUtc, 1010);
    // `Write` puts the time into the state it is given, so `s` already carries 1010 and can be
    // compared with the loaded game directly.
    EXPECT_TRUE(SaveDocument(*loaded) == SaveDocument(s));
    EXPECT_TRUE(log.lines.empty());
}

// Where the platform cannot rename over a file, the new document is copied over and the
// temporary file removed.
TEST(PurroSave, WithoutRenameOverTheDocumentIsCopiedIntoPlace) {
    FakeSaveStorage storage;
    storage.replaceUnsupported = true;
    Logged log;
    PurroSave save(storage, Folder, log.Sink());
    GameState s = BusyAlley();
    save.Write(s, 1000);
    save.Write(s, 1010);
    // Exactly two files means the temporary one is gone; the checks below show that the backup
    // still gets the previous document when renaming is not possible.
    EXPECT_EQ(storage.files.size(), 2u);
    EXPECT_TRUE(storage.files.at(Current) == SaveDocument(Stamped(s, 1010)));
    EXPECT_TRUE(storage.files.at(Backup) == SaveDocument(Stamped(s, 1000)));
    EXPECT_TRUE(log.lines.empty());
}

// One layout of the files and what loading it should give. An empty optional means the file does
// not exist, which is different from a file with unusable content.
struct LoadCase {
    const char* name;
    std::optional<std::string> current, backup;
    int expected;  // 0 none, 1 the current file's state, 2 the backup's, 3 the unfinished save's
    int warnings;
    int passedOver = 0;  // documents of another version or shape, each named in an info line
    std::optional<std::string> temp = std::nullopt;
};

// The files are tried in the order current, backup, unfinished save, and the first usable one
// wins. Damage costs a warning and another version an info line, while a missing file or a JSON
// `null` is passed over without a word. Falling back to the unfinished save adds a warning of its
// own, so two truncated files with a whole ".tmp" give three although the game loads.
TEST(PurroSave, LoadFallsBackToTheBackupAndWarnsOnlyAboutDamage) {
    GameState a = BusyAlley();
    a.fish = 111;
    GameState b = BusyAlley();
    b.fish = 222;
    std::string docA = SaveDocument(a), docB = SaveDocument(b);
    // The text is still valid JSON and only its version differs, which separates "another version"
    // from "damaged".
    std::string v13 = Edited(docA, "/version", 13);
    std::string truncated = docA.substr(0, docA.size() / 2);
    std::string badClass = Edited(docA, "/helpers/3/type", 9);  // left to Validate to repair
    GameState t = BusyAlley();
    t.fish = 333;
    std::string docT = SaveDocument(t);
    const std::vector<LoadCase> cases = {
        {"both valid", docA, docB, 1, 0},
        {"current only", docA, std::nullopt, 1, 0},
        {"backup only", std::nullopt, docB, 2, 0},
        {"current of version 13", v13, docB, 2, 0, 1},
        {"current is null", "null", docB, 2, 0},
        {"current truncated", truncated, docB, 2, 1},
        {"current with a cat of no class", badClass, docB, 1, 0},
        {"truncated and version 13", truncated, v13, 0, 1, 1},
        {"both truncated", truncated, truncated, 0, 2},
        {"neither file", std::nullopt, std::nullopt, 0, 0},
        {"both truncated, a whole unfinished save", truncated, truncated, 3, 3, 0, docT},
        {"a good backup wins over an unfinished save", truncated, docB, 2, 1, 0, docT},
        {"both truncated, the unfinished save too", truncated, truncated, 0, 3, 0, truncated},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSaveStorage storage;
        if (c.current) storage.files[Current] = *c.current;
        if (c.backup) storage.files[Backup] = *c.backup;
        if (c.temp) storage.files[Temp] = *c.temp;
        Logged log;
        auto loaded = PurroSave(storage, Folder, log.Sink()).Load();
        if (c.expected == 0) {
            EXPECT_FALSE(loaded);
        } else {
            ASSERT_TRUE(loaded);
            // Each document has its own amount of fish, so the amount tells which file was loaded.
            EXPECT_EQ(loaded->fish, c.expected == 1 ? 111 : c.expected == 2 ? 222 : 333);
        }
        int warnings = 0, passedOver = 0;
        for (const auto& [level, line] : log.lines) {
            if (level == SaveLogLevel::Info) {
                ++passedOver;
                EXPECT_NE(line.find("version 13, not 14"), std::string::npos) << line;
                continue;
            }
            ++warnings;
            EXPECT_EQ(level, SaveLogLevel::Warning);
            // `rfind` with position 0 can match only at the start, which makes this a test of the
            // prefix.
            EXPECT_EQ(line.rfind("Cannot load local progress", 0), 0u) << line;
        }
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(passedOver, c.passedOver);
    }
}

TEST(PurroSave, AFileThatCannotBeReadIsAWarningAndTheBackupIsUsed) {
    FakeSaveStorage storage;
    storage.files[Current] = SaveDocument(BusyAlley());
    GameState b = BusyAlley();
    b.fish = 222;
    storage.files[Backup] = SaveDocument(b);
    // Steps count from 0, so the look for the current file succeeds and reading it fails. The
    // backup's own steps come later and are not affected.
    storage.failAt = 1;  // exists, then read
    Logged log;
    auto loaded = PurroSave(storage, Folder, log.Sink()).Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->fish, 222);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "Cannot load local progress: injected fault");
}

TEST(PurroSave, WithBothFilesUnusableTheModelStartsANewGame) {
    FakeSaveStorage storage;
    // The current file breaks off in the middle of its JSON and the backup has another version, so
    // `Load` returns nothing. The model then sets up its own start: one cat, one box, and a
    // sequence of 3.
    storage.files[Current] = "{\"version\":14,";
    storage.files[Backup] = Edited(SaveDocument(BusyAlley()), "/version", 13);
    PurroModel m(Zorvello::testing::BusyCatalog(), PurroSave(storage, Folder).Load());
    ASSERT_EQ(m.S.helpers.size(), 1u);
    EXPECT_EQ(m.S.helpers[0].id, 1);
    EXPECT_EQ(m.S.boxes.size(), 1u);
    EXPECT_EQ(m.S.sequence, 3);
    EXPECT_EQ(m.S.fish, 0);
}

// How the files stand when a run begins, after earlier saves: as those saves left them, or
// damaged so that the game lives in one copy only, which the run loads.
enum class SaveStart {
    AsSaved,
    CurrentCut,
    CurrentGone,
    TempOnly,
    CurrentCutTempWhole,
    AllButTempCut
};

struct SaveStartCase {
    const char* name;
    SaveStart start;
    int before;  // earlier saves
};

// Half a document is no longer complete JSON, so the loader has to treat the file as damaged.
void CutInHalf(std::string& text) {
    text.resize(text.size() / 2);
}

// Lays out `start` over the files of two earlier saves (`docs`, oldest first) and returns the
// document the run continues from: none for a new installation.
std::optional<std::string> ArrangeStart(FakeSaveStorage& storage, SaveStart start,
                                        const std::vector<std::string>& docs) {
    // All starts except `AsSaved` need two documents: the backup then holds `docs[0]` and the
    // current file `docs[1]`. With fewer, `files[Backup]` would create an empty entry.
    auto& files = storage.files;
    switch (start) {
        case SaveStart::AsSaved:
            if (docs.empty()) return std::nullopt;
            return docs.back();
        case SaveStart::CurrentCut:
            CutInHalf(files[Current]);
            break;
        case SaveStart::CurrentGone:
            files.erase(Current);
            break;
        // An interrupted save whose ".tmp" is the only complete copy left.
        case SaveStart::TempOnly:
            // The copy has to come before the erase, since the backup is the source of the ".tmp".
            files[Temp] = files[Backup];
            files.erase(Backup);
            files.erase(Current);
            break;
        case SaveStart::CurrentCutTempWhole:
            files[Temp] = files[Backup];
            files.erase(Backup);
            CutInHalf(files[Current]);
            break;
        case SaveStart::AllButTempCut:
            // The whole text is copied to the ".tmp" first; cutting the backup earlier would leave
            // no complete copy at all.
            files[Temp] = files[Backup];
            CutInHalf(files[Backup]);
            CutInHalf(files[Current]);
            break;
    }
    // In each damaged layout the surviving copy came from the backup, so the run continues from
    // the older of the two saves.
    return docs[0];
}

// A save is made to fail at each of its storage steps in turn, in every way the fake knows, from
// every start. Afterwards the next start must find the game as it was or as this save made it,
// and the next save, by the same run or by a restarted one, must succeed and leave nothing behind.
TEST(PurroSave, AFaultAtAnyStepOfWriteLeavesTheOldOrTheNewDocument) {
    const std::vector<SaveStartCase> starts = {
        {"new installation", SaveStart::AsSaved, 0},
        {"one save before", SaveStart::AsSaved, 1},
        {"two saves before", SaveStart::AsSaved, 2},
        {"current cut, the backup loaded", SaveStart::CurrentCut, 2},
        {"current gone, the backup loaded", SaveStart::CurrentGone, 2},
        {"only the .tmp", SaveStart::TempOnly, 2},
        {"current cut, the .tmp whole", SaveStart::CurrentCutTempWhole, 2},
        {"current and backup cut, the .tmp whole", SaveStart::AllButTempCut, 2},
    };
    for (const SaveStartCase& c : starts) {
        for (bool torn : {false, true}) {
            for (bool unsupported : {false, true}) {
                for (bool restart : {false, true}) {
                    // Has no upper bound of its own: it ends when a save finishes before reaching
                    // step k. If a save took 8 steps, 0 to 7, then k = 8 would meet no fault and
                    // stop the loop. New storage steps in `Write` are thus covered without
                    // changing the test.
                    for (int k = 0;; ++k) {
                        SCOPED_TRACE(::testing::Message()
                                     << c.name << ", torn " << torn << ", no rename " << unsupported
                                     << ", restart " << restart << ", fault at step " << k);
                        FakeSaveStorage storage;
                        storage.replaceUnsupported = unsupported;
                        Logged log;
                        GameState s = Zorvello::testing::SmallBusyAlley();
                        std::vector<std::string> docs;
                        {
                            // Lives in its own scope, so the save under test is a new object that
                            // knows nothing of these earlier writes, like a game started again.
                            PurroSave earlier(storage, Folder, log.Sink());
                            for (int i = 0; i < c.before; ++i) {
                                s.fish = 100 + i;
                                earlier.Write(s, 1000 + i);
                                // Taken after `Write`, when `s` carries the time of that save;
                                // taken before, it would differ from the stored file.
                                docs.push_back(SaveDocument(s));
                            }
                        }
                        std::optional<std::string> oldDoc = ArrangeStart(storage, c.start, docs);
                        PurroSave save(storage, Folder, log.Sink());
                        // A damaged start is loaded first, as a real run would do, and must give
                        // the expected copy. Loading it logs the damage, so the log is emptied
                        // before the save is judged.
                        if (c.start != SaveStart::AsSaved) {
                            auto started = save.Load();
                            ASSERT_TRUE(started);
                            ASSERT_TRUE(SaveDocument(*started) == *oldDoc);
                            log.lines.clear();
                        }
                        s.fish = 999;
                        // Worked out before the save, from a stamped copy, so that it does not
                        // depend on anything `Write` does to `s`.
                        std::string newDoc = SaveDocument(Stamped(s, 2000));

                        // Clearing the steps makes k count from the first step of this save and
                        // not from the earlier writes and loads.
                        storage.steps.clear();
                        storage.failAt = k;
                        storage.torn = torn;
                        save.Write(s, 2000);
                        // The fault was met only if the save reached step k, that is, if more than
                        // k steps were recorded.
                        bool faulted = static_cast<int>(storage.steps.size()) > k;
                        // Turns the fault off, so that the loads and the save that follow run
                        // undisturbed.
                        storage.failAt = -1;
                        if (!faulted) break;

                        // A save that got past the fault (a failed look or read, a step tried
                        // again) says nothing; one that did not says so once.
                        bool stored = storage.files.count(Current) &&
                                      storage.files[Current] == newDoc &&
                                      !storage.files.count(Temp);
                        EXPECT_EQ(log.lines.size(), stored ? 0u : 1u);
                        for (const auto& [level, line] : log.lines) {
                            EXPECT_EQ(level, SaveLogLevel::Error);
                            EXPECT_EQ(line, "Cannot save local progress: injected fault");
                        }
                        // The state is stamped with the time of the attempt even if the save
                        // failed.
                        EXPECT_EQ(s.savedUtc, 2000);
                        // Only the backup is complete here. A save that moved the cut current file
                        // over it and then failed would leave no game to load.
                        if (c.start == SaveStart::CurrentCut) {
                            EXPECT_TRUE(storage.files.count(Backup) &&
                                        storage.files[Backup] == *oldDoc)
                                << "the damaged current file replaced the only good copy";
                        }

                        PurroSave restarted(storage, Folder, log.Sink());
                        auto loaded = restarted.Load();
                        if (!loaded) {
                            // Finding nothing is acceptable only for a new installation, where no
                            // document existed before the failed save.
                            EXPECT_FALSE(oldDoc) << "a stored game was lost";
                        } else {
                            std::string doc = SaveDocument(*loaded);
                            EXPECT_TRUE(doc == newDoc || (oldDoc && doc == *oldDoc))
                                << "fish " << loaded->fish << " utc " << loaded->savedUtc;
                        }

                        // The load above may have warned about files the fault left behind; only
                        // lines from the next save count now.
                        log.lines.clear();
                        s.fish = 1234;
                        (restart ? restarted : save).Write(s, 3000);
                        EXPECT_TRUE(log.lines.empty());
                        EXPECT_EQ(storage.files.count(Temp), 0u);
                        // With a backup present, it must parse. The failed save may have left a
                        // partial current file, and the next save must not pass that on as the
                        // backup.
                        if (storage.files.count(Backup)) {
                            EXPECT_TRUE(ParseSaveDocument(storage.files[Backup]).state)
                                << "a half-written current file replaced the backup";
                        }
                        // A third object reads the files with no memory of what happened, so the
                        // result rests on the stored files alone.
                        auto recovered = PurroSave(storage, Folder).Load();
                        ASSERT_TRUE(recovered);
                        EXPECT_TRUE(SaveDocument(*recovered) == SaveDocument(s));
                    }
                }
            }
        }
    }
}

// The loader reads no file over MaxStoredFileBytes, so none is written: a larger game is refused
// with the usual error before any file is touched, and the copies already stored stay.
TEST(PurroSave, AGameLargerThanTheLoaderReadsIsRefusedAndTheStoredCopiesStay) {
    GameState s = Zorvello::testing::SmallBusyAlley();
    GameState crowded = s;  // a list far past anything the rules grow, set directly
    for (int i = 0; crowded.album.size() < 600000; ++i)
        crowded.album.push_back("item-" + std::to_string(i));
    // `lastReward` padded so the document is exactly `size` bytes long.
    auto sized = [&](std::size_t size) {
        GameState g = s;
        g.lastReward.clear();
        // The document is measured with an empty reward and with the same time that is written
        // later, as the digits of the time count too. Each 'x' needs no escaping and adds one
        // byte, so padding by `size - base` hits the size exactly.
        std::size_t base = SaveDocument(Stamped(g, 2000)).size();
        g.lastReward.assign(size - base, 'x');
        return g;
    };
    struct Case {
        const char* name;
        GameState state;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"a crowded album", crowded, false},
        {"one byte over the limit", sized(MaxStoredFileBytes + 1), false},
        {"exactly at the limit", sized(MaxStoredFileBytes), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSaveStorage storage;
        Logged log;
        PurroSave save(storage, Folder, log.Sink());
        // Two saves fill both the current file and the backup, so a refusal can be shown to leave
        // both copies alone.
        save.Write(s, 1000);
        save.Write(s, 1010);
        const auto before = storage.files;
        GameState g = c.state;
        std::string doc = SaveDocument(Stamped(g, 2000));
        // Checks the case itself: if the padding missed the intended side of the limit, the
        // expectations below would prove nothing.
        ASSERT_EQ(doc.size() <= MaxStoredFileBytes, c.stored) << doc.size();
        storage.steps.clear();
        save.Write(g, 2000);
        if (c.stored) {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_TRUE(storage.files.at(Current) == doc);
            continue;
        }
        // An empty list of steps shows that the size is checked before the storage is asked for
        // anything. The message after `<<` is evaluated only when the check fails, so `front` is
        // not called on an empty list.
        EXPECT_TRUE(storage.steps.empty()) << storage.steps.front();
        EXPECT_TRUE(storage.files == before);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, SaveLogLevel::Error);
        EXPECT_EQ(log.lines[0].second, "Cannot save local progress: the game's document is " +
                                           std::to_string(doc.size()) + " bytes, more than the " +
                                           std::to_string(MaxStoredFileBytes) + " a save may hold");
        // A game that fits again is saved again.
        save.Write(s, 3000);
        EXPECT_TRUE(storage.files.at(Current) == SaveDocument(s));
        // Still the one line from the refusal, so the save that fits again added none.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// A folder where a save file belongs: an empty one is cleared, one with files in it stops the
// save with one clear message, said once however often the game tries again.
TEST(PurroSave, AFolderInPlaceOfASaveFileIsClearedOrReportedOnce) {
    for (const std::string& path : {Current, Backup, Temp}) {
        SCOPED_TRACE(path);
        for (int entries : {0, 2}) {
            FakeSaveStorage storage;
            Logged log;
            PurroSave save(storage, Folder, log.Sink());
            GameState s = BusyAlley();
            save.Write(s, 1000);
            // After a single save only the current file exists, so for the other two paths this
            // removes nothing. For the current path it takes away the only stored game, and the
            // folder stands in its place.
            storage.files.erase(path);
            storage.foldersInPlace[path] = entries;
            // Three attempts, because the message must appear for the first one only; a game that
            // saves regularly would otherwise repeat it.
            for (int i = 0; i < 3; ++i) save.Write(s, 1001 + i);
            if (entries == 0) {
                EXPECT_TRUE(log.lines.empty());
                EXPECT_EQ(storage.foldersInPlace.count(path), 0u);
                // The last of the three attempts stamped `s` with 1003, so this also shows that
                // saving went on after the folder was cleared.
                EXPECT_TRUE(storage.files.at(Current) == SaveDocument(s));
            } else {
                ASSERT_EQ(log.lines.size(), 1u);
                EXPECT_EQ(log.lines[0].second, "Cannot save local progress: " + path +
                                                   " is a folder with files in it, so progress "
                                                   "cannot be saved until it is moved away");
                // The same `PurroSave` goes on from here, which shows that having reported the
                // folder does not stop it from trying again.
                storage.foldersInPlace[path] = 0;  // the player empties it
                save.Write(s, 2000);
                auto loaded = save.Load();
                ASSERT_TRUE(loaded);
                EXPECT_EQ(loaded->savedUtc, 2000) << "saving again once the folder is empty";
                EXPECT_EQ(log.lines.size(), 1u);
            }
        }
    }
}

}  // namespace
