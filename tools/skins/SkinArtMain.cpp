// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the skins that ship with Pelnoria and writes them, one folder per skin, into the folder
// given on the command line. The build runs it; nothing it writes comes from anywhere else.
#include "SkinArt.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    // Fonts need a platform, and no display is needed to draw into pictures.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SKINS-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char *name : {"default", "compact"}) {
        if (!root.mkpath(QString::fromLatin1(name))) {
            std::fprintf(stderr, "cannot create %s/%s\n", argv[1], name);
            return 1;
        }
    }
    pelnoria::art::writeDefaultSkin(QDir(root.filePath(QStringLiteral("default"))));
    pelnoria::art::writeCompactSkin(QDir(root.filePath(QStringLiteral("compact"))));
    return 0;
}
