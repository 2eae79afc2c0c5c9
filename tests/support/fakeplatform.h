#pragma once
// A scripted platform for tests: questions are answered from queues that the test fills, and
// everything shown is recorded so the test can assert the exact texts. A question the test did
// not script fails the test.

#include "platform/platform.h"
#include "platform/uniformrandom.h"

#include <deque>
#include <optional>
#include <vector>

namespace sorabako::test {

struct Shown {
    enum class Kind { Message, Input, FileDialog };
    Kind kind = Kind::Message;
    QString prompt;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString defaultText;
    FileDialogSetup fileSetup;
};

struct Launch {
    QString program;
    QString argument; // for openWithDesktop: the path or address, with an empty program
};

class FakePlatform : public Platform {
public:
    // Answers for questions (OK/Cancel, Yes/No/Cancel); OK-only boxes answer OK by themselves.
    std::deque<MsgAnswer> answers;
    std::deque<QString> inputs;
    std::deque<std::optional<QString>> files;
    // Given random values are replayed first; after them a seeded generator takes over when
    // `seeded` is set, otherwise an unscripted draw fails the test.
    std::deque<float> randoms;
    bool seeded = false;
    UniformRandom generator{12345};
    // Error text the next launches return (empty: they succeed).
    QString launchError;

    std::vector<Shown> shown;
    std::vector<Launch> launches;
    QString clipboard;
    int seeds = 0;
    int busyDepth = 0;
    int busyCalls = 0;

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
    void seedFromClock() override { ++seeds; }
    void setBusy(bool busy) override;

    // The prompts of all message boxes shown, in order.
    QStringList messages() const;
};

} // namespace sorabako::test
