#pragma once
// The main window as on a first run: given an empty temporary folder as its start folder, with a
// scripted platform so that no real dialog can block a test. The current folder stays elsewhere:
// the window must not rely on it.

#include "app/qt/mainwindow.h"
#include "fakeplatform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace sorabako::test {

struct FirstRun {
    QTemporaryDir folder;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;

    FirstRun() { window = std::make_unique<MainWindow>(platform, folder.path()); }

    // Shows the window as a player sees it, the first run's message already answered; false when
    // it never came on screen.
    bool showWindow() {
        window->show();
        const bool exposed = QTest::qWaitForWindowExposed(window.get());
        platform.shown.clear();
        return exposed;
    }

    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
};

// Runs `check` on the pop-up menu or modal dialog that the next call opens, from inside its event
// loop, and closes it if `check` left it open.
template <typename Check> void whenOpened(Check check) {
    QTimer::singleShot(0, qApp, [check] {
        QWidget* opened = QApplication::activePopupWidget();
        if (!opened)
            opened = QApplication::activeModalWidget();
        check(opened);
        if (opened && opened->isVisible())
            opened->close();
    });
}

} // namespace sorabako::test
