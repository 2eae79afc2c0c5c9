// What the makers read from the user and from the history: the past-win limits ("x,y"), the
// semi-automatic maker's fixed numbers, and the recommended maker's start numbers and means.
// Any answer ends without harm and gives values inside their ranges.

#include "fuzzplatform.h"
#include "fuzzsupport.h"

#include "history/statistics.h"
#include "makers/blocks.h"
#include "makers/limits.h"
#include "makers/recommended.h"
#include "makers/semiauto.h"
#include "model/fields.h"
#include "model/form1.h"

#include <algorithm>
#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

// The limits read from the answer must fit a signed 16-bit integer.
constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

// Queues between 0 and most random values in platform.randoms, each made from 32 fuzzed bits by
// unitFromBits.
void takeRandoms(FuzzedDataProvider& input, FuzzPlatform& platform, int most) {
    const int count = input.ConsumeIntegralInRange<int>(0, most);
    for (int i = 0; i < count; ++i)
        platform.randoms.push_back(
            FuzzPlatform::unitFromBits(input.ConsumeIntegral<std::uint32_t>()));
}

// The five numbers of a row as the makers write it (" 3, 7,13,22,30"), or nothing.
std::optional<Five> readRow(const QString& row) {
    // Five two-character fields and four commas make 14 characters. The commas sit at 3k - 1 for k
    // = 1..4, which is 2, 5, 8 and 11, as in " 3, 7,13,22,30".
    if (row.size() != 14)
        return std::nullopt;
    Five numbers{};
    for (int k = 1; k <= 5; ++k) {
        const QStringView f = field(row, k);
        if (f.size() != 2 || !f[1].isDigit() || !(f[0] == u' ' || f[0].isDigit()))
            return std::nullopt;
        if (k < 5 && row.at(3 * k - 1) != u',')
            return std::nullopt;
        numbers[static_cast<size_t>(k - 1)] = static_cast<std::int16_t>(fieldValue(f));
    }
    return numbers;
}

// maxn runs from 0 to 100000 to cover every cap that limitHints gives. The same answer is checked
// once through parseLimits and once through the prompt step.
void checkLimits(FuzzedDataProvider& input) {
    const int maxn = input.ConsumeIntegralInRange<int>(0, 100000);
    const QString answer = takeText(input, 64);
    const LimitAnswer parsed = parseLimits(answer, maxn);
    const int cap = limitHints(maxn).cap;
    const QString context =
        QStringLiteral(" (answer ") + escaped(answer) + QStringLiteral(", maxn %1)").arg(maxn);
    // The NoComma status must come exactly when the answer has no comma, and never for any other
    // reason.
    FUZZ_CHECK((parsed.status == LimitAnswer::Status::NoComma) == !answer.contains(u','),
               QStringLiteral("the comma was misread") + context);
    if (parsed.status == LimitAnswer::Status::Ok) {
        const WinLimits l = parsed.limits;
        FUZZ_CHECK(l.lower >= kInt16Min && l.lower <= kInt16Max && l.upper >= kInt16Min &&
                       l.upper <= kInt16Max,
                   QStringLiteral("limits %1,%2 outside 16 bits").arg(l.lower).arg(l.upper) +
                       context);
        FUZZ_CHECK(l.upper <= cap,
                   QStringLiteral("upper limit %1 above the cap %2").arg(l.upper).arg(cap) +
                       context);
        // Below the cap nothing was capped, so a negative lower limit was raised to 0.
        FUZZ_CHECK(l.upper == cap || l.lower >= 0,
                   QStringLiteral("limits %1,%2").arg(l.lower).arg(l.upper) + context);
    }

    // The prompt step as the makers run it.
    FuzzPlatform platform;
    Form1 form(platform);
    form.maxn = maxn;
    form.sttoukei = 1; // statistics count as built: this checks the answer only
    const double fontBefore = form.Label2.fontSize;
    platform.inputs = {answer};
    WinLimits limits{-7, -7};
    // The one queued answer answers the one input box; inputBoxes counts how many were shown.
    const bool accepted = askLimits(form, limits);
    FUZZ_CHECK(platform.inputBoxes == 1, QStringLiteral("the limits were not asked") + context);
    // There are three outcomes. With no comma, the step declines silently and leaves the font
    // alone. With a good answer, it takes the parsed limits and sets Label2 to size 11. With any
    // other answer, it shows one error message and hides Label2.
    if (!answer.contains(u',')) {
        FUZZ_CHECK(!accepted && platform.messages.empty() && form.Label2.fontSize == fontBefore,
                   QStringLiteral("an answer without a comma went on") + context);
    } else if (parsed.status == LimitAnswer::Status::Ok) {
        FUZZ_CHECK(accepted && limits.lower == parsed.limits.lower &&
                       limits.upper == parsed.limits.upper && platform.messages.empty() &&
                       form.Label2.fontSize == 11,
                   QStringLiteral("a good answer was not taken") + context);
    } else {
        FUZZ_CHECK(!accepted && platform.messages.size() == 1 &&
                       platform.messages[0].icon == MsgIcon::Error && !form.Label2.visible,
                   QStringLiteral("a bad answer was not reported") + context);
    }
}

