/*
 * Escapes text for one-line messages. shownArgument rewrites control characters one at a time.
 * shownBytes cuts raw bytes into valid UTF-8 characters, passes each through shownArgument, and
 * writes any other byte as two hex digits.
 */
#include "app/shownargument.h"

namespace sorabako {

QString shownArgument(const QString& argument) {
    QString shown;
    shown.reserve(argument.size());
    for (const QChar c : argument) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\n':
            shown += QStringLiteral("\\n");
            continue;
        case u'\r':
            shown += QStringLiteral("\\r");
            continue;
        case u'\t':
            shown += QStringLiteral("\\t");
            continue;
        default:
            break;
        }
        // C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QChar(u'0'));
        else if (u == 0x2028 || u == 0x2029)
            shown += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

QString shownBytes(const QByteArray& bytes) {
    QString shown;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The one valid UTF-8 character from i, else the byte alone.
        qsizetype length = 0;
        for (qsizetype n = 1; n <= 4 && i + n <= bytes.size(); ++n) {
            const QByteArray piece = bytes.mid(i, n);
            // A piece counts as one character only if decoding it and encoding it again gives back
            // the same bytes, and lengths are tried from 1 upward. For bytes 41 C3 A9, "A" passes
            // at length 1; at the next position C3 alone fails, because it decodes to a
            // replacement character, and C3 A9 passes at length 2.
            if (QString::fromUtf8(piece).toUtf8() == piece) {
                length = n;
                break;
            }
        }
        if (length == 0) {
            shown += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes.at(i)), 2, 16,
                                                 QChar(u'0'));
            ++i;
        } else {
            shown += shownArgument(QString::fromUtf8(bytes.mid(i, length)));
            i += length;
        }
    }
    return shown;
}

} // namespace sorabako
