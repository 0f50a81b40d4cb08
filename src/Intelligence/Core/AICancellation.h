#pragma once

#include <QtCore/QObject>

#include <memory>

/**
 * The caller's stop request for one AI operation. The work checks it at each point where it
 * suspends and ends with AIErrorCode::cancelled; a transfer in flight is aborted at once.
 */
class AICancellation : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    void cancel()
    {
        if (m_cancelled)
            return;
        m_cancelled = true;
        emit cancelled();
    }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

using AICancellationToken = std::shared_ptr<AICancellation>;

[[nodiscard]] inline bool isCancelled(const AICancellationToken &token) { return token && token->isCancelled(); }
