#pragma once
// A platform that does nothing: every message box answers OK, every question is cancelled,
// random numbers are 0. Enough for benchmarks of commands that should not ask anything.

#include "platform/platform.h"

namespace sorabako::bench {

class NullPlatform final : public Platform {
public:
    MsgAnswer messageBox(const QString&, MsgButtons, MsgIcon, const QString&) override {
        ++messages;
        return MsgAnswer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileDialog(const FileDialogSetup&) override { return std::nullopt; }
    QString launch(const QString&, const QString&) override { return {}; }
    QString openWithDesktop(const QString&) override { return {}; }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    float random() override { return 0.0f; }
    void seedFromClock() override {}
    void setBusy(bool) override {}

    // Message boxes shown; a benchmark that expects none can check it stayed 0.
    int messages = 0;
};

} // namespace sorabako::bench
