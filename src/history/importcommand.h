#pragma once
// "当選番号の取り込み": a modal dialog that brings past draws from a result table into the
// history file, so that a new player need not type 1,400 draws line by line. This is its state
// and rules; the Qt dialog shows it and turns the buttons into these calls.
//
// The dialog reads the clipboard as it opens (when it holds text), or a file the user picks; it
// shows what would happen (importpreview.h) and writes nothing until OK. OK appends the new
// draws in one step, against the history exactly as it was read for the preview, and reloads
// the history everywhere, as after "当選番号の追加".

#include "history/drawentry.h"
#include "history/historystore.h"
#include "history/importpreview.h"
#include "history/prizefile.h"
#include "platform/platform.h"

#include <QString>

#include <optional>

namespace sorabako {

class Form1;

inline const QString kImportTitle = QStringLiteral("当選番号の取り込み");
inline const QString kClipboardSource = QStringLiteral("クリップボード");
inline const QString kImportHint = QStringLiteral(
    "当選番号の結果表 (CSV ﾌｧｲﾙや Web ﾍﾟｰｼﾞの表) をｺﾋﾟｰして「ｸﾘｯﾌﾟﾎﾞｰﾄﾞから読む」を押すか、"
    "「ﾌｧｲﾙから読む」でﾌｧｲﾙを選んで下さい。");
inline const QString kHistoryChangedNote = QStringLiteral(
    "atarimgrp.txt "
    "ﾌｧｲﾙが変わりました。読み直した内容を表示しますので、確かめてからOKを押して下さい。");

struct ImportDrawsModel {
    QString source; // where the text came from: kClipboardSource or a file; empty before
    int sourceLines = 0;
    HistoryFile history; // the history as the preview numbered against it
    PrizeFile prizeFile; // tousenkin.txt as the preview compared the prizes with it
    ImportedText text;
    ImportPreview preview;
    QString note;        // said above the preview: the history changed meanwhile
    bool visible = true; // false once OK has written the draws

    bool okEnabled() const;
    // Under the preview: what OK will do, or why it does nothing.
    QString status() const;
    // The preview in words, or how to begin while nothing has been read.
    QString report() const;
};

// Opens the dialog's state on the history as it is now and reads the clipboard when it holds
// text. A history that cannot be read is never written to: it is reported and nothing opens.
std::optional<ImportDrawsModel> openImportDraws(Form1& form);

// "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから読む": reads the clipboard again (after the user copied a table).
void importFromClipboard(Form1& form, ImportDrawsModel& dialog);
// "ﾌｧｲﾙから読む": a file picked in the data folder (else the start folder); a file that cannot
// be read is reported and the preview stays as it was.
void importFromFile(Form1& form, ImportDrawsModel& dialog);
FileDialogSetup importFileDialogSetup(const Form1& form);

// OK: appends the new draws and the prizes to write (to tousenkin.txt, the history untouched when
// no draw is new) and closes the dialog (`visible` false); the window then reloads the
// history into the viewer and the statistics (afterDrawsAdded). When the file changed since the
// preview, nothing is written: the preview is made again against the
// file as it is now, the user is told, and the dialog waits for OK again. A failed write is
// reported with the system's text and the dialog stays open.
void importDrawsOk(Form1& form, ImportDrawsModel& dialog);

} // namespace sorabako
