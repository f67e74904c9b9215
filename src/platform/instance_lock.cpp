// The single-instance rule: whoever holds an exclusive lock on the lock file
// is the running game. The lock goes away with the process, so a crash never
// leaves a stale one behind.
#include "platform/backend.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

int LockInstanceFile(const char* path)
{
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -2;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void UnlockInstanceFile(int fd)
{
    if (fd >= 0) {
        flock(fd, LOCK_UN);
        close(fd);
    }
}

std::string InstanceLockPath()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && *dir) {
        return std::string(dir) + "/shmup.lock";
    }
    // /tmp is everyone's: a lock named for the user, so that another user's
    // game or leftover file never keeps this one from starting.
    return "/tmp/shmup-" + std::to_string(getuid()) + ".lock";
}
