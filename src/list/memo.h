#pragma once
// The memo pad `Text1` and its pop-up menu `mnupopup2` ("ｺﾋﾟｰ", "貼付け", "削除"). The window
// keeps the text box's own context menu from opening; these act on the memo's text and
// selection in the model. None of them shows a message.

namespace sorabako {

class Form1;

// "ｺﾋﾟｰ": the selected text to the clipboard (empty text for an empty selection).
void memoCopy(Form1& form);

// "貼付け": the clipboard's text, then CR LF, at the top of the memo, wherever the caret is.
void memoPaste(Form1& form);

// "削除": removes the first occurrence of the selected text, which is the selection itself only
// when the same text does not stand earlier.
void memoDelete(Form1& form);

} // namespace sorabako
