// The window icon comes from the program's own resources, so a program that is not installed
// (no icon theme has it) still shows it, with the installed icon's pictures.

#include "app/qt/look.h"

#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace sorabako;

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void iconWithoutAnyTheme() {
        const QTemporaryDir noThemes;
        QIcon::setThemeSearchPaths({noThemes.path()});
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 24, 32, 48, 64}) {
            const QImage shown = icon.pixmap(QSize(size, size)).toImage();
            const QImage installed(QStringLiteral(SORABAKO_FIXTURES "/../../packaging/icons/"
                                                                    "sorabako-%1.png")
                                       .arg(size));
            QVERIFY(!installed.isNull());
            QCOMPARE(shown.size(), QSize(size, size));
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
};

QTEST_MAIN(ProgramIconTest)
#include "programicon_test.moc"
