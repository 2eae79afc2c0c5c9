// List and memo commands on very large clipboard and row texts (1 MB and 10 MB): paste, copy
// and sort of the list, paste, copy and delete in the memo. Each must stay linear in its text.

#include "list/listedit.h"
#include "list/memo.h"
#include "list/sorting.h"
#include "model/form1.h"
#include "platform/quietplatform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sorabako;

class ClipboardPlatform final : public QuietPlatform {
public:
    float random() override { return 0.5f; }
};

// `size` characters of combination lines, with LF line ends and runs of blank lines between
// them: the paste's worst case, where every blank line must be closed up.
QString clipboardLines(qsizetype size) {
    const QString unit = QStringLiteral(" 3, 7,13,22,30\n\n\n\r\n");
    QString text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    return text;
}

// One long line without a line end, which the paste writes into one row.
QString oneLine(qsizetype size) {
    return QStringLiteral("A\t") + QString(size, u'7') + QStringLiteral(",1");
}

void fillRows(Form1& form, qsizetype size) {
    for (int r = 1; r <= 10; ++r)
        form.MSFlexGrid2.setText(r, 1, QString(size / 10, QChar(u'0' + (11 - r) % 10)));
}

void BM_ListPasteLines(benchmark::State& state) {
    ClipboardPlatform platform;
    Form1 form(platform);
    form.listinit();
    platform.clipboard = clipboardLines(state.range(0));
    for (auto _ : state) {
        form.MSFlexGrid2.setRow(1);
        listPaste(form);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

void BM_ListPasteOneLine(benchmark::State& state) {
    ClipboardPlatform platform;
    Form1 form(platform);
    form.listinit();
    platform.clipboard = oneLine(state.range(0));
    for (auto _ : state) {
        form.MSFlexGrid2.setRow(1);
        listPaste(form);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

void BM_ListCopy(benchmark::State& state) {
    ClipboardPlatform platform;
    Form1 form(platform);
    form.listinit();
    fillRows(form, state.range(0));
    for (auto _ : state) {
        form.MSFlexGrid2.setRow(1);
        form.MSFlexGrid2.setRowSel(10);
        listCopy(form);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

void BM_ListSort(benchmark::State& state) {
    ClipboardPlatform platform;
    Form1 form(platform);
    form.listinit();
    for (auto _ : state) {
        state.PauseTiming();
        fillRows(form, state.range(0));
        state.ResumeTiming();
        sortListCommand(form);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

// Paste puts the clipboard on top of the memo, copy takes a selection as large as the memo,
// delete removes it again.
void BM_MemoPasteCopyDelete(benchmark::State& state) {
    ClipboardPlatform platform;
    Form1 form(platform);
    const QString text = clipboardLines(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        form.Text1.text = QStringLiteral("簡易メモ\r\n");
        platform.clipboard = text;
        state.ResumeTiming();
        memoPaste(form);
        form.Text1.selStart = 10;
        form.Text1.selLength = static_cast<int>(form.Text1.text.size() / 2);
        memoCopy(form);
        memoDelete(form);
        benchmark::DoNotOptimize(form.Text1.text.size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

// The anchor: one plain copy of the same text into a new string. Past the processor's caches
// and with fresh pages from the system, a copy of 10 MB costs far more than ten copies of 1 MB;
// the commands above are held to grow no faster than this.
void BM_CopyAnchor(benchmark::State& state) {
    const QString text = clipboardLines(state.range(0));
    for (auto _ : state) {
        QString copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

constexpr std::int64_t kMB = 1 << 20;

BENCHMARK(BM_ListPasteLines)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPasteOneLine)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCopy)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSort)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoPasteCopyDelete)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAnchor)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
