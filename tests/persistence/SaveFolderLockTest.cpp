/*
 * Checks that a save folder admits one SaveFolderLock at a time, within a process and across
 * processes, and that a refusal explains itself through the `problem` string. InChild forks a
 * process and hands back its exit status, while the crash test keeps a child holding the lock
 * until it is killed. The last test covers a folder where locking is impossible and playing goes
 * on unlocked.
 */
#include <gtest/gtest.h>

#include "tests/support/HostPlatform.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "persistence/SaveFolderLock.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using test::TempDir;

// The exit status of a child process that runs `body` and ends with what it returns.
template <class Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    // _exit ends the child at once; returning would carry it on into the parent's remaining tests.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 lies outside the 0 to 255 of real exit statuses, so a child killed by a signal is not
    // mistaken for an answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaveFolderLockTest, OneHolderAtATimeAndTheOneTurnedAwayHearsWhy) {
    if (!testing_support::kHostHasProcesses) {
        GTEST_SKIP() << testing_support::kNoProcesses;
    }
    TempDir dir;
    SaveFolderLock first;
    std::string problem;
    ASSERT_TRUE(first.Acquire(dir.Path(), problem)) << problem;
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(first.IsHeld());

    // The same process asks again, which a lock owned by the process as a whole, such as a POSIX
    // record lock, would grant.
    SaveFolderLock second;
    EXPECT_FALSE(second.Acquire(dir.Path(), problem));
    EXPECT_FALSE(second.IsHeld());
    EXPECT_NE(problem.find("already playing from the save folder " + dir.Path().string()), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("process " + std::to_string(::getpid())), std::string::npos) << problem;

    // Another folder is another game's.
    TempDir other;
    SaveFolderLock elsewhere;
    EXPECT_TRUE(elsewhere.Acquire(other.Path(), problem)) << problem;

    first.Release();
    EXPECT_TRUE(second.Acquire(dir.Path(), problem)) << problem;
}

TEST(SaveFolderLockTest, AnotherProcessIsTurnedAwayAndADeadHolderLocksNobodyOut) {
    if (!testing_support::kHostHasProcesses) {
        GTEST_SKIP() << testing_support::kNoProcesses;
    }
    TempDir dir;
    {
        SaveFolderLock held;
        std::string problem;
        ASSERT_TRUE(held.Acquire(dir.Path(), problem)) << problem;
        EXPECT_EQ(InChild([&dir] {
                      SaveFolderLock lock;
                      std::string childProblem;
                      return lock.Acquire(dir.Path(), childProblem) ? 0 : 7;
                  }),
                  7);
    }

    // A holder that dies without letting go, as a crash does.
    int ready[2];
    // The pipe holds the parent back until the child has tried the lock.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        SaveFolderLock lock;
        std::string problem;
        const char answer = lock.Acquire(dir.Path(), problem) ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    // With the parent's write end closed, a child that dies early gives 0 bytes here instead of an
    // endless wait.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');
    SaveFolderLock mine;
    std::string problem;
    EXPECT_FALSE(mine.Acquire(dir.Path(), problem));
    ::kill(holder, SIGKILL);
    // kill merely sends the signal; until the child has ended it may still hold the lock.
    int status = 0;
    ::waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(mine.Acquire(dir.Path(), problem)) << problem;
}

TEST(SaveFolderLockTest, ALockFileThatCannotBeUsedTurnsNobodyAway) {
    // Something else at the lock file's name: no game can lock there, so none is kept out; the
    // reason is told.
    TempDir dir;
    std::filesystem::create_directory(dir / SaveFolderLock::LOCK_FILE_NAME);
    SaveFolderLock lock;
    std::string problem;
    // True here does not mean locked; IsHeld tells the two apart.
    EXPECT_TRUE(lock.Acquire(dir.Path(), problem));
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_NE(problem.find("no lock"), std::string::npos) << problem;
}

}  // namespace
}  // namespace bramblewick
