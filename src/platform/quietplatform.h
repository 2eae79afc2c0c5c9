#pragma once
// A platform for work that must ask no one: every message box answers OK, every question and
// file dialog is cancelled, nothing is launched, the clipboard is a text of its own and the
// hourglass shows nothing. Random numbers are the deriving class's.

#include "platform/platform.h"

namespace sorabako {

class QuietPlatform : public Platform {
public:
    MsgAnswer messageBox(const QString&, MsgButtons, MsgIcon, const QString&) override {
        return MsgAnswer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileDialog(const FileDialogSetup&) override { return std::nullopt; }
    QString launch(const QString&, const QString&) override { return {}; }
    QString openWithDesktop(const QString&) override { return {}; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void seedFromClock() override {}
    void setBusy(bool) override {}

    QString clipboard;
};

} // namespace sorabako
