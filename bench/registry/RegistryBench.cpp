// Prints one read from a 5 MB store file, then the cost of the store's steps for files of growing
// size: parsing the file, one RegSetValueEx (lock, read, change, write, fsync, rename) and one
// RegQueryValueEx; then how finding the damaged lines for a repair grows with their number (it
// should be linear).

#include "registry/HiveFile.h"
#include "registry/RegText.h"
#include "registry/registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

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

} // namespace

int main() {
    damagedLines();
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    largeStore();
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
