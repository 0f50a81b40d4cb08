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
    const std::string_view key(utf8, size_t(size));
    if (const auto found = c.texts.find(key); found != c.texts.end()) {
        ++c.hits;
        return found->second;
    }
    QString text = QString::fromUtf8(utf8, size);
    if (c.texts.size() < size_t(remembered)) {
        const QByteArray &kept = c.bytes.emplace_back(utf8, size);
        c.texts.emplace(std::string_view(kept.constData(), size_t(kept.size())), text);
    }
    return text;
}
