// The registry calls: handles name a key by root and path only, so every call reads the
// store afresh and a key deleted by another process is noticed at once.

#include "registry/HiveFile.h"
#include "registry/RegKey.h"
#include "registry/RegPath.h"
#include "registry/RegText.h"
#include "registry/registry.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

namespace nv::registry {

// One open handle: the hive, the key's path below the hive root, and the access rights asked for
// when it was opened; later calls check those rights through resolveFor before they read or write.
struct KeyHandle {
    Hive hive = Hive::CurrentUser;
    QStringList path;
    std::uint32_t access = 0;
};

namespace {

// Rights that imply writing; a handle that asks for any of them is refused on a hive that HiveFile
// reports as not writable.
constexpr std::uint32_t kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;
// Both limits count QString UTF-16 code units, not bytes; RegSetValueEx refuses a longer name or
// text with ERROR_INVALID_PARAMETER.
constexpr qsizetype kMaxValueNameLength = 16383;
constexpr qsizetype kMaxValueLength = 1024 * 1024;

// Open handles, so that a closed or foreign pointer is refused instead of followed.
class HandleTable {
public:
    // The handle is allocated before the lock is taken, and its address itself serves as the HKEY
    // given to the caller.
    HKEY add(const KeyHandle& handle) {
        auto* key = new KeyHandle(handle);
        const std::lock_guard guard(m_mutex);
        m_open.insert(key);
        return key;
    }
    // The handle is copied out under the lock, so a concurrent remove cannot free it mid-copy; the
    // caller then works on its own copy.
    bool lookup(HKEY key, KeyHandle* out) {
        const std::lock_guard guard(m_mutex);
        if (!m_open.count(key)) {
            return false;
        }
        *out = *key;
        return true;
    }
    // Erasing under the lock and deleting after it means only one of two racing closes gets true
    // and frees the handle; the other finds nothing and gets false.
    bool remove(HKEY key) {
        {
            const std::lock_guard guard(m_mutex);
            if (m_open.erase(key) == 0) {
                return false;
            }
        }
        delete key;
        return true;
    }

private:
    std::mutex m_mutex;
    std::unordered_set<KeyHandle*> m_open;
};

// A function-local static, so the table is built once on first use.
HandleTable& handles() {
    static HandleTable table;
    return table;
}

// The two predefined roots are never in the table: each maps to its hive's root with an empty
// path; HKEY_LOCAL_MACHINE gets only KEY_READ while its store is not writable. A null or unknown
// handle gives ERROR_INVALID_HANDLE.
LONG resolve(HKEY key, KeyHandle* out) {
    if (key == HKEY_CURRENT_USER) {
        *out = {Hive::CurrentUser, {}, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    if (key == HKEY_LOCAL_MACHINE) {
        *out = {Hive::LocalMachine,
                {},
                HiveFile::writable(Hive::LocalMachine) ? KEY_ALL_ACCESS : KEY_READ};
        return ERROR_SUCCESS;
    }
    return key && handles().lookup(key, out) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Resolves a handle and checks that it was opened with the rights a call needs.
LONG resolveFor(HKEY key, std::uint32_t rights, KeyHandle* out) {
    const LONG rc = resolve(key, out);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    if ((out->access & rights) != rights) {
        return ERROR_ACCESS_DENIED;
    }
    if ((rights & kWriteRights) && !HiveFile::writable(out->hive)) {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

// Reads the hive and finds the key of a handle.
LONG loadKey(const KeyHandle& handle, std::shared_ptr<const RegKey>* tree, const RegKey** key) {
    // The key pointer points into the shared tree, so a caller must keep tree alive for as long as
    // it uses key; a path that is no longer in the store gives ERROR_KEY_DELETED.
    const LONG rc = HiveFile(handle.hive).loadShared(tree);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    *key = (*tree)->find(handle.path);
    return *key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Accepts decimal text of one to ten digits with an optional minus, from -2147483648 to
// 4294967295; negatives wrap modulo 2^32, so "-1" stores 4294967295, while "4294967296" passes the
// pattern but fails the range test.
bool parseDword(const QString& text, std::uint32_t* out) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!decimal.match(text).hasMatch()) {
        return false;
    }
    const qint64 number = text.toLongLong();
    if (number < -2147483648LL || number > 4294967295LL) {
        return false;
    }
    *out = std::uint32_t(number);
    return true;
}

// Runs edit on the handle's key inside one HiveFile::update of the whole hive; edit sets *changed
// to report whether it altered the tree, and a key that has vanished gives ERROR_KEY_DELETED.
LONG editKey(const KeyHandle& handle, const std::function<LONG(RegKey&, bool*)>& edit) {
    return HiveFile(handle.hive).update([&](RegKey& root, bool* changed) {
        RegKey* key = root.find(handle.path);
        return key ? edit(*key, changed) : ERROR_KEY_DELETED;
    });
}

} // namespace

LONG RegOpenKeyEx(HKEY root, const QString& subKey, std::uint32_t samDesired, HKEY* result) {
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    KeyHandle base;
    LONG rc = resolve(root, &base);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    // Write rights on a read-only hive are refused before the path is looked at; the rights of the
    // base handle itself are not checked here.
    if (!HiveFile::writable(base.hive) && (samDesired & kWriteRights)) {
        return ERROR_ACCESS_DENIED;
    }
    const QStringList sub = splitKeyPath(subKey);
    if (!isValidKeyPath(base.path + sub)) {
        return ERROR_FILE_NOT_FOUND;
    }
    KeyHandle opened{base.hive, base.path + sub, samDesired};
    std::shared_ptr<const RegKey> tree;
    const RegKey* key = nullptr;
    rc = loadKey(opened, &tree, &key);
    if (rc != ERROR_SUCCESS) {
        // A key that is not in the store is reported as ERROR_FILE_NOT_FOUND, as opening a missing
        // key would be.
        return rc == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : rc;
    }
    *result = handles().add(opened);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY root, const QString& subKey, std::uint32_t samDesired, HKEY* result,
                    bool* created) {
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    const QStringList sub = splitKeyPath(subKey);
    KeyHandle base;
    // An empty subkey needs no rights on the base handle, since nothing below it is created, but
    // the hive must still be writable.
    LONG rc = resolveFor(root, sub.isEmpty() ? 0 : KEY_CREATE_SUB_KEY, &base);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    if (!HiveFile::writable(base.hive)) {
        return ERROR_ACCESS_DENIED;
    }
    if (!isValidKeyPath(base.path + sub)) {
        return ERROR_INVALID_PARAMETER;
    }
    bool made = false;
    rc = editKey(base, [&](RegKey& key, bool* changed) {
        // ensure creates each missing component of sub and sets made if it created any, so an
        // existing key leaves the store unchanged and *created false.
        key.ensure(sub, &made);
        *changed = made;
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    if (created) {
        *created = made;
    }
    *result = handles().add({base.hive, base.path + sub, samDesired});
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const QString& name, std::uint32_t* type, QString* data) {
    KeyHandle handle;
    LONG rc = resolveFor(key, KEY_QUERY_VALUE, &handle);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    std::shared_ptr<const RegKey> tree;
    const RegKey* found = nullptr;
    rc = loadKey(handle, &tree, &found);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    const RegValue* value = found->value(name);
    if (!value) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (type) {
        *type = value->type;
    }
    if (data) {
        *data = value->type == REG_DWORD ? QString::number(value->dword) : value->text;
    }
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const QString& name, std::uint32_t type, const QString& data) {
    KeyHandle handle;
    const LONG rc = resolveFor(key, KEY_SET_VALUE, &handle);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    if (name.size() > kMaxValueNameLength || data.size() > kMaxValueLength) {
        return ERROR_INVALID_PARAMETER;
    }
    RegValue value{name, type, {}, 0};
    // Only REG_SZ and REG_DWORD can be set; any other type, or DWORD text that parseDword refuses,
    // gives ERROR_INVALID_PARAMETER before the store is touched.
    if (type == REG_SZ) {
        value.text = data;
    } else if (type != REG_DWORD || !parseDword(data, &value.dword)) {
        return ERROR_INVALID_PARAMETER;
    }
    return editKey(handle, [&](RegKey& found, bool* changed) {
        *changed = found.setValue(value);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, const QString& name) {
    KeyHandle handle;
    const LONG rc = resolveFor(key, KEY_SET_VALUE, &handle);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    // A missing value leaves *changed false and gives ERROR_FILE_NOT_FOUND.
    return editKey(handle, [&](RegKey& found, bool* changed) {
        *changed = found.removeValue(name);
        return *changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY root, const QString& subKey) {
    KeyHandle base;
    const LONG rc = resolve(root, &base);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    const QStringList path = base.path + splitKeyPath(subKey);
    // An empty path would name the hive root itself, which cannot be deleted.
    if (!HiveFile::writable(base.hive) || path.isEmpty()) {
        return ERROR_ACCESS_DENIED;
    }
    return HiveFile(base.hive).update([&](RegKey& tree, bool* changed) {
        const RegKey* key = tree.find(path);
        if (!key) {
            return ERROR_FILE_NOT_FOUND;
        }
        // Only a key without subkeys may be deleted here; RegDeleteTree removes a whole branch.
        if (key->hasSubkeys()) {
            return ERROR_ACCESS_DENIED;
        }
        *changed = tree.remove(path);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteTree(HKEY root, const QString& subKey) {
    KeyHandle base;
    const LONG rc = resolve(root, &base);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    if (!HiveFile::writable(base.hive)) {
        return ERROR_ACCESS_DENIED;
    }
    const QStringList sub = splitKeyPath(subKey);
    const QStringList path = base.path + sub;
    return HiveFile(base.hive).update([&](RegKey& tree, bool* changed) {
        RegKey* key = tree.find(path);
        if (!key) {
            return ERROR_FILE_NOT_FOUND;
        }
        // Without a subkey name the key itself stays and loses its contents.
        *changed = sub.isEmpty() ? !key->isEmpty() : tree.remove(path);
        if (sub.isEmpty()) {
            key->clear();
        }
        return ERROR_SUCCESS;
    });
}

namespace {

// Shared body of both enumerations; subkeys chooses key names over value names, and names is left
// as it was on any failure.
LONG enumerate(HKEY key, std::uint32_t rights, QStringList* names, bool subkeys) {
    if (!names) {
        return ERROR_INVALID_PARAMETER;
    }
    KeyHandle handle;
    LONG rc = resolveFor(key, rights, &handle);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    std::shared_ptr<const RegKey> tree;
    const RegKey* found = nullptr;
    rc = loadKey(handle, &tree, &found);
    if (rc == ERROR_SUCCESS) {
        *names = subkeys ? found->subkeyNames() : found->valueNames();
    }
    return rc;
}

} // namespace

LONG RegEnumKeys(HKEY key, QStringList* names) {
    return enumerate(key, KEY_ENUMERATE_SUB_KEYS, names, true);
}

LONG RegEnumValues(HKEY key, QStringList* names) {
    return enumerate(key, KEY_QUERY_VALUE, names, false);
}

LONG RegCloseKey(HKEY key) {
    // Closing a predefined root does nothing and succeeds; a handle closed twice gets
    // ERROR_INVALID_HANDLE the second time, since it is no longer in the table.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        return ERROR_SUCCESS;
    }
    return key && handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

QString RegErrorText(LONG code) {
    switch (code) {
    case ERROR_SUCCESS:
        return QStringLiteral("The operation completed successfully.");
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("The registry key or value does not exist.");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Access is denied.");
    case ERROR_INVALID_HANDLE:
        return QStringLiteral("The key handle is invalid.");
    case ERROR_INVALID_DATA:
        return QStringLiteral("The data is invalid.");
    case ERROR_WRITE_FAULT:
        return QStringLiteral("The registry file could not be written; the old one is kept.");
    case ERROR_NOT_SUPPORTED:
        return QStringLiteral("The request is not supported.");
    case ERROR_INVALID_PARAMETER:
        return QStringLiteral("The parameter is incorrect.");
    case ERROR_MORE_DATA:
        return QStringLiteral("More data is available.");
    case ERROR_BADDB:
        return QStringLiteral("The registry file is damaged; it is left as it is.");
    case ERROR_KEY_DELETED:
        return QStringLiteral("The key has been deleted.");
    default:
        // Codes without their own text still show their number.
        return QStringLiteral("Registry error %1.").arg(code);
    }
}

QString RegStoreFile(HKEY root) {
    if (root == HKEY_CURRENT_USER) {
        return HiveFile(Hive::CurrentUser).path();
    }
    if (root == HKEY_LOCAL_MACHINE) {
        return HiveFile(Hive::LocalMachine).path();
    }
    // An opened subkey handle is not a root, so it gets an empty path here.
    return {};
}

LONG RegExportKey(HKEY root, const QString& subKey, QByteArray* text) {
    if (!text) {
        return ERROR_INVALID_PARAMETER;
    }
    KeyHandle base;
    LONG rc = resolve(root, &base);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    // The handle made here has no rights, and the export only resolves the root, so no access
    // check is made; withSelf is true, so the exported key always has its own section even without
    // values.
    const KeyHandle target{base.hive, base.path + splitKeyPath(subKey), 0};
    std::shared_ptr<const RegKey> tree;
    const RegKey* key = nullptr;
    rc = loadKey(target, &tree, &key);
    if (rc != ERROR_SUCCESS) {
        return rc == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : rc;
    }
    *text = writeRegText(*key, target.hive, target.path, true);
    return ERROR_SUCCESS;
}

LONG RegImportText(const QByteArray& text, const QString& sourceName, QString* message) {
    QString ignored;
    QString& out = message ? *message : ignored;
    // Without keepGoing the parse stops at the first error, and only that one is reported, so a
    // text with any error imports nothing.
    const RegTextParse parsed = parseRegText(text);
    if (!parsed.ok()) {
        const RegTextError& error = parsed.errors.front();
        out = QStringLiteral("%1:%2: %3; nothing was imported")
                  .arg(sourceName)
                  .arg(error.line)
                  .arg(error.reason);
        return error.unsupported ? ERROR_NOT_SUPPORTED : ERROR_INVALID_DATA;
    }
    // Every operation is checked before any is applied, so a single operation on another hive
    // refuses the whole import.
    for (const RegTextOp& op : parsed.ops) {
        if (op.hive != Hive::CurrentUser) {
            out = QStringLiteral("%1:%2: %3 is read-only; nothing was imported")
                      .arg(sourceName)
                      .arg(op.line)
                      .arg(hiveName(op.hive));
            return ERROR_ACCESS_DENIED;
        }
    }
    // All operations go into one update of the user hive, so they are stored together or not at
    // all; the message is cleared on success.
    const LONG rc = HiveFile(Hive::CurrentUser).update([&](RegKey& root, bool* changed) {
        applyRegText(parsed, Hive::CurrentUser, root);
        *changed = !parsed.ops.empty();
        return ERROR_SUCCESS;
    });
    out = rc == ERROR_SUCCESS
              ? QString()
              : QStringLiteral("%1: %2; nothing was imported").arg(sourceName, RegErrorText(rc));
    return rc;
}

// Applies the text to a copy of the user hive in memory and nothing is written; the growth is the
// change in store text size and is negative when the import removes more than it adds, for example
// 900 bytes after against 1000 before gives -100.
LONG RegImportGrowth(const QByteArray& text, qint64* bytes) {
    *bytes = 0;
    const RegTextParse parsed = parseRegText(text);
    if (!parsed.ok()) {
        return ERROR_INVALID_DATA;
    }
    RegKey root;
    const LONG rc = HiveFile(Hive::CurrentUser).load(&root);
    if (rc != ERROR_SUCCESS) {
        return rc;
    }
    const qint64 before = writeStoreText(root, Hive::CurrentUser).size();
    applyRegText(parsed, Hive::CurrentUser, root);
    *bytes = writeStoreText(root, Hive::CurrentUser).size() - before;
    return ERROR_SUCCESS;
}

// Lists, once each and in the spelling the text uses, the user keys that an import would touch
// under Software\Classes; the first two path components are compared after foldName, so case does
// not matter.
QStringList RegClassKeysIn(const QByteArray& text) {
    const QStringList classes{QStringLiteral("software"), QStringLiteral("classes")};
    QStringList keys;
    for (const RegTextOp& op : parseRegText(text).ops) {
        if (op.hive != Hive::CurrentUser) {
            continue;
        }
        QStringList folded;
        for (const QString& component : op.path.mid(0, classes.size())) {
            folded.append(foldName(component));
        }
        // Inside the key, or deleting it with a parent.
        const bool touches = folded == classes || (op.kind == RegTextOp::Kind::DeleteKey &&
                                                   folded == classes.mid(0, folded.size()));
        const QString name = hiveName(op.hive) + u'\\' + op.path.join(u'\\');
        if (touches && !keys.contains(name)) {
            keys.append(name);
        }
    }
    return keys;
}

LONG RegRepairStore(HKEY root, QString* report) {
    QString ignored;
    QString& out = report ? *report : ignored;
    // Only the two predefined roots name a store; any other handle, even a valid one, gets
    // ERROR_INVALID_HANDLE and that error's text as the report.
    if (root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE) {
        out = RegErrorText(ERROR_INVALID_HANDLE);
        return ERROR_INVALID_HANDLE;
    }
    return HiveFile(root == HKEY_CURRENT_USER ? Hive::CurrentUser : Hive::LocalMachine)
        .repair(&out);
}

} // namespace nv::registry

namespace nv::registry {

// Gives the owner's user id when the user store file belongs to another user; -1 both when the
// file belongs to the effective user and when stat fails, for example because the file does not
// exist yet.
qint64 RegUserStoreForeignOwner() {
    struct stat file {};
    const QByteArray path = QFile::encodeName(RegStoreFile(HKEY_CURRENT_USER));
    if (::stat(path.constData(), &file) != 0 || file.st_uid == ::geteuid()) {
        return -1;
    }
    return qint64(file.st_uid);
}

// An empty string for any handle other than the two predefined roots; otherwise the hive's own
// damage text.
QString RegStoreDamage(HKEY root) {
    if (root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE)
        return QString();
    return HiveFile(root == HKEY_CURRENT_USER ? Hive::CurrentUser : Hive::LocalMachine).damage();
}

} // namespace nv::registry
