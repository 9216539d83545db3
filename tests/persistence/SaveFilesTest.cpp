/*
 * Drives SaveDataJson against real folders and checks what it leaves on disk. A test makes a
 * TempDir, points a SaveDataJson at it, then saves, loads, deletes or moves aside and compares the
 * results with the neighbouring files. Three paths work together: the save itself, the same path
 * with ".bak" for the previous save, and with ".tmp" for content still being written. Where
 * SetFileName is not called the name is default_user.json, which some tests rely on when they
 * spell out a path.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/HostPlatform.h"
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveDataJson.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

TEST(SaveFilesTest, OrdinaryAddressesKeepTheirNameAndOthersCannotLeaveTheFolder) {
    // Pairs of an address and the local file name it must give. A byte that may not stand as it is
    // becomes a percent sign and two upper-case hex digits, so the two UTF-8 bytes C3 BC of one
    // letter turn into %C3%BC. The percent sign is escaped too, or an address spelled like an
    // escape could share another one's file. Dots inside a name stay, a leading dot does not, and
    // ".." has both escaped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "default_user.json"},
        {"player@example.com", "player@example.com.json"},
        {"first.last+tag@mail.example.org", "first.last+tag@mail.example.org.json"},
        {"O'Brien_x-y@ex.com", "O'Brien_x-y@ex.com.json"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.json"},
        {"..", "%2E%2E.json"},
        {".hidden@x.com", "%2Ehidden@x.com.json"},
        {"a\\b@c:d", "a%5Cb@c%3Ad.json"},
        {"100%@x.com", "100%25@x.com.json"},
        {"new\nline@x.com", "new%0Aline@x.com.json"},
        {"j\xC3\xBCrgen@x.com", "j%C3%BCrgen@x.com.json"},
    };
    TempDir dir;
    SaveDataJson file(dir.Path());
    for (const auto& [email, expected] : cases) {
        file.SetFileName(email);
        EXPECT_EQ(file.GetLocalFileName(), expected) << email;
        // The parent must be exactly the folder: a single slash left unescaped would put the file
        // on another level.
        EXPECT_EQ(std::filesystem::path(file.GetSaveDataFilePath()).parent_path(), dir.Path()) << email;
    }
    // The cloud copy keeps the address itself.
    file.SetFileName("../x@y.z");
    EXPECT_EQ(file.GetFileName(), "../x@y.z.json");
}

TEST(SaveFilesTest, VeryLongNamesStayDistinctAndShort) {
    TempDir dir;
    SaveDataJson a(dir.Path());
    SaveDataJson b(dir.Path());
    // At three characters for an escaped slash, 300 of them would make 900, far over the 220
    // allowed. The two addresses differ only in their last character, so merely cutting the name
    // short would give both the same file.
    a.SetFileName(std::string(300, '/') + "a");
    b.SetFileName(std::string(300, '/') + "b");
    EXPECT_LE(a.GetLocalFileName().size(), 220u);
    EXPECT_NE(a.GetLocalFileName(), b.GetLocalFileName());
    a.Save("x");
    EXPECT_EQ(a.Load(), "x");
}

TEST(SaveFilesTest, SavingReplacesTheFileAndKeepsThePreviousAsBackup) {
    TempDir dir;
    // Neither folder exists yet: Load must answer that there is no save instead of failing, and
    // the first Save has to create both.
    SaveDataJson file(dir.Path() / "nested" / "folder");
    EXPECT_EQ(file.Load(), std::nullopt);
    file.Save("first");
    file.Save("second");
    EXPECT_EQ(file.Load(), "second");
    EXPECT_EQ(file.LoadBackup(), "first");
    EXPECT_FALSE(std::filesystem::exists(file.GetSaveDataFilePath() + ".tmp"));
    // The mask leaves a single bit, which must be clear: other users of the machine may not read a
    // save.
    EXPECT_EQ(std::filesystem::status(file.GetSaveDataFilePath()).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST(SaveFilesTest, AFailedWriteLeavesThePreviousFileUntouched) {
    TempDir dir;
    SaveDataJson file(dir.Path());
    file.Save("good");
    // The temporary file's place is taken, so the new content cannot be written.
    std::filesystem::create_directory(file.GetSaveDataFilePath() + ".tmp");
    EXPECT_THROW(file.Save("new"), SaveWriteError);
    EXPECT_EQ(file.Load(), "good");
    // The folder in the way is empty, so remove takes it away. The same object then saves again,
    // which shows that a failed write leaves no lasting state in it.
    std::filesystem::remove(file.GetSaveDataFilePath() + ".tmp");
    file.Save("new");
    EXPECT_EQ(file.Load(), "new");
}

TEST(SaveFilesTest, DeleteRemovesFileAndBackupAndMoveAsideKeepsTheBytes) {
    TempDir dir;
    SaveDataJson file(dir.Path());
    EXPECT_FALSE(file.Delete());
    file.Save("one");
    // The second save gives the first one the place of the backup, so Delete has two files to
    // remove.
    file.Save("two");
    EXPECT_TRUE(file.Delete());
    EXPECT_EQ(file.Load(), std::nullopt);
    EXPECT_EQ(file.LoadBackup(), std::nullopt);

    file.Save("broken");
    const std::filesystem::path first = file.MoveAside(SaveFileVersion::Current, 1234);
    EXPECT_EQ(first, dir / "default_user.json.corrupt-1234");
    file.Save("broken again");
    // The same stamp again finds its name taken, so "-1" is appended. Overwriting would lose the
    // bytes set aside first, which are compared below.
    const std::filesystem::path second = file.MoveAside(SaveFileVersion::Current, 1234);
    EXPECT_EQ(second, dir / "default_user.json.corrupt-1234-1");
    EXPECT_EQ(ReadText(first), "broken");
    EXPECT_EQ(ReadText(second), "broken again");
}

// Delete answers for what loading would take up, the file or its backup alone: true, and all of
// it is gone; false, and nothing at all changed.
TEST(SaveFilesTest, DeleteCountsWhatLoadingWouldTakeUpAndChangesNothingOtherwise) {
    // The three flags say which files exist before Delete; `deleted` is the answer it must give.
    struct Case {
        const char* name;
        bool current;
        bool backup;
        bool temporary;
        bool deleted;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false},
        {"a temporary file left by an interrupted save", false, false, true, false},
        {"a backup alone", false, true, false, true},
        {"a backup alone beside a temporary file", false, true, true, true},
        {"the file alone", true, false, false, true},
        {"the file and its backup", true, true, true, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SaveDataJson file(dir.Path());
        const std::filesystem::path current = file.GetSaveDataFilePath();
        // The files are written directly, since ordinary saving does not leave a backup without
        // its file.
        if (c.current) WriteText(current, "save");
        if (c.backup) WriteText(current.string() + ".bak", "backup");
        if (c.temporary) WriteText(current.string() + ".tmp", "half");
        EXPECT_EQ(file.Delete(), c.deleted) << c.name;
        if (c.deleted) {
            EXPECT_EQ(file.Load(), std::nullopt) << c.name;
            EXPECT_EQ(file.LoadBackup(), std::nullopt) << c.name;
            EXPECT_FALSE(std::filesystem::exists(current.string() + ".tmp")) << c.name;
        } else {
            // After a false answer even a stray temporary file must still be there, or something
            // would have changed after all.
            EXPECT_EQ(std::filesystem::exists(current.string() + ".tmp"), c.temporary) << c.name;
        }
    }
}

// A file that is there but cannot be opened or read is no damage to move aside: it has its own
// error. Only a file read far enough to know it is no save (larger than any save) is damaged.
TEST(SaveFilesTest, FilesThatCannotBeOpenedAreUnreadableAndOversizedOnesDamaged) {
    using Make = void (*)(const std::filesystem::path&);
    struct Case {
        const char* name;
        Make make;
    };
    // The link loop points at its own file name, so following it never arrives. A pipe opened for
    // reading in the usual way would block until a writer came and hang the test.
    const Case unreadable[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        // Refused, not waited on.
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a loop of links", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); }},
        {"a link that leaves through a file",
         [](const std::filesystem::path& p) {
             // The link leads below a regular file as if that were a folder. The system reports
             // this differently from a missing file, and it must not pass for an absent save.
             WriteText(p.parent_path() / "plain", "x");
             std::filesystem::create_symlink(p.parent_path() / "plain" / "below", p);
         }},
    };
    for (const SaveFileVersion version : {SaveFileVersion::Current, SaveFileVersion::Backup}) {
        for (const Case& c : unreadable) {
            // Named pipes are the host's own; WebAssembly under Node does not see them.
            if (!testing_support::kHostHasSpecialFiles && std::string_view(c.name) == "a pipe") continue;
            TempDir dir;
            SaveDataJson file(dir.Path());
            c.make(file.GetSaveFilePath(version));
            const auto read = [&] { return version == SaveFileVersion::Current ? file.Load() : file.LoadBackup(); };
            EXPECT_THROW(read(), SaveFileUnreadableError) << c.name;
        }
    }
    // Without the permission to read; only an ordinary user can be kept out this way.
    if (::geteuid() != 0) {
        TempDir dir;
        SaveDataJson file(dir.Path());
        file.Save("progress");
        std::filesystem::permissions(file.GetSaveDataFilePath(), std::filesystem::perms::none);
        EXPECT_THROW(file.Load(), SaveFileUnreadableError);
    }

    TempDir dir;
    // The limit is 10 bytes and the text has 11, so a single byte too many must already be
    // refused.
    SaveDataJson file(dir.Path(), 10);
    WriteText(dir / "default_user.json", "01234567890");
    try {
        file.Load();
        ADD_FAILURE() << "read a file beyond the limit";
    } catch (const SaveDataDecodeError& e) {
        EXPECT_EQ(e.GetStep(), DecodeStep::File);
    }
}

TEST(SaveFilesTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    TempDir dir;
    SaveDataJson file(dir.Path());
    WriteText(dir / "victim.txt", "keep me");
    // Opening the temporary name for writing in the usual way would follow the link and truncate
    // victim.txt. Save must still succeed, leaving the link's target alone.
    std::filesystem::create_symlink(dir / "victim.txt", file.GetSaveDataFilePath() + ".tmp");
    file.Save("save");
    EXPECT_EQ(ReadText(dir / "victim.txt"), "keep me");
    EXPECT_EQ(file.Load(), "save");
}

}  // namespace
}  // namespace bramblewick
