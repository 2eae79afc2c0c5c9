#include "app/qt/windows/filefollower.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace sorabako {

FileFollower::FileFollower(QStringList files, int settleMs, std::function<void()> changed,
                           QObject* parent)
    : QObject(parent), files_(std::move(files)), changed_(std::move(changed)) {
    // The files themselves, and their folder: an editor that renames a new file over the old one
    // ends the watch on the file, and a file made anew needs the folder.
    watcher_ = new QFileSystemWatcher(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(settleMs);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_->start(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_->start(); });
    connect(settle_, &QTimer::timeout, this, &FileFollower::touched);
    watch();
}

void FileFollower::markRead() {
    readStamps_ = stamps();
    watch();
}

std::vector<FileFollower::Stamp> FileFollower::stamps() const {
    std::vector<Stamp> out;
    for (const QString& file : files_) {
        const QFileInfo info(file);
        out.push_back(info.exists()
                          ? Stamp{true, info.size(), info.lastModified(), info.metadataChangeTime()}
                          : Stamp{});
    }
    return out;
}

void FileFollower::watch() {
    for (const QString& file : files_) {
        const QString folder = QFileInfo(file).absolutePath();
        if (!watcher_->directories().contains(folder))
            watcher_->addPath(folder);
        if (QFileInfo::exists(file) && !watcher_->files().contains(file))
            watcher_->addPath(file);
    }
}

void FileFollower::touched() {
    watch();
    if (stamps() != readStamps_)
        changed_();
}

} // namespace sorabako
