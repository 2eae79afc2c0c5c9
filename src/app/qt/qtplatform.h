#pragma once
// The real platform: Qt dialogs, processes, the clipboard and the cursor.

#include "platform/platform.h"
#include "platform/uniformrandom.h"

#include <functional>

class QWidget;

namespace sorabako {

class QtPlatform : public Platform {
public:
    MsgAnswer messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    std::optional<QString> fileDialog(const FileDialogSetup& setup) override;
    QString launch(const QString& program, const QString& argument) override;
    QString openWithDesktop(const QString& pathOrUrl) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    float random() override { return generator_.next(); }
    void seedFromClock() override { generator_.seedFromClock(); }
    void setBusy(bool busy) override;

    // Runs before every message box, input box and file dialog: a command that stops to ask
    // lets the window show first what it has done so far, as the classic program repainted
    // while a dialog waited.
    void setBeforeDialog(std::function<void()> hook) { beforeDialog_ = std::move(hook); }

private:
    void beforeDialog() const {
        if (beforeDialog_)
            beforeDialog_();
    }

    std::function<void()> beforeDialog_;
    UniformRandom generator_;
    int busyDepth_ = 0;
};

// Prompts join their lines with CR (alone or as CR LF); Qt's dialogs break lines at LF.
QString promptForDisplay(const QString& prompt);

// What Ctrl+C in a message box puts on the clipboard, laid out as Windows' own boxes do: the
// title, the text and the buttons (without their "&"), between dashed rules.
QString messageBoxCopyText(const QString& title, const QString& text, const QStringList& buttons);

} // namespace sorabako
