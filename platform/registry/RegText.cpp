/*
 * Turns .reg text into a list of operations and errors, and turns a key tree back into .reg text.
 * decodeLines picks UTF-16 by its byte order mark or else UTF-8, and keeps the numbers of lines
 * that fail to decode. Parser then checks the header and tracks the current [key] section, so each
 * value line becomes an operation on that key's path. applyRegText replays the operations in order
 * on a tree. The writers emit sections in depth-first name order with escaped values, so reading
 * them back gives the same names and data.
 */
#include "registry/RegText.h"

#include <QStringDecoder>

#include <algorithm>
#include <unordered_set>

namespace nv::registry {

namespace {

// Type numbers: 1 is REG_SZ and 4 is REG_DWORD; every other type is kept as a byte list.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegDword = 4;

// The lines are views into text, so text must stay unchanged once splitLines has run; badLines may
// name lines whose text was dropped.
struct DecodedText {
    QString text;
    std::vector<QStringView> lines;   // into text, without their line ends
    std::unordered_set<int> badLines; // 1-based lines that are not valid in the file's encoding
};

void splitLines(DecodedText& decoded) {
    const QStringView all(decoded.text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        QStringView line = all.mid(start, (end < 0 ? all.size() : end) - start);
        // Only a \r just before the \n is removed, so CRLF and LF files give the same lines; text
        // ending in \n yields a last empty line, and empty text yields one empty line.
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        decoded.lines.push_back(line);
        if (end < 0) {
            return;
        }
        start = end + 1;
    }
}

DecodedText decodeLines(const QByteArray& bytes) {
    DecodedText decoded;
    const auto startsWith = [&](std::initializer_list<unsigned char> prefix) {
        if (bytes.size() < qsizetype(prefix.size())) {
            return false;
        }
        qsizetype i = 0;
        for (unsigned char b : prefix) {
            if (static_cast<unsigned char>(bytes[i++]) != b) {
                return false;
            }
        }
        return true;
    };
    // FF FE marks little-endian UTF-16 and FE FF big-endian; the two marker bytes are skipped
    // before decoding.
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        const auto encoding =
            startsWith({0xFF, 0xFE}) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        decoded.text = decoder(bytes.mid(2));
        // An odd byte count leaves half a code unit, so a replacement character is appended and
        // the last line is reported as bad.
        const bool odd = bytes.size() % 2 != 0;
        if (odd) {
            decoded.text.append(QChar::ReplacementCharacter);
        }
        splitLines(decoded);
        if (decoder.hasError() || odd) {
            // Qt marks the bad spots with U+FFFD; report the lines holding them.
            for (size_t i = 0; i < decoded.lines.size(); ++i) {
                if (decoded.lines[i].contains(QChar::ReplacementCharacter)) {
                    decoded.badLines.insert(int(i) + 1);
                }
            }
            // When the decoder reported an error but no line holds U+FFFD, the last line is
            // blamed, so the file still counts as damaged.
            if (decoded.badLines.empty()) {
                decoded.badLines.insert(int(decoded.lines.size()));
            }
        }
        return decoded;
    }
    const QByteArray body = startsWith({0xEF, 0xBB, 0xBF}) ? bytes.mid(3) : bytes;
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    decoded.text = whole(body);
    if (whole.hasError()) {
        // Find the damaged lines one by one; the good ones still count (for repair).
        decoded.text.clear();
        int lineNumber = 0;
        for (const QByteArray& raw : body.split('\n')) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString line = decoder(raw);
            if (lineNumber++ > 0) {
                decoded.text += u'\n';
            }
            if (decoder.hasError()) {
                decoded.badLines.insert(lineNumber);
            } else {
                decoded.text += line;
            }
        }
    }
    splitLines(decoded);
    return decoded;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// hex:, hex(N): and their byte list ("41,00,..." in any case and spacing) as stored:
// type N (hex: is REG_BINARY) and the bytes as lower-case pairs. hex(1) and hex(4) are
// stored as the text and number they spell, as regedit would read them.
bool parseHexValue(QStringView data, RegValue* value, QString* error) {
    // The kind is the text before the first colon: "hex" means REG_BINARY, and "hex(N)" names type
    // N in hexadecimal.
    const qsizetype colon = data.indexOf(u':');
    QStringView kind = data.left(std::max<qsizetype>(colon, 0)).trimmed();
    std::uint32_t type = 3; // REG_BINARY
    bool ok = colon > 0;
    if (ok && kind.size() > 3) {
        // Longer kinds must read hex(...) with 1 to 8 digits between the parentheses, so 6 to 13
        // characters in all: "hex(7)" gives kind.mid(4, 1) = "7", type 7.
        ok = kind.size() <= 13 && kind[3] == u'(' && kind.endsWith(u')') && kind.size() > 5;
        type = 0;
        for (QChar c : kind.mid(4, std::max<qsizetype>(kind.size() - 5, 0))) {
            const int digit = hexDigit(c);
            ok = ok && digit >= 0;
            type = type * 16 + std::uint32_t(std::max(digit, 0));
        }
    }
    if (!ok) {
        *error = QStringLiteral("a hex value needs hex: or hex(N): before its bytes");
        return false;
    }
    QString list;
    QByteArray raw;
    const QStringView bytes = data.mid(colon + 1).trimmed();
    if (!bytes.isEmpty()) {
        for (QStringView piece : bytes.split(u',')) {
            piece = piece.trimmed();
            // A piece of one digit is taken as the low half, so "a" gives 0x0a; an empty piece, as
            // after a trailing comma, fails, and so does a piece of three or more characters.
            const int high = piece.size() == 2 ? hexDigit(piece[0]) : 0;
            const int low = piece.isEmpty() || piece.size() > 2 ? -1 : hexDigit(piece.back());
            if (high < 0 || low < 0) {
                *error = QStringLiteral("a hex value's bytes are two hexadecimal digits each, "
                                        "separated by commas");
                return false;
            }
            raw += char(high * 16 + low);
            // The stored list is rewritten in lower-case two-digit form: " 41, 0A" becomes
            // "41,0a".
            list += QStringLiteral("%1,").arg(high * 16 + low, 2, 16, QChar(u'0'));
        }
        list.chop(1);
    }
    value->type = type;
    if (type == kRegSz) {
        if (raw.size() % 2 != 0) {
            *error = QStringLiteral("hex(1): text needs an even number of bytes");
            return false;
        }
        // The bytes are read as UTF-16 code units in the machine's byte order and trailing NULs
        // are dropped, so on a little-endian machine 41,00,00,00 gives "A".
        value->text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
        while (value->text.endsWith(QChar(0)))
            value->text.chop(1);
    } else if (type == kRegDword) {
        if (raw.size() != 4) {
            *error = QStringLiteral("hex(4): needs exactly four bytes");
            return false;
        }
        // Assembled little-endian: 1f,00,00,00 gives 31.
        value->dword =
            std::uint32_t(std::uint8_t(raw[0])) | std::uint32_t(std::uint8_t(raw[1])) << 8 |
            std::uint32_t(std::uint8_t(raw[2])) << 16 | std::uint32_t(std::uint8_t(raw[3])) << 24;
    } else {
        value->text = list;
    }
    return true;
}

// A byte list as regedit writes it: lines of at most 80 columns, continued with a
// backslash and two blanks.
void appendHexValue(QString& out, qsizetype lineStart, const RegValue& value) {
    // Type 3 is written as plain hex:, and any other type as hex(N): with N in lower-case
    // hexadecimal, the two forms parseHexValue reads.
    out += value.type == 3 ? QStringLiteral("hex:")
                           : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    const QStringList bytes = value.text.isEmpty() ? QStringList{} : value.text.split(u',');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (i + 1 < bytes.size()) {
            out += u',';
            // After a comma, once the line passes 75 characters it is broken; lineStart moves to
            // just before the two-blank indent, so the indent counts toward the next line's width.
            if (out.size() - lineStart > 75) {
                out += QStringLiteral("\\\n  ");
                lineStart = out.size() - 2;
            }
        }
    }
}

