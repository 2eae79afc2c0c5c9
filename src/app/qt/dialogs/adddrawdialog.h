#pragma once
// "当選番号の追加" on screen: a thin view over AddDrawModel, modal over the main window. The
// sheet's clicks and the typing become calls of the model's handlers; the model is shown after
// each, and OK that wrote the draw closes the dialog.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sorabako {

class Form1;
class GridView;
struct AddDrawModel;

struct AddDrawControls {
    QLabel* drawTitle = nullptr;      // the draw to add: "第1401回"
    QLabel* note = nullptr;           // a note: a new history file, a changed draw number
    GridView* sheet = nullptr;        // the number sheet
    QLabel* typedHeading = nullptr;   // the text box's heading
    QLineEdit* typedDraw = nullptr;   // the draw typed as "3,7,13,22,30,15"
    QLabel* sheetLegend = nullptr;    // what the sheet's marks mean
    QLabel* status = nullptr;         // what to do next, or what is wrong
    QLabel* previewHeading = nullptr; // the preview's heading
    QLabel* preview = nullptr;        // the line as it will be written
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr; // also Esc
};

class AddDrawDialog : public QDialog {
    Q_OBJECT

public:
    AddDrawDialog(Form1& form, AddDrawModel& model, QWidget* parent = nullptr);

    const AddDrawControls& controls() const { return ui_; }
    void showModel();

private:
    void buildControls();
    void connectEvents();
    void afterEvent();

    Form1& form_;
    AddDrawModel& model_;
    AddDrawControls ui_;
};

} // namespace sorabako
