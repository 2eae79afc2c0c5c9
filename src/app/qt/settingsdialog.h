#pragma once
// `Dialog`: the settings dialog, modal over the main window.

#include <QDialog>

namespace sorabako {

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);
};

} // namespace sorabako
