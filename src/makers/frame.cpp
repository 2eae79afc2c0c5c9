/*
 * Gives the shared steps, which run in order: `loadForMaker`, `enoughDraws`, then `startMaking`
 * (hide the status line, offer to clear, reset the view, show `kWorking`). After the maker's core,
 * either `finishMaker` or `reportNoCombination` sets the status line `Label2` for the end.
 */
#include "makers/frame.h"

#include "history/loader.h"
#include "model/form1.h"

namespace sorabako {

QString tooFewDrawsMessage() {
    return QStringLiteral(
        "当選番号の登録が3回分に足りません。\r"
        "atarimgrp.txt に当選番号を3回分以上登録してから、もう一度実行して下さい。");
}

QString noCombinationMessage(const QString& whatToChange) {
    return QStringLiteral("条件に合う組合せが見つかりませんでした。\r") + whatToChange;
}

bool loadForMaker(Form1& form) {
    // A missing or empty history is said and stops the maker without the error mode.
    const bool loaded = readtdata(form);
    // A load that succeeds still ends the command when `msg` holds the error mode.
    return loaded && !form.msg.isOne();
}

bool enoughDraws(Form1& form) {
    // maxn >= 2 means rows 0..2 exist, that is three draws; an unset maxn counts as 0.
    if (form.maxn.value_or(0) >= 2)
        return true;
    // Not an OK-only answer for `msg`: a short history is no error mode.
    form.platform().messageBox(tooFewDrawsMessage(), MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void clearList(Form1& form) {
    for (int i = 1; i <= 10; ++i)
        form.MSFlexGrid2.setText(i, 1, QString());
}

bool offerToClear(Form1& form) {
    // An empty list skips the question.
    if (form.hasdata() == 0)
        return true;
    const MsgAnswer answer =
        form.platform().messageBox(kClearQuestion, MsgButtons::OkCancel, MsgIcon::Question);
    if (answer != MsgAnswer::Ok)
        return false;
    clearList(form);
    return true;
}

bool beginMaker(Form1& form, bool setFont) {
    if (!loadForMaker(form) || !enoughDraws(form))
        return false;
    return startMaking(form, setFont);
}

bool startMaking(Form1& form, bool setFont) {
    form.Label2.visible = false;
    if (!offerToClear(form)) {
        form.Label2.visible = false;
        return false;
    }
    form.viewreset();
    showWorking(form, setFont);
    return true;
}

void showWorking(Form1& form, bool setFont) {
    if (setFont)
        form.Label2.fontSize = 11;
    form.Label2.caption = kWorking;
    form.Label2.visible = true;
}

void finishMaker(Form1& form, bool testRowB) {
    form.listinit();
    // An empty row B means the core left the list unfilled, so the end caption is not shown.
    if (!testRowB || !form.MSFlexGrid2.text(2, 1).isEmpty()) {
        form.Label2.toolTip = kFinishedTip;
        form.Label2.caption = kFinished;
        form.Label2.visible = true;
    } else {
        form.Label2.visible = false;
    }
}

void reportNoCombination(Form1& form, const QString& whatToChange) {
    form.Label2.visible = false;
    form.platform().messageBox(noCombinationMessage(whatToChange), MsgButtons::Ok, MsgIcon::Error);
}

} // namespace sorabako
