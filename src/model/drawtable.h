#pragma once
// `tdata`: the draw history, one row per line of the history file. Row 0 is the header line,
// row n >= 1 holds the record of draw n (the text after the line's first "=").
// Besides the texts, each row keeps what the hot loops need, worked out once at load. The
// records are views of one text the table keeps and never changes: a history of a million draws
// is one string, not a million.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <vector>

namespace sorabako {

// Bit n (1..31) stands for the number n.
using NumberMask = std::uint32_t;

// The number a two-character field stands for when it is written the canonical way
// (" 1".." 9", "10".."31"); 0 for anything else.
int canonicalFieldNumber(QChar first, QChar second);

struct DrawRow {
    QStringView record; // within the table's text, valid as long as the table (or a copy) lives
    // The first five fields are canonical, distinct and joined by ",". Then field k of the record
    // occurs in a well-formed combination text exactly when the text holds that number, and
    // `main` answers every question about the five drawn numbers.
    bool mainWellFormed = false;
    // The whole record is well formed: 17 characters, the five and a canonical bonus field that
    // is none of them. Then a two-character field occurs in the record exactly when its number is
    // in `all`.
    bool wellFormed = false;
    // The numbers it gives cannot be a draw: one outside 1..31, one twice, or the bonus among the
    // five. Such a line is never judged as a draw, however its text reads.
    bool impossible = false;
    NumberMask main = 0; // the five drawn numbers
    NumberMask all = 0;  // the five and the bonus
    int bonus = 0;
};

class DrawTable {
public:
    DrawTable() = default;
    explicit DrawTable(const QStringList& records);
    // A table of no rows yet that keeps `text`, for a reader to append views of it a row at a
    // time as it goes through it.
    explicit DrawTable(QString text) : text_(std::move(text)) {}

    void reserve(qsizetype rows);
    // `record` lies within the text the table keeps (or is empty).
    void append(QStringView record);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    QStringView record(int row) const { return rows_[static_cast<size_t>(row)].record; }
    const DrawRow& row(int row) const { return rows_[static_cast<size_t>(row)]; }
    const std::vector<DrawRow>& rows() const { return rows_; }
    // Every row's five drawn numbers side by side (0 where the five are not well formed), for
    // loops that only ask how many numbers a combination shares with each draw.
    const std::vector<NumberMask>& mains() const { return mains_; }
    // The same for the bonus: its bit where the whole record is well formed, else 0.
    const std::vector<NumberMask>& bonusBits() const { return bonusBits_; }

private:
    QString text_; // never changed: the rows' views point into it
    std::vector<DrawRow> rows_;
    std::vector<NumberMask> mains_;
    std::vector<NumberMask> bonusBits_;
};

DrawRow analyseRecord(QStringView record);

// Whether the numbers a record gives cannot be a draw. Each piece between commas that is a
// number (blanks around it aside) counts; pieces of any other text are left to the readers that
// judge a record by its text.
bool impossibleRecord(QStringView record);

} // namespace sorabako
