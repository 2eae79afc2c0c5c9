#pragma once
// The draw history's file name and what the program tells a player whose history holds no
// draws yet: shared by the start-up's first message and every command that needs the draws.

#include <QString>

namespace sorabako {

inline const QString kHistoryFileName = QStringLiteral("atarimgrp.txt");

// How a history gets its draws: the two commands that write it, by their menu captions.
inline const QString kFillHistoryAdvice =
    QStringLiteral("当選番号は「当選番号の取り込み」(Ctrl+R) で結果表から取り込むか、"
                   "「当選番号の追加」(Ctrl+N) で1回ずつ追加して下さい。");

} // namespace sorabako