// Reads a "quoted" text starting at text[pos] == '"'; pos ends after the closing quote.
bool readQuoted(QStringView text, qsizetype& pos, QString* out, QString* error) {
    ++pos;
    // Most texts hold no escapes: take them in one piece.
    const qsizetype quote = text.indexOf(u'"', pos);
    // A backslash before that quote might escape it, so in that case the slow path below reads
    // character by character.
    if (quote >= 0 && text.mid(pos, quote - pos).indexOf(u'\\') < 0) {
        *out = text.mid(pos, quote - pos).toString();
        pos = quote + 1;
        return true;
    }
    out->clear();
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == u'"') {
            return true;
        }
        if (c != u'\\') {
            out->append(c);
            continue;
        }
        if (pos >= text.size()) {
            // A backslash at the very end has nothing to escape and falls through to the
            // missing-quote error.
            break;
        }
        const QChar e = text[pos++];
        switch (e.unicode()) {
        case u'\\':
        case u'"':
            out->append(e);
            break;
        case u'n':
            out->append(u'\n');
            break;
        case u'r':
            out->append(u'\r');
            break;
        case u't':
            out->append(u'\t');
            break;
        case u'u': {
            char16_t code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = pos < text.size() ? hexDigit(text[pos]) : -1;
                if (digit < 0) {
                    *error = QStringLiteral("\\u needs four hexadecimal digits");
                    return false;
                }
                code = char16_t(code * 16 + digit);
                ++pos;
            }
            out->append(QChar(code));
            break;
        }
        default:
            *error = QStringLiteral("unknown escape \\%1 in a quoted text").arg(e);
            return false;
        }
    }
    *error = QStringLiteral("a quoted text has no closing quote");
    return false;
}

