/*
 * Implements the scripted platform for tests. Each dialog call first records a Shown entry, so the
 * test sees every question even when it goes unanswered. Answers are then taken from the front of
 * the matching deque, in call order. An empty queue adds a non-fatal GoogleTest failure and
 * returns a neutral value (Cancel, an empty text, no file, 0). Launches and desktop opens are only
 * recorded and return launchError, and setBusy only counts.
 */
#include "fakeplatform.h"

#include <gtest/gtest.h>

namespace sorabako::test {

MsgAnswer FakePlatform::messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
    Shown s;
    s.kind = Shown::Kind::Message;
    s.prompt = prompt;
    s.title = title;
    s.buttons = buttons;
    s.icon = icon;
    shown.push_back(s);
    // OK-only boxes answer without consuming `answers`, so an OK notice between two questions
    // leaves the queued answer for the second question.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << prompt.toStdString();
        // Cancel sends the code under test down its cancel path, so the test goes on after the
        // recorded failure.
        return MsgAnswer::Cancel;
    }
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString FakePlatform::inputBox(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    Shown s;
    s.kind = Shown::Kind::Input;
    s.prompt = prompt;
    s.title = title;
    s.defaultText = defaultText;
    shown.push_back(s);
    if (inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return {};
    }
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::optional<QString> FakePlatform::fileDialog(const FileDialogSetup& setup) {
    Shown s;
    s.kind = Shown::Kind::FileDialog;
    s.title = setup.title;
    s.fileSetup = setup;
    shown.push_back(s);
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << setup.title.toStdString();
        return std::nullopt;
    }
    auto answer = files.front();
    files.pop_front();
    return answer;
}

QString FakePlatform::launch(const QString& program, const QString& argument) {
    launches.push_back({program, argument});
    return launchError;
}

QString FakePlatform::openWithDesktop(const QString& pathOrUrl) {
    // An empty program marks the entry as a desktop open rather than a launch.
    launches.push_back({QString(), pathOrUrl});
    return launchError;
}

float FakePlatform::random() {
    if (!randoms.empty()) {
        const float r = randoms.front();
        randoms.pop_front();
        return r;
    }
    // Queued values always come first; the seeded generator only serves draws beyond them.
    if (seeded)
        return generator.next();
    ADD_FAILURE() << "unscripted random number";
    return 0.0f;
}

void FakePlatform::setBusy(bool busy) {
    // busyDepth is back at 0 when every setBusy(true) has a matching setBusy(false); busyCalls
    // counts calls of both kinds.
    busyDepth += busy ? 1 : -1;
    ++busyCalls;
}

QStringList FakePlatform::messages() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == Shown::Kind::Message)
            out.append(s.prompt);
    return out;
}

} // namespace sorabako::test
