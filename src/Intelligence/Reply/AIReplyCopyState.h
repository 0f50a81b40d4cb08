#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

/**
 * A copy button's state: `copy` puts the value on the clipboard as plain text and shows the
 * copied state for 1.2 seconds after that click; a later click does not cancel an earlier reset.
 * Time comes from `clock` when one is set (tests move it by hand), otherwise from a timer.
 */
class AIReplyCopyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Platform/Clock.h")
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool copied READ isCopied NOTIFY copiedChanged)
    Q_PROPERTY(Clock *clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString value() const { return m_value; }
    void setValue(const QString &value);
    [[nodiscard]] bool isCopied() const { return m_copied; }
    [[nodiscard]] Clock *clock() const { return m_clock; }
    void setClock(Clock *clock);

    Q_INVOKABLE void copy();

    static constexpr double confirmationSeconds = 1.2;

Q_SIGNALS:
    void valueChanged();
    void copiedChanged();
    void clockChanged();

private:
    void setCopied(bool copied);

    QString m_value;
    bool m_copied = false;
    Clock *m_clock = nullptr;
};
