#pragma once
// How the command line's refusals show what was given: on one line, every character seen.

#include <QByteArray>
#include <QString>

namespace sorabako {

// An argument as a one-line refusal shows it: control characters (a line break, a tab, an
// escape) as \n, \t, \x1b and the like, so the refusal stays one line and says what was given.
QString shownArgument(const QString& argument);
// Bytes as a refusal shows them: valid UTF-8 as text (shown as above), any other byte as \xHH.
QString shownBytes(const QByteArray& bytes);

} // namespace sorabako
