/*
 * Removes speech tags by copying the text between backslash pairs and skipping each pair with what
 * it encloses. Everything from an unclosed backslash on is dropped.
 */
#include "agent/AgentSpeechTags.h"

namespace nv::agent {

QString stripSpeechTags(const QString& tagged) {
    QString plain;
    plain.reserve(tagged.size());
    qsizetype pos = 0;
    while (pos < tagged.size()) {
        const qsizetype open = tagged.indexOf(u'\\', pos);
        if (open < 0) {
            plain += QStringView(tagged).mid(pos);
            break;
        }
        plain += QStringView(tagged).mid(pos, open - pos);
        const qsizetype close = tagged.indexOf(u'\\', open + 1);
        // No closing backslash, so the rest is dropped: "Hi\Spd=" gives "Hi".
        if (close < 0)
            break;
        pos = close + 1;
    }
    return plain;
}

} // namespace nv::agent