// A key as messages show it: a line may be hundreds of kilobytes long.
QString shortened(QStringView text) {
    constexpr qsizetype kShown = 120;
    return text.size() <= kShown ? text.toString()
                                 : text.left(kShown).toString() + QStringLiteral("...");
}

qsizetype skipSpaces(QStringView text, qsizetype pos) {
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) {
        ++pos;
    }
    return pos;
}

class Parser {
public:
    Parser(const QByteArray& bytes, bool keepGoing)
        : m_decoded(decodeLines(bytes)), m_keepGoing(keepGoing) {}

    RegTextParse run() {
        const std::vector<QStringView>& lines = m_decoded.lines;
        size_t i = 0;
        // Leading blank lines are skipped, but an undecodable line stops the skip, since its text
        // was dropped and would otherwise look blank.
        while (i < lines.size() && lines[i].trimmed().isEmpty() && !isBad(i)) {
            ++i;
        }
        if (i >= lines.size() || isBad(i) || lines[i].trimmed() != QLatin1String(kRegHeader)) {
            const int line = i < lines.size() ? int(i) + 1 : 1;
            if (!fail(line, QStringLiteral("the first line is not \"%1\"").arg(kRegHeader))) {
                return std::move(m_result);
            }
        }
        for (++i; i < lines.size(); ++i) {
            if (!parseLine(i)) {
                break;
            }
        }
        return std::move(m_result);
    }

private:
    bool isBad(size_t index) const { return m_decoded.badLines.count(int(index) + 1) > 0; }

    // Records an error; tells whether to go on.
    bool fail(int line, const QString& reason, bool unsupported = false) {
        m_result.errors.push_back({line, reason, unsupported});
        return m_keepGoing;
    }

    bool parseLine(size_t& index) {
        const int line = int(index) + 1;
        // The emptiness test avoids a hash lookup per line in the usual file that has no bad
        // lines.
        if (!m_decoded.badLines.empty() && isBad(index)) {
            return fail(line, QStringLiteral("the line is not valid UTF-8 text"));
        }
        const QStringView text = m_decoded.lines[index].trimmed();
        if (text.isEmpty() || text.startsWith(u';')) {
            return true;
        }
        if (text.startsWith(u'[')) {
            return parseSection(line, text);
        }
        if (text.startsWith(u'"') || text.startsWith(u'@')) {
            return parseValue(index, text);
        }
        return fail(line, QStringLiteral("unrecognised line"));
    }

    bool parseSection(int line, QStringView text) {
        // The section is marked damaged before any check, so after a rejected [key] line with
        // keepGoing, the values below it are refused rather than filed under the previous key.
        m_section = Section::Damaged;
        if (!text.endsWith(u']')) {
            return fail(line, QStringLiteral("a key line must end with ]"));
        }
        QStringView inner = text.mid(1, text.size() - 2);
        const bool deletion = inner.startsWith(u'-');
        if (deletion) {
            inner = inner.mid(1);
        }
        Hive hive;
        QString subKey;
        if (!splitRootedPath(inner, &hive, &subKey)) {
            return fail(line, QStringLiteral("unknown root key in [%1]").arg(shortened(inner)));
        }
        const QStringList path = splitKeyPath(subKey);
        // The limits are checked before the names, so an over-long path gets its own message
        // instead of "invalid key name".
        if (!isKeyPathWithinLimits(path)) {
            return fail(line, QStringLiteral("the key [%1] is deeper than %2 levels or longer "
                                             "than %3 characters")
                                  .arg(shortened(inner))
                                  .arg(kMaxKeyDepth)
                                  .arg(kMaxKeyPathLength));
        }
        if (!isValidKeyPath(path)) {
            return fail(line, QStringLiteral("invalid key name in [%1]").arg(shortened(inner)));
        }
        // [HKCU] with an empty path is a valid section holding values of the root itself, but
        // [-HKCU] is refused.
        if (deletion && path.isEmpty()) {
            return fail(line, QStringLiteral("a root key cannot be deleted"));
        }
        RegTextOp op;
        op.kind = deletion ? RegTextOp::Kind::DeleteKey : RegTextOp::Kind::Key;
        op.line = line;
        op.hive = hive;
        op.path = path;
        m_result.ops.push_back(op);
        m_section = deletion ? Section::Deleted : Section::Open;
        m_hive = hive;
        m_path = path;
        return true;
    }

