// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A walk through a window's accessible tree, as a screen reader sees it: every element the user
// can operate must carry a name. Combo boxes are named by their label alone (on Linux their name
// is the item they show), the others by a name or a label.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMetaEnum>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

namespace pelnoria::test {

inline bool operableRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        case QAccessible::Slider:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
        case QAccessible::Link:
        case QAccessible::HotkeyField:
            return true;
        default:
            return false;
    }
}

// Elements a screen reader reads as a whole: their parts (a combo box's list, a spin box's line
// edit, a view's rows) are not controls of their own.
inline bool readAsWhole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::ScrollBar:
            return true;
        default:
            return false;
    }
}

// Whether the user can reach the element in the window at all: a widget hidden on purpose (not a
// page of a stack waiting for its turn) and an invisible menu entry are not.
inline bool reachable(const QObject *object, const QWidget *window) {
    if (auto *action = qobject_cast<const QAction *>(object)) return action->isVisible();
    for (auto *w = qobject_cast<const QWidget *>(object); w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()) &&
            !qobject_cast<const QMenu *>(w))
            return false;
    return true;
}

inline bool hasNamedLabel(QAccessibleInterface *iface) {
    for (const auto &[label, relation] : iface->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

inline QString describeElement(QAccessibleInterface *iface) {
    const QObject *object = iface->object();
    QString what = QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()));
    if (object)
        what += QStringLiteral(" %1 \"%2\"")
                    .arg(QLatin1String(object->metaObject()->className()), object->objectName());
    if (!object || object->objectName().isEmpty()) {
        const QAccessibleInterface *parent = iface->parent();
        if (parent && parent->object())
            what += QStringLiteral(" in \"%1\"").arg(parent->object()->objectName());
    }
    return what;
}

inline void collectUnnamed(QAccessibleInterface *iface, const QWidget *window, QSet<const void *> &seen,
                           QStringList &faults, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 40) return;
    const void *key = iface->object() ? static_cast<const void *>(iface->object()) : iface;
    if (seen.contains(key)) return;
    seen.insert(key);
    if (iface->object() && !reachable(iface->object(), window)) return;
    const QAccessible::Role role = iface->role();
    if (operableRole(role)) {
        const bool named = role == QAccessible::ComboBox
                               ? hasNamedLabel(iface)
                               : !iface->text(QAccessible::Name).trimmed().isEmpty() || hasNamedLabel(iface);
        if (!named) faults << describeElement(iface);
    }
    if (readAsWhole(role)) return;
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), window, seen, faults, depth + 1);
}

// The operable elements of a window without a name, its menus included (context menus are
// windows of their own and so no children of the window's tree).
inline QStringList unnamedControls(QWidget *window) {
    QStringList faults;
    QSet<const void *> seen;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), window, seen, faults);
    QList<QMenu *> menus = window->findChildren<QMenu *>();
    for (QAction *a : window->actions())
        if (a->menu()) menus << a->menu();
    for (QMenu *menu : menus)
        collectUnnamed(QAccessible::queryAccessibleInterface(menu), window, seen, faults);
    return faults;
}

}  // namespace pelnoria::test
