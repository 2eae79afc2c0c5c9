#pragma once
// The controls of the main window, by their classic names, and where they stand.

#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace sorabako {

class Form1;
class GridView;
class ViewerScrollBar;

struct Controls {
    QWidget* area = nullptr;     // the client area below the menu bar; places are relative to it
    QGroupBox* Frame3 = nullptr; // the draw viewer
    ViewerScrollBar* HScroll1 = nullptr; // picks the draw shown
    QLabel* Label4 = nullptr;            // one draw
    QPushButton* Command1 = nullptr;     // sorts the list, over the list's corner cell
    QPushButton* Command2 = nullptr;     // turns the result order, over the results' corner cell
    GridView* MSFlexGrid1 = nullptr;     // win-check results
    GridView* MSFlexGrid2 = nullptr;     // the combination list
    GridView* MSFlexGrid3 = nullptr;     // mouse input panel
    GridView* MSFlexGrid4 = nullptr;     // mark-sheet diagram
    GridView* MSFlexGrid5 = nullptr;     // best-25 reference
    QLabel* Label1 = nullptr;            // heading of the results
    QLabel* Label2 = nullptr;            // panel title and the makers' status line
    QLabel* Label5 = nullptr;            // under the results: the newest draw's wins
    QLabel* wonNote = nullptr;           // under it: what recorded purchases won in new draws
    QGroupBox* Frame1 = nullptr;         // row picker of the manual entry
    std::array<QRadioButton*, 10> Option1{};
    QGroupBox* Frame2 = nullptr; // row picker of the mark-sheet diagram
    std::array<QRadioButton*, 10> Option2{};
    QGroupBox* Frame4 = nullptr; // statistic picker of the best-25 reference
    std::array<QRadioButton*, 3> Option3{};
    QPlainTextEdit* Text1 = nullptr; // the memo
};

// Makes every control on `area`, at its place, with its captions, colours and fonts. The grids
// show the model's grids; what is visible is left to the window's showModel().
Controls buildControls(QWidget* area, Form1& form);

// Twips of the lowest edge of any control below the menu bar, which the window must show.
inline constexpr int kControlsBottomTwips = 5099 + 2205;

} // namespace sorabako
