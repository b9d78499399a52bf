// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt "generic" plug-in that a test loads into the real program (QT_QPA_GENERIC_PLUGINS): it
// writes the texts of every widget, menu and action to the file named by PELNORIA_TEXT_PROBE,
// again every fifth of a second, so a test can read what a started program shows; and the text of
// a standard Cancel button, which Qt's own translation gives.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>

namespace {

class TextProbe : public QObject {
public:
    TextProbe() {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &TextProbe::write);
        timer->start(200);
    }

private:
    static void add(QStringList &lines, const QWidget *w, const QString &text) {
        if (text.isEmpty()) return;
        // A line a text, marked with whether its window shows: "shown<TAB>text" or "hidden<TAB>text".
        const QWidget *window = w->window();
        lines << (window && window->isVisible() ? QStringLiteral("shown\t") : QStringLiteral("hidden\t")) +
                     QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }

    static void write() {
        QStringList lines;
        for (QWidget *w : QApplication::allWidgets()) {
            if (w->isWindow()) add(lines, w, w->windowTitle());
            if (auto *b = qobject_cast<QAbstractButton *>(w)) add(lines, w, b->text());
            if (auto *l = qobject_cast<QLabel *>(w)) add(lines, w, l->text());
            if (auto *g = qobject_cast<QGroupBox *>(w)) add(lines, w, g->title());
            if (auto *m = qobject_cast<QMenu *>(w)) add(lines, w, m->title());
            if (auto *t = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < t->count(); ++i) add(lines, w, t->tabText(i));
            if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model())
                for (int i = 0; i < h->count(); ++i)
                    add(lines, w, h->model()->headerData(i, h->orientation()).toString());
            for (const QAction *a : w->actions()) add(lines, w, a->text());
        }
        {
            QDialogButtonBox standard(QDialogButtonBox::Cancel);
            lines << QStringLiteral("qt\t") + standard.button(QDialogButtonBox::Cancel)->text();
        }
        QSaveFile file(qEnvironmentVariable("PELNORIA_TEXT_PROBE"));
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        file.commit();
    }
};

class TextProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "TextProbePlugin.json")

public:
    QObject *create(const QString &, const QString &) override { return new TextProbe; }
};

}  // namespace

#include "TextProbePlugin.moc"
