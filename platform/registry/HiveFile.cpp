#include "registry/HiveFile.h"

#include "diagnostics/WriteAll.h"

#include "diagnostics/Environment.h"
#include "diagnostics/Log.h"
#include "registry/RegText.h"
#include "registry/StoreLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::registry {

namespace {

// Bigger than any settings file can sensibly grow; anything larger is not ours.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

QString storeDir(Hive hive) {
    if (hive == Hive::LocalMachine) {
        const QString dir = diagnostics::trustedVariableText("NARRAVOX_SYSTEM_CONFIG_DIR");
        return dir.isEmpty() ? QStringLiteral("/etc/narravox") : dir;
    }
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/narravox");
}

std::atomic<bool> machineWrites{false};

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The tree parsed from the bytes a store file held when last read. Only equal bytes find
// it: a file's name, size and times can all repeat after a quick rewrite, its text cannot.
class ParsedFile {
public:
    std::shared_ptr<const RegKey> find(const QString& path, const QByteArray& bytes) {
        const std::lock_guard guard(m_mutex);
        return path == m_path && bytes == m_bytes ? m_root : nullptr;
    }
    void keep(const QString& path, const QByteArray& bytes, std::shared_ptr<const RegKey> root) {
        const std::lock_guard guard(m_mutex);
        m_path = path;
        m_bytes = bytes;
        m_root = std::move(root);
    }

private:
    std::mutex m_mutex;
    QString m_path;
    QByteArray m_bytes;
    std::shared_ptr<const RegKey> m_root;
};

ParsedFile& lastParsed() {
    static ParsedFile parsed;
    return parsed;
}

// Whether only the owner may change the entry: no write bit for group or others. A folder
// with the sticky bit keeps others from replacing files they do not own.
bool onlyOwnerWrites(const struct stat& entry) {
    const bool othersWrite = (entry.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersWrite || (S_ISDIR(entry.st_mode) && (entry.st_mode & S_ISVTX) != 0);
}

// The machine's store names the library every user's programs load: a file that anyone
// but root (or the user running, in tests and private installs) could have written, or
// could replace, is no registry of the machine's. "" when it may be read, else why not.
QString untrustedMachineFile(int fd, const QString& path) {
    const uid_t me = ::geteuid();
    struct stat file {};
    if (::fstat(fd, &file) != 0) {
        return errnoText();
    }
    if (file.st_uid != 0 && file.st_uid != me) {
        return QStringLiteral("it belongs to user %1, not to root").arg(file.st_uid);
    }
    if (!onlyOwnerWrites(file)) {
        return QStringLiteral("others than its owner may write it (mode %1)")
            .arg(file.st_mode & 07777, 4, 8, QChar(u'0'));
    }
    const QString dir = QFileInfo(path).absolutePath();
    struct stat folder {};
    if (::stat(QFile::encodeName(dir).constData(), &folder) != 0) {
        return errnoText();
    }
    if ((folder.st_uid != 0 && folder.st_uid != me) || !onlyOwnerWrites(folder)) {
        return QStringLiteral("others than root may replace it in %1 (mode %2)")
            .arg(dir)
            .arg(folder.st_mode & 07777, 4, 8, QChar(u'0'));
    }
    return QString();
}

// Makes the store's folder. The machine's folder is made 0755 whatever the umask (000 made
// it writable by all, 077 hid the classes from every other user); one left writable by
// others by an earlier write is closed again, as its files are refused while it is.
bool makeStoreFolder(const QString& dir, Hive hive) {
    if (hive == Hive::CurrentUser) {
        return QDir().mkpath(dir);
    }
    const QByteArray name = QFile::encodeName(dir);
    if (!QDir().mkpath(QFileInfo(dir).absolutePath())) {
        return false;
    }
    if (::mkdir(name.constData(), 0755) == 0) {
        return ::chmod(name.constData(), 0755) == 0;
    }
    struct stat folder {};
    if (errno != EEXIST || ::stat(name.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return false;
    }
    if (folder.st_uid == ::geteuid() && !onlyOwnerWrites(folder)) {
        ::chmod(name.constData(), folder.st_mode & 07755);
    }
    return true;
}

} // namespace

HiveFile::HiveFile(Hive hive)
    : m_hive(hive),
      m_path(storeDir(hive) + (hive == Hive::CurrentUser ? QStringLiteral("/user.reg")
                                                         : QStringLiteral("/machine.reg"))) {}

void HiveFile::warn(const QString& message) const {
    qCWarning(diagnostics::registry).noquote()
        << QStringLiteral("narravox registry: %1").arg(message);
}

LONG HiveFile::readBytes(QByteArray* bytes, QStringList* errors) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists()) {
            return ERROR_SUCCESS;
        }
        warn(QStringLiteral("%1: cannot be read: %2").arg(m_path, file.errorString()));
        return ERROR_ACCESS_DENIED;
    }
    if (m_hive == Hive::LocalMachine) {
        const QString why = untrustedMachineFile(file.handle(), m_path);
        if (!why.isEmpty()) {
            warn(QStringLiteral("%1: not read: %2 (as root: chown root: and chmod 0644 the file, "
                                "chmod 0755 its folder)")
                     .arg(m_path, why));
            return ERROR_ACCESS_DENIED;
        }
    }
    if (file.size() > kMaxFileSize) {
        errors->append(QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileSize));
        return ERROR_BADDB;
    }
    *bytes = file.readAll();
    return ERROR_SUCCESS;
}

