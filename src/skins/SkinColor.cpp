// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace pelnoria {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indices mapped onto the nearest roles of a Qt palette.
bool systemColor(int index, SystemColor *out) {
    using P = QPalette;
    static const SystemColor kTable[] = {
        {P::Active, P::Mid},              // 0 scroll bar
        {P::Active, P::Window},           // 1 desktop
        {P::Active, P::Highlight},        // 2 active caption
        {P::Inactive, P::Mid},            // 3 inactive caption
        {P::Active, P::Window},           // 4 menu
        {P::Active, P::Base},             // 5 window
        {P::Active, P::Shadow},           // 6 window frame
        {P::Active, P::WindowText},       // 7 menu text
        {P::Active, P::Text},             // 8 window text
        {P::Active, P::HighlightedText},  // 9 caption text
        {P::Active, P::Window},           // 10 active border
        {P::Inactive, P::Window},         // 11 inactive border
        {P::Active, P::Mid},              // 12 application workspace
        {P::Active, P::Highlight},        // 13 highlight
        {P::Active, P::HighlightedText},  // 14 highlighted text
        {P::Active, P::Button},           // 15 button face
        {P::Active, P::Dark},             // 16 button shadow
        {P::Disabled, P::Text},           // 17 grey text
        {P::Active, P::ButtonText},       // 18 button text
        {P::Inactive, P::WindowText},     // 19 inactive caption text
        {P::Active, P::Light},            // 20 button highlight
        {P::Active, P::Shadow},           // 21 dark 3D shadow
        {P::Active, P::Midlight},         // 22 3D light
        {P::Active, P::ToolTipText},      // 23 info text
        {P::Active, P::ToolTipBase},      // 24 info background
        {P::Active, P::Window},           // 25 (unused index)
        {P::Active, P::Link},             // 26 hot light
        {P::Active, P::Highlight},        // 27 gradient active caption
        {P::Inactive, P::Mid},            // 28 gradient inactive caption
        {P::Active, P::Highlight},        // 29 menu highlight
        {P::Active, P::Window},           // 30 menu bar
    };
    if (index < 0 || index >= int(std::size(kTable))) return false;
    *out = kTable[index];
    return true;
}

}  // namespace

QRgb resolveSkinColor(SkinColorValue value) {
    if (value & 0x80000000u) {
        SystemColor c;
        if (!qGuiApp || !systemColor(int(value & 0xFFu), &c)) return qRgb(0, 0, 0);
        return QGuiApplication::palette().color(c.group, c.role).rgb();
    }
    return qRgb(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

}  // namespace pelnoria
