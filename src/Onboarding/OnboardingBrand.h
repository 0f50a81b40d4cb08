#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

/** The welcome and feature pages' two brand colours, per colour scheme. */
class OnboardingBrand : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor background(bool dark);
    Q_INVOKABLE static QColor accent(bool dark);
};