LONG HiveFile::read(RegKey* root, bool keepGoing, QStringList* errors) const {
    QByteArray bytes;
    const LONG rc = readBytes(&bytes, errors);
    if (rc != ERROR_SUCCESS || bytes.isEmpty()) {
        return rc;
    }
    parse(bytes, m_hive, root, keepGoing, errors);
    return errors->isEmpty() ? ERROR_SUCCESS : ERROR_BADDB;
}

void HiveFile::parse(const QByteArray& bytes, Hive hive, RegKey* root, bool keepGoing,
                     QStringList* errors) {
    const RegTextParse parsed = parseRegText(bytes, keepGoing);
    std::vector<RegTextError> found = parsed.errors;
    RegKey* section = nullptr;
    for (const RegTextOp& op : parsed.ops) {
        const bool stored = op.kind == RegTextOp::Kind::Key || op.kind == RegTextOp::Kind::SetValue;
        if (!stored || op.hive != hive) {
            found.push_back({op.line, QStringLiteral("%1 does not belong in a store file of %2")
                                          .arg(stored ? QStringLiteral("a key of another root")
                                                      : QStringLiteral("a deletion"),
                                               hiveName(hive))});
            if (!keepGoing) {
                break;
            }
            continue;
        }
        // Values follow the [key] line of their section, so the key found there serves them.
        if (op.kind == RegTextOp::Kind::Key || !section) {
            section = &root->ensure(op.path);
        }
        if (op.kind == RegTextOp::Kind::SetValue) {
            section->setValue(op.value);
        }
    }
    // The first damage in the file is the one worth reporting first.
    std::stable_sort(found.begin(), found.end(),
                     [](const RegTextError& a, const RegTextError& b) { return a.line < b.line; });
    for (const RegTextError& error : found) {
        errors->append(QStringLiteral("line %1: %2").arg(error.line).arg(error.reason));
    }
}

void HiveFile::warnDamaged(const QStringList& errors) const {
    warn(QStringLiteral("%1: %2. The file is left as it is and changes are refused until it is "
                        "mended (narravox-reg repair keeps a backup and what is readable).")
             .arg(m_path, errors.value(0)));
}

LONG HiveFile::load(RegKey* root) const {
    QStringList errors;
    const LONG rc = read(root, false, &errors);
    if (rc == ERROR_BADDB) {
        root->clear();
        warnDamaged(errors);
    }
    return rc;
}

LONG HiveFile::loadShared(std::shared_ptr<const RegKey>* root) const {
    QByteArray bytes;
    QStringList errors;
    LONG rc = readBytes(&bytes, &errors);
    if (rc == ERROR_SUCCESS) {
        if (auto cached = lastParsed().find(m_path, bytes)) {
            *root = std::move(cached);
            return ERROR_SUCCESS;
        }
    }
    auto tree = std::make_shared<RegKey>();
    if (rc == ERROR_SUCCESS && !bytes.isEmpty()) {
        parse(bytes, m_hive, tree.get(), false, &errors);
        rc = errors.isEmpty() ? ERROR_SUCCESS : ERROR_BADDB;
    }
    if (rc == ERROR_BADDB) {
        tree->clear();
        warnDamaged(errors);
    } else if (rc == ERROR_SUCCESS) {
        lastParsed().keep(m_path, bytes, tree);
    }
    *root = std::move(tree);
    return rc;
}

bool HiveFile::writable(Hive hive) {
    return hive == Hive::CurrentUser || machineWrites.load();
}

