#pragma once
// `Dialog`: the settings dialog "環境設定", modal over the main window. A thin view over
// `Form1::Dialog` like the main window over its model:
//
//   settingsdialog.cpp        the controls at their places, with captions, colours and fonts
//   settingsdialogevents.cpp  control events become calls of the dialog's handlers; the model
//                             is shown after each, and the dialog closes when the model says it
//                             is no longer shown (OK, ｷｬﾝｾﾙ, Esc, the close box)

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sorabako {

class Form1;
class FolderList;

struct SettingsControls {
    std::array<QLabel*, 4> headings{};      // Label1, Label2, Label3, Label13
    std::array<QRadioButton*, 4> Option1{}; // which text box the folder list fills
    std::array<QLineEdit*, 4> Text{};       // Text1..Text4: editor, data, spreadsheet, browser
    QComboBox* Drive1 = nullptr;            // drives (mount points)
    FolderList* Dir1 = nullptr;             // folders
    QLabel* Label12 = nullptr;              // the restart note
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr; // also Esc
    QLabel* Image1 = nullptr;            // the picture under the name and the link
    QLabel* Label11 = nullptr;           // the home-page link
};

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // Shows `form.Dialog`, which the caller has loaded.
    explicit SettingsDialog(Form1& form, QWidget* parent = nullptr);

    const SettingsControls& controls() const { return ui_; }

    // Pushes `Form1::Dialog` into the controls.
    void showModel();

public slots:
    // ｷｬﾝｾﾙ, Esc and the close box: the dialog is unloaded without writing.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(); // settingsdialog.cpp
    void connectEvents(); // settingsdialogevents.cpp
    void afterEvent();

    Form1& form_;
    SettingsControls ui_;
};

} // namespace sorabako
