#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

struct AIExternalAPIProfile;

/**
 * The entries of a remote profile's model options, for the profile editor's form. A profile is
 * given as its stored JSON fields ("preset", "baseURL", "modelName", "thinking", "contextWindow");
 * a field that is missing reads as the profile's default.
 */
class AIExternalModelChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The standard context-window sizes, in tokens. */
    [[nodiscard]] static QList<qint64> standardWindows();
    [[nodiscard]] static AIExternalAPIProfile profile(const QVariantMap &fields);

    /** {id, title} of each suggested model of the profile's preset, in the preset's order. */
    Q_INVOKABLE static QVariantList suggestedModels(const QVariantMap &profile);
    /** The trimmed name when it is one of the suggestions (exactly), else "" for the custom entry. */
    Q_INVOKABLE static QString modelSelection(const QVariantMap &profile, const QString &modelName);
    Q_INVOKABLE static bool supportsThinking(const QVariantMap &profile);
    /** {id, title} of the four thinking levels. */
    Q_INVOKABLE static QVariantList thinkingLevels();
    /** The standard sizes and the current one when it is none of them, ascending. */
    Q_INVOKABLE static QVariantList contextChoices(const QVariant &contextWindow);
    /** The window in effect, grouped in the current locale. */
    Q_INVOKABLE static QString knownContextWindow(const QVariantMap &profile);
    Q_INVOKABLE static QString grouped(qint64 value);
};
