/*
 * Reads the fixed numbers the user types and fills the ten rows with combinations that hold them.
 * semiAutoCommand asks through an input box. semimk checks the answer with readFixedNumbers, draws
 * with semione until ten different texts exist, and sorts the grid. On an input error msg becomes
 * 1, which the command reads to show a retry caption.
 */
#include "makers/semiauto.h"

#include "makers/frame.h"
#include "model/fields.h"
#include "model/form1.h"

namespace sorabako {

QString semiPrompt() {
    const QChar cr(13);
    return QStringLiteral("例のように、固定数字を入力して下さい。") + cr +
           QStringLiteral("ただし、9以下の入力は、") + cr +
           QStringLiteral("　　　半角ｽﾍﾟｰｽ＋9以下の数字") + cr +
           QStringLiteral("となりますので、注意して下さい。") + cr +
           QStringLiteral("　<例1>  13, 1,22") + cr + QStringLiteral("　<例2>  27, 7, 3");
}

std::optional<FixedNumbers> readFixedNumbers(const QString& answer) {
    QString t = answer;
    if (t.endsWith(u','))
        t.chop(1);
    // Each field takes three characters, a two-digit number or a space and a digit, then a comma:
    // "13, 1,22" has 8 characters, so 8 / 3 + 1 = 3 fields are checked.
    const int fields = static_cast<int>(t.size()) / 3 + 1;
    for (int f = 1; f <= fields; ++f) {
        const QStringView value = field(t, f);
        const int n = fieldValue(value);
        if (value.size() < 2 || n < 1 || n > 31)
            return std::nullopt;
    }
    // One more than the field starts from which a "," still follows, as the commas count.
    int count = 1;
    // For "13, 1,22" a comma follows q = 0 and q = 3 but not q = 6, so count is 3.
    for (qsizetype q = 0; q < t.size(); q += 3)
        if (t.indexOf(u',', q) >= 0)
            ++count;
    if (count > fields)
        return std::nullopt;
    return FixedNumbers{t, count};
}

QString semione(Platform& platform, const FixedNumbers& fixed) {
    Five a{};
    for (int i = 0; i < 5; ++i) {
        if (i < fixed.count) {
            a[static_cast<size_t>(i)] =
                static_cast<std::int16_t>(fieldValue(field(fixed.text, i + 1)));
            continue;
        }
        bool repeated = true;
        // Each drawn place is redrawn while it equals any earlier place, fixed ones included.
        while (repeated) {
            a[static_cast<size_t>(i)] = pick31(platform);
            repeated = false;
            for (int j = 0; j < i; ++j)
                if (a[static_cast<size_t>(j)] == a[static_cast<size_t>(i)])
                    repeated = true;
        }
    }
    sort5(a);
    return combtext(a);
}

bool semimk(Form1& form, const QString& answer) {
    const std::optional<FixedNumbers> fixed = readFixedNumbers(answer);
    if (!fixed) {
        form.notify(kInputError);
        return false;
    }
    // With nothing left to draw every row would be the same one. At most four fixed numbers
    // leave 27 or more to draw from, so ten different rows exist.
    if (fixed->count >= 5) {
        reportNoCombination(form, kAdviceFewerFixed);
        return false;
    }
    QStringList rows;
    // Repeats are found by comparing the sorted texts; with four or fewer fixed numbers ten
    // different rows exist, so the loop can end.
    while (rows.size() < 10) {
        const QString c = semione(form.platform(), *fixed);
        if (!rows.contains(c))
            rows.append(c);
    }
    for (int i = 1; i <= 10; ++i)
        form.MSFlexGrid2.setText(i, 1, rows[i - 1]);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.sortAscending();
    form.listinit();
    return true;
}

void semiAutoCommand(Form1& form) {
    if (!loadForMaker(form))
        return;
    form.Label2.visible = false;
    if (!offerToClear(form))
        return;
    form.viewreset();
    form.Label2.fontSize = 11; // the label stays hidden while the user types
    form.msg = semiPrompt();
    const QString answer = form.platform().inputBox(form.msg.text(), kSemiTitle, kSemiDefault);
    // An empty answer, or one of 13 or more characters, ends the command without a message.
    if (answer.isEmpty() || answer.size() >= 13)
        return;
    if (!semimk(form, answer)) {
        // semimk leaves msg at 1 only for an input error; msg is reset to 0 in both cases.
        const bool inputError = form.msg.isOne();
        form.msg = 0;
        if (!inputError)
            return; // no combination: said so, the status line stays hidden
        form.Label2.toolTip.clear();
        form.Label2.caption = kTryAgainCaption;
        form.Label2.visible = true;
        return;
    }
    form.msg = 0;
    finishMaker(form, false);
}

} // namespace sorabako
