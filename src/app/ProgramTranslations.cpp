// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace pelnoria {

namespace {

void install(QCoreApplication &app, std::unique_ptr<QTranslator> translator) {
    QCoreApplication::installTranslator(translator.get());
    translator.release()->setParent(&app);
}

}  // namespace

bool installProgramTranslations(QCoreApplication &app, const QLocale &locale) {
    // The user's languages in the order of preference (LANGUAGE first, then LC_MESSAGES or LANG).
    // English is the source language and has no file: a user who puts it before German gets
    // English, which QTranslator::load(QLocale) alone would not give, as it skips to the next
    // language that has a file.
    for (const QString &name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) return false;
        auto own = std::make_unique<QTranslator>();
        if (!own->load(language, QStringLiteral("pelnoria"), QStringLiteral("_"), QStringLiteral(":/i18n")))
            continue;
        install(app, std::move(own));
        // Qt's own texts (standard buttons, file dialogs) in the same language, when installed.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            install(app, std::move(qt));
        return true;
    }
    return false;
}

}  // namespace pelnoria
