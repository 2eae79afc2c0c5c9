#include "app/qt/japanese.h"
#include "app/qt/look.h"
#include "app/qt/mainwindow.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sorabako::kAppName);
    sorabako::installJapanese(app);
    sorabako::registerFontSubstitutions();
    sorabako::applyClassicLook(app);

    sorabako::MainWindow window;
    window.show();
    return app.exec();
}
