// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/AheadHeaderParser.h"

#include "controls/mail/MailHeaderParser.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace pelnoria {

class AheadHeaderParser::Parsed {
public:
    explicit Parsed(QByteArray header) : m_header(std::move(header)) {}

    void run() {
        MailHeaderFields fields = parseMailHeader(m_header);
        std::lock_guard lock(m_mutex);
        m_header = {};
        m_fields = std::move(fields);
        m_state = State::Done;
        m_done.notify_all();
    }
    // A header the thread never got to (the parser went first) is parsed by the one who asks.
    MailHeaderFields take() {
        std::unique_lock lock(m_mutex);
        if (m_state == State::Queued) {
            m_state = State::Taken;
            lock.unlock();
            return parseMailHeader(m_header);
        }
        m_done.wait(lock, [this] { return m_state != State::Running; });
        m_state = State::Taken;
        return std::move(m_fields);
    }
    // Whether the thread should parse it: not when the one who asks took it over.
    bool start() {
        std::lock_guard lock(m_mutex);
        if (m_state != State::Queued) return false;
        m_state = State::Running;
        return true;
    }

private:
    enum class State { Queued, Running, Done, Taken };
    std::mutex m_mutex;
    std::condition_variable m_done;
    State m_state = State::Queued;
    QByteArray m_header;
    MailHeaderFields m_fields;
};

namespace {

// Two threads that wait for headers until the program ends; at the end they finish the headers
// they are parsing and pass over the tickets nobody holds any more. One alone parses fewer headers
// a second than a fast link brings.
QThreadPool &parsingThread() {
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(2);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

}  // namespace

AheadHeaderParser::Ticket AheadHeaderParser::parse(QByteArray header) {
    auto ticket = std::make_shared<Parsed>(std::move(header));
    parsingThread().start([weak = std::weak_ptr<Parsed>(ticket)] {
        if (const Ticket ticket = weak.lock(); ticket && ticket->start()) ticket->run();
    });
    return ticket;
}

MailHeaderFields AheadHeaderParser::take(const Ticket &ticket) { return ticket->take(); }

void AheadHeaderParser::release(MailHeaderFields fields) {
    constexpr std::size_t kBatch = 16;
    thread_local std::vector<MailHeaderFields> released;
    released.push_back(std::move(fields));
    if (released.size() < kBatch) return;
    parsingThread().start([batch = std::exchange(released, {})]() mutable { batch.clear(); });
}

}  // namespace pelnoria
