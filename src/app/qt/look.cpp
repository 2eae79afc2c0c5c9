#include "app/qt/look.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QTableWidget>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>

namespace sorabako {

namespace {

// The installed Japanese fonts have a taller line than the system fonts the window was laid out
// with. A frame's caption is lifted by the difference, so that the controls placed just under
// it stay clear of it.
class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_GroupBox || !widget)
            return rect;
        const int em = QFontInfo(widget->font()).pixelSize();
        const int lift = std::max(0, (option->fontMetrics.height() - em) / 2);
        if (part == SC_GroupBoxLabel)
            rect.translate(0, -lift);
        else if (part == SC_GroupBoxFrame)
            rect.setTop(rect.top() - lift);
        return rect;
    }
};

} // namespace

void registerFontSubstitutions() {
    // Windows has the fonts themselves, listed by their English names where its language is not
    // Japanese; elsewhere the Noto CJK fonts stand in.
    const std::pair<QString, QStringList> fonts[] = {
        {kGothic, {QStringLiteral("MS Gothic"), QStringLiteral("Noto Sans Mono CJK JP")}},
        {kPGothic, {QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")}},
        {kMincho, {QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const auto& [name, standIns] : fonts) {
        // A name no installed font carries is made another name of the first stand-in that is
        // there. Looked up through substitutes instead, the missing name costs a search of every
        // installed font for fallbacks, for each script a text draws, and the stand-in another.
        const auto present = [&](const QString& family) {
            return installed.contains(family, Qt::CaseInsensitive);
        };
        if (!present(name)) {
            const auto standIn = std::find_if(standIns.begin(), standIns.end(), present);
            if (standIn != standIns.end()) {
                QPlatformFontDatabase::registerAliasToFontFamily(*standIn, name);
                continue;
            }
        }
        QFont::insertSubstitutions(name, standIns);
    }
}

QIcon programIcon() {
    // Taken from the resources rather than looked up in the icon themes, which reads every
    // theme's index at start and finds nothing where the program is not installed. Desktops
    // still find the installed icon through the desktop file's name. The sizes are those of a
    // window's title bar and task switcher; given here, so that no picture is read before the
    // window needs it.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/sorabako-%1.png").arg(size), QSize(size, size));
    return icon;
}

void applyClassicLook(QApplication& app) {
    if (QStyle* base = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(new ClassicStyle(base));
    // Button face, shadows and highlight of the classic desktop scheme.
    const QColor face(0xD4, 0xD0, 0xC8);
    QPalette pal(face);
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, face);
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    pal.setColor(QPalette::Shadow, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    app.setPalette(pal);
    app.setFont(namedFont(kPGothic, 9));
}

QFont namedFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void applyDialogLook(QDialog& dialog, bool fixedBorder) {
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (fixedBorder)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    dialog.setWindowFlags(flags);
    dialog.setModal(true);
    dialog.setFont(namedFont(kPGothic, 9));
    dialog.setAutoFillBackground(true);
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, kDesktopColor);
    dialog.setPalette(pal);
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

QTableWidget* namedTable(QWidget* parent, const char* name, const QStringList& columns) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFont(namedFont(kGothic, 10));
    return table;
}

} // namespace sorabako
