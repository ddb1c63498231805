#include "ui/AutoAnswer.h"

#include "ui/MsgBoxLayout.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace nv::ui {

namespace {

struct AnswerList {
    QMutex mutex;
    QByteArray source;
    qsizetype next = 0;
};

AnswerList& answerList() {
    static AnswerList list;
    return list;
}

} // namespace

std::optional<AutoAnswerTurn> takeAutoAnswer() {
    if (!qEnvironmentVariableIsSet("NARRAVOX_AUTO_ANSWER"))
        return std::nullopt;
    const QByteArray value = qgetenv("NARRAVOX_AUTO_ANSWER");
    AnswerList& list = answerList();
    QMutexLocker lock(&list.mutex);
    if (value != list.source) {
        list.source = value;
        list.next = 0;
    }
    const QStringList words = QString::fromUtf8(value).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (list.next >= words.size())
        return AutoAnswerTurn{};
    const QString word = words[list.next++].trimmed();
    return AutoAnswerTurn{word, msgBoxAnswerFromName(word)};
}

void restartAutoAnswers() {
    AnswerList& list = answerList();
    QMutexLocker lock(&list.mutex);
    list.next = 0;
}

} // namespace nv::ui
