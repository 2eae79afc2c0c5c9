#pragma once
// For tests on Linux: the real system calls a save makes, seen as the system sees them. The test
// program puts its own fsync, rename, renameat2 and usleep in front of the C library's (they
// call it on): while a SystemCallTrace lives, each call is recorded, in order, with the file it
// was made on, so that a test proves what was really flushed and when, not what the code says.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace sorabako::test {

struct SystemCall {
    enum class Kind { FsyncFile, FsyncFolder, Rename, Sleep };
    Kind kind;
    dev_t device = 0; // fsync: the file's or the folder's; rename: the file renamed
    ino_t inode = 0;
    std::string to; // rename: the new name
};

class SystemCallTrace {
public:
    SystemCallTrace();
    ~SystemCallTrace();
    SystemCallTrace(const SystemCallTrace&) = delete;
    SystemCallTrace& operator=(const SystemCallTrace&) = delete;

    const std::vector<SystemCall>& calls() const { return calls_; }
    // Runs before each usleep the program makes (its argument: how many came before).
    std::function<void(int)> beforeSleep;

private:
    friend struct SystemCallRecorder;
    std::vector<SystemCall> calls_;
    int sleeps_ = 0;
};

} // namespace sorabako::test
