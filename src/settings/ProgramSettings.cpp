// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProgramSettings.h"

#include "platform/Registry.h"
#include "platform/StoredPaths.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>

#include <variant>

namespace pelnoria {

namespace {

using Member = std::variant<bool ProgramSettings::*, int ProgramSettings::*, double ProgramSettings::*,
                            QString ProgramSettings::*, QDateTime ProgramSettings::*>;

struct Setting {
    const char *name;
    const char *key;       // subkey of the store
    Member member;         // its type is the stored type; its initial value in ProgramSettings the default
    bool guarded = false;  // a read error leaves the default and the load goes on
    double low = 0, high = 0;  // the range its control allows; a stored number outside is brought in
    bool programPath = false;  // a path, stored relative to the program folder when it points into it
};

constexpr const char *kSettings = "Settings";
constexpr const char *kEmailPreview = "EmailPreview";

// Every stored setting, in the order the settings window reads them at start-up.
const Setting kTable[] = {
    {"UseDialUp", kSettings, &ProgramSettings::UseDialUp},
    {"DialupIdx", kSettings, &ProgramSettings::DialupIdx, true, 0, 1e9},
    {"DownloadLimit", kSettings, &ProgramSettings::DownloadLimit, false, 1, 10000},
    {"DontConnectAutoCheck", kSettings, &ProgramSettings::DontConnectAutoCheck},
    {"AutoCheckInterval", kSettings, &ProgramSettings::AutoCheckInterval, false, 1, 60},
    {"FlashTray", kSettings, &ProgramSettings::FlashTray},
    {"PopUpNotifier", kSettings, &ProgramSettings::PopUpNotifier},
    {"SoundOnNewMail", kSettings, &ProgramSettings::SoundOnNewMail},
    {"DesktopNotifications", kSettings, &ProgramSettings::DesktopNotifications},
    {"AutoCheck", kSettings, &ProgramSettings::AutoCheck},
    {.name = "SoundFile", .key = kSettings, .member = &ProgramSettings::SoundFile, .programPath = true},
    {"UseSoundSettingsFromSkin", kSettings, &ProgramSettings::UseSoundSettingsFromSkin},
    {"AutoUpdateDays", kSettings, &ProgramSettings::AutoUpdateDays, false, 2, 30},
    {"StopByAttach", kSettings, &ProgramSettings::StopByAttach},
    {"NotCompleteMessage", kSettings, &ProgramSettings::NotCompleteMessage},
    {"LastUpdateCheck", kSettings, &ProgramSettings::LastUpdateCheck},
    {"DefaultExtension", kSettings, &ProgramSettings::DefaultExtension},
    {"ShowWizard", kSettings, &ProgramSettings::ShowWizard},
    {"AutoOpen", kEmailPreview, &ProgramSettings::AutoOpen},
    {"UpdateDownloadLimit", kSettings, &ProgramSettings::UpdateDownloadLimit, false, 1, 4096},
};

// What the apply step writes, in its order.
const char *const kApplyOrder[] = {
    "UseSoundSettingsFromSkin",
    "DefaultExtension",
    "AutoUpdateDays",
    "DownloadLimit",
    "DontConnectAutoCheck",
    "DialupIdx",
    "UseDialUp",
    "NotCompleteMessage",
    "AutoCheck",
    "AutoCheckInterval",
    "FlashTray",
    "PopUpNotifier",
    "SoundOnNewMail",
    "DesktopNotifications",
    "StopByAttach",
    "AutoOpen",
};

const Setting *findSetting(const QString &name) {
    for (const Setting &s : kTable)
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

void openKey(TRegistry &reg, const char *key) {
    if (!reg.OpenKey(storeKeyPath(QLatin1String(key)), true))
        throw ERegistryException(
            QCoreApplication::translate("ProgramSettings", "The settings key \"%1\" cannot be created.")
                .arg(key));
}

// A hand-edited or damaged store may hold any number; the program uses what the control could.
template <typename T>
T inRange(T value, const Setting &s) {
    if (s.low == s.high) return value;
    if (!(value >= T(s.low))) return T(s.low);  // also catches a NaN
    return value > T(s.high) ? T(s.high) : value;
}

// The days a date-time value of the Windows program can hold: 1 January 1 to 31 December 9999,
// counted from 30 December 1899.
constexpr double kFirstDay = -693593;
constexpr double kPastLastDay = 2958466;

// Reads one stored value; false when it holds nothing the program can use and counts as absent.
bool readSetting(const TRegistry &reg, const Setting &s, ProgramSettings &into, const QString &programDir) {
    const QString name = QLatin1String(s.name);
    bool usable = true;
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(into.*member)>;
            if constexpr (std::is_same_v<T, bool>) into.*member = reg.ReadBool(name);
            if constexpr (std::is_same_v<T, int>) into.*member = inRange(reg.ReadInteger(name), s);
            if constexpr (std::is_same_v<T, double>) into.*member = inRange(reg.ReadFloat(name), s);
            if constexpr (std::is_same_v<T, QString>) {
                into.*member = reg.ReadString(name);
                if (s.programPath) into.*member = resolveStoredPath(into.*member, programDir);
            }
            if constexpr (std::is_same_v<T, QDateTime>) {
                // Eight bytes of the right type may still be no date (NaN, an infinity, a number
                // of days beyond any calendar): a damaged moment of the last update check is no
                // reason to lose the settings after it, so it reads as never checked.
                const double days = reg.ReadFloat(name);
                usable = days >= kFirstDay && days < kPastLastDay;
                if (!usable) return;
                try {
                    into.*member = reg.ReadDateTime(name);
                } catch (const ERegistryException &) {
                    // The type is right, so this is a wall-clock time the local zone skipped when
                    // its clocks went forward: no moment here either.
                    usable = false;
                }
            }
        },
        s.member);
    return usable;
}

void writeSetting(TRegistry &reg, const Setting &s, const ProgramSettings &from, const QString &programDir) {
    const QString name = QLatin1String(s.name);
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(from.*member)>;
            if constexpr (std::is_same_v<T, bool>) reg.WriteBool(name, from.*member);
            if constexpr (std::is_same_v<T, int>) reg.WriteInteger(name, from.*member);
            if constexpr (std::is_same_v<T, double>) reg.WriteFloat(name, from.*member);
            if constexpr (std::is_same_v<T, QString>)
                reg.WriteString(name, s.programPath ? storablePath(from.*member, programDir) : from.*member);
            if constexpr (std::is_same_v<T, QDateTime>) {
                if ((from.*member).isValid()) reg.WriteDateTime(name, from.*member);
            }
        },
        s.member);
}

}  // namespace

