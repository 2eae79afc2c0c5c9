#pragma once
// What the maker benchmarks share: a platform with real random numbers that answers the
// makers' questions from a script, and sample histories written once per draw count.

#include "historygen.h"

#include "history/loader.h"
#include "platform/platform.h"
#include "platform/uniformrandom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>

namespace sorabako::bench {

// OK to the clear question, `answer` to a Yes/No/Cancel question and `input` to every input
// box; OK-only boxes, which only the makers' failure paths show, are counted so a benchmark
// can report them.
class ScriptedRandomPlatform final : public Platform {
public:
    explicit ScriptedRandomPlatform(std::uint64_t seed = 1) : random_(seed) {}

    MsgAnswer answer = MsgAnswer::Yes;
    QString input;
    int failures = 0;

    MsgAnswer messageBox(const QString&, MsgButtons buttons, MsgIcon, const QString&) override {
        switch (buttons) {
        case MsgButtons::Ok:
            ++failures;
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNoCancel:
            break;
        }
        return answer;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return input; }
    std::optional<QString> fileDialog(const FileDialogSetup&) override { return std::nullopt; }
    QString launch(const QString&, const QString&) override { return {}; }
    QString openWithDesktop(const QString&) override { return {}; }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    float random() override { return random_.next(); }
    void seedFromClock() override {} // the seed given at construction keeps runs repeatable
    void setBusy(bool) override {}

    void seed(std::uint64_t seed) { random_.seed(seed); }

private:
    UniformRandom random_;
};

// A start folder holding a generated atarimgrp.txt; made on first use, removed at exit.
inline QString sampleFolder(int draws, std::uint32_t seed = kDefaultSeed) {
    static std::map<std::pair<int, std::uint32_t>, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[{draws, seed}];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid() ||
            !writeSampleHistory(historyPath(folder->path()), draws, seed).isEmpty())
            return {};
    }
    return folder->path();
}

// A start folder in which the user's real history file is linked under the name the loader
// looks for (the file itself is not copied); empty when `file` is not readable.
inline QString linkedFolder(const QString& file) {
    static std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[file];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        const QString target = QDir(file).absolutePath();
        if (!folder->isValid() || !QFile::exists(target) ||
            !QFile::link(target, historyPath(folder->path())))
            return {};
    }
    return folder->path();
}

} // namespace sorabako::bench
