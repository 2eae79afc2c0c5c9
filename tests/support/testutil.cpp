/*
 * Implements the shared test helpers: a temporary folder whose files are reached by name, access
 * to rows 1 to 10 of column 1 of Form1's MSFlexGrid2, bitmask builders that put number n at bit n,
 * and builders of history and prize-file bytes. Written files use CR LF line ends.
 */
#include "testutil.h"

#include "model/form1.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace sorabako::test {

TempFolder::TempFolder() {
    EXPECT_TRUE(dir_.isValid());
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // ASSERT_TRUE in a void helper returns only from write, not from the calling test. The failure
    // is still recorded, though.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    // A missing or unreadable file reads as empty bytes, the same result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempFolder::exists(const QString& name) const {
    return QFileInfo::exists(file(name));
}

QStringList listRows(const Form1& form) {
    QStringList rows;
    for (int r = 1; r <= 10; ++r)
        rows.append(form.MSFlexGrid2.text(r, 1));
    return rows;
}

void setListRows(Form1& form, const QStringList& texts) {
    for (int r = 1; r <= 10; ++r)
        form.MSFlexGrid2.setText(r, 1, r <= texts.size() ? texts[r - 1] : QString());
}

QByteArray historyBytes(const QStringList& records) {
    QByteArray out = "No.=Header\r\n";
    int n = 0;
    for (const QString& record : records)
        out += "D" + QByteArray::number(++n) + "=" + record.toUtf8() + "\r\n";
    return out;
}

std::uint32_t numbersFromTo(int from, int to) {
    std::uint32_t m = 0;
    for (int n = from; n <= to; ++n)
        m |= std::uint32_t(1) << n;
    return m;
}

std::uint32_t numbersInText(const QString& text) {
    std::uint32_t m = 0;
    for (const QString& part : text.split(u' '))
        m |= std::uint32_t(1) << part.toInt();
    return m;
}

std::uint32_t numbersMask(std::initializer_list<int> numbers) {
    std::uint32_t m = 0;
    for (const int n : numbers)
        m |= std::uint32_t(1) << n;
    return m;
}

QByteArray prizeFileFromCsv(const QString& csvPath) {
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QByteArray out = "回,1等口数,1等賞金,2等口数,2等賞金,3等口数,3等賞金,4等口数,4等賞金,"
                     "販売実績額,キャリーオーバー\r\n";
    // Starts at 1 to skip the CSV header row. Rows with fewer than 16 fields are dropped.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList f = rows[i].trimmed().split(u',');
        if (f.size() < 16)
            continue;
        // 回, then 口数 and 賞金 tier by tier, 販売実績額 (not in the download), キャリーオーバー.
        const QStringList line = {f[0],  f[8],  f[12], f[9], f[13],      f[10],
                                  f[14], f[11], f[15], {},   f.value(16)};
        // f.value(16) is empty when the row has no carry-over field, so each output line has 11
        // fields either way.
        out += line.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

} // namespace sorabako::test
