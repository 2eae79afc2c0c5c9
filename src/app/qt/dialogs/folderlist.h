#pragma once
// The classic folder list: the open folder's path from the root down, each folder one level
// further in, then the open folder's subfolders. A double click (or Enter) on a folder opens it;
// the list tells the window and waits to be shown the new folder, as every control here does.

#include <QTreeWidget>

namespace sorabako {

class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    // The folder shown open, or empty before the first setPath.
    QString path() const { return path_; }
    // Shows `folder` open; nothing happens when it is already shown.
    void setPath(const QString& folder);

signals:
    // The user opened `folder` (a full path).
    void folderOpened(const QString& folder);

protected:
    // The folders stand open by their indent alone, with no tree lines or expand marks.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    QString path_;
};

} // namespace sorabako
