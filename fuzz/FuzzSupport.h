// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the Qt application object some code under test needs, the way a
// target ends a run when a property that must always hold does not, and checks that several
// targets make.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pelnoria::fuzz {

// Creates the application object once per process, before the first input: queued calls,
// timers and deferred deletes need a QCoreApplication; fonts and picture plugins a
// QGuiApplication (offscreen, no display needed). libFuzzer's own arguments never reach Qt.
void startCoreApplication();
void startGuiApplication();

// Runs what was posted to the event loop (queued calls, deferred deletes) until nothing is left.
void processEvents();

// The input as libFuzzer holds it, without a copy: a read past its end is caught by the
// address sanitizer instead of landing in a copy's spare capacity.
inline QByteArray inputBytes(const uint8_t *data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Ends the run as a crash, so that libFuzzer keeps the input: `what` names the property that
// did not hold, `detail` shows what was seen (printed with control characters escaped).
[[noreturn]] void fail(const char *what, const QString &detail = {});
inline void check(bool condition, const char *what, const QString &detail = {}) {
    if (!condition) fail(what, detail);
}
// The same with a detail that is made only when the property does not hold: a text built for
// every input only to be thrown away costs as much as some of the checks.
template <typename MakeDetail>
requires std::is_invocable_r_v<QString, MakeDetail>
inline void check(bool condition, const char *what, MakeDetail &&detail) {
    if (!condition) fail(what, detail());
}

// With PELNORIA_FUZZ_TRACE set, prints what a target reports it saw: to follow one input.
// tracing() tells whether it is set, so that a text made only to be traced is made only then.
bool tracing();
void trace(const char *what, const QString &text);

// Text that went through displayText(): no control, format or separator character, no lone
// surrogate, at most limit UTF-16 units and an ellipsis.
void checkDisplaySafe(const QString &text, qsizetype limit, const char *what);

}  // namespace pelnoria::fuzz
