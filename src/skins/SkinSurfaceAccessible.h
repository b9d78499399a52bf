// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin surface as a screen reader sees it. The skin draws its buttons, track bars and texts
// into one picture, so no widget stands for them; the surface's accessible interface offers
// them as children: a push button per hot area (named by the skin's hint, or by what the owner
// does with it), a slider per track bar and a text per display.

#include <QAccessibleWidget>
#include <QList>

namespace pelnoria {

class TSkinForm;

// Installs the factory that gives every skin surface this interface; once is enough, more calls
// do nothing.
void installSkinSurfaceAccessibility();

// A skin was loaded: the children that stood for the old skin's elements are gone, the new ones
// are announced. Does nothing while no assistive technology listens.
void skinElementsChanged(TSkinForm *form);

class SkinSurfaceAccessible : public QAccessibleWidget {
public:
    explicit SkinSurfaceAccessible(TSkinForm *form);
    ~SkinSurfaceAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // Drops the children that stand for an older skin's elements; with announce, tells the
    // listeners which went and which came.
    void refreshChildren(bool announce);

private:
    TSkinForm *form() const;
    void dropChildren(bool announce);

    mutable QList<QAccessible::Id> m_children;  // by child index, 0 while not asked for yet
    mutable quint64 m_childrenSkin = 0;         // the skin load they stand for
};

}  // namespace pelnoria
