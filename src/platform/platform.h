#pragma once
// The seam between the program's logic and the desktop: every question to the user, file dialog,
// launch of another program, clipboard access, random number and busy cursor goes through here.
// The real program uses the Qt implementation (app/qt/qtplatform.h); tests use a scripted fake.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sorabako {

inline const QString kAppName = QStringLiteral("Sorabako");

enum class MsgButtons { Ok, OkCancel, YesNoCancel };
enum class MsgIcon { None, Question, Error };
// The values are the classic message box return codes, which the program stores in `msg`.
enum class MsgAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

inline const QString kOpenDialogTitle = QStringLiteral("開く");
inline const QString kSaveDialogTitle = QStringLiteral("名前を付けて保存");

struct FileDialogSetup {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString initialFolder; // empty: the dialog's own choice
    QString defaultSuffix; // added to a bare name, without the dot ("txt")
    QStringList filters;   // Qt filter strings, e.g. "ﾃｷｽﾄ(*.txt)", "全て (*)"
    int filterIndex = 0;   // 0-based index into filters
    bool confirmOverwrite = true;
    bool fileMustExist = false;
    // A save dialog asks this before its overwrite question: a name it gives a text for is
    // turned away with that text, and the dialog stays open.
    std::function<QString(const QString&)> refusal;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box; the caption is the program's name unless given.
    virtual MsgAnswer messageBox(const QString& prompt, MsgButtons buttons = MsgButtons::Ok,
                                 MsgIcon icon = MsgIcon::None, const QString& title = kAppName) = 0;
    // Modal one-line input; Cancel gives the empty text.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> fileDialog(const FileDialogSetup& setup) = 0;

    // Starts `program` with `argument` as its one argument, without a shell and without waiting.
    // Returns the system's error text, or the empty text when the program started.
    virtual QString launch(const QString& program, const QString& argument) = 0;
    // Opens a file or address in the desktop's default application; the error text as above.
    virtual QString openWithDesktop(const QString& pathOrUrl) = 0;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // Uniform r in [0, 1) in single precision; never 1.0.
    virtual float random() = 0;
    virtual void seedFromClock() = 0;

    // The hourglass while a long command works.
    virtual void setBusy(bool busy) = 0;
};

} // namespace sorabako
