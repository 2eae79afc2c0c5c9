#pragma once
// A platform the fuzzers script: questions are answered from queues (OK when a queue runs dry,
// so a command goes its whole way), random numbers come from the fuzz input and then from a
// fixed generator, and everything shown is kept for the checks.

#include "platform/platform.h"
#include "platform/uniformrandom.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace sorabako::fuzz {

struct ShownMessage {
    QString prompt;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

class FuzzPlatform final : public Platform {
public:
    std::deque<MsgAnswer> answers;
    std::deque<QString> inputs;
    std::deque<std::optional<QString>> files;
    // Used before the generator; each must be in [0, 1).
    std::deque<float> randoms;
    UniformRandom generator{20240};

    std::vector<ShownMessage> messages;
    int inputBoxes = 0;
    int fileDialogs = 0;
    int launches = 0;
    int busyDepth = 0;
    QString clipboard;

    MsgAnswer messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    std::optional<QString> fileDialog(const FileDialogSetup& setup) override;
    QString launch(const QString& program, const QString& argument) override;
    QString openWithDesktop(const QString& pathOrUrl) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    float random() override;
    void seedFromClock() override {}
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

    // A random value in [0, 1) from 32 fuzz bits, the largest float below 1 included.
    static float unitFromBits(std::uint32_t bits);
};

} // namespace sorabako::fuzz
