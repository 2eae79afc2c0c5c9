#pragma once
// A report in a modal dialog, as read-only text the user can select and copy ("当選番号の点検").

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace sorabako {

class TextReportDialog : public QDialog {
    Q_OBJECT

public:
    TextReportDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace sorabako
