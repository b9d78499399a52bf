// SPDX-License-Identifier: GPL-3.0-or-later
// Conditions of every kind as the rules window writes them, odd ones a hand might write,
// expressions RE2 refuses or that defeat backtracking, and a settings file with stored rules, one
// of them damaged.
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(rules) {
    seeds.add(QStringLiteral("conditions"),
              "size-above 200\nsize-below 10\nsender *@example.org\nrecipient *.example.net\n"
              "subject invoice\nsubject-regex ^(Re|Fwd): .*[0-9]{3}$\nheader X-Spam-Flag: YES\n"
              "header List-Id\nattachment yes\naccount Work*\n");
    seeds.add(QStringLiteral("refused"),
              "subject-regex (x)\\1\nsubject-regex win(?=ner)\nsubject-regex a++\nsubject-regex \\pL{1000}\n"
              "subject-regex (?<=re: )x\nsize-above -5\n"
              "size-above 99999999999999999999\nunknown thing\n\nheader : value\nattachment maybe\n");
    // Linear on RE2, where a backtracking engine gives up: forty S against "S?" forty times and
    // "S" forty times.
    seeds.add(QStringLiteral("nested"),
              "^S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?S?"
              "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS$\nsubject-regex (a+)+$\nsubject-regex (?P<n>a|aa)*\n"
              "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\n");
    seeds.add(QStringLiteral("stored"),
              QByteArray("sender *@spam.example\0", 22) +
                  "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Rules\\0]\r\n"
                  "\"Name\"=\"Big mail\"\r\n\"Enabled\"=dword:00000001\r\n\"Action\"=\"delete\"\r\n"
                  "\"AfterAutomaticChecks\"=dword:00000000\r\n\"Condition0\"=\"size-above 2048\"\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Rules\\1]\r\n"
                  "\"Name\"=\"Damaged\"\r\n\"Enabled\"=\"yes\"\r\n\"Action\"=\"explode\"\r\n\r\n");
}
