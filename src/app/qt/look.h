#pragma once
// Fonts and colours of the window: the Japanese system fonts by their names, mapped to the
// installed Noto CJK fonts, and the classic desktop look.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>

class QApplication;
class QDialog;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace sorabako {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");    // fixed-pitch Gothic
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック"); // proportional Gothic
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

// The desktop colour behind the window, its frames, labels and option buttons.
inline const QColor kDesktopColor{0x3A, 0x6E, 0xA5};
inline const QColor kCyan{0x00, 0xFF, 0xFF};
inline const QColor kGreen{0x00, 0xFF, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};

// Maps the Japanese font names to installed fonts; call once the application is made and before
// any widget is.
void registerFontSubstitutions();

// The window icon: the installed icon's own pictures (packaging/icons), from the program's
// resources.
QIcon programIcon();

// The plain, bevelled style and grey palette of the classic desktop.
void applyClassicLook(QApplication& app);

QFont namedFont(const QString& family, double points, bool bold = false);

// A modal dialog of the program: a close box and no minimize or maximize button (and a fixed
// border when asked), the proportional Gothic, the desktop colour behind its controls.
void applyDialogLook(QDialog& dialog, bool fixedBorder);

// A push button named as its control; it is no default button, so Enter in a text box of its
// window presses none.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
// A label named as its control that shows plain text in the given font and colour.
QLabel* namedLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color);
// A read-only table named as its control, under `columns`, that selects one whole row at a time,
// in the fixed-pitch Gothic: the tables of the windows that show figures (収支, 成績の検証).
QTableWidget* namedTable(QWidget* parent, const char* name, const QStringList& columns);

} // namespace sorabako