// readFixedNumbers on any answer must give two-character fields from 1 to 31. If the answer is
// read, then for " 3,15," the text is " 3,15" and the values are 3 and 15.
void checkFixedNumbers(FuzzedDataProvider& input) {
    const QString answer = takeText(input, 40);
    const std::optional<FixedNumbers> fixed = readFixedNumbers(answer);
    const QString context = QStringLiteral(" (answer ") + escaped(answer) + u')';
    // What the command passes on: it returns before reading an empty or long answer.
    const bool passedOn = !answer.isEmpty() && answer.size() < 13;
    std::vector<int> values;
    if (fixed) {
        QString expectedText = answer;
        if (expectedText.endsWith(u','))
            expectedText.chop(1);
        FUZZ_CHECK(fixed->text == expectedText,
                   QStringLiteral("the text read is ") + escaped(fixed->text) + context);
        // Only the command's length limit keeps a long answer to four numbers.
        FUZZ_CHECK(fixed->count >= 1,
                   QStringLiteral("%1 fixed numbers").arg(fixed->count) + context);
        // Five two-character fields with four commas take at least 14 characters. An answer of
        // under 13 characters, even with a trailing comma, can therefore hold at most four.
        if (passedOn)
            FUZZ_CHECK(fixed->count <= 4,
                       QStringLiteral("%1 fixed numbers leave nothing to draw").arg(fixed->count) +
                           context);
        for (int f = 1; f <= fixed->count; ++f) {
            const QStringView value = field(fixed->text, f);
            const int n = fieldValue(value);
            FUZZ_CHECK(value.size() == 2 && n >= 1 && n <= 31,
                       QStringLiteral("fixed number %1 reads %2").arg(f).arg(n) + context);
            values.push_back(n);
        }
    }

    FuzzPlatform platform;
    takeRandoms(input, platform, 64);
    // Even for answers the command would refuse as too long, semione must still write one
    // well-formed row.
    if (fixed) {
        const std::optional<Five> row = readRow(semione(platform, *fixed));
        FUZZ_CHECK(row.has_value(), QStringLiteral("semione wrote no combination") + context);
    }
    if (!passedOn)
        return;

    // This uses the same platform, and so the same queue of random values, as the semione call
    // above.
    Form1 form(platform);
    form.listinit();
    const bool made = semimk(form, answer);
    FUZZ_CHECK(made == fixed.has_value(),
               QStringLiteral("semimk disagrees with the reading") + context);
    if (!made) {
        // A refused answer gives exactly one message, with kInputError as its prompt.
        FUZZ_CHECK(platform.messages.size() == 1 && platform.messages[0].prompt == kInputError &&
                       form.msg.isOne(),
                   QStringLiteral("an input error was not reported") + context);
        return;
    }
    FUZZ_CHECK(platform.messages.empty(), QStringLiteral("semimk spoke") + context);
    QStringList rows;
    for (int r = 1; r <= 10; ++r) {
        const QString text = form.MSFlexGrid2.text(r, 1);
        const std::optional<Five> row = readRow(text);
        FUZZ_CHECK(row.has_value(), QStringLiteral("row %1 is ").arg(r) + escaped(text) + context);
        FUZZ_CHECK(std::is_sorted(row->begin(), row->end()),
                   QStringLiteral("row %1 is not sorted: ").arg(r) + escaped(text) + context);
        // The fixed numbers (repeats kept), and drawn numbers from 1..31 new to the row.
        std::vector<int> rest(row->begin(), row->end());
        // Each fixed value is taken out of rest once, so a value fixed twice must appear twice.
        // With fixed 5,5, the row " 1, 5, 5,20,31" leaves rest as 1, 20 and 31.
        for (const int v : values) {
            const auto at = std::find(rest.begin(), rest.end(), v);
            FUZZ_CHECK(at != rest.end(), QStringLiteral("row %1 lacks a fixed number: ").arg(r) +
                                             escaped(text) + context);
            rest.erase(at);
        }
        // A count of 1 means a drawn number repeats neither another drawn number nor a fixed one.
        for (const int v : rest)
            FUZZ_CHECK(v >= 1 && v <= 31 && std::count(row->begin(), row->end(), v) == 1,
                       QStringLiteral("row %1 drew %2: ").arg(r).arg(v) + escaped(text) + context);
        FUZZ_CHECK(!rows.contains(text),
                   QStringLiteral("row %1 repeats ").arg(r) + escaped(text) + context);
        rows.append(text);
    }
    // Fields are two characters with a leading space below 10, and a space sorts before any digit,
    // so string order here is the order of the numbers.
    QStringList sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(sorted == rows, QStringLiteral("the rows are not in order") + context);
}

