// SPDX-License-Identifier: GPL-3.0-or-later
// Descriptions as a word processor or a hand writes them, and the damaged kinds: unclosed and
// deeply nested groups, escapes cut short, \uN with and without fallbacks, plain text.
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(rtf_reader) {
    seeds.add(QStringLiteral("description"),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
              "{\\*\\generator Writer;}\\pard\\plain\\f0\\fs20 {\\b Pelnoria} checks your mail\\par\n"
              "{\\i before} it is {\\ul downloaded}.\\line Caf\\'e9 \\u8364?\\uc2\\u8212\\'97\\'97 end\\par\n"
              "\\bullet\\tab item\\emdash\\ldblquote quoted\\rdblquote\\par}\n");
    seeds.add(QStringLiteral("damaged"),
              "{\\rtf1{{{{{{{{{{{{{{{{{{{{{{deep\\b\\i\\ul text\\'\\'4\\u-1\\uc0\\u65535 \\par}}}}}}}"
              "{\\pict\\pngblip 89504e47}{\\info{\\title t}}\\b0 unclosed");
    seeds.add(QStringLiteral("plain"), "just text\r\nsecond line\twith tab\n\x01\x1b[31m\xe9\n");
}
