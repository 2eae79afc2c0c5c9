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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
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

} // namespace sorabako::test
