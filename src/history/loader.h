#pragma once

#include <QString>

namespace sorabako {

class Form1;

inline const QString kHistoryFileName = QStringLiteral("atarimgrp.txt");
inline const QString kHistoryMissingMessage =
    QStringLiteral("atarimgrp.txt ﾌｧｲﾙをSorabako と同じﾌｫﾙﾀﾞｰに置いて下さい");

// The first line of a history the program starts itself; the loader takes it as the header.
inline const QString kNewHistoryHeader = QStringLiteral("[ Sorabako の当選番号ﾌｧｲﾙ ]");

QString historyPath(const QString& startdir);

// Loads the draw history into `tdata` and `maxn`, replacing both. On a failure it reports as the
// error mode says: with `msg` not 1, the system's text and the end of the program once the
// running command returns; with `msg` at 1, only the file message. Returns true when loaded.
bool readtdata(Form1& form);

} // namespace sorabako
