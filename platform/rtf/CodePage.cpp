#include "rtf/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace nv::rtf {
namespace {

// One converter per code page for the life of the thread: opening one costs more than
// decoding a typical run of escaped bytes.
struct Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

iconv_t converterFor(int codePage) {
    thread_local std::map<int, std::unique_ptr<Converter>> converters;
    auto& slot = converters[codePage];
    if (!slot) {
        slot = std::make_unique<Converter>();
        const QByteArray name = codePage == 1200    ? QByteArray("UTF-16LE")
                                : codePage == 65001 ? QByteArray("UTF-8")
                                                    : "CP" + QByteArray::number(codePage);
        slot->cd = iconv_open("UTF-16LE", name.constData());
    }
    return slot->cd;
}

} // namespace

void appendDecoded(QByteArrayView bytes, int codePage, QString* out) {
    if (bytes.isEmpty())
        return;
    iconv_t cd = converterFor(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1))
        cd = converterFor(1252);
    if (cd == reinterpret_cast<iconv_t>(-1)) { // no converters installed at all: Latin-1
        out->append(QString::fromLatin1(bytes.data(), bytes.size()));
        return;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const qsizetype start = out->size();
    // Every byte gives at most two UTF-16 units (a surrogate pair from a multi-byte page).
    out->resize(start + bytes.size() * 2);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* to = reinterpret_cast<char*>(out->data() + start);
    size_t toLeft = size_t(bytes.size()) * 2 * sizeof(QChar);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &to, &toLeft) != size_t(-1))
            break;
        if (errno == E2BIG || toLeft < sizeof(QChar))
            break;
        // An unmapped or cut-off byte: one replacement character, then go on after it.
        const char16_t replacement = 0xFFFD;
        std::memcpy(to, &replacement, sizeof replacement);
        to += sizeof replacement;
        toLeft -= sizeof replacement;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out->resize((reinterpret_cast<QChar*>(to) - out->data()));
}

int codePageOfCharset(int charset) {
    switch (charset) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

} // namespace nv::rtf
