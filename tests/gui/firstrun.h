#pragma once
// The main window as on a first run: started in an empty temporary folder, with a scripted
// platform so that no real dialog can block a test.

#include "app/qt/mainwindow.h"
#include "fakeplatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace sorabako::test {

struct FirstRun {
    QTemporaryDir folder;
    QString previousFolder = QDir::currentPath();
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;

    FirstRun() {
        QDir::setCurrent(folder.path());
        window = std::make_unique<MainWindow>(platform);
    }
    ~FirstRun() {
        window.reset();
        QDir::setCurrent(previousFolder);
    }

    template <typename T>
    T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }
};

} // namespace sorabako::test
