/*
 * Implements a command line modelled on reg.exe over the registry library. run lowercases the
 * command word, answers help and version, parses the remaining arguments into an Options, and
 * dispatches to query, add, delete, export, import or repair. Each command returns the exit
 * status, 0 done, 1 failed or kUsageStatus for wrong usage, and writes to the two streams given at
 * construction. add and delete refuse HKLM keys before calling the library, and repair lets root
 * write the machine store. Overwrites, deletions and risky imports go through confirm, which /f or
 * /y skips and which refuses when standard input is not a terminal.
 */
#include "RegTool.h"

#include "cli/CommandLine.h"
#include "registry/registry.h"

#include <QFile>
#include <QSaveFile>

#include <iterator>

#include <unistd.h>

namespace nv::regtool {

namespace {

// The type number indexes the table, so types 0 to 11 get names and larger ones print as hex: 20
// gives "0x14".
QString typeName(std::uint32_t type) {
    static const char* const names[] = {"REG_NONE",
                                        "REG_SZ",
                                        "REG_EXPAND_SZ",
                                        "REG_BINARY",
                                        "REG_DWORD",
                                        "REG_DWORD_BIG_ENDIAN",
                                        "REG_LINK",
                                        "REG_MULTI_SZ",
                                        "REG_RESOURCE_LIST",
                                        "REG_FULL_RESOURCE_DESCRIPTOR",
                                        "REG_RESOURCE_REQUIREMENTS_LIST",
                                        "REG_QWORD"};
    return type < std::size(names) ? QString::fromLatin1(names[type])
                                   : QStringLiteral("0x%1").arg(type, 0, 16);
}

const QString kUsage =
    QStringLiteral("usage:\n"
                   "  narravox-reg query KEY [/v NAME | /ve]\n"
                   "  narravox-reg add KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD] [/d DATA] [/f]\n"
                   "  narravox-reg delete KEY [/v NAME | /ve | /va] [/f]\n"
                   "  narravox-reg export KEY FILE [/y]      (FILE - writes to standard output)\n"
                   "  narravox-reg import FILE [/f]          (FILE - reads standard input)\n"
                   "  narravox-reg repair [HKCU | HKLM]\n"
                   "  narravox-reg --help | --version\n"
                   "KEY starts with HKCU, registry::HKEY_CURRENT_USER, HKLM or "
                   "registry::HKEY_LOCAL_MACHINE; HKLM is read-only\n"
                   "(root may repair it).\n"
                   "Exit status: 0 done, 1 failed, 2 wrong usage.\n");

// Display form of a key: the long root name and the path as given.
QString keyName(registry::HKEY root, const QString& subKey) {
    // Any root other than HKCU is shown as the machine root; parseKey only ever yields these two.
    const QString rootName = root == registry::HKEY_CURRENT_USER
                                 ? QStringLiteral("HKEY_CURRENT_USER")
                                 : QStringLiteral("HKEY_LOCAL_MACHINE");
    // Empty segments are dropped: "Software\\\\X\\" displays as HKEY_CURRENT_USER\Software\X.
    const QString path = subKey.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
    return path.isEmpty() ? rootName : rootName + u'\\' + path;
}

QString valueLabel(const QString& name) {
    // The empty name is the key's default value, the one /ve selects.
    return name.isEmpty() ? QStringLiteral("(Default)") : name;
}

} // namespace

RegTool::RegTool(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

int RegTool::run(const QStringList& args) {
    if (args.isEmpty()) {
        return usage(nv::cli::kUsageStatus);
    }
    // The command word is matched case-insensitively, so "QUERY" runs query; the error messages
    // echo it as typed.
    const QString command = args.first().toLower();
    Options options;
    if (command == u"/?" || command == u"-h" || command == u"--help") {
        return usage(0);
    }
    if (command == u"--version") {
        m_out << nv::cli::versionLine(QStringLiteral("narravox-reg")) << '\n';
        return 0;
    }
    // After help and version, any other word starting with a dash is an unknown option.
    if (command.startsWith(u'-')) {
        m_err << "narravox-reg: unknown option " << args.first() << "\n" << kUsage;
        return nv::cli::kUsageStatus;
    }
    // Options are parsed before the command is checked, so a bad option is reported even for an
    // unknown command.
    if (!parseOptions(args.mid(1), &options)) {
        return nv::cli::kUsageStatus;
    }
    if (command == u"query") {
        return query(options);
    }
    if (command == u"add") {
        return add(options);
    }
    if (command == u"delete") {
        return remove(options);
    }
    if (command == u"export") {
        return exportKey(options);
    }
    if (command == u"import") {
        return importFile(options);
    }
    if (command == u"repair") {
        return repair(options);
    }
    m_err << "narravox-reg: unknown command \"" << args.first() << "\"\n" << kUsage;
    return nv::cli::kUsageStatus;
}

int RegTool::usage(int status) {
    (status == 0 ? m_out : m_err) << kUsage << "Store files: "
                                  << registry::RegStoreFile(registry::HKEY_CURRENT_USER)
                                  << " (HKCU), "
                                  << registry::RegStoreFile(registry::HKEY_LOCAL_MACHINE)
                                  << " (HKLM)\n";
    return status;
}

bool RegTool::parseOptions(const QStringList& args, Options* options) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString option = arg.toLower();
        // Takes the following argument as this option's value and moves i past it, so the value is
        // never read as an option itself. Returns false with a message when the option is last.
        const auto next = [&](QString* target) {
            if (i + 1 >= args.size()) {
                m_err << "narravox-reg: " << arg << " needs a value\n";
                return false;
            }
            *target = args[++i];
            return true;
        };
        if (option == u"/v") {
            options->hasValueName = true;
            if (!next(&options->valueName)) {
                return false;
            }
        } else if (option == u"/ve") {
            options->hasValueName = true;
            options->valueName.clear();
        } else if (option == u"/va") {
            options->allValues = true;
        } else if (option == u"/t") {
            if (!next(&options->type)) {
                return false;
            }
            // Stored uppercased so that "/t reg_dword" matches the comparisons in add.
            options->type = options->type.toUpper();
        } else if (option == u"/d") {
            if (!next(&options->data)) {
                return false;
            }
        } else if (option == u"/f" || option == u"/y") {
            options->force = true;
        } else if (arg.startsWith(u'/') && arg.size() <= 3) {
            m_err << "narravox-reg: unknown option " << arg << "\n";
            return false;
        } else {
            options->positional.append(arg);
        }
    }
    return true;
}

