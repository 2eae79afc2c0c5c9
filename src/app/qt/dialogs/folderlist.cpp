/*
 * Fills the folder list from a path: the chain of folders from the root down to the open one, each
 * a child of the folder before it, followed by the open folder's subfolders sorted by name. Each
 * item keeps its full path under kPathRole. Activating an item only emits folderOpened with that
 * path; the list rebuilds only when setPath is called.
 */
#include "app/qt/dialogs/folderlist.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>

namespace sorabako {

namespace {

constexpr int kPathRole = Qt::UserRole;

QTreeWidgetItem* folderItem(const QString& name, const QString& path, const QIcon& icon) {
    auto* item = new QTreeWidgetItem(QStringList(name));
    item->setData(0, kPathRole, path);
    item->setIcon(0, icon);
    item->setToolTip(0, QDir::toNativeSeparators(path));
    return item;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit folderOpened(item->data(0, kPathRole).toString());
    });
}

void FolderList::setPath(const QString& folder) {
    // Cleaning an absolute path makes two spellings of the same folder compare equal, so a
    // repeated setPath for the same folder skips the rebuild.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (clean == path_)
        return;
    path_ = clean;
    clear();

    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The chain from the root down to the open folder.
    QStringList chain;
    QDir dir(clean);
    // Each step puts the current folder in front of the chain and moves up: for /home/u the chain
    // becomes "/", "/home", "/home/u". The loop stops at the root, or when cdUp fails.
    while (true) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    QTreeWidgetItem* parent = nullptr;
    for (const QString& path : chain) {
        // The root has no folder name of its own, so it is shown by its path.
        const QString name =
            QDir(path).isRoot() ? QDir::toNativeSeparators(path) : QDir(path).dirName();
        QTreeWidgetItem* item = folderItem(name, path, open);
        if (parent)
            parent->addChild(item);
        else
            addTopLevelItem(item);
        parent = item;
    }
    const QStringList subfolders =
        QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Here `parent` is the open folder's item, because the chain always ends with `clean`.
    for (const QString& name : subfolders)
        parent->addChild(folderItem(name, QDir(clean).filePath(name), closed));
    expandAll();
    setCurrentItem(parent);
    // The chain from the root shows first, as far as the open folder stays in sight.
    scrollToTop();
    scrollToItem(parent);
}

} // namespace sorabako
