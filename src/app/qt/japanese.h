#pragma once
// Qt's own dialogs (file dialogs above all) in Japanese, like the rest of the program, whatever
// language the desktop is set to.

class QCoreApplication;

namespace sorabako {

// Loads Qt's Japanese translation from Qt's translations folder and makes Japanese the default
// locale. False when the translation is not installed; the dialogs then stay in English.
bool installJapanese(QCoreApplication& app);

} // namespace sorabako
