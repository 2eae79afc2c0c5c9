#pragma once
// The one way the program writes a file. The bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary file is renamed over the old one; then the folder
// is flushed, so that the rename itself survives a power cut. A crash or a kill at any moment
// leaves the old file or the new one, whole. The temporary file has no name while it is written
// where the file system allows that; elsewhere it has a hidden name that every failure removes
// and the next save of the same file cleans up.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace sorabako {

// Why a save failed when its own temporary file was removed before it took the old file's place.
inline const QString kTempFileRemovedText = QStringLiteral(
    "保存中の一時ファイルを、ほかのプログラムが消しました。もう一度保存して下さい。");

struct SaveOptions {
    // A link in the file's place: by default the file it names is replaced, as the user who
    // picked the name expects; the program's own files replace the link itself, so that a link
    // cannot send them elsewhere.
    bool replaceLink = false;
    // A file that its permissions mark read-only is not replaced (even when the system would let
    // the program do it, as it lets root), since writing into it would fail too.
    bool keepReadOnly = true;
    // When set, the file must still hold exactly these bytes (a missing file holds none) just
    // before it is replaced; otherwise nothing is written and `changed` is set.
    std::optional<QByteArray> expected;
};

struct SaveResult {
    int code = 0;         // the system's error number of the failure, 0 when there is none
    QString error;        // what the user is told, the empty text when the file was saved
    bool changed = false; // `expected` no longer held; nothing was written
    // With `expected`, after a save: what another program appended to the old file between the
    // last comparison and the moment the new file took its place. Those bytes are in no file
    // now; the caller brings them in or tells the user.
    QByteArray lateBytes;
    // With `expected`: the old file was changed otherwise in that moment (not only appended to).
    bool lateRewrite = false;
    bool ok() const { return error.isEmpty() && !changed; }
};

// Saves `bytes` as the file at `path`. The old file's permissions, owner and group are kept
// where the program may set them; a new file gets the usual permissions for a new file.
SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveOptions& options = {});
// The same, the new file's bytes given as pieces written one after the other: a large file's
// kept part is written from where it lies, not first copied into one array with what is added.
SaveResult saveFilePieces(const QString& path, const std::vector<QByteArrayView>& pieces,
                          const SaveOptions& options = {});

// Removes the hidden temporary files that an interrupted save of `path` may have left (a save
// still running, in this or another copy of the program, holds its file, which stays). With
// `earlierVersions`, also the visible "NAME.XXXXXX" files that earlier versions of the program
// left beside its own files (never used for a file the user named: such a name could be theirs).
void removeSaveLeftovers(const QString& path, bool earlierVersions = false);
// The same for each of `fileNames` in the folder at `folderPath`, which is listed once.
void removeSaveLeftovers(const QString& folderPath, const QStringList& fileNames,
                         bool earlierVersions);

// The system steps of a save, in the order they come: the temporary file is opened unnamed or
// named, written (one Write a call), flushed, given its hidden name when it had none (Link),
// renamed over the target and the folder flushed.
enum class SaveStep { UnnamedFile, NamedFile, Write, Flush, Link, Rename, FolderFlush };

// For tests: while a SaveFault lives, every save fails at its step with the given error number,
// as the system would report it, `times` times (by default every time); several may live at
// once. UnnamedFile makes the system one without unnamed files, so that the temporary file is
// named from the start, and Link one that cannot name an unnamed file; the save itself then goes
// on with a named file.
class SaveFault {
public:
    SaveFault(SaveStep step, int code, int times = -1);
    ~SaveFault();
    SaveFault(const SaveFault&) = delete;
    SaveFault& operator=(const SaveFault&) = delete;
};

// For tests: while a SaveTrace lives, the steps that saves take are recorded in order (a step
// that an injected fault failed is not).
class SaveTrace {
public:
    SaveTrace();
    ~SaveTrace();
    SaveTrace(const SaveTrace&) = delete;
    SaveTrace& operator=(const SaveTrace&) = delete;
    const std::vector<SaveStep>& steps() const { return steps_; }

private:
    std::vector<SaveStep> steps_;
};

// For tests: while a SaveInterlude lives, `act` runs just before the next save takes `step`
// (another program writing to the file at that moment, say), once or the next `times` saves
// (negative: every save). Write: before the new file is written, so before the old one is
// compared with what the caller expects.
class SaveInterlude {
public:
    SaveInterlude(SaveStep step, std::function<void()> act, int times = 1);
    ~SaveInterlude();
    SaveInterlude(const SaveInterlude&) = delete;
    SaveInterlude& operator=(const SaveInterlude&) = delete;
};

} // namespace sorabako
