#pragma once
// 当せん金 (tousenkin.txt in the start folder): each draw's real prize results, as the results
// pages and CSV downloads give them, kept apart from the history so that the history keeps its
// format. A header line, then one line per draw, in the program's way (CP932 with CR LF where
// that carries it):
//
//   回,1等口数,1等賞金,2等口数,2等賞金,3等口数,3等賞金,4等口数,4等賞金,販売実績額,キャリーオーバー
//   1400,10,9866800,48,145400,1306,12300,37418,1000,175436400,0
//
// A figure not known is empty; a tier no line won has 0 lines and no amount. Lines are only
// appended (through the program's one append routine), and a draw's last line counts, so that
// lines another program adds are never lost. A line that is not such a record is named with its
// line number and reason and left as it stands.
//
// Plain values on QtCore only: every family that shows a yen reads them.

#include "model/programfiles.h"
#include "model/rules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace sorabako {

inline const QString kPrizeFileHeader =
    QStringLiteral("回,1等口数,1等賞金,2等口数,2等賞金,3等口数,3等賞金,4等口数,4等賞金,"
                   "販売実績額,キャリーオーバー");

// The largest figure a field holds: more than any sales a draw has had, and within qint64.
constexpr qint64 kMaxPrizeFigure = 999'999'999'999'999;

// One draw's prize results; every figure may be unknown.
struct PrizeRecord {
    int draw = 0;
    std::array<std::optional<qint64>, kTiers + 1> winners{}; // 口数 per tier, [1..4]
    std::array<std::optional<qint64>, kTiers + 1> amounts{}; // 賞金 of one line, [1..4]
    std::optional<qint64> sales;                             // 販売実績額
    std::optional<qint64> carryOver;                         // キャリーオーバー

    // No figure at all.
    bool empty() const;
    // Every figure of `other` that this one knows too is the same.
    bool agreesWith(const PrizeRecord& other) const;
    // This record's figures, with those it lacks taken from `older`.
    PrizeRecord filledFrom(const PrizeRecord& older) const;
    friend bool operator==(const PrizeRecord&, const PrizeRecord&) = default;
};

struct PrizeFileFault {
    int line = 0; // 1-based
    QString text;
    QString reason;
};

struct PrizeFile {
    bool ok = false; // read (or missing: no prizes yet)
    bool exists = false;
    QByteArray bytes;                 // as read, what an append is checked against
    QString error;                    // what failed and why, when !ok
    std::map<int, PrizeRecord> draws; // by draw number; a draw's last line counts
    std::vector<PrizeFileFault> faults;

    const PrizeRecord* find(int draw) const;
};

QString prizeFilePath(const QString& startdir);

// The records of a file's lines (the header first, as textfile reads them).
PrizeFile parsePrizeFile(const QStringList& lines);
// A missing file is an empty one; one that cannot be read or decoded is not ok, and `error`
// says what failed and why.
PrizeFile readPrizeFile(const QString& path);

// The file's line for a record: "1400,10,9866800,…".
QString prizeLineText(const PrizeRecord& record);

// "tousenkin.txt の 3 行目: …" for the first few faults, or the empty text.
QString prizeFaultsText(const PrizeFile& file);

// Appends `records` (one line each, in order) to the file at `path`, which the caller read as
// `expected`; a record does not depend on the lines before it, so another program's lines
// written meanwhile are kept and ours go after them. The empty text on success, else what
// failed and why; `notice` gets what the user must hear of lines another program wrote.
QString appendPrizeRecords(const QString& path, const std::vector<PrizeRecord>& records,
                           const QByteArray& expected, QString* notice = nullptr,
                           const std::function<void()>& waiting = {});

} // namespace sorabako
