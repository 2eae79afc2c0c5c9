// The settings dialog's events: each becomes a call of its handler on `Form1::Dialog`, and the
// dialog shows the model again afterwards.

#include "app/qt/dialogs/settingsdialog.h"

#include "app/qt/dialogs/folderlist.h"
#include "app/settingsmodel.h"
#include "model/form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace sorabako {

namespace {

// Pointers to the model's four strings in the same order as ui_.Text, so index k links Text[k]
// with Text(k+1). They are valid only while the model object lives.
std::array<QString*, 4> textBoxes(SettingsDialogModel& dialog) {
    return {&dialog.Text1, &dialog.Text2, &dialog.Text3, &dialog.Text4};
}

} // namespace

void SettingsDialog::connectEvents() {
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The model sets Option1Index; afterEvent then re-checks the buttons from it, since they
        // are not auto-exclusive.
        connect(ui_.Option1[k], &QRadioButton::clicked, this, [this, i] {
            settingsOptionClick(form_, i);
            afterEvent();
        });
        // Typing changes the model only; nothing else depends on it until OK.
        connect(ui_.Text[k], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { *textBoxes(form_.Dialog)[k] = text; });
    }
    // activated fires only for the user's choice, not for setCurrentIndex in showModel, so
    // re-showing does not loop.
    connect(ui_.Drive1, &QComboBox::activated, this, [this](int index) {
        settingsDriveChange(form_, ui_.Drive1->itemText(index));
        afterEvent();
    });
    connect(ui_.Dir1, &FolderList::folderOpened, this, [this](const QString& folder) {
        settingsDirChange(form_, folder);
        afterEvent();
    });
    connect(ui_.OKButton, &QPushButton::clicked, this, [this] {
        settingsOk(form_);
        afterEvent();
    });
    connect(ui_.CancelButton, &QPushButton::clicked, this, &SettingsDialog::reject);
    // QLabel has no click signal, so the dialog watches Label11's mouse presses itself.
    ui_.Label11->installEventFilter(this);
}

// Only a left press on the link is taken. Returning true keeps the label from receiving it; every
// other event goes on as usual.
bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.Label11 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        settingsHomePageClick(form_);
        afterEvent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::reject() {
    // The model hears of the cancel before the dialog closes; Esc and the close box also reach
    // this method through QDialog.
    settingsCancel(form_);
    QDialog::reject();
}

void SettingsDialog::afterEvent() {
    showModel();
    // OK that wrote the file unloads the dialog; a failed one only hides it.
    if (!form_.Dialog.visible)
        done(QDialog::Accepted);
}

void SettingsDialog::showModel() {
    SettingsDialogModel& dialog = form_.Dialog;
    const std::array<QString*, 4> texts = textBoxes(dialog);
    for (std::size_t k = 0; k < 4; ++k) {
        // Compared first, because setText moves the cursor to the end even when the text is the
        // same.
        if (ui_.Text[k]->text() != *texts[k])
            ui_.Text[k]->setText(*texts[k]);
        // An Option1Index outside 0 to 3 leaves every button unchecked.
        const bool picked = dialog.Option1Index == static_cast<int>(k);
        if (ui_.Option1[k]->isChecked() != picked)
            ui_.Option1[k]->setChecked(picked);
    }
    QStringList shownDrives;
    for (int i = 0; i < ui_.Drive1->count(); ++i)
        shownDrives << ui_.Drive1->itemText(i);
    // The list is rebuilt only when it differs, so an unchanged list keeps its items and popup
    // width.
    if (shownDrives != dialog.driveList) {
        ui_.Drive1->clear();
        ui_.Drive1->addItems(dialog.driveList);
        // Long mount points show whole in the open list.
        ui_.Drive1->view()->setMinimumWidth(ui_.Drive1->view()->sizeHintForColumn(0) + 8);
    }
    // findText gives -1 for a drive not in the list, and index -1 shows no current item.
    ui_.Drive1->setCurrentIndex(ui_.Drive1->findText(dialog.Drive1));
    // An empty Dir1 leaves the folder list at its present path.
    if (!dialog.Dir1.isEmpty())
        ui_.Dir1->setPath(dialog.Dir1);
    if (ui_.Label11->text() != dialog.Label11)
        ui_.Label11->setText(dialog.Label11);
}

} // namespace sorabako
