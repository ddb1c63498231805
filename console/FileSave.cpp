#include "FileSave.h"

#include "diagnostics/WriteAll.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::console {
namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

SaveResult failure(const QString& error) {
    SaveResult result;
    result.error = error;
    return result;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Where the link leads: the resolved path, or for a link to a file not there yet, its
// target taken from the link's folder.
QByteArray linkTarget(const QByteArray& link) {
    if (char* real = ::realpath(link.constData(), nullptr)) {
        QByteArray resolved(real);
        std::free(real);
        return resolved;
    }
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0)
        return QByteArray();
    target.truncate(length);
    return target.startsWith('/') ? target : folderOf(link) + '/' + target;
}

// A link is the user's word for where the file is when nobody else could have made it or
// chosen its target: the folder is the user's alone, or link and target are the user's.
bool linkTrusted(const QByteArray& link, const struct stat& linkInfo, const QByteArray& target) {
    const uid_t me = ::geteuid();
    struct stat folder {};
    if (::stat(folderOf(link).constData(), &folder) == 0 && folder.st_uid == me &&
        (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    if (linkInfo.st_uid != me)
        return false;
    struct stat targetInfo {};
    if (::stat(target.constData(), &targetInfo) != 0)
        return errno == ENOENT; // a file the user's own link will create
    return targetInfo.st_uid == me;
}

// A new file beside `target`, only ours: O_EXCL never opens what someone planted there.
int createTemporary(const QByteArray& target, mode_t mode, QByteArray* name) {
    const QByteArray folder = folderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = folder + "/." + base + '.' +
                QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        const int fd =
            ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The old file's owner, group and bits on the new one, as far as the user may set them:
// the owner only as root, a group the user belongs to; chown first, as it clears the
// set-id bits.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace

SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveConsent& consent) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray target = name;
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        const QByteArray resolved = linkTarget(name);
        if (!resolved.isEmpty() && linkTrusted(name, info, resolved)) {
            target = resolved;
        } else if (!consent.replaceLink) {
            SaveResult result;
            result.question = SaveQuestion::LinkOfOtherUser;
            result.linkTarget = QFile::decodeName(resolved);
            return result;
        }
    }
    // lstat: the rename replaces a link that is not followed, and never writes through it.
    const bool exists = ::lstat(target.constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return failure(systemError(errno));
    const bool keep = exists && S_ISREG(info.st_mode);
    if (exists && !keep && !S_ISLNK(info.st_mode))
        return failure(QStringLiteral("This is not a regular file."));
    if (keep && info.st_nlink > 1 && !consent.separateHardLink) {
        SaveResult result;
        result.question = SaveQuestion::OtherHardLinks;
        result.otherLinks = qint64(info.st_nlink) - 1;
        return result;
    }

    QByteArray temporary;
    const int fd = createTemporary(target, keep ? 0600 : 0666, &temporary);
    if (fd < 0)
        return failure(systemError(errno));
    bool written = diagnostics::writeAll(fd, bytes) && (!keep || keepOwnerAndMode(fd, info)) &&
                   ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), target.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return failure(systemError(error));
    }
    SaveResult result;
    result.ok = true;
    return result;
}

} // namespace nv::console
