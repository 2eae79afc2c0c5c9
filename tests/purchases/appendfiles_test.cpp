// The history and the ledger add lines the same way: a table of old bytes, the bytes each file
// holds once a line is appended, whichever of the two it is.

#include "history/historystore.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sorabako;

namespace {

// 第9回, in code page 932 and in UTF-8.
const QByteArray kLineCp932 = "\x91\xE6"
                              "9\x89\xF1";
const QByteArray kLineUtf8 = "\xE7\xAC\xAC"
                             "9\xE5\x9B\x9E";
// kLine is the text both byte forms above carry; each append gets this QString, and which byte
// form lands in the file shows the encoding the append chose.
const QString kLine = QStringLiteral("第9回");

// One kind of line file: the name it is written under in the temporary folder, the header a new
// file must begin with, and a call that appends kLine and returns the error text, empty on
// success.
struct LineFile {
    const char* name;
    QString header;
    std::function<QString(const QString& path, const QByteArray& old)> append;
};

// Both kinds run through the same cases; each lambda passes on the old bytes the case wrote and
// keeps only the .error of what the append returns.
const LineFile kFiles[] = {
    {"atarimgrp.txt", kNewHistoryHeader,
     [](const QString& path, const QByteArray& old) {
         return appendHistoryLines(path, {kLine}, old).error;
     }},
    {"kounyu.txt", kLedgerHeader,
     [](const QString& path, const QByteArray& old) {
         return appendLedgerLines(path, {kLine}, old).error;
     }},
};

} // namespace

// Each old content is written as the file and appended to with those same bytes. The new line
// follows the file's form: UTF-8 after a byte order mark, LF where the file uses LF, CR LF
// otherwise. Trailing empty or space-only lines and the 1A byte are dropped, and a last line
// without an end gets one first.
TEST(AppendedLineFiles, TheOldBytesStayAndTheLineTakesTheFilesEncodingAndLineEnds) {
    const struct {
        const char* name;
        QByteArray old;
        QByteArray after;
    } cases[] = {
        {"header only", "hdr\r\n", "hdr\r\n" + kLineCp932 + "\r\n"},
        {"code page 932, CR LF", "hdr\r\n\x8D\x77\x93\xFC,1\r\n",
         "hdr\r\n\x8D\x77\x93\xFC,1\r\n" + kLineCp932 + "\r\n"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBFhdr\r\n",
         "\xEF\xBB\xBFhdr\r\n" + kLineUtf8 + "\r\n"},
        {"LF", "hdr\nline\n", "hdr\nline\n" + kLineCp932 + "\n"},
        {"blank lines and an end mark after the last line", "hdr\r\nline\r\n\r\n  \r\n\x1A",
         "hdr\r\nline\r\n" + kLineCp932 + "\r\n"},
        {"no final line end", "hdr\nline", "hdr\nline\n" + kLineCp932 + "\n"},
    };
    for (const LineFile& file : kFiles) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file.name) + ": " + c.name);
            test::TempFolder dir;
            const QString name = QString::fromLatin1(file.name);
            dir.write(name, c.old);
            EXPECT_EQ(file.append(dir.file(name), c.old), QString());
            EXPECT_EQ(dir.read(name), c.after);
        }
    }
}

// With no file and with a zero-byte file alike, the append writes the header and then the line.
// The result is read back as text, not compared byte for byte, and ends in CR LF because there is
// no old line end to copy.
TEST(AppendedLineFiles, AnEmptyOrMissingFileStartsWithItsHeader) {
    for (const LineFile& file : kFiles) {
        for (const bool exists : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (exists ? ": empty" : ": missing"));
            test::TempFolder dir;
            const QString name = QString::fromLatin1(file.name);
            if (exists)
                dir.write(name, {});
            EXPECT_EQ(file.append(dir.file(name), {}), QString());
            const TextReadResult read = readTextLines(dir.file(name));
            EXPECT_EQ(read.lines, QStringList({file.header, kLine}));
            EXPECT_TRUE(dir.read(name).endsWith("\r\n"));
        }
    }
}