void ProgramSettings::load(RegistryHive &hive, const QString &programDir) {
    stored.clear();
    damaged.clear();
    damagedText.clear();
    QString firstError;
    TRegistry reg(hive);
    const char *openKeyName = nullptr;
    for (const Setting &s : kTable) {
        if (openKeyName != s.key) {
            openKey(reg, s.key);
            openKeyName = s.key;
        }
        const QString name = QLatin1String(s.name);
        if (!reg.ValueExists(name)) continue;
        try {
            if (!readSetting(reg, s, *this, programDir)) continue;
        } catch (const ERegistryException &e) {
            // The damaged value keeps its default and is written over with it by the next apply;
            // the values after it are still read, so that apply loses none of the user's others.
            std::visit([this](auto member) { this->*member = ProgramSettings{}.*member; }, s.member);
            if (s.guarded) {
                stored.insert(name);  // DialupIdx falls back to the first dial-up entry without a word
            } else {
                damaged.append(name);
                if (firstError.isEmpty()) firstError = e.message();
            }
            continue;
        }
        stored.insert(name);
    }
    if (damaged.size() > 1)
        damagedText =
            firstError + QCoreApplication::translate("ProgramSettings",
                                                     "\rThe stored values of %1 could not be read either.")
                             .arg(damaged.mid(1).join(QStringLiteral(", ")));
    else
        damagedText = firstError;
}

void ProgramSettings::save(RegistryHive &hive) const {
    TRegistry reg(hive);
    const char *openKeyName = nullptr;
    for (const char *name : kApplyOrder) {
        const Setting &s = *findSetting(QLatin1String(name));
        if (openKeyName != s.key) {
            openKey(reg, s.key);
            openKeyName = s.key;
        }
        writeSetting(reg, s, *this, QString());
    }
}

void ProgramSettings::saveValue(RegistryHive &hive, const QString &name, const QString &programDir) const {
    const Setting *s = findSetting(name);
    if (!s)
        throw ERegistryException(
            QCoreApplication::translate("ProgramSettings", "\"%1\" is no setting of the program.").arg(name));
    TRegistry reg(hive);
    openKey(reg, s->key);
    writeSetting(reg, *s, *this, programDir);
}

}  // namespace pelnoria
