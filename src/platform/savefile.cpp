#include "platform/savefile.h"

#include "platform/fileerror.h"
#include "platform/savefile_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace sorabako {

namespace savesystem {

namespace {

struct Fault {
    const SaveFault* owner;
    SaveStep step;
    int code;
    int times; // how many more times it fails; negative: every time
};
std::vector<Fault> gFaults;
std::vector<SaveStep>* gTrace = nullptr;

struct Interlude {
    const SaveInterlude* owner;
    SaveStep step;
    std::function<void()> act;
    int times; // how many more times it runs; negative: every time
};
std::vector<Interlude> gInterludes;

std::optional<QByteArray> readAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

bool injected(SaveStep step) {
    for (Fault& fault : gFaults) {
        if (fault.step == step && fault.times != 0) {
            if (fault.times > 0)
                --fault.times;
            errno = fault.code;
            return true;
        }
    }
    return false;
}

void traced(SaveStep step) {
    if (gTrace)
        gTrace->push_back(step);
}

QString leftoverPrefix(const QString& fileName) {
    // Cut short, so that a long file name still leaves room for the suffix.
    return u'.' + fileName.left(40) + QStringLiteral(".sorabako-");
}

Since compareByName(const QString& target, const QByteArray& expected) {
    const std::optional<QByteArray> now =
        QFileInfo::exists(target) ? readAll(target) : QByteArray();
    if (!now)
        return Since::Unreadable;
    return *now == expected ? Since::Same : Since::Changed;
}

} // namespace savesystem

namespace {

using namespace savesystem;

// Runs what a test wants done just before this step, once.
void beforeStep(SaveStep step) {
    // Copied first: an act may save a file itself, or end another interlude.
    std::vector<std::function<void()>> acts;
    for (Interlude& interlude : gInterludes) {
        if (interlude.step == step && interlude.times != 0) {
            if (interlude.times > 0)
                --interlude.times;
            acts.push_back(interlude.act);
        }
    }
    for (const std::function<void()>& act : acts)
        act();
}

// What the user is told when a save fails, with the system's error number kept for the caller.
SaveResult failure(FileAction action, const QString& path, int code, const QString& reason = {}) {
    SaveResult result;
    result.code = code;
    result.error = fileErrorText(action, path, reason.isEmpty() ? errorReasonText(code) : reason);
    return result;
}

} // namespace

SaveFault::SaveFault(SaveStep step, int code, int times) {
    gFaults.push_back({this, step, code, times});
}

SaveFault::~SaveFault() {
    std::erase_if(gFaults, [this](const Fault& fault) { return fault.owner == this; });
}

SaveInterlude::SaveInterlude(SaveStep step, std::function<void()> act, int times) {
    gInterludes.push_back({this, step, std::move(act), times});
}

SaveInterlude::~SaveInterlude() {
    std::erase_if(gInterludes,
                  [this](const Interlude& interlude) { return interlude.owner == this; });
}

SaveTrace::SaveTrace() {
    gTrace = &steps_;
}

SaveTrace::~SaveTrace() {
    if (gTrace == &steps_)
        gTrace = nullptr;
}

namespace {

// "." and six ASCII letters or digits: the suffix an earlier version gave its temporary file.
bool isEarlierVersionSuffix(QStringView suffix) {
    const auto alphanumeric = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    };
    return suffix.size() == 7 && suffix.front() == u'.' &&
           std::all_of(suffix.begin() + 1, suffix.end(), alphanumeric);
}

} // namespace

void removeSaveLeftovers(const QString& folderPath, const QStringList& fileNames,
                         bool earlierVersions) {
    // One listing of the folder for all the names, matched by hand: a name filter costs a
    // regular expression, built anew for each listing.
    const QDir folder(folderPath);
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& fileName : fileNames) {
        const QString prefix = leftoverPrefix(fileName);
        for (const QString& name : entries) {
            if (name.startsWith(prefix)) {
                removeIfAbandoned(folder.filePath(name));
                continue;
            }
            // Earlier versions' files were found by a name filter, which ignores case.
            if (!earlierVersions || !name.startsWith(fileName, Qt::CaseInsensitive) ||
                !isEarlierVersionSuffix(QStringView(name).sliced(fileName.size())))
                continue;
            const QFileInfo leftover(folder.filePath(name));
            if (leftover.isFile() && !leftover.isSymLink())
                QFile::remove(leftover.filePath());
        }
    }
}

void removeSaveLeftovers(const QString& path, bool earlierVersions) {
    const QFileInfo info(path);
    removeSaveLeftovers(info.path(), {info.fileName()}, earlierVersions);
}

SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveOptions& options) {
    return saveFilePieces(path, {QByteArrayView(bytes)}, options);
}

SaveResult saveFilePieces(const QString& path, const std::vector<QByteArrayView>& pieces,
                          const SaveOptions& options) {
    Replacement file(QFileInfo(path).absoluteFilePath(), options.replaceLink);
    const Target& target = file.target();
    if (target.error != 0)
        return failure(FileAction::Save, path, target.error); // a link to nothing, or a loop
    if (target.folder)
        return failure(FileAction::Save, path, EISDIR);
    if (target.other)
        return failure(FileAction::Save, path, EINVAL, kNotRegularFileText);
    if (target.regular && options.keepReadOnly)
        if (const int code = file.writeRefusal(); code != 0)
            return failure(FileAction::Save, path, code);

    removeSaveLeftovers(target.path);
    beforeStep(SaveStep::Write);
    if (!file.write(pieces))
        return failure(FileAction::Save, path, errno);

    SaveResult result;
    if (options.expected) {
        // Someone else's bytes win: nothing is written over them.
        const Replacement::Comparison now = file.compare(*options.expected);
        if (now.since == Since::Unreadable)
            return failure(FileAction::Save, path, now.code);
        if (now.since == Since::Changed) {
            result.changed = true;
            return result;
        }
    }
    beforeStep(SaveStep::Rename);
    if (injected(SaveStep::Rename) || !file.replace()) {
        const int code = errno;
        // Not the file's fault: the new one was taken away before it could take its place.
        if (code == ENOENT && file.tempGone())
            return failure(FileAction::Save, path, code, kTempFileRemovedText);
        return failure(FileAction::Save, path, code);
    }
    traced(SaveStep::Rename);
    if (options.expected)
        file.findLateBytes(*options.expected, result);

    if (injected(SaveStep::FolderFlush) || !file.flushFolder())
        return failure(FileAction::Flush, path, errno);
    traced(SaveStep::FolderFlush);
    return result;
}

} // namespace sorabako
