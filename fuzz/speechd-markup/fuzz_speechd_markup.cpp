// Feeds arbitrary text to the SSML builder and checks what the server and the word events
// rely on: a well-formed document whose marks are w0, w1, ... one per word, each word a
// run of non-blanks inside the text; and the same bytes as a mark name from the server
// never name a word that is not there.

#include "speech/SpeechdMarkup.h"

#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv::speech;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    const SpeechdMarkup markup = speechdMarkup(text);
    qsizetype end = 0;
    for (const SpeechdMarkup::Word& w : markup.words) {
        require(w.length > 0 && w.position >= end && w.position + w.length <= text.size());
        for (qsizetype i = w.position; i < w.position + w.length; ++i)
            require(!text.at(i).isSpace());
        end = w.position + w.length;
    }
    QXmlStreamReader xml(markup.ssml);
    qsizetype marks = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"mark") {
            require(xml.attributes().value(QLatin1String("name")) ==
                    QStringLiteral("w%1").arg(marks));
            ++marks;
        }
    }
    require(!xml.hasError());
    require(marks == markup.words.size());

    const qsizetype word = speechdMarkWord(bytes, markup.words.size());
    require(word >= -1 && word < markup.words.size());
    return 0;
}
