/*
 * Installs itself as an event filter on each guarded widget and, on ShortcutOverride, ignores any
 * key that exactly matches an enabled action's shortcut, so the shortcut map rather than the
 * focused widget handles it.
 */
#include "app/qt/shortcutguard.h"

#include <QAction>
#include <QKeyEvent>

namespace sorabako {

MenuShortcutGuard::MenuShortcutGuard(QList<QAction*> actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)) {}

void MenuShortcutGuard::guard(QObject* widget) {
    widget->installEventFilter(this);
}

bool MenuShortcutGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : actions_) {
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
                // Not accepted: the key goes on to the shortcut map and the menu item.
                event->ignore();
                // Returning true keeps the widget from seeing the override; a partial match, an
                // empty shortcut or a disabled action falls through to normal handling.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorabako
