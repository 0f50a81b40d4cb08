#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

/** The text a menu shows for an action's shortcut ("Ctrl+N"), in the desktop's own words. */
class ShortcutText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** A standard key (number) or a sequence text; empty for none. */
    Q_INVOKABLE QString of(const QVariant &shortcut) const;
};
