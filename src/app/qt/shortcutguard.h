#pragma once
// The menu's shortcuts work anywhere in the window: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the others
// are menu commands even while a text box has the focus. A text box claims such keys for itself
// (ShortcutOverride); this filter turns that claim away so that the menu item fires.

#include <QList>
#include <QObject>

class QAction;

namespace sorabako {

class MenuShortcutGuard : public QObject {
    Q_OBJECT

public:
    MenuShortcutGuard(QList<QAction*> actions, QObject* parent);

    // Guards `widget`; the guard must outlive it or be its ancestor.
    void guard(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> actions_;
};

} // namespace sorabako
