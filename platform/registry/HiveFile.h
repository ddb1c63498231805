#pragma once
// The store file of one hive: where it lives, reading it afresh on every access, and
// replacing it atomically (lock, read, change, write temp, fsync, rename) on every write.
// A damaged file is reported and left as it is; writes are then refused.

#include "registry/RegKey.h"
#include "registry/RegPath.h"
#include "registry/registry.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace nv::registry {

class HiveFile {
public:
    explicit HiveFile(Hive hive);

    Hive hive() const { return m_hive; }
    const QString& path() const { return m_path; }

    // Reads the file as it is now into *root; a missing file is an empty hive. A damaged
    // file gives ERROR_BADDB and a warning under narravox.registry naming the file and line
    // (on stderr in our programs, which show warnings).
    LONG load(RegKey* root) const;

    // As load, for readers only: while the file's bytes stay the same, every reader shares
    // the tree parsed from them, so a read of a large file costs a file read, not a parse.
    LONG loadShared(std::shared_ptr<const RegKey>* root) const;

    // Under the lock: reads the file, lets edit change the hive, and replaces the file when
    // edit returns ERROR_SUCCESS and sets *changed. HKEY_LOCAL_MACHINE is never written.
    using Edit = std::function<LONG(RegKey& root, bool* changed)>;
    LONG update(const Edit& edit) const;

    // "<file>: line N: reason" for a damaged file, "" for one that reads (or is missing).
    QString damage() const;

    // Copies a damaged file to a backup beside it, then rewrites it with every key and
    // value that can still be read. *report tells what was done.
    LONG repair(QString* report) const;

    // Reads the text of a store file of `hive` into *root; *errors gets "line N: reason"
    // for every line that does not belong (all of them with keepGoing, else the first).
    static void parse(const QByteArray& bytes, Hive hive, RegKey* root, bool keepGoing,
                      QStringList* errors);

    // Whether `hive` may be changed by this process: HKEY_CURRENT_USER always,
    // HKEY_LOCAL_MACHINE only after RegAllowMachineWrites(true).
    static bool writable(Hive hive);

private:
    // Reads and checks the file; *errors gets "line N: reason" texts of a damaged file.
    LONG read(RegKey* root, bool keepGoing, QStringList* errors) const;
    // Reads the file's bytes; a missing file gives none.
    LONG readBytes(QByteArray* bytes, QStringList* errors) const;
    void warnDamaged(const QStringList& errors) const;
    LONG writeFile(const QString& path, const QByteArray& bytes) const;
    void warn(const QString& message) const;

    Hive m_hive;
    QString m_path;
};

} // namespace nv::registry