bool RegTool::parseKey(const QString& text, registry::HKEY* root, QString* subKey) {
    const qsizetype slash = text.indexOf(u'\\');
    // The root is the text before the first backslash, compared case-insensitively:
    // "hkcu\\Software" gives HKEY_CURRENT_USER and subkey "Software".
    const QString rootName = (slash < 0 ? text : text.left(slash)).toUpper();
    if (rootName == u"HKCU" || rootName == u"HKEY_CURRENT_USER") {
        *root = registry::HKEY_CURRENT_USER;
    } else if (rootName == u"HKLM" || rootName == u"HKEY_LOCAL_MACHINE") {
        *root = registry::HKEY_LOCAL_MACHINE;
    } else {
        m_err << "narravox-reg: invalid key name \"" << text
              << "\": it must start with HKCU, registry::HKEY_CURRENT_USER, HKLM or "
                 "registry::HKEY_LOCAL_MACHINE\n";
        return false;
    }
    *subKey = slash < 0 ? QString() : text.mid(slash + 1);
    return true;
}

int RegTool::keyArgument(const Options& options, qsizetype count, registry::HKEY* root,
                         QString* subKey) {
    // A wrong argument count gives the usage status and a bad root gives 1; 0 means the root and
    // subkey are filled in and the caller goes on.
    if (options.positional.size() != count) {
        return usage(nv::cli::kUsageStatus);
    }
    return parseKey(options.positional[0], root, subKey) ? 0 : 1;
}

