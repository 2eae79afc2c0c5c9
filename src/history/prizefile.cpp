/*
 * Reads, checks and writes the lines of the prize file. parsePrizeFile splits each line into the
 * draw number, a 口数 and 賞金 pair per tier, sales and carry-over. It keeps the last good line per
 * draw and records a fault for each line it cannot read. readPrizeFile also keeps the file's
 * bytes, which a caller hands to appendPrizeRecords as what it saw. PrizeRecord's helpers compare
 * and merge records whose figures may be unknown.
 */
#include "history/prizefile.h"

#include "platform/lineappend.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace sorabako {

namespace {

// The draw, a pair per tier, then sales and carry-over: with four tiers that is 1 + 8 + 2 = 11
// fields, matching the header.
constexpr int kFields = 1 + 2 * kTiers + 2;

// A field's figure: empty is unknown; anything but digits is no figure.
bool figureOf(const QString& field, std::optional<qint64>& out) {
    const QString f = field.trimmed();
    if (f.isEmpty()) {
        out.reset();
        return true;
    }
    // Fifteen digits at most keep the figure within kMaxPrizeFigure, so toLongLong cannot
    // overflow. A sign, comma or inner space fails the digit check.
    if (f.size() > 15)
        return false;
    for (const QChar c : f)
        if (c < u'0' || c > u'9')
            return false;
    out = f.toLongLong();
    return true;
}

QString figureText(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}

// The field's name in the header, for a reason: "2等賞金".
QString fieldName(int field) {
    // Field k has the header's name at the same position; an index out of range gives the empty
    // text.
    return kPrizeFileHeader.split(u',').value(field);
}

QString readRecord(const QString& text, PrizeRecord& r) {
    const QStringList f = text.split(u',');
    if (f.size() != kFields)
        return QStringLiteral("%1つの欄ではありません(%2欄)").arg(kFields).arg(f.size());
    bool ok = false;
    const QString draw = f[0].trimmed();
    // A leading 0 or more than nine characters is refused before toInt, so "01400" is a fault and
    // the number stays within int.
    r.draw = draw.size() <= 9 && !draw.startsWith(u'0') ? draw.toInt(&ok) : 0;
    if (!ok || r.draw < 1)
        return QStringLiteral("回が1以上の数ではありません「%1」").arg(f[0]);
    for (int k = 1; k < kFields; ++k) {
        std::optional<qint64> v;
        if (!figureOf(f[k], v))
            return QStringLiteral("%1が数ではありません「%2」").arg(fieldName(k), f[k]);
        // With four tiers, fields 1 to 8 are tier pairs, field 9 (kFields - 2) is 販売実績額 and field
        // 10 is キャリーオーバー.
        if (k <= 2 * kTiers) {
            // Odd fields are 口数 and even fields are 賞金 of tier (k+1)/2. For example, field 3 is
            // 2等口数 and field 4 is 2等賞金.
            const auto tier = static_cast<size_t>((k + 1) / 2);
            (k % 2 == 1 ? r.winners : r.amounts)[tier] = v;
        } else {
            (k == kFields - 2 ? r.sales : r.carryOver) = v;
        }
    }
    return {};
}

template <typename T> bool agree(const std::optional<T>& a, const std::optional<T>& b) {
    // An unknown figure on either side agrees with anything, so two partial records agree unless a
    // figure known to both differs.
    return !a || !b || *a == *b;
}

} // namespace

bool PrizeRecord::empty() const {
    for (int t = 1; t <= kTiers; ++t)
        if (winners[static_cast<size_t>(t)] || amounts[static_cast<size_t>(t)])
            return false;
    return !sales && !carryOver;
}

bool PrizeRecord::agreesWith(const PrizeRecord& other) const {
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        if (!agree(winners[k], other.winners[k]) || !agree(amounts[k], other.amounts[k]))
            return false;
    }
    return agree(sales, other.sales) && agree(carryOver, other.carryOver);
}

