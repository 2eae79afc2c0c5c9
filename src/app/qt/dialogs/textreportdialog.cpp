#include "app/qt/dialogs/textreportdialog.h"

#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sorabako {

namespace {
constexpr int kDialogWidthTwips = 10200;
constexpr int kDialogHeightTwips = 4800;
} // namespace

TextReportDialog::TextReportDialog(const QString& title, const QString& text, QWidget* parent,
                                   const QString& copyText, Platform* platform)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TextReportDialog"));
    setWindowTitle(title);
    applyDialogLook(*this, false);
    resize(twipsToPixels(kDialogWidthTwips, logicalDpiX()),
           twipsToPixels(kDialogHeightTwips, logicalDpiY()));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(namedFont(kGothic, 10.5));
    text_->setPlainText(text);

    // The whole report in one press, for a mail or the memo.
    copy_ = new QPushButton(
        copyText.isEmpty() ? QStringLiteral("ｺﾋﾟｰ") : QStringLiteral("ｺﾋﾟｰ(&C)"), this);
    copy_->setObjectName(QStringLiteral("CopyButton"));
    copy_->setAutoDefault(false);
    if (copyText.isEmpty() || !platform) {
        connect(copy_, &QPushButton::clicked, this, [this] {
            text_->selectAll();
            text_->copy();
        });
    } else {
        // The figures as a table, for a spreadsheet.
        connect(copy_, &QPushButton::clicked, this,
                [platform, copyText] { platform->setClipboardText(copyText); });
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    ok_->setFocus();
    fitText(text);
}

void TextReportDialog::fitText(const QString& text) {
    // Large enough for the whole report where the screen has room: a short report needs no
    // scrolling at all. Each line laid out as the text box lays it out, so that a character drawn
    // from another font (as Japanese often is) counts with that font's height and width.
    const QFontMetrics metrics(text_->font());
    int widest = 0;
    int tall = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        QTextLayout oneLine(line, text_->font());
        oneLine.beginLayout();
        QTextLine laid = oneLine.createLine();
        laid.setLeadingIncluded(true);
        oneLine.endLayout();
        widest = std::max(widest, static_cast<int>(std::ceil(laid.naturalTextWidth())));
        tall += std::max(metrics.lineSpacing(), static_cast<int>(std::ceil(laid.height())));
    }
    const int margins = 2 * (text_->frameWidth() +
                             static_cast<int>(std::ceil(text_->document()->documentMargin()))) +
                        4;
    const QMargins outer = layout()->contentsMargins();
    const int scrollBar = text_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_);
    QSize wanted(widest + margins + scrollBar + outer.left() + outer.right(),
                 tall + metrics.lineSpacing() + margins + scrollBar + layout()->spacing() +
                     ok_->sizeHint().height() + outer.top() + outer.bottom());
    wanted = wanted.expandedTo(size());
    if (const QScreen* s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

} // namespace sorabako