// A history the fuzzer writes: records well formed (five numbers and a bonus) or any line.
QStringList takeRecords(FuzzedDataProvider& input) {
    // The "header" entry puts record m at index m, so maxn is the number of records. The loop
    // stops early once the input runs out.
    QStringList records{QStringLiteral("header")};
    const int count = input.ConsumeIntegralInRange<int>(0, 300);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        if (input.ConsumeBool()) {
            records.append(takeLine(input, 24));
            continue;
        }
        // Five different numbers: a taken one moves on to the next free number.
        Five numbers{};
        NumberMask taken = 0;
        for (auto& n : numbers) {
            int v = input.ConsumeIntegralInRange<int>(1, 31);
            // A number already taken moves up, and 31 wraps round to 1. With 7 and 8 taken, a
            // drawn 7 becomes 9, and with 31 taken, 31 becomes 1.
            while (taken & (NumberMask{1} << v))
                v = v % 31 + 1;
            taken |= NumberMask{1} << v;
            n = static_cast<std::int16_t>(v);
        }
        sort5(numbers);
        // The bonus is written after a comma, as the last two characters of its numberText.
        records.append(combtext(numbers) + u',' +
                       numberText(input.ConsumeIntegralInRange<int>(1, 31)).right(2));
    }
    return records;
}

