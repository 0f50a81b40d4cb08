#include "Intelligence/Planning/AICompactJson.h"

QByteArray AICompactJson::string(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/': out.append("\\/"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (uchar(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[uchar(c) >> 4]);
                out.append(hex[uchar(c) & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
    return out;
}

QByteArray AICompactJson::object(const QMap<QString, QByteArray> &members)
{
    QByteArray out("{");
    bool first = true;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (!std::exchange(first, false))
            out.append(',');
        out.append(string(it.key()));
        out.append(':');
        out.append(it.value());
    }
    out.append('}');
    return out;
}
