// What the one file reader accepts and how it refuses the rest: at once, naming the file and why.
#include "platform/files/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <vector>

#include "tests/support/HostPlatform.h"
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// Googletest builds a new fixture object for each test, so each one works in its own empty folder
// and names cannot collide between tests.
class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // pattern holds the real name only after the call.
        std::string pattern = (fs::temp_directory_path() / "bw-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        _folder = pattern;
    }
    ~RegularFileTest() override {
        // The error_code overload reports a failed removal through ec instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = _folder / name;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before its path is handed out.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path _folder;
};

TEST_F(RegularFileTest, ReadsAWholeFileUpToItsLimit) {
    // 9 + 100000 + 1 + 3 = 100013 bytes. The zero byte near the end shows up a reader that treats
    // the content as a C string, since the last three letters would then be lost.
    const std::string bytes = std::string("{\"a\": 1}\n") + std::string(100000, 'x') + std::string(1, '\0') + "end";
    const fs::path file = Write("data.json", bytes);
    // The limit equals the size, so the limit itself is still allowed; the next line shows the
    // same for zero bytes under a limit of zero.
    EXPECT_EQ(ReadRegularFile(file, bytes.size()), bytes);
    EXPECT_EQ(ReadRegularFile(Write("empty.json", ""), 0), "");
    EXPECT_EQ(ReadRegularFileIfPresent(file, bytes.size()), bytes);

    // A link to a regular file is read as the file.
    const fs::path link = _folder / "link.json";
    fs::create_symlink(file, link);
    EXPECT_EQ(ReadRegularFile(link, bytes.size()), bytes);
}

// Every case comes back at once: a pipe without a writer would block an ordinary open and a
// device such as /dev/zero never ends.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileOrTooLargeNamingTheFileAndWhy) {
    const fs::path pipe = _folder / "pipe.json";
    const fs::path linkToPipe = _folder / "link-to-pipe.json";
    const fs::path socketFile = _folder / "socket.json";
    // Stays -1 where the host has no special files, so that the close further down runs only for a
    // socket that was really made.
    int sock = -1;
    if (testing_support::kHostHasSpecialFiles) {
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        fs::create_symlink(pipe, linkToPipe);
        sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(sock, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketFile.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    // One byte over the limit of 1000 used below, the smallest size that must be refused.
    const fs::path big = Write("big.json", std::string(1001, 'x'));

    using Reason = FileReadError::Reason;
    struct Case {
        fs::path file;
        std::size_t limit;
        Reason reason;
        const char* why;
        bool special;
    };
    // A link is judged by what it leads to but reported under its own path. The last row goes
    // through a regular file as if it were a folder, for which the system gives a different error
    // (ENOTDIR) than for a missing name, yet both must come out as NotFound.
    const Case all[] = {
        {pipe, 1000, Reason::NotRegular, "not a regular file (a named pipe)", true},
        {linkToPipe, 1000, Reason::NotRegular, "not a regular file (a named pipe)", true},
        {"/dev/zero", 1000, Reason::NotRegular, "not a regular file (a character device)", true},
        {_folder, 1000, Reason::NotRegular, "not a regular file (a folder)", false},
        {socketFile, 1000, Reason::NotRegular, "not a regular file (a socket)", true},
        {big, 1000, Reason::TooLarge, "larger than 1000 bytes", false},
        {_folder / "missing.json", 1000, Reason::NotFound, "not found", false},
        {big / "below-a-file.json", 1000, Reason::NotFound, "not found", false},
    };
    std::vector<Case> cases;
    for (const Case& c : all) {
        if (!c.special || testing_support::kHostHasSpecialFiles) cases.push_back(c);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            ReadRegularFile(c.file, c.limit);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on,
            // so the remaining rows are still tried.
            ADD_FAILURE() << "read";
        } catch (const FileReadError& error) {
            EXPECT_EQ(error.GetReason(), c.reason);
            EXPECT_EQ(error.GetPath(), c.file);
            EXPECT_EQ(std::string(error.what()), c.file.string() + ": " + c.why);
        }
    }
    if (sock >= 0) ::close(sock);

    // Absence alone is not an error for the lenient form; everything else still is.
    EXPECT_EQ(ReadRegularFileIfPresent(_folder / "missing.json", 1000), std::nullopt);
    if (testing_support::kHostHasSpecialFiles) {
        EXPECT_THROW(ReadRegularFileIfPresent(pipe, 1000), FileReadError);
    }
    EXPECT_THROW(ReadRegularFileIfPresent(_folder, 1000), FileReadError);
    EXPECT_THROW(ReadRegularFileIfPresent(big, 1000), FileReadError);
}

// Sound decoders and fonts take their file piece by piece: the same checks, then the open file.
TEST_F(RegularFileTest, AStreamIsOpenedOnlyOnARegularFileWithinTheLimit) {
    const fs::path file = Write("tune.wav", "RIFF1234");
    FileStream stream = OpenRegularFile(file, 8);
    ASSERT_NE(stream, nullptr);
    char bytes[9] = {};
    EXPECT_EQ(std::fread(bytes, 1, 8, stream.get()), 8u);
    EXPECT_EQ(std::string(bytes), "RIFF1234");

    const fs::path pipe = _folder / "pipe.wav";
    if (testing_support::kHostHasSpecialFiles) {
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    }
    struct Case {
        fs::path file;
        std::size_t limit;
        FileReadError::Reason reason;
        bool special;
    };
    // The same tune.wav that opened with a limit of 8 is refused with 7, one byte below its size.
    const Case all[] = {
        {pipe, 8, FileReadError::Reason::NotRegular, true},
        {"/dev/zero", 8, FileReadError::Reason::NotRegular, true},
        {_folder, 8, FileReadError::Reason::NotRegular, false},
        {file, 7, FileReadError::Reason::TooLarge, false},
        {_folder / "missing.wav", 8, FileReadError::Reason::NotFound, false},
    };
    std::vector<Case> refused;
    for (const Case& c : all) {
        if (!c.special || testing_support::kHostHasSpecialFiles) refused.push_back(c);
    }
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file.string());
        try {
            OpenRegularFile(c.file, c.limit);
            ADD_FAILURE() << "opened";
        } catch (const FileReadError& error) {
            EXPECT_EQ(error.GetReason(), c.reason);
        }
    }
}

// /proc files say they are empty and are as long as they turn out: the limit holds while reading.
TEST_F(RegularFileTest, TheLimitHoldsForFilesThatSayTheyAreEmpty) {
    // One MiB leaves ample room, so this shows that a reported size of zero does not make the
    // reader return nothing.
    EXPECT_FALSE(ReadRegularFile("/proc/self/status", 1 << 20).empty());
    try {
        // A check of the reported size passes here, 0 being under 10, so the refusal has to come
        // from counting the bytes as they are read.
        ReadRegularFile("/proc/self/status", 10);
        ADD_FAILURE() << "read past the limit";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.GetReason(), FileReadError::Reason::TooLarge);
    }
}

TEST_F(RegularFileTest, AFileThatCannotBeOpenedSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const fs::path locked = Write("locked.json", "{}");
    // Taking all rights from the file does not hinder the clean-up, because removing a name
    // depends on the rights of its folder.
    fs::permissions(locked, fs::perms::none);
    try {
        ReadRegularFile(locked, 1000);
        ADD_FAILURE() << "read";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.GetReason(), FileReadError::Reason::CannotOpen);
        EXPECT_EQ(std::string(error.what()), locked.string() + ": cannot be opened (Permission denied)");
    }
}

}  // namespace
}  // namespace bramblewick
