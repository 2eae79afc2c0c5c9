#pragma once
// A window that shows what files hold follows them on disk: when another program changes one (an
// editor often saves by writing a new file and renaming it over the old one), `changed` runs once
// the changes settle. Other files of the folder (the settings, an export) change too; only these
// count. Used by 出現回数グラフ and 収支.

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace sorabako {

class FileFollower : public QObject {
    Q_OBJECT

public:
    // `files` are absolute paths in one folder; `settleMs` how long the changes must rest.
    FileFollower(QStringList files, int settleMs, std::function<void()> changed, QObject* parent);

    // The files are being read now: their state counts as known, and a file made since is watched.
    void markRead();

private:
    // What tells a changed file from the one last read.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> stamps() const;
    void watch();
    void touched();

    QStringList files_;
    std::function<void()> changed_;
    std::vector<Stamp> readStamps_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr; // an editor's save is several changes: read once they settle
};

} // namespace sorabako