// Known figures of this record are kept even where `older` differs; only the unknown ones are
// taken from it.
PrizeRecord PrizeRecord::filledFrom(const PrizeRecord& older) const {
    PrizeRecord r = *this;
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        if (!r.winners[k])
            r.winners[k] = older.winners[k];
        if (!r.amounts[k])
            r.amounts[k] = older.amounts[k];
    }
    if (!r.sales)
        r.sales = older.sales;
    if (!r.carryOver)
        r.carryOver = older.carryOver;
    return r;
}

const PrizeRecord* PrizeFile::find(int draw) const {
    const auto found = draws.find(draw);
    return found == draws.end() ? nullptr : &found->second;
}

QString prizeFilePath(const QString& startdir) {
    return QDir(startdir).filePath(kPrizeFileName);
}

PrizeFile parsePrizeFile(const QStringList& lines) {
    PrizeFile file;
    file.ok = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i];
        // The header is skipped only as the first line. A header further down becomes a fault,
        // because 回 is not a draw number. Blank lines are skipped anywhere.
        if ((i == 0 && text.trimmed() == kPrizeFileHeader) || text.trimmed().isEmpty())
            continue;
        PrizeRecord r;
        // Fault line numbers count from 1 and include the header and blank lines, as an editor
        // shows them. A later good line for the same draw replaces the earlier one in the map.
        if (const QString reason = readRecord(text, r); !reason.isEmpty())
            file.faults.push_back({static_cast<int>(i) + 1, text, reason});
        else
            file.draws[r.draw] = r;
    }
    return file;
}

PrizeFile readPrizeFile(const QString& path) {
    // A dangling symlink is not taken as a missing file, so it goes on to readTextLines.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        PrizeFile none;
        none.ok = true; // no prizes yet
        return none;
    }
    TextReadResult read = readTextLines(path);
    if (!read.ok) {
        PrizeFile failed;
        failed.error = std::move(read.error);
        return failed;
    }
    PrizeFile file = parsePrizeFile(read.lines);
    file.exists = true;
    file.bytes = std::move(read.bytes);
    return file;
}

QString prizeLineText(const PrizeRecord& r) {
    // Uses the same field order as readRecord. An unknown figure writes an empty field and 0
    // writes "0", so the line reads back as the same record.
    QStringList f{QString::number(r.draw)};
    for (int t = 1; t <= kTiers; ++t) {
        f.append(figureText(r.winners[static_cast<size_t>(t)]));
        f.append(figureText(r.amounts[static_cast<size_t>(t)]));
    }
    f.append(figureText(r.sales));
    f.append(figureText(r.carryOver));
    return f.join(u',');
}

QString prizeFaultsText(const PrizeFile& file) {
    if (file.faults.empty())
        return {};
    QStringList named;
    // At most three faults are named, followed by … when more remain.
    for (size_t k = 0; k < file.faults.size() && k < 3; ++k)
        named.append(
            QStringLiteral("%1行目: %2").arg(file.faults[k].line).arg(file.faults[k].reason));
    return QStringLiteral(
               "%1 に当せん金の記録として読めない行があります(そのままにしてあります)。 %2")
        .arg(kPrizeFileName, named.join(QStringLiteral("、")) +
                                 (file.faults.size() > 3 ? QStringLiteral("…") : QString()));
}

QString appendPrizeRecords(const QString& path, const std::vector<PrizeRecord>& records,
                           const QByteArray& expected, QString* notice,
                           const std::function<void()>& waiting) {
    QStringList lines;
    for (const PrizeRecord& r : records)
        lines.append(prizeLineText(r));
    LineAppendOptions options;
    options.header = kPrizeFileHeader;
    options.checkHint = QStringLiteral("%1 をｴﾃﾞｨﾀで確かめて下さい。").arg(kPrizeFileName);
    options.retryWhenChanged = true;
    options.waiting = waiting;
    const LineAppend appended = appendLinesToFile(path, lines, expected, options);
    // `notice` may be null; the error text is returned either way.
    if (notice)
        *notice = appended.notice;
    return appended.error;
}

} // namespace sorabako
