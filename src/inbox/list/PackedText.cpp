// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/PackedText.h"

#include <optional>
#include <zstd.h>

namespace pelnoria {

namespace {

// The first byte tells how the rest holds the text.
constexpr char kPlain = 'P';       // UTF-8
constexpr char kCompressed = 'Z';  // the UTF-8's length (base-128), then one zstd frame
// Shorter texts would gain too little.
constexpr qsizetype kSmallestPacked = 128;
// zstd's fastest regular level: with a prepared dictionary it compresses a header in some
// microseconds, and higher levels make headers of this size hardly smaller.
constexpr int kLevel = 1;

// Words and field names that mail headers are made of, the most frequent last (the end of a
// dictionary is the nearest to the text, so the cheapest to refer to). A text refers to them as
// it would refer to its own earlier part.
constexpr char kDictionary[] =
    "Thread-Topic: Thread-Index: Importance: normal X-Priority: 3 (Normal) X-MSMail-Priority: "
    "X-MimeOLE: Produced By Microsoft MimeOLE X-Mailer: Microsoft Outlook 16.0 User-Agent: "
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) Thunderbird/115.0 X-Originating-IP: "
    "X-MS-Exchange-Organization- X-MS-Has-Attach: X-MS-TNEF-Correlator: X-Spam-Status: No, score= "
    "X-Spam-Score: X-Spam-Flag: NO X-Virus-Scanned: amavisd-new at X-Google-Smtp-Source: "
    "X-Gm-Message-State: X-Received: by 2002:a05: with SMTP id X-Google-DKIM-Signature: "
    "ARC-Seal: i=1; a=rsa-sha256; t=; cv=none; d=google.com; s=arc-20160816; b= "
    "ARC-Message-Signature: i=1; a=rsa-sha256; c=relaxed/relaxed; d=google.com; s=arc-20160816; "
    "h=to:subject:message-id:date:from:mime-version:dkim-signature; bh=; b= "
    "ARC-Authentication-Results: i=1; mx.google.com; "
    "Authentication-Results: dkim=pass header.i=@ header.s= header.b=; spf=pass (domain of "
    "designates as permitted sender) smtp.mailfrom=; dmarc=pass (p=NONE sp=NONE dis=NONE) "
    "header.from= Received-SPF: pass (: domain of designates as permitted sender) "
    "client-ip=; envelope-from=; helo=; "
    "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=; s=; t=; x=; h=From:To:Subject:"
    "Date:Message-ID:MIME-Version:Content-Type:List-Id:List-Unsubscribe:List-Unsubscribe-Post:"
    "Reply-To:In-Reply-To:References; bh=; b=\r\n\t "
    "List-Id: List-Unsubscribe: <mailto:unsubscribe@>, <https://>\r\nList-Unsubscribe-Post: "
    "List-Unsubscribe=One-Click\r\nList-Archive: <https://>\r\nList-Help: List-Post: Precedence: bulk\r\n"
    "Feedback-ID: Auto-Submitted: auto-generated X-Auto-Response-Suppress: All "
    "Content-Transfer-Encoding: quoted-printable Content-Transfer-Encoding: base64 "
    "Content-Transfer-Encoding: 7bit Content-Transfer-Encoding: 8bit Content-Language: en-US "
    "Content-Disposition: attachment; filename=\" Content-Disposition: inline "
    "Content-Type: text/html; charset=\"UTF-8\"\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n"
    "Content-Type: multipart/mixed;\r\n\tboundary=\"----=_Part_ Content-Type: multipart/related; "
    "Content-Type: multipart/alternative;\r\n\tboundary=\"\r\nMIME-Version: 1.0\r\n"
    "=?UTF-8?B? =?utf-8?q? =?iso-8859-1?Q? =?windows-1252?Q? =?UTF-8?Q?\r\n "
    "Return-Path: <\r\nDelivered-To: \r\nX-Original-To: \r\nEnvelope-To: \r\n"
    "Received: from localhost (localhost [127.0.0.1])\r\n\tby  (Postfix) with ESMTP id for <>; "
    "Received: from  ([]) by  with ESMTPS id  (version=TLS1_3 cipher=TLS_AES_256_GCM_SHA384 "
    "bits=256/256); "
    // Postfix and Exim, as they write their Received fields.
    "Received: from  ()\r\n\t(using TLSv1.3 with cipher TLS_AES_256_GCM_SHA384 (256/256 bits)\r\n"
    "\t key-exchange X25519 server-signature RSA-PSS (2048 bits) server-digest SHA256)\r\n"
    "\t(No client certificate requested)\r\n\tby  (Postfix) with ESMTPS id \r\n\tfor <>; "
    "Received: from [] (helo=)\r\n\tby  with esmtpsa (TLS1.3:ECDHE_RSA_AES_256_GCM_SHA384:256)\r\n"
    "\t(Exim 4.96)\r\n\t(envelope-from <>)\r\n\tid ; "
    "Authentication-Results: ;\r\n\tdkim=pass (2048-bit key; unprotected) header.d= header.i=@ "
    "header.a=rsa-sha256 header.s=s1 header.b=;\r\n\tspf=pass smtp.mailfrom=;\r\n"
    "\tdmarc=pass (p=REJECT sp=REJECT dis=NONE) header.from=\r\n"
    "Content-Type: text/plain; charset=utf-8; format=flowed\r\nContent-Transfer-Encoding: 8bit\r\n"
    "Mon, Tue, Wed, Thu, Fri, Sat, Sun, Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec 2025 2026 "
    "+0000 (UTC) +0100 (CET) -0700 (PDT)\r\n"
    "Cc: Reply-To: Sender: In-Reply-To: <\r\nReferences: <\r\nMessage-ID: <@mail.gmail.com>\r\n"
    "Date: \r\nSubject: Re: Fwd: \r\nTo: \"\" <@gmail.com>, <@outlook.com>\r\nFrom: \"\" <@example.com>\r\n";

constexpr std::size_t kDictionaryBytes = sizeof kDictionary - 1;

// The dictionary digested once for each direction: digesting it costs more than a header's
// compression. Both are read-only once made, so every thread shares them.
const ZSTD_CDict *compressionDictionary() {
    static const ZSTD_CDict *const dict = ZSTD_createCDict(kDictionary, kDictionaryBytes, kLevel);
    return dict;
}
const ZSTD_DDict *decompressionDictionary() {
    static const ZSTD_DDict *const dict = ZSTD_createDDict(kDictionary, kDictionaryBytes);
    return dict;
}

// One context for each direction and thread, kept from one text to the next.
struct Compressor {
    ZSTD_CCtx *context = ZSTD_createCCtx();
    bool ready = false;
    Compressor() {
        // The length is kept in front of the frame, and nothing is checked that the list did not
        // write itself: neither needs room in every frame.
        ready = context && compressionDictionary() &&
                !ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, 0)) &&
                !ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 0)) &&
                !ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_dictIDFlag, 0)) &&
                !ZSTD_isError(ZSTD_CCtx_refCDict(context, compressionDictionary()));
    }
    ~Compressor() { ZSTD_freeCCtx(context); }
};

