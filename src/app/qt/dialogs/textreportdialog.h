#pragma once
// A report in a modal dialog, as read-only text the user can select and copy ("当選番号の点検"),
// opened large enough for its text where the screen has room.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace sorabako {

class Platform;

class TextReportDialog : public QDialog {
    Q_OBJECT

public:
    // With `copyText`, ｺﾋﾟｰ(&C) puts that on the clipboard through `platform` instead of the
    // shown text.
    TextReportDialog(const QString& title, const QString& text, QWidget* parent = nullptr,
                     const QString& copyText = {}, Platform* platform = nullptr);

    QPlainTextEdit* text() const { return text_; }

private:
    void fitText(const QString& text);

    QPlainTextEdit* text_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace sorabako
