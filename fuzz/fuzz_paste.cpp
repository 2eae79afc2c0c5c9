// "貼付け" on the list and on the memo with any clipboard text: the list's paste stays inside
// rows A..J, leaves no line break in a row, reads LF, CR and CR LF alike, and the rows then
// save and read back identical; the memo keeps CR LF line ends only.

#include "fuzzplatform.h"
#include "fuzzsupport.h"

#include "list/listedit.h"
#include "list/memo.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

// The list's rows A..J are grid rows 1..10; grid row 0 is the header and column 0 holds the row
// letters, so the loops below run r from 1 to kRows and read the combination from column 1.
constexpr int kRows = 10;
// Rows past J that the list does not have; the fuzzers' list has them to see a write there.
constexpr int kSpareRows = 3;

// Column 1 of grid rows 1..10 in order, so index 0 is row A; the line-end comparison and the
// save-and-read check both compare these lists.
QStringList rowsOf(const Form1& form) {
    QStringList rows;
    for (int r = 1; r <= kRows; ++r)
        rows.append(form.MSFlexGrid2.text(r, 1));
    return rows;
}

// The clipboard's text with every line end of one kind.
QString withLineEnds(const QString& text, const QString& end) {
    // Each CR, LF or CR LF pair becomes one copy of end. A CR directly followed by an LF counts as
    // one line end because its LF is skipped, so "a\r\nb\rc" with end "\n" gives "a\nb\nc" and not
    // "a\n\nb\nc". Taking the pair as two ends would add blank lines, and the comparison in
    // checkListPaste would then fail on a difference the clipboard never had.
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out += end;
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Runs listPaste on a fresh form whose ten rows hold prior and whose current cell is (current, 1),
// checks the grid around the rows, and returns the ten rows. Each call builds its own platform and
// form, so every paste in checkListPaste starts from the same state.
QStringList paste(const QStringList& prior, int current, const QString& clipboard) {
    FuzzPlatform platform;
    Form1 form(platform);
    form.listinit();
    GridModel& list = form.MSFlexGrid2;
    // The spare rows are added after listinit; the checks below expect them to be empty, so a
    // paste that runs on past J shows up there.
    list.setRows(list.rows() + kSpareRows);
    for (int r = 1; r <= kRows; ++r)
        list.setText(r, 1, prior[r - 1]);
    list.setRow(current);
    list.setCol(1);
    // The fake clipboard the paste reads; it is checked unchanged afterwards.
    platform.clipboard = clipboard;
    listPaste(form);

    const QString context = QStringLiteral(" (row %1, clipboard ").arg(current) +
                            escaped(clipboard) + QStringLiteral(", rows before ") + escaped(prior) +
                            u')';
    FUZZ_CHECK(list.text(0, 1) == QStringLiteral("組合せデータ") && list.text(0, 0).isEmpty(),
               QStringLiteral("the header row was written") + context);
    for (int r = 1; r <= kRows; ++r)
        FUZZ_CHECK(list.text(r, 0) == QString(QChar(u'A' + r - 1)),
                   QStringLiteral("a row letter was written") + context);
    // Only the spare rows, grid rows kRows + 1 up to the last row, are checked here.
    for (int r = kRows + 1; r < list.rows(); ++r)
        FUZZ_CHECK(list.text(r, 0).isEmpty() && list.text(r, 1).isEmpty(),
                   QStringLiteral("row %1, past J, was written").arg(r) + context);
    const QStringList rows = rowsOf(form);
    for (const QString& row : rows)
        FUZZ_CHECK(!row.contains(u'\r') && !row.contains(u'\n'),
                   QStringLiteral("a row holds a line break: ") + escaped(row) + context);
    // An empty messages list means the paste showed no message box.
    FUZZ_CHECK(platform.messages.empty() && platform.clipboard == clipboard,
               QStringLiteral("the paste spoke or changed the clipboard") + context);
    return rows;
}

void checkListPaste(const QStringList& prior, int current, const QString& clipboard) {
    const QStringList rows = paste(prior, current, clipboard);

    // Other programs end lines with LF, CR or CR LF: the paste reads them alike.
    for (const QString& end :
         {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        const QString other = withLineEnds(clipboard, end);
        // Skipped when the clipboard already has only this kind of line end, or none at all,
        // because pasting it again would only repeat the first run.
        if (other == clipboard)
            continue;
        const QStringList otherRows = paste(prior, current, other);
        FUZZ_CHECK(otherRows == rows, QStringLiteral("the clipboard ") + escaped(clipboard) +
                                          QStringLiteral(" gives ") + escaped(rows) +
                                          QStringLiteral(", ") + escaped(other) +
                                          QStringLiteral(" gives ") + escaped(otherRows));
    }

    // The rows as "ﾃﾞｰﾀ 保存" writes them read back identical.
    const QString path = scratchFolder() + QStringLiteral("/貼付け paste.txt");
    // Removing the file first means the read afterwards returns only what this write put there.
    removeFile(path);
    const QString error = writeTextLines(path, rows);
    // Rows that are not well formed must make the write fail with an error ending in
    // kUnwritableTextError; there is nothing to read back, so the check stops.
    if (!isWellFormed(rows)) {
        FUZZ_CHECK(error.endsWith(kUnwritableTextError), QStringLiteral("unexpected: ") + error);
        return;
    }
    FUZZ_CHECK(error.isEmpty(), QStringLiteral("writing the pasted rows ") + escaped(rows) +
                                    QStringLiteral(" failed: ") + error);
    const TextReadResult read = readTextLines(path);
    FUZZ_CHECK(read.ok && read.lines == rows, QStringLiteral("wrote ") + escaped(rows) +
                                                  QStringLiteral(", read ") + escaped(read.lines));
}

// The paste goes in front of the memo, and its line ends become CR LF. With memo "xy" and
// clipboard "a\nb", the checks expect the text "a\r\nb\r\nxy", the pasted part "a\r\nb\r\n" and
// cbdata "a\r\nb".
void checkMemoPaste(const QString& memo, const QString& clipboard) {
    FuzzPlatform platform;
    Form1 form(platform);
    form.Text1.text = memo;
    // One character in the middle is selected; the first check below still requires the whole memo
    // to follow the pasted text, so the selection is not replaced. An empty memo gives selStart 0.
    form.Text1.selStart = memo.size() / 2;
    form.Text1.selLength = 1;
    platform.clipboard = clipboard;
    memoPaste(form);

    const QString& text = form.Text1.text;
    const QString context = QStringLiteral(" (memo ") + escaped(memo) +
                            QStringLiteral(", clipboard ") + escaped(clipboard) +
                            QStringLiteral(", now ") + escaped(text) + u')';
    FUZZ_CHECK(text.endsWith(memo), QStringLiteral("the memo's text was changed") + context);
    // Whatever stands before the memo is what the paste put in.
    const QString pasted = text.first(text.size() - memo.size());
    FUZZ_CHECK(pasted.endsWith(QStringLiteral("\r\n")),
               QStringLiteral("no CR LF after the pasted text") + context);
    // Every CR must be followed by an LF and every LF must follow a CR, so only CR LF pairs
    // remain.
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        if (pasted.at(i) == u'\r')
            FUZZ_CHECK(i + 1 < pasted.size() && pasted.at(i + 1) == u'\n',
                       QStringLiteral("a lone CR was pasted") + context);
        if (pasted.at(i) == u'\n')
            FUZZ_CHECK(i > 0 && pasted.at(i - 1) == u'\r',
                       QStringLiteral("a bare LF was pasted") + context);
    }
    // Nothing of the clipboard lost or added: the same lines.
    FUZZ_CHECK(splitLines(pasted.chopped(2)) == splitLines(clipboard),
               QStringLiteral("the pasted lines differ from the clipboard's") + context);
    FUZZ_CHECK(form.cbdata == pasted.chopped(2),
               QStringLiteral("cbdata is ") + escaped(form.cbdata) + context);
    FUZZ_CHECK(form.Text1.selStart == 0 && form.Text1.selLength == 0,
               QStringLiteral("the caret is not at the start") + context);
    FUZZ_CHECK(platform.messages.empty() && platform.clipboard == clipboard,
               QStringLiteral("the memo's paste spoke or changed the clipboard") + context);
}

// The memo's delete takes out the first occurrence of the selected text, twice in a row (the
// second time into the buffer the first one left), and keeps what it took out in cbdata.
void checkMemoDelete(const QString& memo, int start, int length) {
    FuzzPlatform platform;
    Form1 form(platform);
    form.Text1.text = memo;
    // expected follows the memo across both rounds, each time with one first occurrence of that
    // round's selection taken out.
    QString expected = memo;
    for (int round = 0; round < 2; ++round) {
        const QString before = form.Text1.text;
        form.Text1.selStart = start;
        form.Text1.selLength = length;
        // A negative start or a length of 0 or less selects nothing. A start past the end gives an
        // empty mid, so those rounds must leave the text and cbdata as they were.
        const QString selected = start >= 0 && length > 0 ? before.mid(start, length) : QString();
        if (!selected.isEmpty())
            expected.remove(expected.indexOf(selected), selected.size());
        memoDelete(form);
        const QString context = QStringLiteral(" (memo ") + escaped(before) +
                                QStringLiteral(", selection ") + QString::number(start) + u'+' +
                                QString::number(length) + QStringLiteral(", now ") +
                                escaped(form.Text1.text) + u')';
        FUZZ_CHECK(form.Text1.text == expected,
                   QStringLiteral("not the first occurrence taken out") + context);
        FUZZ_CHECK(form.cbdata == selected,
                   QStringLiteral("cbdata is ") + escaped(form.cbdata) + context);
        // This fuzzer never sets the clipboard in this check, so it must still be empty after the
        // delete.
        FUZZ_CHECK(platform.messages.empty() && platform.clipboard.isEmpty(),
                   QStringLiteral("the memo's delete spoke or changed the clipboard") + context);
    }
}

} // namespace

// The input is read in a fixed order, so the same bytes always replay the same case. Each row is
// either a line of at most 40 characters or empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int current = input.ConsumeIntegralInRange<int>(1, kRows);
    QStringList prior;
    for (int r = 0; r < kRows; ++r)
        prior.append(input.ConsumeBool() ? takeLine(input, 40) : QString());
    const QString memo = takeText(input, 64);
    const QString clipboard = takeText(input, 1024);
    checkListPaste(prior, current, clipboard);
    checkMemoPaste(memo, clipboard);
    // start and length range from -1 to one past the memo's size, so selections before, at and
    // past either end are tried.
    const int start = input.ConsumeIntegralInRange<int>(-1, static_cast<int>(memo.size()) + 1);
    const int length = input.ConsumeIntegralInRange<int>(-1, static_cast<int>(memo.size()) + 1);
    checkMemoDelete(memo, start, length);
    return 0;
}
