// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinSurfaceAccessible.h"

#include "platform/DisplayText.h"
#include "skins/TSkinForm.h"

#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace pelnoria {

namespace {

// Hints and IDs come from the skin's files: outside input, read aloud as one bounded line.
constexpr int kNameChars = 200;

QString elementText(const QString &text) { return oneDisplayLine(text, kNameChars).trimmed(); }

// The part of an element's rectangle that lies on the surface, formed in 64 bits: a skin's numbers
// may be anything.
QRect onSurface(const TSkinForm &form, qint64 x, qint64 y, qint64 width, qint64 height) {
    const QSize size = form.engine().surface().size();
    const qint64 left = qMax<qint64>(x, 0), top = qMax<qint64>(y, 0);
    const qint64 right = qMin<qint64>(x + width, size.width()),
                 lower = qMin<qint64>(y + height, size.height());
    if (right <= left || lower <= top) return {};
    return QRect(int(left), int(top), int(right - left), int(lower - top));
}

QRect trackOnSurface(const TSkinForm &form, const TrackBarInfoRec &b) {
    return b.Horizontal ? onSurface(form, b.X, b.Y, b.Length, b.ThumbHeight)
                        : onSurface(form, b.X, b.Y, b.ThumbWidth, b.Length);
}

// One element of the skin: a hot area, a track bar or a display, by its index among its kind.
class SkinElementAccessible : public QAccessibleInterface,
                              public QAccessibleActionInterface,
                              public QAccessibleValueInterface {
public:
    enum class Kind { HotArea, TrackBar, Display };

    SkinElementAccessible(TSkinForm *form, Kind kind, int index)
        : m_form(form), m_kind(kind), m_index(index), m_skin(form->skinLoads()) {}

    bool isValid() const override {
        return m_form && m_form->skinLoads() == m_skin && m_index >= 0 && m_index < count();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_form ? m_form->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_form); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::Role role() const override {
        switch (m_kind) {
            case Kind::HotArea:
                return QAccessible::PushButton;
            case Kind::TrackBar:
                return QAccessible::Slider;
            case Kind::Display:
                return QAccessible::StaticText;
        }
        return QAccessible::NoRole;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const SkinModel &model = m_form->engine().model();
        QString id, hint;
        switch (m_kind) {
            case Kind::HotArea:
                id = model.FHotAreas[m_index].ID;
                hint = model.FHotAreas[m_index].Hint;
                break;
            case Kind::TrackBar:
                id = model.FTrackBars[m_index].ID;
                hint = model.FTrackBars[m_index].Hint;
                if (t == QAccessible::Value) return QString::number(model.FTrackBars[m_index].Position);
                break;
            case Kind::Display:
                // A display is read by what it shows, and described by what it is for.
                id = model.FDisplays[m_index].ID;
                hint = model.FDisplays[m_index].Text;
                break;
        }
        const QString shown = elementText(hint);
        const QString meaning = m_form->elementName(id);
        if (t == QAccessible::Name) {
            if (!shown.isEmpty()) return shown;
            return meaning.isEmpty() ? elementText(id) : meaning;
        }
        if (t == QAccessible::Description && !shown.isEmpty() && meaning != shown) return meaning;
        return {};
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const SkinModel &model = m_form->engine().model();
        QRect r;
        switch (m_kind) {
            case Kind::HotArea: {
                const HotAreaInfoRec &a = model.FHotAreas[m_index];
                r = onSurface(*m_form, a.X, a.Y, a.Width, a.Height);
                break;
            }
            case Kind::TrackBar: {
                const TrackBarInfoRec &b = model.FTrackBars[m_index];
                r = trackOnSurface(*m_form, b);
                break;
            }
            case Kind::Display: {
                // Where the text begins; the skin tells no more of its extent.
                const DisplayInfoRec &d = model.FDisplays[m_index];
                r = onSurface(*m_form, d.X, d.Y, 1, 1);
                break;
            }
        }
        return QRect(m_form->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_form->isVisible();
        s.offscreen = m_kind != Kind::Display && rect().isEmpty();  // the skin put it off its surface
        if (m_kind == Kind::HotArea) {
            const HotAreaInfoRec &a = m_form->engine().model().FHotAreas[m_index];
            s.checkable = a.IsSwitch || !a.Group.isEmpty();
            s.checked = s.checkable && a.Down;
            s.pressed = a.Pressed;
        }
        if (m_kind == Kind::Display) s.readOnly = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && m_kind == Kind::HotArea)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::ValueInterface && m_kind == Kind::TrackBar)
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &actionName) override {
        if (actionName != pressAction() || !isValid()) return;
        // After the caller's request is answered: the owner's command may wait for a check,
        // handling events, and the screen reader would hang waiting for its reply meanwhile.
        QMetaObject::invokeMethod(
            m_form.data(),
            [form = m_form, index = m_index, skin = m_skin] {
                if (form && form->skinLoads() == skin) form->PressHotArea(index);
            },
            Qt::QueuedConnection);
    }

