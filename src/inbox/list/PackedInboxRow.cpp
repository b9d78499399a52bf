// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/PackedInboxRow.h"

#include "inbox/list/PackedText.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringEncoder>

#include <cstring>

namespace pelnoria {

namespace {

// Rows' blocks lie end to end in chunks of this size, so that a list of tens of thousands of
// rows takes some hundreds of allocations instead of one for each row, in pieces of a size that
// the next list can use again. A block larger than a quarter chunk gets an allocation of its own.
constexpr qsizetype kChunkBytes = 32 * 1024;

// Where the thread puts the next block; a chunk lives as long as any row in it.
class ChunkWriter {
public:
    std::shared_ptr<const char> store(QByteArrayView block) {
        if (block.size() > kChunkBytes / 4) {
            std::shared_ptr<char[]> own(new char[size_t(block.size())]);
            std::memcpy(own.get(), block.data(), size_t(block.size()));
            return std::shared_ptr<const char>(own, own.get());
        }
        if (!m_chunk || m_used + block.size() > kChunkBytes) {
            m_chunk.reset(new char[kChunkBytes]);
            m_used = 0;
        }
        char *at = m_chunk.get() + m_used;
        std::memcpy(at, block.data(), size_t(block.size()));
        m_used += block.size();
        return std::shared_ptr<const char>(m_chunk, at);
    }

private:
    std::shared_ptr<char[]> m_chunk;
    qsizetype m_used = 0;
};

// The account keys that rows name by their number, 0 for none. The rows of a list come from a
// few accounts; a key, once numbered, stays for the run. Rows are numbered on the GUI thread
// while a worker may be unpacking copies of other rows (the rules' dry run), so the table is
// read and extended under its lock.
QList<QString> &accountKeys() {
    static QList<QString> keys{QString()};
    return keys;
}

QMutex &accountKeysLock() {
    static QMutex lock;
    return lock;
}

// Where the thread puts its rows' blocks.
ChunkWriter &chunkWriter() {
    thread_local ChunkWriter writer;
    return writer;
}

quint32 accountKeyNumber(const QString &key) {
    if (key.isEmpty()) return 0;
    const QMutexLocker locker(&accountKeysLock());
    QList<QString> &keys = accountKeys();
    thread_local quint32 last = 0;
    if (last < quint32(keys.size()) && keys.at(last) == key) return last;
    const qsizetype found = keys.indexOf(key);
    last = quint32(found >= 0 ? found : keys.size());
    if (found < 0) keys.append(key);
    return last;
}

void appendNumberTo(QByteArray &out, quint64 n) {
    while (n >= 0x80) {
        out.append(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    out.append(char(n));
}

// The number at `at`, moving `at` past it.
quint64 readNumber(QByteArrayView in, qsizetype &at) {
    quint64 n = 0;
    for (int shift = 0; at < in.size() && shift < 64; shift += 7) {
        const auto byte = uchar(in[at++]);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return n;
}

// The text at `at` (its length, then its bytes), moving `at` past it.
QByteArrayView readText(QByteArrayView in, qsizetype &at) {
    const auto length = qsizetype(qMin<quint64>(readNumber(in, at), quint64(in.size() - at)));
    const QByteArrayView text = in.sliced(at, length);
    at += length;
    return text;
}

class BlockWriter {
public:
    explicit BlockWriter(QByteArray &out) : m_out(out) {}
    void append(const QString &text) {
        thread_local QByteArray piece;  // kept by the thread from one row to the next
        piece.resize(m_utf8.requiredSpace(text.size()));
        const qsizetype length = m_utf8.appendToBuffer(piece.data(), text) - piece.data();
        appendNumberTo(m_out, quint64(length));
        m_out.append(piece.constData(), length);
    }
    void append(QByteArrayView bytes) {
        appendNumberTo(m_out, quint64(bytes.size()));
        m_out.append(bytes);
    }
    void appendNumber(quint64 n) { appendNumberTo(m_out, n); }

private:
    QByteArray &m_out;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

}  // namespace

PackedInboxRow::PackedInboxRow(const InboxRow &row, bool compress)
    : m_accountKey(accountKeyNumber(row.accountKey)), m_settled(compress) {
    // The block is put together in buffers that the thread keeps, and copied once into its chunk.
    thread_local QByteArray plain, tail;
    plain.resize(0);
    tail.resize(0);
    BlockWriter plainWriter(plain), tailWriter(tail);
    const int values = int(row.values.size());
    plainWriter.appendNumber(quint64(values));
    plainWriter.append(row.caption);
    for (int v = 0; v < kPlainValues; ++v) plainWriter.append(v < values ? row.values.at(v) : QString());
    plainWriter.append(row.uniqueId);
    tailWriter.append(values > InboxRow::HeaderText ? row.values.at(InboxRow::HeaderText) : QString());
    for (int v = kPlainValues; v < values; ++v)
        if (v != InboxRow::HeaderText) tailWriter.append(row.values.at(v));
    tailWriter.appendNumber(quint64(row.sizeBytes));
    tailWriter.appendNumber(quint64(row.shortened.size()));
    for (const InboxRow::Shortened &cut : row.shortened) {
        tailWriter.appendNumber(quint64(cut.value + 1));  // the caption is -1
        tailWriter.appendNumber(quint64(cut.received));
        tailWriter.appendNumber(quint64(cut.kept));
    }
    tailWriter.append(QByteArrayView(row.headerDigest));
    appendPacked(plain, tail, compress);
    m_size = qint32(plain.size());
    m_data = chunkWriter().store(plain);
}

qsizetype PackedInboxRow::packedPartAt() const {
    qsizetype at = 0;
    readNumber(block(), at);
    for (int slot = 0; slot < 1 + kPlainValues + 1; ++slot) readText(block(), at);  // see plainText()
    return at;
}

PackedInboxRow PackedInboxRow::compressed() const {
    PackedInboxRow row = *this;
    row.m_settled = true;
    if (m_settled) return row;
    const qsizetype at = qMin(packedPartAt(), block().size());
    thread_local QByteArray out;
    out.resize(0);
    out.append(block().first(at));
    appendPacked(out, unpackBytes(block().sliced(at)));
    if (out.size() >= m_size) return row;  // as small as it gets already
    row.m_size = qint32(out.size());
    row.m_data = chunkWriter().store(out);
    return row;
}

QString PackedInboxRow::caption() const { return QString::fromUtf8(plainText(0)); }

QString PackedInboxRow::value(int v) const {
    qsizetype at = 0;
    const auto values = int(readNumber(block(), at));
    if (v < 0 || v >= values) return {};
    if (v < kPlainValues) return QString::fromUtf8(plainText(1 + v));
    return unpack().values.at(v);
}

QString PackedInboxRow::uniqueId() const { return QString::fromUtf8(plainText(1 + kPlainValues)); }

QString PackedInboxRow::accountKey() const {
    const QMutexLocker locker(&accountKeysLock());
    return accountKeys().value(m_accountKey);
}

qint64 PackedInboxRow::sizeBytes() const {
    qsizetype at = 0;
    const auto values = int(readNumber(block(), at));
    at = packedPartAt();
    const QByteArray tail = unpackBytes(block().sliced(qMin(at, block().size())));
    qsizetype t = 0;
    readText(tail, t);  // the header text
    for (int v = kPlainValues; v < values; ++v)
        if (v != InboxRow::HeaderText) readText(tail, t);
    return qint64(readNumber(tail, t));
}

QByteArray PackedInboxRow::identity() const {
    // The account's number stands for its key: rows are numbered on one thread, for the run.
    QByteArray id;
    const quint32 account = m_accountKey;
    id.append(reinterpret_cast<const char *>(&account), sizeof account);
    const QByteArrayView uid = plainText(1 + kPlainValues);
    if (!uid.isEmpty()) {
        id.append('u');
        id.append(uid);
        return id;
    }
    id.append('n');
    id.append(plainText(1 + InboxRow::MessageNumber));
    id.append('\0');
    id.append(QByteArray::number(sizeBytes()));
    id.append('\0');
    id.append(plainText(0));
    return id;
}

QByteArrayView PackedInboxRow::plainText(int slot) const {
    qsizetype at = 0;
    readNumber(block(), at);
    for (int before = 0; before < slot; ++before) readText(block(), at);
    return readText(block(), at);
}

InboxRow PackedInboxRow::unpack() const {
    InboxRow row;
    qsizetype at = 0;
    const auto values = int(readNumber(block(), at));
    row.caption = QString::fromUtf8(readText(block(), at));
    row.values.reserve(values);
    for (int v = 0; v < kPlainValues; ++v) {
        const QByteArrayView text = readText(block(), at);
        if (v < values) row.values.append(QString::fromUtf8(text));
    }
    row.uniqueId = QString::fromUtf8(readText(block(), at));
    const QByteArray tail = unpackBytes(block().sliced(qMin(at, block().size())));
    qsizetype t = 0;
    const QString header = QString::fromUtf8(readText(tail, t));
    for (int v = kPlainValues; v < values; ++v)
        row.values.append(v == InboxRow::HeaderText ? header : QString::fromUtf8(readText(tail, t)));
    row.sizeBytes = qint64(readNumber(tail, t));
    const auto cuts = qsizetype(readNumber(tail, t));
    for (qsizetype c = 0; c < cuts && t < tail.size(); ++c) {
        InboxRow::Shortened cut;
        cut.value = int(readNumber(tail, t)) - 1;
        cut.received = qsizetype(readNumber(tail, t));
        cut.kept = qsizetype(readNumber(tail, t));
        row.shortened.append(cut);
    }
    row.headerDigest = readText(tail, t).toByteArray();
    row.accountKey = accountKey();
    return row;
}

}  // namespace pelnoria
