/*
 * Helpers the fuzzers share: a failed check prints a report to stderr and aborts, texts are
 * escaped to ASCII for those reports, fuzz bytes become QStrings in one of three forms, surrogate
 * pairing is tested, and one scratch folder serves the whole process. takeText consumes its form
 * byte before its string, so the order of calls fixes how a saved input replays. scratchFolder
 * creates its folder on the first call and keeps it until the process exits.
 */
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace sorabako::fuzz {

void fail(const char* file, int line, const char* condition, const QString& detail) {
    // The stream is flushed by hand because abort does not flush C streams, and the report must
    // come out before the crash is recorded.
    std::fprintf(stderr, "\n%s:%d: check failed: %s\n  %s\n", file, line, condition,
                 detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The backslash is tested before the printable range that contains it, so a literal
        // backslash and an escape cannot look alike.
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QChar(u'0'));
    }
    return out;
}

QString escaped(const QStringList& lines) {
    QStringList parts;
    for (const QString& line : lines)
        parts.append(u'"' + escaped(line) + u'"');
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString textFromBytes(const std::string& bytes, TextForm form) {
    switch (form) {
    case TextForm::Utf16: {
        QString text;
        // Bytes are paired low byte first, and an odd last byte is dropped: 41 00 42 gives "A".
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(bytes[i]);
            const auto hi = static_cast<unsigned char>(bytes[i + 1]);
            text += QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        return text;
    }
    case TextForm::Utf8:
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case TextForm::Latin1:
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // This is reached only for a value outside the three enumerators, which gives an empty text.
    return {};
}

QString takeText(FuzzedDataProvider& input, size_t maxBytes) {
    // The range 0..2 covers exactly the three forms.
    const auto form = static_cast<TextForm>(input.ConsumeIntegralInRange<std::uint8_t>(0, 2));
    return textFromBytes(input.ConsumeRandomLengthString(maxBytes), form);
}

QString takeLine(FuzzedDataProvider& input, size_t maxBytes) {
    QString line = takeText(input, maxBytes);
    line.remove(u'\r');
    line.remove(u'\n');
    return line;
}

bool isWellFormed(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            // A high surrogate must be followed by a low one, and the pair is then skipped as a
            // whole. A low surrogate reached on its own has no high surrogate before it.
            if (i + 1 >= n || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

bool isWellFormed(const QStringList& lines) {
    for (const QString& line : lines)
        if (!isWellFormed(line))
            return false;
    return true;
}

void removeFile(const QString& path) {
    QFile::remove(path);
}

const QString& scratchFolder() {
    // Function-local statics are built once, on the first call. QTemporaryDir fills in the XXXXXX
    // and removes the folder when it is destroyed at exit.
    static const QTemporaryDir dir(QDir::tempPath() +
                                   QStringLiteral("/sorabako-fuzz ﾃｽﾄ-é-XXXXXX"));
    static const QString path = [] {
        // If the folder cannot be made, the run aborts, so a caller never receives an unusable
        // path.
        if (!dir.isValid())
            fail(__FILE__, __LINE__, "dir.isValid()", QStringLiteral("no scratch folder"));
        return dir.path();
    }();
    return path;
}

} // namespace sorabako::fuzz
