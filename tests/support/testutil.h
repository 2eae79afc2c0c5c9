#pragma once
// Small helpers shared by the tests: a temporary start folder and raw file access.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <ostream>

namespace sorabako {
class Form1;
}

// Tests of symbolic links end here on Windows, where QFile::link makes a shortcut (.lnk) that
// files are not read or written through.
#ifdef Q_OS_WIN
#define SORABAKO_SKIP_WITHOUT_SYMLINKS()                                                           \
    GTEST_SKIP() << "QFile::link makes a shortcut (.lnk) on Windows, not a symbolic link"
#else
#define SORABAKO_SKIP_WITHOUT_SYMLINKS() static_cast<void>(0)
#endif

namespace sorabako::test {

class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Rows A..J of the combination list, as texts.
QStringList listRows(const Form1& form);
// Sets rows A..J from `texts`; rows past its end are emptied.
void setListRows(Form1& form, const QStringList& texts);

// The mask of the given numbers (bit n for the number n).
std::uint32_t numbersMask(std::initializer_list<int> numbers);
// The numbers from..to.
std::uint32_t numbersFromTo(int from, int to);
// The numbers of a text such as "3 7 13 22 30", separated by single blanks.
std::uint32_t numbersInText(const QString& text);

// A history file's bytes: a header line and one "prefix=record" line per record, CR LF after each.
QByteArray historyBytes(const QStringList& records);

// tousenkin.txt's bytes from the common CSV download of prize results (開催回,日付,第1数字,…,
// 1等口数,…,4等口数,1等賞金,…,4等賞金[,キャリーオーバー]).
QByteArray prizeFileFromCsv(const QString& csvPath);

} // namespace sorabako::test

// Lets GoogleTest print QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
