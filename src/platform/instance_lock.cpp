// One copy of the game per folder: the folder's saves are written as the game
// goes, and two copies would write over each other's. Whoever holds the write
// lock on shmup.lock in the working folder is the running game there.
//
// A write lock needs a descriptor open for writing, so only someone who may
// write that file, which the game makes for the player alone, can hold it.
// flock would do with any descriptor: anyone who can read the folder could
// hold the game off. An open-file-description lock goes with its last
// descriptor (a crash leaves none behind), and unlike a per-process fcntl lock
// it stands against a second open in the same process too.
//
// Where the file cannot be used (another user's, left by a run under sudo; a
// link or anything else under its name; a folder the player cannot write; a
// reader's lock in the way), the folder itself is flocked instead. A reader of
// the folder could then hold the game off, but without any lock two copies of
// the player would run on the same saves.
#include "platform/backend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

struct flock WholeFile(short type)
{
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET; // from 0 for a length of 0: the whole file
    return whole;
}

// A copy of the game holds a write lock. A read lock needs only a descriptor
// open for reading, which others may have: that is not a copy. A lock gone by
// the time it is looked at was a copy just ending.
bool HeldByAnotherCopy(int fd)
{
    struct flock holder = WholeFile(F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &holder) != 0 || holder.l_type != F_RDLCK;
}

// Another reason than a copy holding it, which would stop the start.
int NotTaken(int fd, std::string* problem, const char* why)
{
    *problem = why;
    if (fd >= 0) {
        close(fd);
    }
    return -2;
}

// The write lock on the file: its descriptor, -1 when another copy holds it,
// -2 when the file cannot be used.
int LockTheFile(const char* path, std::string* problem)
{
    // Not through a link: it would put the lock, and the file made for it,
    // elsewhere. The file is never removed, or a copy starting meanwhile could
    // lock the old one while a third made and locked a new one.
    const int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return NotTaken(-1, problem, std::strerror(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return NotTaken(fd, problem, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return NotTaken(fd, problem, "not a regular file");
    }
    struct flock whole = WholeFile(F_WRLCK);
    if (fcntl(fd, F_OFD_SETLK, &whole) == 0) {
        return fd;
    }
    if (errno != EAGAIN && errno != EACCES) {
        return NotTaken(fd, problem, std::strerror(errno));
    }
    if (!HeldByAnotherCopy(fd)) {
        return NotTaken(fd, problem, "held by a reader, not by a copy of the game");
    }
    close(fd);
    return -1;
}

std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        return ".";
    }
    return slash == path ? "/" : std::string(path, slash);
}

// The same answers for a flock on the folder.
int LockTheFolder(const std::string& folder, std::string* problem)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return NotTaken(-1, problem, std::strerror(errno));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return fd;
    }
    if (errno != EWOULDBLOCK) {
        return NotTaken(fd, problem, std::strerror(errno));
    }
    close(fd);
    return -1;
}

} // namespace

int LockInstanceFile(const char* path, std::string* problem)
{
    problem->clear();
    const int file = LockTheFile(path, problem);
    if (file != -2) {
        return file;
    }
    std::string folderProblem;
    const int folder = LockTheFolder(FolderOf(path), &folderProblem);
    if (folder == -2) {
        *problem += "; the folder: " + folderProblem;
    }
    return folder;
}

void UnlockInstanceFile(int fd)
{
    if (fd >= 0) {
        // Said outright: a child forked meanwhile shares the open file, and
        // closing alone would leave the lock to it. Of the two, the one not
        // held is nothing to give back.
        struct flock whole = WholeFile(F_UNLCK);
        fcntl(fd, F_OFD_SETLK, &whole);
        flock(fd, LOCK_UN);
        close(fd);
    }
}

std::string InstanceLockPath()
{
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        return InstanceLockName;
    }
    const std::string path = folder;
    return path + (path.back() == '/' ? "" : "/") + InstanceLockName;
}
