#pragma once
// "当選番号の点検": checks every draw line of the history file and lists the lines that are not
// well-formed draws, with their line number and why. The loader takes any line as it stands and
// the readers rely on the layout, so a mistyped line would otherwise skew every result in
// silence. The file is only read.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace sorabako {

class DrawTable;
class Form1;

inline const QString kHistoryCheckTitle = QStringLiteral("当選番号の点検");

struct LineFault {
    int line = 0; // 1-based line number in the file
    QString text; // the line as it stands
    QStringList reasons;
};

// The faults of the history's lines (line 1, the header, is not a draw). A draw line is
// "第N回=" and six two-character fields joined by ",": five main numbers ascending and the
// bonus, each 1..31, none twice; N the line's row, the number the viewer and the win check give
// it (line 2 is draw 1, empty lines and lines without a prefix counted as the loader counts them).
std::vector<LineFault> checkHistoryLines(const QStringList& lines);

// How many of the lines that hold draws (up to the last one that is not blank) are not
// well-formed draws: each still counts as a draw, so the numbers after it follow its row.
int faultyDrawLines(const QStringList& lines);
// Said where the program gives a draw its number (adding, importing): how many lines are not
// well-formed draws and where to see them; the empty text when there are none.
QString historyFaultsNote(int faultyLines);

// Why draw `draw`, whose line holds `record`, is no draw that can be judged: for a line whose
// numbers cannot be a draw 「第300回のボーナス数字 12 が本数字と重なっています」, for another
// 「第8回は数字が6個ではありません(1個)」; the empty text for a well-formed draw.
QString drawFaultText(int draw, QStringView record);

// The lines of `draws` (draw numbers of `table`) with what is wrong with each, one item each:
// 「301行目: 第300回のボーナス数字 12 が本数字と重なっています」. Ten at most, then 「ほか N 回」.
QStringList unreadDrawItems(const DrawTable& table, const std::vector<int>& draws);

// The draws 1..last of `table` whose numbers cannot be a draw (DrawRow::impossible).
std::vector<int> impossibleDraws(const DrawTable& table, int last);

// The report: one line saying the history is clean, or a count and one line per faulty line.
QString historyCheckReport(const QStringList& lines);

// The command: reads the history and gives the report to show, or nothing after a message when
// the file cannot be read.
std::optional<QString> historyCheckCommand(Form1& form);

} // namespace sorabako
