#pragma once
// The memo's text is kept with CR LF line ends and its selection counted in that text, as the
// classic text box counts; the Qt editor has one LF per line break.

#include <QString>

namespace sorabako {

// CR LF, a lone CR and a lone LF each become one LF.
QString memoToEditor(const QString& memo);
// Every LF becomes CR LF.
QString memoFromEditor(const QString& editor);

// Positions between the two texts: a line break is two units in the memo and one in the editor.
// A memo position inside a CR LF counts as the position before it.
int memoPosToEditor(const QString& memo, int memoPos);
int memoPosFromEditor(const QString& memo, int editorPos);

} // namespace sorabako
