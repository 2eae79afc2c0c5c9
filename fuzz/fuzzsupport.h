#pragma once
// What the fuzzers share: turning fuzz bytes into the texts a user can produce, a scratch
// folder, and checks that stop the run with a readable report (libFuzzer then keeps the input).

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <cstdint>

namespace sorabako::fuzz {

// A failed check: prints what was expected and aborts, which libFuzzer reports as a crash.
[[noreturn]] void fail(const char* file, int line, const char* condition, const QString& detail);

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::sorabako::fuzz::fail(__FILE__, __LINE__, #condition, (detail));                      \
    } while (false)

// The text as escaped ASCII ("a\r\n\u30c6"), so a report shows every code unit.
QString escaped(const QString& text);
QString escaped(const QStringList& lines);

// How fuzz bytes become text. Utf16 takes the bytes as code units, lone surrogates included
// (a text box can hold one); Utf8 as UTF-8, invalid sequences becoming U+FFFD as Qt reads
// them; Latin1 byte by byte.
enum class TextForm : std::uint8_t { Utf16, Utf8, Latin1 };
QString textFromBytes(const std::string& bytes, TextForm form);

// A text of random length in a form the fuzzer picks.
QString takeText(FuzzedDataProvider& input, size_t maxBytes = 256);
// The same without CR and LF: one line of a file.
QString takeLine(FuzzedDataProvider& input, size_t maxBytes = 96);

// Whether every surrogate in the text is part of a pair: the texts every file form can hold.
bool isWellFormed(const QString& text);
bool isWellFormed(const QStringList& lines);

// Removes a file before it is written again. Truncating a file that holds data makes ext4
// write it through at once, which slowed the runs a hundredfold; what is checked is what a
// write leaves, not how the file was replaced.
void removeFile(const QString& path);

// A folder of this process, removed at exit. Its name holds kana, an accent and a blank, as
// a user's folders may.
const QString& scratchFolder();

} // namespace sorabako::fuzz
