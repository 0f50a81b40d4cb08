#pragma once

#include <QtCore/QString>

/** Why a school connection or sync stopped; each case has a user-facing description. */
class ManageBacConnectionError
{
public:
    enum Value {
        importFailed,
        unsupportedAddress,
        authenticationExpired,
        pageStructureChanged,
        /** A page loaded but could not be read (an error status, an unreadable answer, no answer in time). */
        invalidResponse,
        cancelled,
        /** No page loaded at all: no network, an unknown name, a refused or broken connection. */
        siteUnreachable,
    };

    constexpr ManageBacConnectionError(Value value) : m_value(value) {}
    /** An import that failed, with the underlying error's text. */
    [[nodiscard]] static ManageBacConnectionError importFailure(QString text)
    {
        ManageBacConnectionError error(importFailed);
        error.m_text = std::move(text);
        return error;
    }

    [[nodiscard]] Value value() const { return m_value; }
    /** The text of `importFailed`; empty for the other cases. */
    [[nodiscard]] const QString &text() const { return m_text; }
    /**
     * The looked-up sentence of the case; for `importFailed` the fixed sentence, a line break and
     * the case's text, which is not translated.
     */
    [[nodiscard]] QString errorDescription() const;

    friend bool operator==(const ManageBacConnectionError &a, const ManageBacConnectionError &b)
    {
        return a.m_value == b.m_value && (a.m_value != importFailed || a.m_text == b.m_text);
    }

private:
    Value m_value;
    QString m_text;
};
