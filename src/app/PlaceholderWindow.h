// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace pelnoria {

// A window of the program that is created at start-up with its caption and class name while its
// content is still being built; it can be shown and hidden like the finished one.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(const QString &className, const QString &caption, Qt::WindowFlags flags = Qt::Window,
                      QWidget *parent = nullptr);
};

}  // namespace pelnoria
