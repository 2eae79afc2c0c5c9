/*
 * Answers the program's message boxes, input boxes, file dialogs, launches and random numbers
 * without a user. Each call is recorded or counted, and answers come front first from queues
 * filled in advance, with a fixed answer once a queue is empty.
 */
#include "fuzzplatform.h"

namespace sorabako::fuzz {

MsgAnswer FuzzPlatform::messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                   const QString&) {
    messages.push_back({prompt, buttons, icon});
    // An OK-only box never takes a queued answer, so queued answers go to the boxes that offer a
    // choice.
    if (buttons == MsgButtons::Ok || answers.empty())
        return MsgAnswer::Ok;
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString FuzzPlatform::inputBox(const QString&, const QString&, const QString&) {
    ++inputBoxes;
    if (inputs.empty())
        return {}; // Cancel
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::optional<QString> FuzzPlatform::fileDialog(const FileDialogSetup&) {
    ++fileDialogs;
    if (files.empty())
        return std::nullopt;
    std::optional<QString> chosen = files.front();
    files.pop_front();
    return chosen;
}

QString FuzzPlatform::launch(const QString&, const QString&) {
    ++launches;
    return {};
}

QString FuzzPlatform::openWithDesktop(const QString&) {
    ++launches;
    return {};
}

float FuzzPlatform::random() {
    if (randoms.empty())
        return generator.next();
    const float r = randoms.front();
    randoms.pop_front();
    return r;
}

// Keeps the top 24 bits: 0x80000000 >> 8 is 2^23, which times 2^-24 gives 0.5.
float FuzzPlatform::unitFromBits(std::uint32_t bits) {
    // 24 bits are exact in a float: k / 2^24 < 1 for every k.
    return static_cast<float>(bits >> 8) * 0x1.0p-24f;
}

} // namespace sorabako::fuzz
