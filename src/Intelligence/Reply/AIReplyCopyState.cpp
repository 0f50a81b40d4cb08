#include "Intelligence/Reply/AIReplyCopyState.h"

#include "Platform/Clock.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

void AIReplyCopyState::setValue(const QString &value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void AIReplyCopyState::setClock(Clock *clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    Q_EMIT clockChanged();
}

void AIReplyCopyState::copy()
{
    QGuiApplication::clipboard()->setText(m_value, QClipboard::Clipboard);
    setCopied(true);
    auto reset = [this] { setCopied(false); };
    if (m_clock)
        m_clock->callAfter(confirmationSeconds, this, reset);
    else
        QTimer::singleShot(int(confirmationSeconds * 1000), Qt::PreciseTimer, this, reset);
}

void AIReplyCopyState::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}

#include "moc_AIReplyCopyState.cpp"
