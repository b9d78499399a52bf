// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up bench: the least a Qt program does to show a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("A bare Qt window"));
    label.setWindowTitle(QStringLiteral("Bare window"));
    label.show();
    return app.exec();
}
