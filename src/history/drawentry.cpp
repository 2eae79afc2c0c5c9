#include "history/drawentry.h"

#include "history/loader.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <system_error>

namespace sorabako {

namespace {

bool isSeparator(QChar c) {
    return c == u',' || c == u'、' || c == u'，' || c.isSpace();
}

QString twoCharacterField(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u' '));
}

std::vector<int> sortedMain(const DrawEntry& entry) {
    std::vector<int> main = entry.main;
    std::sort(main.begin(), main.end());
    return main;
}

QString systemText(std::errc code) {
    return QString::fromStdString(std::make_error_code(code).message());
}

// The line end the file's lines use: the first one in the text, CR LF when there is none.
QString lineEndOf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n')
            return QStringLiteral("\n");
        if (text.at(i) == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? QStringLiteral("\r\n")
                                                                  : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

ParsedDraw parseDrawText(const QString& text) {
    ParsedDraw parsed;
    std::vector<int> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSeparator(text.at(i))) {
            ++i;
            continue;
        }
        if (!text.at(i).isDigit()) {
            parsed.problem = QStringLiteral("数字と「,」で入力して下さい");
            return parsed;
        }
        int value = 0;
        for (; i < text.size() && text.at(i).isDigit(); ++i)
            value = std::min(value * 10 + text.at(i).digitValue(), 999); // 999: out of range
        numbers.push_back(value);
    }
    if (numbers.size() > 6) {
        parsed.problem = QStringLiteral("数字は6個までです");
        return parsed;
    }
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k < 5)
            parsed.entry.main.push_back(numbers[k]);
        else
            parsed.entry.bonus = numbers[k];
    }
    return parsed;
}

QString drawProblem(const DrawEntry& entry) {
    std::vector<int> all = entry.main;
    if (entry.bonus)
        all.push_back(*entry.bonus);
    for (const int n : all)
        if (n < 1 || n > 31)
            return QStringLiteral("1～31の数字にして下さい(%1)").arg(n);
    for (size_t a = 0; a < entry.main.size(); ++a)
        for (size_t b = a + 1; b < entry.main.size(); ++b)
            if (entry.main[a] == entry.main[b])
                return QStringLiteral("同じ数字が2度あります(%1)").arg(entry.main[a]);
    if (entry.main.size() > 5)
        return QStringLiteral("本数字は5個です");
    if (entry.bonus &&
        std::find(entry.main.begin(), entry.main.end(), *entry.bonus) != entry.main.end())
        return QStringLiteral("ボーナス数字が本数字と同じです(%1)").arg(*entry.bonus);
    if (entry.main.size() < 5)
        return QStringLiteral("本数字をあと%1個選んで下さい").arg(5 - entry.main.size());
    if (!entry.bonus)
        return QStringLiteral("ボーナス数字を選んで下さい");
    return {};
}

bool isCompleteDraw(const DrawEntry& entry) {
    return drawProblem(entry).isEmpty();
}

QString drawEntryText(const DrawEntry& entry) {
    QStringList parts;
    for (const int n : sortedMain(entry))
        parts.append(QString::number(n));
    // The sixth typed number is the bonus: while a main number is missing, the bonus is left out
    // rather than read back as a main one.
    if (entry.bonus && entry.main.size() >= 5)
        parts.append(QString::number(*entry.bonus));
    return parts.join(u',');
}

QString drawRecordText(const DrawEntry& entry) {
    QStringList fields;
    for (const int n : sortedMain(entry))
        fields.append(twoCharacterField(n));
    fields.append(twoCharacterField(entry.bonus.value_or(0)));
    return fields.join(u',');
}

QString drawLineText(int drawNumber, const DrawEntry& entry) {
    return QStringLiteral("第%1回=").arg(drawNumber) + drawRecordText(entry);
}

HistoryFile readHistoryFile(const QString& path) {
    HistoryFile file;
    const QFileInfo info(path);
    if (!info.exists()) {
        file.ok = true; // a new history
        return file;
    }
    file.exists = true;
    if (info.isDir()) {
        file.error = systemText(std::errc::is_a_directory);
        return file;
    }
    if (!info.isFile()) {
        file.error = kNotRegularFileText;
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.error = in.errorString();
        return file;
    }
    file.bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        file.error = in.errorString();
        return file;
    }
    const std::optional<QString> text = decodeText(file.bytes);
    if (!text) {
        file.error = kUndecodableText;
        return file;
    }
    file.lines = splitLines(*text);
    file.ok = true;
    return file;
}

AppendedHistory appendedHistory(const QByteArray& old, const QString& line) {
    AppendedHistory result;
    const std::optional<DecodedText> decoded = decodeTextAs(old);
    if (!decoded) {
        result.error = kUndecodableText;
        return result;
    }
    const QString& text = decoded->text;
    const QString lineEnd = lineEndOf(text);
    QString added;
    if (text.isEmpty())
        added = kNewHistoryHeader + lineEnd;
    else if (!text.endsWith(u'\n') && !text.endsWith(u'\r'))
        added = lineEnd;
    added += line + lineEnd;

    const std::optional<QByteArray> addedBytes = encodeTextAs(added, decoded->encoding);
    QByteArray bytes = old;
    // An empty file decodes as CP932; a new history is written as the program writes files.
    if (addedBytes)
        bytes += *addedBytes;
    // What was there must read back unchanged, with the line after it.
    if (!addedBytes || decodeText(bytes) != text + added) {
        result.error = kUnwritableTextError;
        return result;
    }
    result.bytes = bytes;
    return result;
}

QString appendHistoryLine(const QString& path, const QString& line) {
    const HistoryFile file = readHistoryFile(path);
    if (!file.ok)
        return file.error;
    if (file.exists) {
        // Replacing a file needs only the folder's permission, and root needs none: the mark on
        // the file is kept to by the program itself.
        const QFileInfo info(path);
        if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
            return systemText(std::errc::permission_denied);
    }
    const AppendedHistory appended = appendedHistory(file.bytes, line);
    if (!appended.error.isEmpty())
        return appended.error;

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    if (out.write(appended.bytes) != appended.bytes.size()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return error;
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

HistoryAppend appendHistoryLines(const QString& path, const QStringList& lines,
                                 const QByteArray& expected) {
    HistoryAppend result;
    if (readHistoryFile(path).bytes != expected) {
        result.changed = true;
        return result;
    }
    for (const QString& line : lines) {
        result.error = appendHistoryLine(path, line);
        if (!result.error.isEmpty())
            break;
    }
    return result;
}

} // namespace sorabako
