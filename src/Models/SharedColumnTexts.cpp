#include "Models/SharedColumnTexts.h"

#include <cstring>

namespace {
thread_local SharedColumnTexts *current = nullptr;
}

SharedColumnTexts::SharedColumnTexts() : m_previous(current)
{
    current = this;
}

SharedColumnTexts::~SharedColumnTexts()
{
    current = m_previous;
}

SharedColumnTexts *SharedColumnTexts::active()
{
    return current;
}

QString SharedColumnTexts::text(int column, const char *utf8, qsizetype size)
{
    if (size == 0 || size > longestShared || column < 0)
        return QString::fromUtf8(utf8, size);
    if (size_t(column) >= m_columns.size())
        m_columns.resize(size_t(column) + 1);
    Column &c = m_columns[size_t(column)];
    if (c.reads >= trialRows && c.hits * 4 < c.reads)
        return QString::fromUtf8(utf8, size);
    ++c.reads;
    for (int i = 0; i < remembered; ++i) {
        const QByteArray &seen = c.bytes[size_t(i)];
        if (seen.size() == size && std::memcmp(seen.constData(), utf8, size_t(size)) == 0) {
            ++c.hits;
            return c.texts[size_t(i)];
        }
    }
    QString text = QString::fromUtf8(utf8, size);
    c.bytes[size_t(c.next)] = QByteArray(utf8, size);
    c.texts[size_t(c.next)] = text;
    c.next = (c.next + 1) % remembered;
    return text;
}