void checkRecommended(FuzzedDataProvider& input) {
    const QStringList records = takeRecords(input);
    const int maxn = static_cast<int>(records.size()) - 1;
    const DrawTable table(records);
    const StartHistories histories = startHistories(table, maxn);
    const QString context = QStringLiteral(" (records ") + escaped(records) + u')';
    // This counts every record whose first field reads as 31 or less, including fuzzed lines that
    // are no record; the start histories together must hold exactly that many draws.
    int counted = 0;
    for (int m = 1; m <= maxn; ++m)
        if (fieldValue(field(records[m], 1)) <= 31)
            ++counted;
    int draws = 0;
    for (const StartHistory& h : histories) {
        draws += h.draws;
        // Each draw adds at most 99 to a sum, the most a two-digit field can hold.
        for (const long long sum : h.sums)
            FUZZ_CHECK(sum >= 0 && sum <= 99LL * h.draws,
                       QStringLiteral("a sum of %1").arg(sum) + context);
    }
    FUZZ_CHECK(draws == counted,
               QStringLiteral("%1 draws counted of %2").arg(draws).arg(counted) + context);

    FuzzPlatform platform;
    takeRandoms(input, platform, 64);
    // Each start number from 1 to 26 that has at least one draw in the history.
    for (int s = 1; s <= 26; ++s) {
        const StartHistory& h = histories[static_cast<size_t>(s)];
        if (h.draws == 0)
            continue;
        Five w = myosoMeans(s, h);
        FUZZ_CHECK(w[0] == s,
                   QStringLiteral("the means of %1 start with %2").arg(s).arg(w[0]) + context);
        for (const std::int16_t v : w)
            FUZZ_CHECK(v >= 0 && v <= 99, QStringLiteral("a mean of %1").arg(v) + context);
        const Five means = w;
        // Place 0 keeps the start number, and between one and three of places 1..4 change. Each
        // new value must be above the start and at most 31. Places are compared against the copy
        // in means.
        replaceSome(platform, w);
        int replaced = 0;
        for (size_t k = 1; k < 5; ++k) {
            if (w[k] == means[k])
                continue;
            ++replaced;
            FUZZ_CHECK(w[k] > s && w[k] <= 31,
                       QStringLiteral("%1 replaced above start %2").arg(w[k]).arg(s) + context);
        }
        FUZZ_CHECK(w[0] == s && replaced >= 1 && replaced <= 3,
                   QStringLiteral("%1 places replaced").arg(replaced) + context);
    }

    // The whole maker on this history, either way of choosing the start numbers.
    Form1 form(platform);
    // stmake runs on the table and maxn set here, before myosomk uses them.
    form.tdata = table;
    form.maxn = maxn;
    stmake(form);
    const StartChoice mode = input.ConsumeBool() ? StartChoice::TopTen : StartChoice::AnyOfFifteen;
    const bool made = myosomk(form, mode);
    // Ten rows need ten usable start numbers: the maker succeeds exactly when there are at least
    // ten.
    FUZZ_CHECK(made == (usableStarts(form, histories).size() >= 10),
               QStringLiteral("myosomk disagrees with the usable starts") + context);
    // A busyDepth of 0 means every busy cursor that was set was also cleared, whether or not the
    // maker succeeded.
    FUZZ_CHECK(platform.busyDepth == 0, QStringLiteral("the busy cursor stayed") + context);
    if (!made)
        return;
    // A record with a field missing or mistyped reads as 0 there and drags a mean down, even to
    // 0; from a well-formed history every row is five numbers from 1 to 31 in order.
    bool wellFormed = true;
    // A single malformed record is enough to skip the row checks below; only the check that rows
    // are non-empty still holds.
    for (int m = 1; m <= maxn; ++m)
        wellFormed = wellFormed && table.row(m).wellFormed;
    for (int r = 1; r <= 10; ++r) {
        const QString text = form.MSFlexGrid2.text(r, 1);
        FUZZ_CHECK(!text.isEmpty(), QStringLiteral("row %1 is empty").arg(r) + context);
        if (!wellFormed)
            continue;
        const std::optional<Five> row = readRow(text);
        FUZZ_CHECK(row && std::is_sorted(row->begin(), row->end()) && row->front() >= 1 &&
                       row->back() <= 31,
                   QStringLiteral("row %1 is ").arg(r) + escaped(text) + context);
    }
}

} // namespace

// The first value chosen picks one of the three checks, and the rest of the input goes to that
// check alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
        checkLimits(input);
        break;
    case 1:
        checkFixedNumbers(input);
        break;
    default:
        checkRecommended(input);
        break;
    }
    return 0;
}
