#pragma once
// The draw viewer (`Label4` and `HScroll1`) and the command that opens the history file in the
// user's editor. The program never writes the history file: the user adds draws in the editor.

#include <QString>
#include <QStringView>

namespace sorabako {

class Form1;

// "第" + n + "回:" + record: one draw as the viewer shows it.
QString drawLabelText(int n, QStringView record);

// `HScroll1` changed (the window has set its value): reloads the history, fits the scroll range
// to the draws and shows draw maxn - value + 1 in `Label4`. Value 1 is the newest draw.
void scrollChanged(Form1& form);

inline const QString kNewHistoryQuestion =
    QStringLiteral("atarimgrp.txt ﾌｧｲﾙがありません。\r新しく作って開きますか？");
inline const QString kSetEditorAdvice =
    QStringLiteral("「設定登録」の「エディター」に、使うエディターを登録して下さい。");

// "番号登録": opens the history file in the user's editor, or in the desktop's default
// application when no editor is set or the setting names no file. Without an editor, a missing
// history is offered as a new file first, and a desktop that cannot open it gets advice on what
// to set; the makers stay on.
void editHistoryCommand(Form1& form);

} // namespace sorabako
