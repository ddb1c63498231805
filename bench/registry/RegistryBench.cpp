// Prints one read from a 5 MB store file, then the cost of the store's steps for files of growing
// size: parsing the file, one RegSetValueEx (lock, read, change, write, fsync, rename) and one
// RegQueryValueEx; then how finding the damaged lines for a repair grows with their number (it
// should be linear); and what a store costs after an import of keys 510 levels deep.

#include "registry/HiveFile.h"
#include "registry/RegText.h"
#include "registry/registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

using namespace nv::registry;

namespace {

double microseconds(const QElapsedTimer& timer, int runs) {
    return double(timer.nsecsElapsed()) / 1000.0 / runs;
}

// Reads a store file in which every other line is not valid UTF-8, as repair does.
void damagedLines() {
    std::printf("%8s %12s %12s\n", "bad lines", "file bytes", "parse ms");
    for (int bad : {10000, 20000, 40000, 80000}) {
        QByteArray bytes = QByteArray(kRegHeader) + "\n[HKEY_CURRENT_USER\\Software]\n";
        for (int i = 0; i < bad; ++i)
            bytes += "\"v" + QByteArray::number(i) + "\"=\"x\"\n\"\xff\"=\"\"\n";
        QElapsedTimer timer;
        timer.start();
        RegKey root;
        QStringList errors;
        HiveFile::parse(bytes, Hive::CurrentUser, &root, true, &errors);
        std::printf("%8d %12lld %12lld\n", int(errors.size()), qlonglong(bytes.size()),
                    timer.elapsed());
    }
    std::printf("\n");
}

// One value read from a store file of 5 MB in many keys: the first read parses the file,
// the later ones find its tree already parsed while the file is unchanged. Goal: < 5 ms.
void largeStore() {
    QByteArray bytes = QByteArray(kRegHeader) + "\n\n";
    int keys = 0;
    while (bytes.size() < 5 * 1024 * 1024) {
        bytes += "[HKEY_CURRENT_USER\\Software\\Tessaline\\Large\\Key" +
                 QByteArray::number(keys++) + "]\n";
        for (int v = 0; v < 10; ++v)
            bytes += "\"Value" + QByteArray::number(v) + "\"=\"Some text of value " +
                     QByteArray::number(v) + "\"\n";
        bytes += "\n";
    }
    QFile file(RegStoreFile(HKEY_CURRENT_USER));
    QDir().mkpath(QFileInfo(file).absolutePath());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    const QString path = QStringLiteral("Software\\Tessaline\\Large\\Key%1").arg(keys / 2);
    QString data;
    QElapsedTimer first;
    first.start();
    HKEY key = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_READ, &key);
    RegQueryValueEx(key, QStringLiteral("Value5"), nullptr, &data);
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    constexpr int runs = 50;
    QElapsedTimer later;
    later.start();
    for (int i = 0; i < runs; ++i)
        RegQueryValueEx(key, QStringLiteral("Value5"), nullptr, &data);
    RegCloseKey(key);
    std::printf("%8s %12s %12s %16s\n", "keys", "file bytes", "first ms", "each later ms");
    std::printf("%8d %12lld %12.1f %16.2f\n\n", keys, qlonglong(bytes.size()), firstMs,
                microseconds(later, runs) / 1000.0);
    QFile::remove(file.fileName());
}

// A store after importing 230 KB of keys 510 levels deep: its size, one parse of it (what
// every object creation and every first read after a change costs) and one setting written
// into it, for the file as stored now and for the earlier form with a section for every key,
// whose write is timed as that form did it (parse, change, write, fsync, rename).
void deepImport() {
    QByteArray text = QByteArray(kRegHeader) + "\n\n";
    for (int chain = 0; text.size() < 230 * 1024; ++chain) {
        text += "[HKEY_CURRENT_USER\\Deep" + QByteArray::number(chain);
        for (int level = 1; level < 510; ++level)
            text += "\\k";
        text += "]\n";
    }
    RegKey root;
    applyRegText(parseRegText(text), Hive::CurrentUser, root);
    const QString storePath = RegStoreFile(HKEY_CURRENT_USER);
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    std::printf("import of %lld bytes, keys 510 levels deep\n", qlonglong(text.size()));
    std::printf("%-22s %12s %12s %12s\n", "store form", "file bytes", "parse ms", "set ms");
    for (const bool everyKey : {true, false}) {
        const QByteArray bytes = everyKey ? writeRegText(root, Hive::CurrentUser, {}, false)
                                          : writeStoreText(root, Hive::CurrentUser);
        QElapsedTimer parse;
        parse.start();
        RegKey parsed;
        QStringList errors;
        HiveFile::parse(bytes, Hive::CurrentUser, &parsed, false, &errors);
        const double parseMs = double(parse.nsecsElapsed()) / 1e6;
        QFile file(storePath);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        QElapsedTimer set;
        set.start();
        if (everyKey) {
            RegKey tree;
            HiveFile::parse(bytes, Hive::CurrentUser, &tree, false, &errors);
            tree.ensure({QStringLiteral("Software")}).setValue({QStringLiteral("Lang"), 1, "1", 0});
            QSaveFile save(storePath);
            save.open(QIODevice::WriteOnly);
            save.write(writeRegText(tree, Hive::CurrentUser, {}, false));
            ::fsync(save.handle());
            save.commit();
        } else {
            HKEY key = nullptr;
            RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software"), KEY_ALL_ACCESS, &key);
            RegSetValueEx(key, QStringLiteral("Lang"), REG_SZ, QStringLiteral("1"));
            RegCloseKey(key);
        }
        const double setMs = double(set.nsecsElapsed()) / 1e6;
        std::printf("%-22s %12lld %12.1f %12.1f\n",
                    everyKey ? "section per key (old)" : "leaf sections", qlonglong(bytes.size()),
                    parseMs, setMs);
        QFile::remove(storePath);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // "deep": only the store after a deep import (its old form takes minutes to parse).
    if (argc > 1 && QByteArray(argv[1]) == "deep") {
        deepImport();
        return 0;
    }
    damagedLines();
    largeStore();
    deepImport();
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Tessaline\\Bench"), KEY_ALL_ACCESS,
                   &key);
    std::printf("%8s %12s %12s %12s %12s\n", "values", "file bytes", "parse us", "set us",
                "query us");
    int stored = 0;
    for (int size : {10, 100, 1000, 5000, 10000}) {
        while (stored < size) {
            RegSetValueEx(key, QStringLiteral("Value%1").arg(stored), REG_SZ,
                          QStringLiteral("Some text of value %1").arg(stored));
            ++stored;
        }
        QFile file(RegStoreFile(HKEY_CURRENT_USER));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        constexpr int runs = 20;
        QElapsedTimer parse;
        parse.start();
        for (int i = 0; i < runs; ++i) {
            RegKey root;
            HiveFile(Hive::CurrentUser).load(&root);
        }
        const double parseUs = microseconds(parse, runs);
        QElapsedTimer set;
        set.start();
        for (int i = 0; i < runs; ++i) {
            RegSetValueEx(key, QStringLiteral("Value0"), REG_SZ, QString::number(i));
        }
        const double setUs = microseconds(set, runs);
        QElapsedTimer query;
        query.start();
        QString data;
        for (int i = 0; i < runs; ++i) {
            RegQueryValueEx(key, QStringLiteral("Value1"), nullptr, &data);
        }
        std::printf("%8d %12lld %12.0f %12.0f %12.0f\n", size, qlonglong(bytes.size()), parseUs,
                    setUs, microseconds(query, runs));
    }
    RegCloseKey(key);
    return 0;
}
