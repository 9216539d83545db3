#include <gtest/gtest.h>
#include <sys/stat.h>

#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveDataJson.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

TEST(SaveFilesTest, OrdinaryAddressesKeepTheirNameAndOthersCannotLeaveTheFolder) {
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
    a.SetFileName(std::string(300, '/') + "a");
    b.SetFileName(std::string(300, '/') + "b");
    EXPECT_LE(a.GetLocalFileName().size(), 220u);
    EXPECT_NE(a.GetLocalFileName(), b.GetLocalFileName());
    a.Save("x");
    EXPECT_EQ(a.Load(), "x");
}

TEST(SaveFilesTest, SavingReplacesTheFileAndKeepsThePreviousAsBackup) {
    TempDir dir;
    SaveDataJson file(dir.Path() / "nested" / "folder");
    EXPECT_EQ(file.Load(), std::nullopt);
    file.Save("first");
    file.Save("second");
    EXPECT_EQ(file.Load(), "second");
    EXPECT_EQ(file.LoadBackup(), "first");
    EXPECT_FALSE(std::filesystem::exists(file.GetSaveDataFilePath() + ".tmp"));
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
    std::filesystem::remove(file.GetSaveDataFilePath() + ".tmp");
    file.Save("new");
    EXPECT_EQ(file.Load(), "new");
}

TEST(SaveFilesTest, DeleteRemovesFileAndBackupAndMoveAsideKeepsTheBytes) {
    TempDir dir;
    SaveDataJson file(dir.Path());
    EXPECT_FALSE(file.Delete());
    file.Save("one");
    file.Save("two");
    EXPECT_TRUE(file.Delete());
    EXPECT_EQ(file.Load(), std::nullopt);
    EXPECT_EQ(file.LoadBackup(), std::nullopt);

    file.Save("broken");
    const std::filesystem::path first = file.MoveAside(SaveFileVersion::Current, 1234);
    EXPECT_EQ(first, dir / "default_user.json.corrupt-1234");
    file.Save("broken again");
    const std::filesystem::path second = file.MoveAside(SaveFileVersion::Current, 1234);
    EXPECT_EQ(second, dir / "default_user.json.corrupt-1234-1");
    EXPECT_EQ(ReadText(first), "broken");
    EXPECT_EQ(ReadText(second), "broken again");
}

TEST(SaveFilesTest, FilesThatCannotBeReadAreDecodingErrorsOfTheFileStep) {
    TempDir dir;
    SaveDataJson file(dir.Path(), 10);
    WriteText(dir / "default_user.json", "01234567890");
    try {
        file.Load();
        ADD_FAILURE() << "read a file beyond the limit";
    } catch (const SaveDataDecodeError& e) {
        EXPECT_EQ(e.GetStep(), DecodeStep::File);
    }
    std::filesystem::remove(dir / "default_user.json");
    std::filesystem::create_directory(dir / "default_user.json");
    EXPECT_THROW(file.Load(), SaveDataDecodeError);
    // A pipe at the save's name is refused, not waited on.
    std::filesystem::remove(dir / "default_user.json");
    ASSERT_EQ(::mkfifo((dir / "default_user.json").c_str(), 0600), 0);
    EXPECT_THROW(file.Load(), SaveDataDecodeError);
}

TEST(SaveFilesTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    TempDir dir;
    SaveDataJson file(dir.Path());
    WriteText(dir / "victim.txt", "keep me");
    std::filesystem::create_symlink(dir / "victim.txt", file.GetSaveDataFilePath() + ".tmp");
    file.Save("save");
    EXPECT_EQ(ReadText(dir / "victim.txt"), "keep me");
    EXPECT_EQ(file.Load(), "save");
}

}  // namespace
}  // namespace bramblewick
