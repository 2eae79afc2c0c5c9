#pragma once
// A platform that does nothing: every message box answers OK, every question is cancelled,
// random numbers are 0. Enough for benchmarks of commands that should not ask anything.

#include "platform/quietplatform.h"

namespace sorabako::bench {

class NullPlatform final : public QuietPlatform {
public:
    MsgAnswer messageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override {
        ++messages;
        return QuietPlatform::messageBox(prompt, buttons, icon, title);
    }
    float random() override { return 0.0f; }

    // Message boxes shown; a benchmark that expects none can check it stayed 0.
    int messages = 0;
};

} // namespace sorabako::bench
