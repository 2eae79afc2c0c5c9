#pragma once
// The files the program keeps in its start folder. They are the program's, not the player's:
// a list, a CSV export or a chart picture is never saved over one of them, whatever name the
// player types in a save dialog. Opening one of them (as a list, say) is left alone.

#include "platform/platform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sorabako {

inline const QString kPrintFileName = QStringLiteral("tmptxt.csv");
// 購入の記録: the lines the player bought, and the prize amounts entered in 収支.
inline const QString kLedgerFileName = QStringLiteral("kounyu.txt");
// 当せん金: the real prize results of the draws, brought in by 当選番号の取り込み.
inline const QString kPrizeFileName = QStringLiteral("tousenkin.txt");

// The names of the program's own files, as they stand in the start folder.
const QStringList& programFileNames();

// The name of the program's own file in `startdir` that `path` is (by its name there, or the
// same file through a link), or the empty text when it is none of them.
QString programFileAt(const QString& path, const QString& startdir);

// Why `path` cannot be the target of a save the player names: the file and what it is for; the
// empty text when it can.
QString saveTargetRefusal(const QString& path, const QString& startdir);

// Asks for the file to save with `setup` until the player names one that may be written, or
// cancels. `finish` turns the dialog's answer into the path that will be written (adds a
// suffix, say); the refusal is judged on that path. A refused name is explained and the dialog
// opens again.
std::optional<QString> askSaveTarget(Platform& platform, FileDialogSetup setup,
                                     const QString& startdir,
                                     const std::function<QString(const QString&)>& finish = {});

// 保存(csv形式) of a window: asks where under `title` (in the data folder, else the start folder;
// never over the program's own files) and writes `lines`; a failure is told in a message box.
void saveCsvLines(Platform& platform, const QString& title, const QStringList& lines,
                  const QString& startdir, const QString& datadir);

} // namespace sorabako
