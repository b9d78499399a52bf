// SPDX-License-Identifier: GPL-3.0-or-later
// INI files as the program and people write them: own.ini, a skin.ini, an eudora.ini, with
// quotes, comments, CR LF ends, Latin-1 text, and writes that add and change keys.
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(ini_file) {
    seeds.add(QStringLiteral("own"), "[Sound]\r\nRepeat=3\r\nPause=1500\r\n");
    seeds.add(QStringLiteral("skin"),
              "; a skin\n[Version]\nVer=150\n\n[BITMAPINFO]\nMaskBitmap=mask.bmp\nMouseUpBitmap = up.bmp \n"
              "[HOTAREAINFO]\nCount=2\n1=BUTTON_CLOSE, 10, 20, 16, 16, Close\n2=\"quoted, with comma\"\n"
              "[Sound]\nRepeat=$10\nPause=0x20\n");
    seeds.add(QStringLiteral("eudora"),
              "[Settings]\r\nPOPAccount=user@pop.example.com\r\nRealName=J\xf6rg M\xfcller\r\n"
              "[Persona-Work]\r\nPOPAccount='work@example.org'\r\nSavePasswordText=\"\"\r\n");
    seeds.add(QStringLiteral("odd"),
              "\xEF\xBB\xBFkey before any section=1\n[ spaced ]\n=no key\n[]\n"
              "a=\"'mixed'\n[SPACED]\nA=second\n[unclosed\nx\r\r\n");
    seeds.add(QStringLiteral("writes"),
              QByteArray("[Sound]\nRepeat=3\n\n[Other]\nk=v\n") + QByteArray("\0Sound\0Repeat\0 5 \0", 18) +
                  QByteArray("New\0key\0\"quoted\"\0", 17) + QByteArray("Sound\0Pause\0x\0", 14));
}
