#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>

// Key events straight to an item: the shared test display may give the window no keyboard focus.
inline void sendKey(QQuickItem *item, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(item, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(item, &release);
}

inline void typeText(QQuickItem *item, const char *text)
{
    for (const char *c = text; *c; ++c) {
        const int key = *c == ' ' ? int(Qt::Key_Space) : int(QChar::fromLatin1(*c).toUpper().unicode());
        sendKey(item, key, QString(QChar::fromLatin1(*c)));
    }
}