struct Decompressor {
    ZSTD_DCtx *context = ZSTD_createDCtx();
    bool ready = context && decompressionDictionary();
    ~Decompressor() { ZSTD_freeDCtx(context); }
};

void appendLength(QByteArray &out, quint64 n) {
    while (n >= 0x80) {
        out.append(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    out.append(char(n));
}

// The length at the front of `in`, and `in` moved past it; nullopt when it does not end there.
std::optional<quint64> takeLength(QByteArrayView &in) {
    quint64 n = 0;
    for (int shift = 0; shift < 64 && !in.isEmpty(); shift += 7) {
        const auto byte = uchar(in.front());
        in = in.sliced(1);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return n;
    }
    return std::nullopt;
}

}  // namespace

void appendPacked(QByteArray &out, QByteArrayView bytes, bool compressing) {
    const qsizetype at = out.size();
    // Texts of the list are far shorter than the bound; unpackBytes() refuses longer lengths.
    if (compressing && bytes.size() >= kSmallestPacked && bytes.size() < qsizetype(1) << 30) {
        thread_local Compressor compressor;
        if (compressor.ready) {
            out.append(kCompressed);
            appendLength(out, quint64(bytes.size()));
            const qsizetype frameAt = out.size();
            // What is not smaller than the bytes themselves is of no use: the output stops there.
            const qsizetype room = at + 1 + bytes.size() - frameAt;
            if (room > 0) {
                out.resize(frameAt + room);
                const std::size_t written =
                    ZSTD_compress2(compressor.context, out.data() + frameAt, std::size_t(room), bytes.data(),
                                   std::size_t(bytes.size()));
                if (!ZSTD_isError(written)) {
                    out.resize(frameAt + qsizetype(written));
                    return;
                }
            }
            out.resize(at);
        }
    }
    out.append(kPlain);
    out.append(bytes);
}

QByteArray unpackBytes(QByteArrayView packed) {
    if (packed.isEmpty()) return {};
    if (packed.front() == kPlain) return packed.sliced(1).toByteArray();
    if (packed.front() != kCompressed) return {};
    QByteArrayView stream = packed.sliced(1);
    // Only appendPacked() wrote these bytes, so reading them cannot fail short of a fault in this
    // file; should it ever, the text is given up rather than half shown.
    const std::optional<quint64> length = takeLength(stream);
    if (!length || *length >= quint64(1) << 30) return {};
    thread_local Decompressor decompressor;
    if (!decompressor.ready) return {};
    QByteArray bytes(qsizetype(*length), Qt::Uninitialized);
    // A frame that gives more or fewer bytes than its length says is given up as well.
    const std::size_t n =
        ZSTD_decompress_usingDDict(decompressor.context, bytes.data(), std::size_t(bytes.size()),
                                   stream.data(), std::size_t(stream.size()), decompressionDictionary());
    if (ZSTD_isError(n) || n != std::size_t(bytes.size())) return {};
    return bytes;
}

QByteArray packText(QStringView text) {
    QByteArray out;
    appendPacked(out, text.toUtf8());
    out.squeeze();
    return out;
}

QString unpackText(QByteArrayView packed) { return QString::fromUtf8(unpackBytes(packed)); }

}  // namespace pelnoria