    bool parseValue(size_t& index, QStringView text) {
        const int line = int(index) + 1;
        RegValue value;
        QString error;
        qsizetype pos = 0;
        // @ names the default value, whose name stays empty.
        if (text.startsWith(u'@')) {
            pos = 1;
        } else if (!readQuoted(text, pos, &value.name, &error)) {
            return fail(line, error);
        }
        pos = skipSpaces(text, pos);
        if (pos >= text.size() || text[pos] != u'=') {
            return fail(line, QStringLiteral("a value name must be followed by ="));
        }
        pos = skipSpaces(text, pos + 1);
        const QStringView data = text.mid(pos);
        bool deletion = false;
        if (data.startsWith(u'"')) {
            qsizetype end = 0;
            if (!readQuoted(data, end, &value.text, &error)) {
                return fail(line, error);
            }
            // The closing quote must end the line, so "a"x is refused rather than cut short.
            if (end != data.size()) {
                return fail(line, QStringLiteral("unexpected text after the closing quote"));
            }
            value.type = kRegSz;
        } else if (data == u"-") {
            deletion = true;
        } else if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
            const QStringView digits = data.mid(6);
            // At most 8 digits, so the number always fits 32 bits: dword:0000001f gives 31. ok
            // stays false after any bad digit while the loop runs on.
            bool ok = !digits.isEmpty() && digits.size() <= 8;
            std::uint32_t number = 0;
            for (QChar c : digits) {
                const int digit = hexDigit(c);
                ok = ok && digit >= 0;
                number = number * 16 + std::uint32_t(std::max(digit, 0));
            }
            if (!ok) {
                return fail(line, QStringLiteral("dword: needs 1 to 8 hexadecimal digits"));
            }
            value.type = kRegDword;
            value.dword = number;
        } else if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
            // A byte list may go on over lines that end in a backslash.
            QString bytes = data.toString();
            // Continuation lines are consumed by advancing index, so the caller resumes after
            // them; errors still name the value's first line.
            while (bytes.endsWith(u'\\') && index + 1 < m_decoded.lines.size()) {
                bytes.chop(1);
                bytes += m_decoded.lines[++index].trimmed();
            }
            if (!parseHexValue(bytes, &value, &error)) {
                return fail(line, error);
            }
        } else {
            return fail(line, QStringLiteral("unrecognised value data"));
        }
        // The section is checked only after the data has parsed, so a line with bad data reports
        // its data error first.
        switch (m_section) {
        case Section::None:
            return fail(line, QStringLiteral("a value before the first [key] line"));
        case Section::Damaged:
            return fail(line, QStringLiteral("a value under a damaged [key] line"));
        case Section::Deleted:
            return fail(line, QStringLiteral("a value under a deleted [-key] line"));
        case Section::Open:
            break;
        }
        RegTextOp op;
        op.kind = deletion ? RegTextOp::Kind::DeleteValue : RegTextOp::Kind::SetValue;
        op.line = line;
        op.hive = m_hive;
        op.path = m_path;
        op.value = value;
        m_result.ops.push_back(std::move(op));
        return true;
    }

    // None: before any [key] line; Open: values go to m_hive and m_path; Deleted: under a [-key]
    // line; Damaged: under a rejected key line.
    enum class Section { None, Open, Deleted, Damaged };

    DecodedText m_decoded;
    bool m_keepGoing;
    RegTextParse m_result;
    Section m_section = Section::None;
    Hive m_hive = Hive::CurrentUser;
    QStringList m_path;
};

bool needsUnicodeEscape(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || u == 0xFEFF ||
           u == 0xFFFE || u == 0xFFFF;
}