    QVariant currentValue() const override {
        if (!isValid()) return {};
        return int(m_form->engine().model().FTrackBars[m_index].Position);
    }
    void setCurrentValue(const QVariant &value) override {
        if (isValid()) m_form->SetTrackBarPosition(m_index, value.toInt());
    }
    QVariant maximumValue() const override {
        return isValid() ? QVariant(int(m_form->engine().model().FTrackBars[m_index].MaxPosition))
                         : QVariant();
    }
    QVariant minimumValue() const override {
        return isValid() ? QVariant(int(m_form->engine().model().FTrackBars[m_index].MinPosition))
                         : QVariant();
    }
    QVariant minimumStepSize() const override { return 1; }

private:
    int count() const {
        const SkinModel &model = m_form->engine().model();
        switch (m_kind) {
            case Kind::HotArea:
                return int(model.FHotAreas.size());
            case Kind::TrackBar:
                return int(model.FTrackBars.size());
            case Kind::Display:
                return int(model.FDisplays.size());
        }
        return 0;
    }

    QPointer<TSkinForm> m_form;
    Kind m_kind;
    int m_index;
    quint64 m_skin;  // the skin load whose element this is
};

QAccessibleInterface *skinSurfaceFactory(const QString &className, QObject *object) {
    if (object && object->isWidgetType() &&
        className == QLatin1String(TSkinForm::staticMetaObject.className()))
        return new SkinSurfaceAccessible(static_cast<TSkinForm *>(object));
    return nullptr;
}

}  // namespace

void installSkinSurfaceAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(skinSurfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void skinElementsChanged(TSkinForm *form) {
    if (!QAccessible::isActive()) return;
    if (auto *surface = dynamic_cast<SkinSurfaceAccessible *>(QAccessible::queryAccessibleInterface(form)))
        surface->refreshChildren(true);
}

SkinSurfaceAccessible::SkinSurfaceAccessible(TSkinForm *form) : QAccessibleWidget(form, QAccessible::Pane) {}

SkinSurfaceAccessible::~SkinSurfaceAccessible() { dropChildren(false); }

TSkinForm *SkinSurfaceAccessible::form() const { return static_cast<TSkinForm *>(widget()); }

QString SkinSurfaceAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return widget()->window()->windowTitle();
    return QAccessibleWidget::text(t);
}

int SkinSurfaceAccessible::childCount() const {
    const SkinModel &model = form()->engine().model();
    return int(model.FHotAreas.size() + model.FTrackBars.size() + model.FDisplays.size());
}

QAccessibleInterface *SkinSurfaceAccessible::child(int index) const {
    if (m_childrenSkin != form()->skinLoads())
        const_cast<SkinSurfaceAccessible *>(this)->refreshChildren(false);
    if (index < 0 || index >= m_children.size()) return nullptr;
    if (m_children[index] == 0) {
        const SkinModel &model = form()->engine().model();
        const int hotAreas = int(model.FHotAreas.size()), trackBars = int(model.FTrackBars.size());
        using Kind = SkinElementAccessible::Kind;
        auto *element = index < hotAreas ? new SkinElementAccessible(form(), Kind::HotArea, index)
                        : index < hotAreas + trackBars
                            ? new SkinElementAccessible(form(), Kind::TrackBar, index - hotAreas)
                            : new SkinElementAccessible(form(), Kind::Display, index - hotAreas - trackBars);
        m_children[index] = QAccessible::registerAccessibleInterface(element);
    }
    return QAccessible::accessibleInterface(m_children[index]);
}

int SkinSurfaceAccessible::indexOfChild(const QAccessibleInterface *child) const {
    for (int i = 0; i < m_children.size(); ++i)
        if (m_children[i] != 0 && QAccessible::accessibleInterface(m_children[i]) == child) return i;
    return -1;
}

// The element the mouse would reach at a point of the screen: the first hot area there, else a
// track bar.
QAccessibleInterface *SkinSurfaceAccessible::childAt(int x, int y) const {
    const QPoint p = form()->mapFromGlobal(QPoint(x, y));
    const SkinModel &model = form()->engine().model();
    for (int i = 0; i < model.FHotAreas.size(); ++i)
        if (model.FHotAreas[i].contains(p.x(), p.y())) return child(i);
    for (int i = 0; i < model.FTrackBars.size(); ++i) {
        if (trackOnSurface(*form(), model.FTrackBars[i]).contains(p))
            return child(int(model.FHotAreas.size()) + i);
    }
    return nullptr;
}

void SkinSurfaceAccessible::dropChildren(bool announce) {
    for (const QAccessible::Id id : std::as_const(m_children)) {
        if (id == 0) continue;
        if (announce) {
            QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
        QAccessible::deleteAccessibleInterface(id);
    }
    m_children.clear();
}

void SkinSurfaceAccessible::refreshChildren(bool announce) {
    if (m_childrenSkin == form()->skinLoads() && m_children.size() == childCount()) return;
    dropChildren(announce);
    m_childrenSkin = form()->skinLoads();
    m_children = QList<QAccessible::Id>(childCount(), 0);
    if (!announce) return;
    for (int i = 0; i < m_children.size(); ++i) {
        QAccessibleEvent came(child(i), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&came);
    }
}

}  // namespace pelnoria
