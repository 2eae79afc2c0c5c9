#pragma once
// The system's half of a save (savefile_posix.cpp, savefile_win.cpp): the calls that make the
// new file, write it and put it in the old one's place. What a save checks, in which order, and
// what the user is told is savefile.cpp's, the same on every system.

#include "platform/savefile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace sorabako::savesystem {

// The test seams of savefile.h: true (with errno set) when a test has this step fail; a step
// the system took, recorded for a test that watches the order.
bool injected(SaveStep step);
void traced(SaveStep step);

// The hidden temporary names of a file's saves start with this.
QString leftoverPrefix(const QString& fileName);

// Removes a leftover temporary file, unless a running save (of this or another copy of the
// program) still holds it.
void removeIfAbandoned(const QString& path);

// Whether the file still holds what the caller read: someone else may have written it since.
enum class Since { Same, Changed, Unreadable };
// Read by name; a missing file holds no bytes.
Since compareByName(const QString& target, const QByteArray& expected);

// What stands at the path to be saved.
struct Target {
    QString path;  // where the bytes go: a link's file, unless the link itself is replaced
    int error = 0; // the system's error when the path could not be followed
    bool exists = false;
    bool folder = false;
    bool regular = false; // a file whose place the new one takes, with its permissions
    bool other = false;   // a pipe, a device: nothing to replace with a file
};

// One save's new file and the old one it replaces. Each step returns false with errno set when
// the system refuses it; whatever is left over is removed when the object goes.
class Replacement {
public:
    Replacement(const QString& absolutePath, bool replaceLink);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    const Target& target() const;
    // The error number when the old file is not to be written (read-only), else 0.
    int writeRefusal() const;
    // The new file, the pieces one after the other, written, flushed and closed under its hidden
    // name beside the target.
    bool write(const std::vector<QByteArrayView>& pieces);
    // Whether the old file still holds `expected`; `code` is the error when it cannot be read.
    struct Comparison {
        Since since = Since::Same;
        int code = 0;
    };
    Comparison compare(const QByteArray& expected);
    // The new file takes the old one's place.
    bool replace();
    // After a failed replace(): the new file is no longer there (someone else removed it).
    bool tempGone() const;
    // After replace(), with `expected`: what another program appended to the old file in that
    // moment, where the system lets the old file be watched.
    void findLateBytes(const QByteArray& expected, SaveResult& result);
    // The replace itself made lasting.
    bool flushFolder();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sorabako::savesystem
