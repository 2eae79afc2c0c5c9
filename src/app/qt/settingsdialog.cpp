/*
 * Builds the settings dialog: a QDialog given only its object name and title.
 */
#include "app/qt/settingsdialog.h"

namespace sorabako {

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("環境設定"));
}

} // namespace sorabako