LONG HiveFile::update(const Edit& edit) const {
    if (!writable(m_hive)) {
        return ERROR_ACCESS_DENIED;
    }
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!makeStoreFolder(dir, m_hive)) {
        warn(QStringLiteral("%1: cannot create the folder").arg(dir));
        return ERROR_WRITE_FAULT;
    }
    const StoreLock lock(m_path + QStringLiteral(".lock"));
    if (!lock.held()) {
        warn(QStringLiteral("%1.lock: cannot be locked: %2").arg(m_path, lock.error()));
        return ERROR_WRITE_FAULT;
    }
    RegKey root;
    LONG rc = load(&root);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    bool changed = false;
    rc = edit(root, &changed);
    if (rc != ERROR_SUCCESS || !changed) {
        return rc;
    }
    const QByteArray bytes = writeStoreText(root, m_hive);
    if (bytes.size() > kMaxFileSize) {
        warn(QStringLiteral("%1: the change would make the file larger than %2 bytes; refused")
                 .arg(m_path)
                 .arg(kMaxFileSize));
        return ERROR_WRITE_FAULT;
    }
    return writeFile(m_path, bytes);
}

LONG HiveFile::writeFile(const QString& path, const QByteArray& bytes) const {
    const QString temp = path + QStringLiteral(".tmp");
    const QByteArray tempName = QFile::encodeName(temp);
    // Every user reads the machine's classes; a user's settings are theirs alone.
    const mode_t mode = m_hive == Hive::LocalMachine ? 0644 : 0600;
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        warn(QStringLiteral("%1: cannot be written: %2").arg(temp, errnoText()));
        return ERROR_WRITE_FAULT;
    }
    // Explicitly, as the umask would change it. A user's file keeps the mode its user gave
    // it; the machine's is always 0644: readable by all, written by its owner alone.
    struct stat old {};
    if (m_hive == Hive::LocalMachine) {
        ::fchmod(fd, 0644);
    } else if (::stat(QFile::encodeName(path).constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    // The data reaches the disk before the rename, so a crash leaves the old file or the
    // new one whole, never a cut one. The folder is not synced: losing the newest write in
    // a power cut is acceptable, a cost of twice the syncs on every setting is not.
    const bool written = diagnostics::writeAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = errnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed ||
        ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        warn(QStringLiteral("%1: cannot be written: %2; the old file is kept")
                 .arg(path, written ? errnoText() : reason));
        ::unlink(tempName.constData());
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

QString HiveFile::damage() const {
    RegKey root;
    QStringList errors;
    if (read(&root, false, &errors) != ERROR_BADDB)
        return QString();
    return QStringLiteral("%1: %2").arg(m_path, errors.value(0));
}

LONG HiveFile::repair(QString* report) const {
    if (!writable(m_hive)) {
        *report = QStringLiteral("%1 is read-only").arg(hiveName(m_hive));
        return ERROR_ACCESS_DENIED;
    }
    makeStoreFolder(QFileInfo(m_path).absolutePath(), m_hive);
    const StoreLock lock(m_path + QStringLiteral(".lock"));
    if (!lock.held()) {
        *report = QStringLiteral("%1.lock: cannot be locked: %2").arg(m_path, lock.error());
        return ERROR_WRITE_FAULT;
    }
    RegKey root;
    QStringList errors;
    const LONG rc = read(&root, true, &errors);
    if (rc == ERROR_SUCCESS) {
        *report = QStringLiteral("%1 is not damaged; nothing to do").arg(m_path);
        return ERROR_SUCCESS;
    }
    if (rc != ERROR_BADDB) {
        *report = QStringLiteral("%1 cannot be read").arg(m_path);
        return rc;
    }
    QFile damaged(m_path);
    if (!damaged.open(QIODevice::ReadOnly)) {
        *report = QStringLiteral("%1 cannot be read").arg(m_path);
        return ERROR_ACCESS_DENIED;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(backup); ++n) {
        backup = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    }
    if (writeFile(backup, damaged.readAll()) != ERROR_SUCCESS) {
        *report = QStringLiteral("no backup could be written to %1; nothing changed").arg(backup);
        return ERROR_WRITE_FAULT;
    }
    const LONG written = writeFile(m_path, writeStoreText(root, m_hive));
    *report = QStringLiteral("%1: the damaged file was copied to %2; dropped:\n  %3")
                  .arg(m_path, backup, errors.join(QStringLiteral("\n  ")));
    return written;
}

void RegAllowMachineWrites(bool allow) {
    machineWrites.store(allow);
}

} // namespace nv::registry
