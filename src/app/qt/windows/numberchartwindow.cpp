/*
 * Builds the 出現回数グラフ window around a NumberChartModel. The view options, buttons, status label and
 * BarChart are laid out once. Each action (picking a view, reloading, copying, saving) goes to the
 * model, and showModel then sets every widget from the model's state. A FileFollower on the
 * history file calls refresh once changes to the file settle. Saving renders the chart to PNG
 * bytes in memory and hands them to saveFile.
 */
#include "app/qt/windows/numberchartwindow.h"

#include "app/qt/look.h"
#include "app/qt/windows/barchart.h"
#include "app/qt/windows/filefollower.h"
#include "history/loader.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sorabako {

NumberChartWindow::NumberChartWindow(Platform& platform, const QString& startdir,
                                     const QString& datadir, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(platform, startdir, datadir),
      historyFile_(historyPath(startdir)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("出現回数グラフ"));

    auto* frame = new QGroupBox(QStringLiteral(" 表示 "), this);
    frame->setObjectName(QStringLiteral("Frame5"));
    frame->setToolTip(QStringLiteral("1個を指定(ｸﾘｯｸ)"));
    auto* options = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    // One radio button per ChartView, with the enum value as its group id, so the id from
    // idClicked casts straight back to a ChartView and matches the viewButtons_ index that
    // showModel uses.
    for (int i = 0; i < kChartViews; ++i) {
        auto* option = new QRadioButton(chartViewCaption(static_cast<ChartView>(i)), frame);
        option->setObjectName(QStringLiteral("Option4(%1)").arg(i));
        group->addButton(option, i);
        options->addWidget(option);
        viewButtons_[static_cast<size_t>(i)] = option;
    }
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { pick(static_cast<ChartView>(id)); });

    reloadButton_ = namedButton(this, "Command3", QStringLiteral("更新"));
    reloadButton_->setToolTip(QStringLiteral("当選番号ﾌｧｲﾙを読み直す"));
    copyButton_ = namedButton(this, "Command4", QStringLiteral("ｺﾋﾟｰ"));
    copyButton_->setToolTip(QStringLiteral("数字･出現回数･未出現回数をﾃｷｽﾄで"));
    saveButton_ = namedButton(this, "Command5", QStringLiteral("保存(png形式)"));
    connect(reloadButton_, &QPushButton::clicked, this, &NumberChartWindow::refresh);
    connect(copyButton_, &QPushButton::clicked, this, &NumberChartWindow::copyText);
    connect(saveButton_, &QPushButton::clicked, this, &NumberChartWindow::savePicture);
    closeButton_ = namedButton(this, "CloseButton", QStringLiteral("閉じる"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label5"));
    status_->setFont(namedFont(kGothic, 9.75));
    status_->setWordWrap(true); // lines left out are named after the count
    chart_ = new BarChart(this);
    chart_->setObjectName(QStringLiteral("Picture1"));

    auto* top = new QHBoxLayout;
    top->addWidget(frame);
    top->addStretch(1);
    top->addWidget(reloadButton_);
    top->addWidget(copyButton_);
    top->addWidget(saveButton_);
    // 閉じる under the chart at the right, as in a dialog; the top row keeps its width.
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(chart_, 1);
    layout->addLayout(closing);

    // At least 800×480, larger if the layout's size hint asks for more.
    resize(sizeHint().expandedTo(QSize(800, 480)));
    // Shows the model as it was constructed; refresh is not called here, so reloads_ stays 0 until
    // 更新 or a change to the file.
    showModel();

    // follower_ is null until this line and refresh dereferences it, so nothing may call refresh
    // earlier in the constructor.
    follower_ = new FileFollower(
        {historyFile_}, 200, [this] { refresh(); }, this);
}

void NumberChartWindow::refresh() {
    // markRead comes before the reload, so the file's state counts as known from the moment it is
    // read, and a change written after that still counts as a change.
    follower_->markRead();
    ++reloads_;
    model_.reload();
    showModel();
}

void NumberChartWindow::pick(ChartView view) {
    model_.pick(view);
    showModel();
}

void NumberChartWindow::copyText() {
    model_.copy();
}

QImage NumberChartWindow::picture() const {
    return chart_->grab().toImage();
}

void NumberChartWindow::savePicture() {
    // An empty result means no path was chosen, and nothing is written.
    const std::optional<QString> path = model_.askPngPath();
    if (!path)
        return;
    // The picture is made in memory first, then saved as every file is: whole or not at all.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failure here is reported with the target path even though nothing has touched the disk
    // yet.
    if (!writer.write(picture())) {
        model_.platform().messageBox(fileErrorText(FileAction::Save, *path, writer.errorString()));
        return;
    }
    // saveFile supplies its own error text, which is shown as given.
    if (const SaveResult saved = saveFile(*path, png); !saved.ok())
        model_.platform().messageBox(saved.error);
}

void NumberChartWindow::showModel() {
    // The view is used as an index into viewButtons_. setChecked does not emit clicked, so this
    // does not loop back into pick.
    const auto picked = static_cast<size_t>(model_.view());
    viewButtons_[picked]->setChecked(true);
    status_->setText(model_.status());
    QPalette pal = status_->palette();
    // The colour is set on every call, so a successful reload after a failure turns the text black
    // again.
    pal.setColor(QPalette::WindowText, model_.failed() ? kRed : Qt::black);
    status_->setPalette(pal);
    chart_->setChart(model_.chart(), model_.view(), model_.heading());
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void NumberChartWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with any modifier falls through to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sorabako
