#pragma once
// `Form1`: the main window's model. The Qt window (app/qt/) turns each menu choice and control
// event into a call of a command (history/, wincheck/, purchases/, makers/, list/, app/), which
// takes this model as its first argument and changes it; then the window shows the model again. It
// owns every form-level value the commands share and the state of the window's controls (texts,
// visibility, grids), and knows neither the commands nor the window.

#include "model/drawtable.h"
#include "model/gridmodel.h"
#include "model/msgvalue.h"
#include "model/settings.h"
#include "model/stattables.h"
#include "platform/platform.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sorabako {

struct LabelState {
    QString caption;
    QString toolTip;
    double fontSize = 12.0;
    bool visible = true;
};

struct ScrollState {
    int min = 0;
    int max = 32767;
    int value = 0;
};

struct MemoState {
    QString text;
    int selStart = 0; // in UTF-16 units, as the text box counts
    int selLength = 0;
};

class Form1 {
public:
    explicit Form1(Platform& platform);

    Platform& platform() const { return *platform_; }

    // --- form-level values ---
    QString startdir;        // the start folder (command line or per-user): settings, history, CSV
    QString editdir;         // the user's text editor
    QString datadir;         // the user's data folder for combination files
    QString calcdir;         // the user's spreadsheet program
    QString browsdir;        // the user's web browser
    QString cbdata;          // scratch text of the copy and paste commands
    std::optional<int> maxn; // the last draw's number; empty until the history is first loaded
    MsgValue msg;
    // Set when a failed load of the history put `msg` at 1: the next load that succeeds ends
    // that error mode, so a file put right is used without a restart. An error mode begun
    // elsewhere (a first start's settings, a failed editor launch) keeps its own rule.
    bool msgFromHistory = false;
    std::int16_t sttoukei = 0; // 1 once `stdata` has been built
    DrawTable tdata;
    ToukeiTable toukei{};
    StartTable stdata{};

    // --- controls ---
    GridModel MSFlexGrid1; // the win-check results, rows A..J
    GridModel MSFlexGrid2; // the combination list: rows 1..10 of column 1 are rows A..J
    GridModel MSFlexGrid3; // the mouse input panel
    GridModel MSFlexGrid4; // the mark-sheet diagram
    GridModel MSFlexGrid5; // the best-25 reference
    LabelState Label1;     // heading of the results
    LabelState Label2;     // panel title and the makers' status line
    LabelState Label4;     // the draw viewer's text
    LabelState Label5;     // under the results: which rows won what in the newest draw
    LabelState wonNote;    // under Label5: what the recorded purchases won in draws just added
    ScrollState HScroll1;  // picks the draw shown in Label4
    bool Command1Visible = true;            // sorts the list
    bool Command2Visible = false;           // toggles the result order
    bool Frame1Visible = false;             // row picker of the manual entry
    bool Frame2Visible = false;             // row picker of the mark-sheet diagram
    bool Frame4Visible = false;             // statistic picker of the best-25 reference
    int Option1Index = -1;                  // picked row of Frame1 (0..9), -1 for none
    int Option2Index = -1;                  // picked row of Frame2
    int Option3Index = -1;                  // picked statistic of Frame4
    MemoState Text1;                        // the memo
    SettingsDialogModel Dialog;             // the settings dialog, while loaded
    bool MSFlexGrid2FocusRequested = false; // the window focuses the list, then clears this
    // Rows A..J as the results in MSFlexGrid1 judged them; later edits of the list do not
    // change the results, so a check run again (a draw was added) judges these.
    QStringList checkedList;

    // Set when the program must end once the running command has returned.
    bool closeRequested = false;

    // --- procedures shared by the commands ---
    // 1 when any of rows A..J holds a text (blanks count), else 0.
    int hasdata() const;
    // Back to the start view: hides every optional panel.
    void viewreset();
    // Lays out the list: widths, alignment, the header and the letters A..J.
    void listinit();

    // Shows an OK-only message box and stores its answer (1) in `msg`.
    void notify(const QString& prompt, MsgIcon icon = MsgIcon::None);

private:
    Platform* platform_;
};

// The folder every file dialog opens in: the data folder when it names one (relative to the
// start folder), else the start folder. Never the process's current folder, which is wherever
// the desktop started the program.
QString fileDialogFolder(const QString& datadir, const QString& startdir);

} // namespace sorabako
