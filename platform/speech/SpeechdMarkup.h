#pragma once
// A piece of text as the SSML Speech Dispatcher is given: the text escaped, with an index
// mark before every word, so the server's mark events say which word is being spoken.
// The marks that come back are outside input: anything we did not send names no word.

#include <QByteArray>
#include <QList>
#include <QString>

namespace nv::speech {

struct SpeechdMarkup {
    struct Word {
        qsizetype position = 0; // in the piece's text, UTF-16 units
        qsizetype length = 0;
    };
    QByteArray ssml; // UTF-8 "<speak>...</speak>"
    QList<Word> words;
};

// Words are runs of non-blanks. Characters XML cannot carry become blanks.
SpeechdMarkup speechdMarkup(const QString& text);

// The index of the word a mark names ("w12" gives 12); -1 for a name we did not send or
// a word past wordCount.
qsizetype speechdMarkWord(const QByteArray& name, qsizetype wordCount);

} // namespace nv::speech
