// The yardstick for the program's start-up (bench/startup.sh): a bare Qt window of the same
// size with the same Japanese menu titles and one label, all in the program's proportional
// Gothic as installed (Noto Sans CJK JP, 9 pt), and nothing else: no style, palette,
// translation or data.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sorabako"));
    for (const char* title : {"◇ ファイル(&F)", "◇ 当  選(&T)", "◇ データ作成(&M)",
                              "◇ マークシート図(&H)", "◇ 環境設定･他(&K)"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    window.setCentralWidget(new QLabel(QStringLiteral("当選番号：右端は,ボーナス数字")));
    // The main window's size at 96 dpi, so that both paint as many pixels.
    window.setFixedSize(796, 509);
    window.show();
    return app.exec();
}
