#pragma once
// "当選番号の取り込み" on screen: a thin view over ImportDrawsModel, modal over the main window.
// The buttons become calls of the model's handlers; the model is shown after each, and OK that
// wrote the draws closes the dialog. Enter is OK, Escape ｷｬﾝｾﾙ.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace sorabako {

class Form1;
struct ImportDrawsModel;

struct ImportDrawsControls {
    QLabel* source = nullptr;         // where the text came from
    QLabel* note = nullptr;           // a note: the history changed meanwhile
    QPlainTextEdit* report = nullptr; // the preview, read-only, can be copied from
    QLabel* status = nullptr;         // what OK will do
    QPushButton* ClipboardButton = nullptr;
    QPushButton* FileButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr; // also Esc
};

class ImportDrawsDialog : public QDialog {
    Q_OBJECT

public:
    ImportDrawsDialog(Form1& form, ImportDrawsModel& model, QWidget* parent = nullptr);

    const ImportDrawsControls& controls() const { return ui_; }
    void showModel();

private:
    void buildControls();
    void connectEvents();
    void afterEvent();

    Form1& form_;
    ImportDrawsModel& model_;
    ImportDrawsControls ui_;
};

} // namespace sorabako
