#include "app/qt/qtplatform.h"

#include "platform/fileerror.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace sorabako {

namespace {

const QString kOkText = QStringLiteral("OK");
const QString kCancelText = QStringLiteral("キャンセル");
const QString kYesText = QStringLiteral("はい(&Y)");
const QString kNoText = QStringLiteral("いいえ(&N)");

// Dialogs open over whatever window the user is working in, or centred when there is none yet.
QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString captionOrAppName(const QString& title) {
    return title.isEmpty() ? kAppName : title;
}

// A launch by path or by name: Qt reports a missing program only after the fact and on some
// systems not at all for detached starts, so look it up first to report it reliably.
QString findProgram(const QString& program, int* error) {
#ifdef Q_OS_WIN
    const bool isPath = program.contains(u'/') || program.contains(u'\\') || program.contains(u':');
#else
    const bool isPath = program.contains(u'/');
#endif
    if (isPath) {
        const QFileInfo info(program);
        if (!info.exists()) {
            *error = ENOENT;
            return {};
        }
        if (info.isDir() || !info.isExecutable()) {
            *error = EACCES;
            return {};
        }
        return info.absoluteFilePath();
    }
    const QString found = program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        *error = ENOENT;
    return found;
}

// Hands the keyboard focus back to the window a dialog was opened over. A window manager does
// that by itself; without one the main window would stay unfocused and deaf to its shortcuts.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* window) : window_(window) {}
    ~FocusReturn() {
        if (window_) {
            window_->activateWindow();
            // Qt's own idea of the active window decides whether menu shortcuts fire; without a
            // window manager the focus event that would set it may never come.
            QApplication::setActiveWindow(window_->window());
        }
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QWidget* window_;
};

// The file dialog's list with its dates in the dialog's language: Qt's file model writes them
// in the system's (English on most desktops here), whatever the program's language is.
class LocalDates : public QIdentityProxyModel {
public:
    LocalDates(const QLocale& locale, QObject* parent)
        : QIdentityProxyModel(parent), locale_(locale) {}

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kModifiedColumn = 3;
        if (role == Qt::DisplayRole && index.column() == kModifiedColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return locale_.toString(files->lastModified(mapToSource(index)),
                                        QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    QLocale locale_;
};

// A message box whose title, text and buttons Ctrl+C copies, as Windows' own boxes allow, so that
// a player can paste a failure into a question or a report. The text can be selected too.
class CopyableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            // In the order the box shows them, left to right.
            QList<QAbstractButton*> shown = buttons();
            std::stable_sort(shown.begin(), shown.end(),
                             [](const QAbstractButton* a, const QAbstractButton* b) {
                                 return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
                             });
            QStringList buttonTexts;
            for (const QAbstractButton* button : shown)
                buttonTexts.append(button->text());
            QGuiApplication::clipboard()->setText(
                messageBoxCopyText(windowTitle(), text(), buttonTexts));
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// A save dialog that turns away a name the caller refuses (the program's own files) before its
// overwrite question, and stays open for another name.
class RefusingFileDialog : public QFileDialog {
public:
    RefusingFileDialog(QWidget* parent, const QString& title, const QString& folder,
                       std::function<QString(const QString&)> refusal, QtPlatform& platform)
        : QFileDialog(parent, title, folder), refusal_(std::move(refusal)), platform_(platform) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (refusal_ && acceptMode() == AcceptSave && !files.isEmpty()) {
            const QFileInfo chosen(files.front());
            if (!chosen.isDir()) {
                const QString refused = refusal_(chosen.absoluteFilePath());
                if (!refused.isEmpty()) {
                    platform_.messageBox(refused, MsgButtons::Ok, MsgIcon::Error, kAppName);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    std::function<QString(const QString&)> refusal_;
    QtPlatform& platform_;
};

} // namespace

QString messageBoxCopyText(const QString& title, const QString& text, const QStringList& buttons) {
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttonLine;
    for (QString button : buttons) {
        // The mnemonic's "&" is no part of what the button says: "はい(&Y)" reads "はい(Y)".
        button.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        button.remove(u'&');
        button.replace(u'\x01', u'&');
        buttonLine += button + QStringLiteral("   ");
    }
    return rule + title + u'\n' + rule + text + u'\n' + rule + buttonLine + u'\n' + rule;
}

QString promptForDisplay(const QString& prompt) {
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

MsgAnswer QtPlatform::messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                 const QString& title) {
    beforeDialog();
    const FocusReturn focusReturn(dialogParent());
    CopyableMessageBox box(dialogParent());
    box.setWindowTitle(captionOrAppName(title));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setText(promptForDisplay(prompt));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }

    struct Choice {
        QPushButton* button;
        MsgAnswer answer;
    };
    std::vector<Choice> choices;
    auto add = [&](const QString& text, QMessageBox::ButtonRole role, MsgAnswer answer) {
        choices.push_back({box.addButton(text, role), answer});
    };
    MsgAnswer escapeAnswer = MsgAnswer::Cancel;
    switch (buttons) {
    case MsgButtons::Ok:
        add(kOkText, QMessageBox::AcceptRole, MsgAnswer::Ok);
        escapeAnswer = MsgAnswer::Ok;
        break;
    case MsgButtons::OkCancel:
        add(kOkText, QMessageBox::AcceptRole, MsgAnswer::Ok);
        add(kCancelText, QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    case MsgButtons::YesNoCancel:
        add(kYesText, QMessageBox::YesRole, MsgAnswer::Yes);
        add(kNoText, QMessageBox::NoRole, MsgAnswer::No);
        add(kCancelText, QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    }
    box.setDefaultButton(choices.front().button);
    box.setEscapeButton(choices.back().button);

    box.exec();
    for (const Choice& choice : choices)
        if (box.clickedButton() == choice.button)
            return choice.answer;
    return escapeAnswer;
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    beforeDialog();
    const FocusReturn focusReturn(dialogParent());
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(captionOrAppName(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(promptForDisplay(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(kOkText);
    dialog.setCancelButtonText(kCancelText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

std::optional<QString> QtPlatform::fileDialog(const FileDialogSetup& setup) {
    beforeDialog();
    const FocusReturn focusReturn(dialogParent());
    RefusingFileDialog dialog(dialogParent(), setup.title, setup.initialFolder, setup.refusal,
                              *this);
    // Qt's own dialog behaves the same on every desktop, and its labels can be set.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Japanese like the rest of the program, whatever the desktop's language: sizes and the
    // dialog's own texts follow its locale, the dates the proxy's.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    dialog.setLocale(japanese);
    dialog.setProxyModel(new LocalDates(japanese, &dialog));
    const bool save = setup.mode == FileDialogSetup::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && setup.fileMustExist ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
    if (!setup.filters.isEmpty()) {
        dialog.setNameFilters(setup.filters);
        dialog.selectNameFilter(setup.filters.value(setup.filterIndex, setup.filters.front()));
    }
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    dialog.setLabelText(QFileDialog::Accept,
                        save ? QStringLiteral("保存(&S)") : QStringLiteral("開く(&O)"));
    dialog.setLabelText(QFileDialog::Reject, kCancelText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.front();
}

QString QtPlatform::launch(const QString& program, const QString& argument) {
    int error = 0;
    const QString path = findProgram(program, &error);
    if (path.isEmpty())
        return fileErrorText(FileAction::Start, program, error);
    QProcess process;
    process.setProgram(path);
    process.setArguments({argument});
    if (!process.startDetached())
        return fileErrorText(FileAction::Start, program, process.errorString());
    return {};
}

QString QtPlatform::openWithDesktop(const QString& pathOrUrl) {
    QUrl url;
    if (pathOrUrl.contains(QStringLiteral("://"))) {
        url = QUrl::fromUserInput(pathOrUrl);
    } else {
        // A bare name is a file here, never a web address guessed from it.
        const QFileInfo info(pathOrUrl);
        if (pathOrUrl.isEmpty() || !info.exists())
            return fileErrorText(FileAction::Open, pathOrUrl, ENOENT);
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    if (!url.isValid())
        return fileErrorText(FileAction::Open, pathOrUrl, EINVAL);
    if (!QDesktopServices::openUrl(url))
        return QStringLiteral("%1 を開けるアプリケーションが見つかりません。")
            .arg(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                   : url.toDisplayString());
    return {};
}

QString QtPlatform::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtPlatform::setBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace sorabako