bool RegTool::confirm(const Options& options, const QString& question) {
    if (options.force) {
        return true;
    }
    // Without a terminal there is no one to answer, so the action is refused rather than taking an
    // answer from a pipe.
    if (!::isatty(STDIN_FILENO)) {
        m_err << "narravox-reg: " << question << " Not confirmed: add /f to go ahead.\n";
        return false;
    }
    m_err << question << " (Yes/No) " << Qt::flush;
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed();
    // Any answer starting with y or Y means yes; an empty line or anything else means no.
    return answer.startsWith(u'y', Qt::CaseInsensitive);
}

int RegTool::fail(const QString& message) {
    m_err << "narravox-reg: " << message << "\n";
    return 1;
}

// Adds the library's text for the code after what failed.
int RegTool::fail(registry::LONG code, const QString& what) {
    return fail(what + QStringLiteral(": ") + registry::RegErrorText(code));
}

int RegTool::done() {
    m_out << "The operation completed successfully.\n";
    return 0;
}

int RegTool::query(const Options& options) {
    registry::HKEY root = nullptr;
    QString subKey;
    if (const int status = keyArgument(options, 1, &root, &subKey); status != 0) {
        return status;
    }
    const QString name = keyName(root, subKey);
    registry::HKEY key = nullptr;
    // Opened for reading only: query changes nothing.
    registry::LONG rc = registry::RegOpenKeyEx(root, subKey, registry::KEY_READ, &key);
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, name);
    }
    QStringList values;
    QStringList subkeys;
    // With /v or /ve only that one value is queried, and no subkeys are listed.
    if (options.hasValueName) {
        values = {options.valueName};
    } else {
        rc = registry::RegEnumValues(key, &values);
        if (rc == registry::ERROR_SUCCESS) {
            rc = registry::RegEnumKeys(key, &subkeys);
        }
    }
    // Nothing is printed unless the whole listing can be.
    QString listing = u'\n' + name + u'\n';
    for (const QString& value : values) {
        std::uint32_t type = 0;
        QString data;
        // After the first error, no further values are queried. The key is closed and the error is
        // reported for the value it concerns.
        rc = rc != registry::ERROR_SUCCESS ? rc
                                           : registry::RegQueryValueEx(key, value, &type, &data);
        if (rc != registry::ERROR_SUCCESS) {
            registry::RegCloseKey(key);
            return fail(rc, name + QStringLiteral(" value ") + valueLabel(value));
        }
        // The data arrives as text: a DWORD whose text is "255" is shown as 0xff.
        if (type == registry::REG_DWORD) {
            data = QStringLiteral("0x%1").arg(data.toUInt(), 0, 16);
        } else if (type != registry::REG_SZ) {
            data.remove(u','); // byte lists as reg.exe shows them
        }
        listing +=
            QStringLiteral("    %1    %2    %3\n").arg(valueLabel(value), typeName(type), data);
    }
    if (!subkeys.isEmpty()) {
        listing += u'\n';
    }
    for (const QString& subkey : subkeys) {
        listing += name + u'\\' + subkey + u'\n';
    }
    registry::RegCloseKey(key);
    // Catches an enumeration failure that left no values to loop over.
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, name);
    }
    m_out << listing;
    return 0;
}

