// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"

#include <QByteArray>

#include <memory>

namespace pelnoria {

// Parses the headers that mail controls fetched ahead on threads of their own, in the order they
// arrived, while the controls' thread goes on reading the replies after them: when the caller
// asks for a header, it is mostly parsed already. Parsing needs nothing but the bytes, so a
// header handed over is no longer touched by the control. Two threads serve every control of the
// run: what the parser keeps from one header to the next (recent address fields, one memo a
// thread) stays warm from one check to the next.
class AheadHeaderParser {
public:
    class Parsed;
    // One header on its way through the parser. A ticket dropped before its turn is not parsed.
    using Ticket = std::shared_ptr<Parsed>;

    static Ticket parse(QByteArray header);
    // The fields, once parsed; waits for them until then, or parses them itself when no thread
    // has started on them yet.
    static MailHeaderFields take(const Ticket &ticket);
    // Lets go of fields the caller is done with on the parsing threads, some at a time: freeing
    // what another thread allocated costs the caller's thread more than it seems.
    static void release(MailHeaderFields fields);
};

}  // namespace pelnoria
