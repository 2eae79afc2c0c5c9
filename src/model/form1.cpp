/*
 * Sets up the main window model's starting control state and carries the procedures that commands
 * share: resetting the view, laying out and testing the combination list, showing an OK message,
 * and choosing the folder file dialogs open in. Each procedure only changes fields of this model;
 * `platform()` is used only to show the message box.
 */
#include "model/form1.h"

#include <QDir>
#include <QFileInfo>

namespace sorabako {

// MSFlexGrid2 has 11 rows and 2 columns with one fixed row and one fixed column, so rows 1..10 of
// column 1 hold rows A..J; grids 3..5 have no fixed cells at all.
Form1::Form1(Platform& platform)
    : MSFlexGrid1(11, 17, 1, 1), MSFlexGrid2(11, 2, 1, 1), MSFlexGrid3(10, 5, 0, 0),
      MSFlexGrid4(10, 5, 0, 0), MSFlexGrid5(25, 2, 0, 0), platform_(&platform) {
    Label1.caption = QStringLiteral("当選回数　（第ｍ回＝ｎ等）");
    Label1.toolTip = QStringLiteral("12=3(例) は,第12回で3等当選という意味");
    Label1.visible = false;
    Label2.caption = QStringLiteral("マウス入力盤");
    Label2.visible = false;
    Label5.visible = false;
    wonNote.fontSize = 10.5;
    MSFlexGrid1.setVisible(false);
    MSFlexGrid3.setVisible(false);
    MSFlexGrid4.setVisible(false);
    MSFlexGrid5.setVisible(false);
    MSFlexGrid5.setFontSize(9.75);
    Text1.text = QStringLiteral("簡易メモ\r\n");
}

// Only column 1 of rows 1..10 is read; a cell holding only blanks is not empty and so counts as
// data.
int Form1::hasdata() const {
    for (int i = 1; i <= 10; ++i)
        if (!MSFlexGrid2.text(i, 1).isEmpty())
            return 1;
    return 0;
}

void Form1::viewreset() {
    MSFlexGrid1.setVisible(false);
    MSFlexGrid3.setVisible(false);
    MSFlexGrid4.setVisible(false);
    MSFlexGrid5.setVisible(false);
    Label1.visible = false;
    Label2.visible = false;
    Label5.visible = false;
    Command2Visible = false;
    Frame1Visible = false;
    Frame2Visible = false;
    Frame4Visible = false;
}

void Form1::listinit() {
    MSFlexGrid2.setColWidth(0, 340);
    MSFlexGrid2.setColWidth(1, 2160);
    MSFlexGrid2.setColAlignment(0, CellAlign::Center);
    MSFlexGrid2.setColAlignment(1, CellAlign::Center);
    MSFlexGrid2.setText(0, 1, QStringLiteral("組合せデータ"));
    for (int i = 1; i <= 10; ++i)
        MSFlexGrid2.setText(i, 0, QString(QChar(64 + i)));
}

void Form1::notify(const QString& prompt, MsgIcon icon) {
    // The answer is stored as the int alternative of MsgValue, which is the only kind `isOne()`
    // accepts.
    msg = static_cast<int>(platform().messageBox(prompt, MsgButtons::Ok, icon));
}

QString fileDialogFolder(const QString& datadir, const QString& startdir) {
    if (!datadir.isEmpty()) {
        // A relative data folder is joined under the start folder; anything that is not an
        // existing directory falls back to the start folder.
        const QFileInfo data(QDir(startdir).filePath(datadir));
        if (data.isDir())
            return QDir::cleanPath(data.absoluteFilePath());
    }
    return startdir;
}

} // namespace sorabako