int RegTool::add(const Options& options) {
    registry::HKEY root = nullptr;
    QString subKey;
    if (const int status = keyArgument(options, 1, &root, &subKey); status != 0) {
        return status;
    }
    const QString name = keyName(root, subKey);
    std::uint32_t type = registry::REG_SZ;
    QString data = options.data;
    if (options.type == u"REG_DWORD") {
        type = registry::REG_DWORD;
        bool ok = false;
        // A leading 0x means hex and anything else decimal: "0x1F" is stored as 31, and
        // "4294967296" is rejected as larger than 32 bits.
        const qulonglong number = data.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                                      ? data.mid(2).toULongLong(&ok, 16)
                                      : data.toULongLong(&ok, 10);
        if (!ok || number > 0xFFFFFFFFull) {
            return fail(QStringLiteral("\"%1\" is not a REG_DWORD number (0 to 4294967295, "
                                       "decimal or 0x hexadecimal)")
                            .arg(data));
        }
        // Stored as decimal text, whichever form was typed.
        data = QString::number(number);
    } else if (options.type != u"REG_SZ") {
        return fail(
            QStringLiteral("type %1 is not supported (REG_SZ or REG_DWORD)").arg(options.type));
    }
    // Checked after the type, so a bad type or number is reported even for an HKLM key.
    if (root == registry::HKEY_LOCAL_MACHINE) {
        return fail(registry::ERROR_ACCESS_DENIED, name + QStringLiteral(" is read-only"));
    }
    registry::HKEY key = nullptr;
    // Opens the key or creates it. Without /v or /ve, creating the key is all add does.
    registry::LONG rc = registry::RegCreateKeyEx(root, subKey, registry::KEY_ALL_ACCESS, &key);
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, name);
    }
    if (options.hasValueName) {
        // Null outputs make this a probe for existence only.
        const bool exists = registry::RegQueryValueEx(key, options.valueName, nullptr, nullptr) ==
                            registry::ERROR_SUCCESS;
        if (exists && !confirm(options, QStringLiteral("Value %1 exists, overwrite?")
                                            .arg(valueLabel(options.valueName)))) {
            registry::RegCloseKey(key);
            return 1;
        }
        rc = registry::RegSetValueEx(key, options.valueName, type, data);
    }
    registry::RegCloseKey(key);
    return rc == registry::ERROR_SUCCESS ? done() : fail(rc, name);
}

int RegTool::remove(const Options& options) {
    registry::HKEY root = nullptr;
    QString subKey;
    if (const int status = keyArgument(options, 1, &root, &subKey); status != 0) {
        return status;
    }
    const QString name = keyName(root, subKey);
    if (root == registry::HKEY_LOCAL_MACHINE) {
        return fail(registry::ERROR_ACCESS_DENIED, name + QStringLiteral(" is read-only"));
    }
    registry::HKEY key = nullptr;
    registry::LONG rc = registry::RegOpenKeyEx(root, subKey, registry::KEY_ALL_ACCESS, &key);
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, name);
    }
    if (options.hasValueName || options.allValues) {
        // For /v or /ve the list holds that one name; with /va it is filled by enumerating the
        // key.
        QStringList values{options.valueName};
        if (options.allValues) {
            rc = registry::RegEnumValues(key, &values);
        } else {
            rc = registry::RegQueryValueEx(key, options.valueName, nullptr, nullptr);
        }
        const QString question =
            options.allValues
                ? QStringLiteral("Delete all values under the registry key %1?").arg(name)
                : QStringLiteral("Delete the registry value %1?")
                      .arg(valueLabel(options.valueName));
        // The question is asked only when the value exists or the enumeration worked; otherwise
        // the error falls through to the failure below without asking.
        if (rc == registry::ERROR_SUCCESS && !confirm(options, question)) {
            registry::RegCloseKey(key);
            return 1;
        }
        for (const QString& value : values) {
            // Deleting stops at the first failure, and values deleted before it stay deleted.
            rc = rc != registry::ERROR_SUCCESS ? rc : registry::RegDeleteValue(key, value);
        }
        registry::RegCloseKey(key);
        return rc == registry::ERROR_SUCCESS
                   ? done()
                   : fail(rc, name + QStringLiteral(" value ") + valueLabel(options.valueName));
    }
    // The key was opened only so that a missing key fails before any question is asked; the tree
    // is deleted by path.
    registry::RegCloseKey(key);
    // A bare root such as "HKCU" or "HKCU\\" has no path segments and is never deleted.
    if (subKey.split(u'\\', Qt::SkipEmptyParts).isEmpty()) {
        return fail(registry::ERROR_ACCESS_DENIED, name + QStringLiteral(" cannot be deleted"));
    }
    if (!confirm(options, QStringLiteral("Permanently delete the registry key %1?").arg(name))) {
        return 1;
    }
    rc = registry::RegDeleteTree(root, subKey);
    return rc == registry::ERROR_SUCCESS ? done() : fail(rc, name);
}

