// GLib's headers use "signals" as a name, which Qt defines as a keyword: GMime comes first.
// clang-format off
#include <gmime/gmime.h>

#include "controls/mail/MailHeaderParser.h"
// clang-format on

#include <QStringDecoder>

#include <mutex>

namespace pelnoria {
namespace {

struct GObjectUnref {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct GFreeString {
    void operator()(char *p) const { g_free(p); }
};

QString fromGString(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

QString takeGString(char *text) {
    std::unique_ptr<char, GFreeString> owner(text);
    return fromGString(text);
}

void initialiseGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

GMimeParserOptions *parserOptions() {
    static GMimeParserOptions *options = [] {
        GMimeParserOptions *o = g_mime_parser_options_new();
        static const char *charsets[] = {"UTF-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(o, charsets);
        g_mime_parser_options_set_rfc2047_compliance_mode(o, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_parameter_compliance_mode(o, GMIME_RFC_COMPLIANCE_LOOSE);
        return o;
    }();
    return options;
}

QString rawText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

QString addresses(InternetAddressList *list) {
    if (!list || internet_address_list_length(list) == 0) return {};
    return takeGString(internet_address_list_to_string(list, nullptr, FALSE));
}

QString headerValue(GMimeObject *object, const char *name) {
    return fromGString(g_mime_object_get_header(object, name)).trimmed();
}

QString decodedHeader(GMimeObject *object, const char *name) {
    const char *value = g_mime_object_get_header(object, name);
    if (!value) return {};
    return takeGString(g_mime_utils_header_decode_text(parserOptions(), value)).trimmed();
}

QString parameters(GMimeParamList *list) {
    QStringList out;
    const int n = list ? g_mime_param_list_length(list) : 0;
    for (int i = 0; i < n; ++i) {
        GMimeParam *p = g_mime_param_list_get_parameter_at(list, i);
        out.append(fromGString(g_mime_param_get_name(p)) + QLatin1Char('=') +
                   fromGString(g_mime_param_get_value(p)));
    }
    return out.join(QStringLiteral("; "));
}

}  // namespace

MailHeaderFields parseMailHeader(const QByteArray &header) {
    initialiseGMime();
    MailHeaderFields f;
    f.HeaderText = rawText(header);

    QByteArray whole = header;
    whole.append("\r\n");  // the blank line that ends the header, and no body
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(whole.constData(), size_t(whole.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), parserOptions()));
    if (!message) return f;
    GMimeObject *object = GMIME_OBJECT(message.get());

    f.Subject = fromGString(g_mime_message_get_subject(message.get())).trimmed();
    f.From = addresses(g_mime_message_get_from(message.get()));
    f.To = addresses(g_mime_message_get_to(message.get()));
    // The message's own Content-* fields; GMime puts them on its top-level part.
    GMimeObject *body = g_mime_message_get_mime_part(message.get());
    GMimeObject *source = body ? body : object;
    auto field = [&](const char *name) {
        const QString value = headerValue(object, name);
        return value.isEmpty() && body ? headerValue(body, name) : value;
    };

    f.Date = field("Date");
    f.MessageID = field("Message-ID");
    for (const char *name : {"Message-Class", "X-Message-Class", "X-MS-Message-Class", "Content-Class"}) {
        f.MessageClass = field(name);
        if (!f.MessageClass.isEmpty()) break;
    }
    bool ok = false;
    const int lines = field("Lines").toInt(&ok);
    f.Lines = ok && lines > 0 ? lines : 0;

    if (g_mime_object_get_header(object, "Content-Type") ||
        (body && g_mime_object_get_header(body, "Content-Type"))) {
        GMimeContentType *type = g_mime_object_get_content_type(source);
        if (type) {
            f.ContentType = fromGString(g_mime_content_type_get_media_type(type));
            f.ContentSubtype = fromGString(g_mime_content_type_get_media_subtype(type));
            f.ContentSubtypeParameters = parameters(g_mime_content_type_get_parameters(type));
            f.MultipartBoundary = fromGString(g_mime_content_type_get_parameter(type, "boundary"));
        }
    }
    GMimeContentDisposition *disposition = g_mime_object_get_content_disposition(source);
    if (disposition)
        f.ContentDisposition = fromGString(g_mime_content_disposition_get_disposition(disposition));
    f.ContentDescription = decodedHeader(source, "Content-Description");
    if (f.ContentDescription.isEmpty()) f.ContentDescription = decodedHeader(object, "Content-Description");
    f.ContentID = field("Content-ID");
    return f;
}

}  // namespace pelnoria