void appendEscaped(QString& out, QStringView text) {
    // One scan comes first, because most names and texts need no escaping and are appended whole.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\\' || u == u'"' || needsUnicodeEscape(u) || c.isSurrogate();
    });
    if (plain) {
        out += text;
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (needsUnicodeEscape(u) || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
}

void appendValues(QString& out, const RegKey& key) {
    for (const RegValue& value : key.values()) {
        if (value.name.isEmpty()) {
            out += u'@';
        } else {
            out += u'"';
            appendEscaped(out, value.name);
            out += u'"';
        }
        out += u'=';
        if (value.type == kRegDword) {
            // DWORDs are always eight lower-case hex digits: 31 gives dword:0000001f.
            out += QStringLiteral("dword:%1").arg(value.dword, 8, 16, QChar(u'0'));
        } else if (value.type != kRegSz) {
            // The column count starts after the last newline, so the name and '=' count toward the
            // 80-column limit; lastIndexOf's -1 gives 0 when there is no newline.
            appendHexValue(out, out.lastIndexOf(u'\n') + 1, value);
        } else {
            out += u'"';
            appendEscaped(out, value.text);
            out += u'"';
        }
        out += u'\n';
    }
}

// Keys in depth-first name order, each after its parent. A list of work instead of
// recursion: the depth of a tree is no concern of the stack's. Without everyKey, a key
// with subkeys and no values gets no section of its own: reading a subkey's section makes
// it again, and each section repeats the whole path, so a section per empty ancestor
// would make a chain n levels deep cost n * n characters.
void appendSections(QString& out, const RegKey& top, const QString& topName, bool withSelf,
                    bool everyKey) {
    struct Pending {
        const RegKey* key;
        QString fullName;
        bool withSelf;
    };
    // A stack: children are pushed in reverse folded-name order, so they pop in ascending order,
    // each subtree written right after its parent's section and before the next sibling.
    std::vector<Pending> work{{&top, topName, withSelf}};
    while (!work.empty()) {
        const Pending next = std::move(work.back());
        work.pop_back();
        const bool needed = everyKey || !next.key->hasSubkeys();
        // Without everyKey, in a chain A\B\C where only C holds values, only
        // [HKEY_CURRENT_USER\A\B\C] is written. An empty leaf is still written so it survives a
        // reload, and a key with values is always written.
        if ((next.withSelf && needed) || !next.key->values().empty()) {
            out += u'[' + next.fullName + QStringLiteral("]\n");
            appendValues(out, *next.key);
            out += u'\n';
        }
        const auto& children = next.key->subkeys();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            work.push_back({it->second.get(), next.fullName + u'\\' + it->second->name(), true});
        }
    }
}

} // namespace

RegTextParse parseRegText(const QByteArray& bytes, bool keepGoing) {
    return Parser(bytes, keepGoing).run();
}

QString escapeRegString(QStringView text) {
    QString out;
    appendEscaped(out, text);
    return out;
}

QByteArray writeRegText(const RegKey& key, Hive hive, const QStringList& path, bool withSelf) {
    // No byte order mark is written; the text is encoded as UTF-8, which decodeLines reads by
    // default.
    QString out = QLatin1String(kRegHeader) + QStringLiteral("\n\n");
    QString fullName = hiveName(hive);
    for (const QString& component : path) {
        fullName += u'\\' + component;
    }
    // everyKey is true here, so an export names every key, including empty ones that have subkeys.
    appendSections(out, key, fullName, withSelf, true);
    return out.toUtf8();
}

QByteArray writeStoreText(const RegKey& root, Hive hive) {
    QString out = QLatin1String(kRegHeader) + QStringLiteral("\n\n");
    // The root gets no section of its own unless it holds values, and ancestors that have no
    // values are left out.
    appendSections(out, root, hiveName(hive), false, false);
    return out.toUtf8();
}

void applyRegText(const RegTextParse& parsed, Hive hive, RegKey& root) {
    for (const RegTextOp& op : parsed.ops) {
        // Operations are replayed in file order, so [-key] followed by [key] empties the key and
        // makes it again; operations on the other hive are skipped.
        if (op.hive != hive) {
            continue;
        }
        switch (op.kind) {
        case RegTextOp::Kind::Key:
            root.ensure(op.path);
            break;
        case RegTextOp::Kind::DeleteKey:
            // Removing a missing key, or a value of a missing key, does nothing.
            root.remove(op.path);
            break;
        case RegTextOp::Kind::SetValue:
            root.ensure(op.path).setValue(op.value);
            break;
        case RegTextOp::Kind::DeleteValue:
            if (RegKey* key = root.find(op.path)) {
                key->removeValue(op.value.name);
            }
            break;
        }
    }
}

} // namespace nv::registry