int RegTool::exportKey(const Options& options) {
    registry::HKEY root = nullptr;
    QString subKey;
    if (const int status = keyArgument(options, 2, &root, &subKey); status != 0) {
        return status;
    }
    // FILE is the second positional argument; keyArgument has already required exactly two.
    const QString& fileName = options.positional[1];
    QByteArray text;
    // The whole export is produced before any file is touched, so a failed export leaves FILE
    // unchanged.
    const registry::LONG rc = registry::RegExportKey(root, subKey, &text);
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, keyName(root, subKey));
    }
    if (fileName == u"-") {
        // Anything buffered in m_out is flushed first, so it cannot land after the raw bytes
        // written below.
        m_out.flush();
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(text) != text.size()) {
            return fail(QStringLiteral("standard output cannot be written"));
        }
        // No success message follows, so standard output holds only the exported text.
        return 0;
    }
    if (QFile::exists(fileName) &&
        !confirm(options, QStringLiteral("File %1 already exists. Overwrite it?").arg(fileName))) {
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces FILE only on commit, so a failed write
    // keeps the old contents.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        return fail(QStringLiteral("%1 cannot be written: %2").arg(fileName, file.errorString()));
    }
    return done();
}

int RegTool::importFile(const Options& options) {
    if (options.positional.size() != 1) {
        return usage(nv::cli::kUsageStatus);
    }
    const QString& fileName = options.positional[0];
    QFile file;
    // "-" reads standard input; any other name is opened as a file.
    const bool opened = fileName == u"-"
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(fileName), file.open(QIODevice::ReadOnly));
    if (!opened) {
        return fail(QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString()));
    }
    const QByteArray text = file.readAll();
    // Class keys name the libraries programs load when they create objects: a file that
    // changes them could make every program run code of its choosing.
    const QStringList classKeys = registry::RegClassKeysIn(text);
    if (!classKeys.isEmpty()) {
        // At most five keys are listed: eight class keys print five lines and "and 3 more".
        constexpr qsizetype kListed = 5;
        m_err << "narravox-reg: warning: " << fileName
              << " changes Software\\Classes, which decides what code programs load:\n";
        for (const QString& key : classKeys.mid(0, kListed)) {
            m_err << "  " << key << "\n";
        }
        if (classKeys.size() > kListed) {
            m_err << "  and " << classKeys.size() - kListed << " more\n";
        }
        if (!confirm(options, QStringLiteral("Import it?"))) {
            return 1;
        }
    }
    // Every later read and write of a setting reads the whole store: a file that would make
    // it much larger is asked about (a settings import adds kilobytes).
    constexpr qint64 kAskAbove = 4 * 1024 * 1024;
    qint64 growth = 0;
    if (registry::RegImportGrowth(text, &growth) == registry::ERROR_SUCCESS && growth > kAskAbove) {
        m_err << "narravox-reg: warning: " << fileName << " would make the settings store "
              << QString::number(double(growth) / (1024 * 1024), 'f', 1)
              << " MB larger, which slows every program reading its settings.\n";
        if (!confirm(options, QStringLiteral("Import it?"))) {
            return 1;
        }
    }
    QString message;
    const registry::LONG rc = registry::RegImportText(
        text, fileName == u"-" ? QStringLiteral("<stdin>") : fileName, &message);
    return rc == registry::ERROR_SUCCESS ? done() : fail(message);
}

int RegTool::repair(const Options& options) {
    registry::HKEY root = registry::HKEY_CURRENT_USER;
    // repair takes at most one key argument. Only its root is used, so "HKCU\\Software" repairs
    // the whole HKCU store.
    if (options.positional.size() > 1) {
        return usage(nv::cli::kUsageStatus);
    }
    if (!options.positional.isEmpty()) {
        QString subKey;
        if (!parseKey(options.positional[0], &root, &subKey)) {
            return 1;
        }
    }
    // The administrator mends the machine's file (a failed package configuration leaves no
    // other tool); for everyone else it stays read-only.
    if (root == registry::HKEY_LOCAL_MACHINE && ::geteuid() == 0) {
        registry::RegAllowMachineWrites(true);
    }
    QString report;
    const registry::LONG rc = registry::RegRepairStore(root, &report);
    if (rc != registry::ERROR_SUCCESS) {
        return fail(rc, report);
    }
    // On success the library's report is printed as the output.
    m_out << report << "\n";
    return 0;
}

} // namespace nv::regtool
