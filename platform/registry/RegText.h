#pragma once
// The .reg text format, "Windows Registry Editor Version 5.00": the one parser behind
// the store files and `narravox-reg import`, and the writer behind both and `export`.
//
// Text values are written "quoted" with \\ and \" escaped as on Windows; control and
// other invisible characters as \n, \r, \t or \uXXXX, so every text reads back as it was
// and every value stays on one line. Numbers are dword:xxxxxxxx.

#include "registry/RegKey.h"
#include "registry/RegPath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace nv::registry {

inline constexpr char kRegHeader[] = "Windows Registry Editor Version 5.00";

struct RegTextOp {
    enum class Kind { Key, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::Key;
    int line = 0;
    Hive hive = Hive::CurrentUser;
    QStringList path;
    RegValue value; // SetValue: the value; DeleteValue: its name
};

struct RegTextError {
    int line = 0;
    QString reason;
    bool unsupported = false; // well-formed, but a value type the store does not keep
};

struct RegTextParse {
    std::vector<RegTextOp> ops;
    std::vector<RegTextError> errors;
    bool ok() const { return errors.empty(); }
};

// Reads UTF-8 text (with or without BOM) or UTF-16 with BOM. Without keepGoing it stops at
// the first error; with it, bad lines are skipped and every error is listed.
RegTextParse parseRegText(const QByteArray& bytes, bool keepGoing = false);

// The key (named hiveName(hive)\path) and every key below it, header first, UTF-8 with LF.
// withSelf writes the key's own section even when it has no values.
QByteArray writeRegText(const RegKey& key, Hive hive, const QStringList& path, bool withSelf);

// A whole hive as its store file holds it: as writeRegText, but a key with subkeys and no
// values has no section of its own (its subkeys' sections bring it back), so a store grows
// with the text of its deepest keys, not with the square of their depth.
QByteArray writeStoreText(const RegKey& root, Hive hive);

QString escapeRegString(QStringView text);

// Carries out the parsed operations of one root on a key tree, as an import does; the
// operations of other roots are passed over.
void applyRegText(const RegTextParse& parsed, Hive hive, RegKey& root);

} // namespace nv::registry
