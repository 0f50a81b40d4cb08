#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <vector>

/**
 * The marks of the home dashboard on which the entrance film lands. A view marks itself with
 * the attached property `EntranceLanding.mark: "today"` ("today", "week", "focus", "upcoming" or
 * "calendar"); the film reads every marked item's bounds in its own coordinates. When two items
 * carry the same mark, the one marked later wins.
 */
class EntranceLandingRegistry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    struct Mark
    {
        QString name;
        QPointer<QQuickItem> item;
        quint64 order;
    };

    /** The registry of `engine`'s scenes, made with the engine's first mark; null without an engine. */
    static EntranceLandingRegistry *of(QQmlEngine *engine);
    static EntranceLandingRegistry *create(QQmlEngine *engine, QJSEngine *) { return of(engine); }

    void setMark(QQuickItem *item, const QString &name);
    /** Drops the marks of `item` and of every item already destroyed. */
    void removeItem(QQuickItem *item);

    /** Every marked, visible item's bounds mapped into `target`, keyed by mark name. */
    Q_INVOKABLE QVariantMap rects(QQuickItem *target) const;
    [[nodiscard]] qsizetype markCount() const { return qsizetype(m_marks.size()); }

Q_SIGNALS:
    void marksChanged();

private:
    std::vector<Mark> m_marks;
    quint64 m_nextOrder = 1;
};

/** The attached `EntranceLanding.mark` of a dashboard view. */
class EntranceLandingMark : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString mark READ mark WRITE setMark NOTIFY markChanged)

public:
    explicit EntranceLandingMark(QObject *parent);
    ~EntranceLandingMark() override;

    [[nodiscard]] QString mark() const { return m_mark; }
    void setMark(const QString &mark);

Q_SIGNALS:
    void markChanged();

private:
    QString m_mark;
    QPointer<EntranceLandingRegistry> m_registry;
};

/** `EntranceLanding` in QML: only the attached property. */
class EntranceLandingAttachedType : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(EntranceLanding)
    QML_UNCREATABLE("EntranceLanding is an attached property")
    QML_ATTACHED(EntranceLandingMark)

public:
    using QObject::QObject;
    static EntranceLandingMark *qmlAttachedProperties(QObject *object) { return new EntranceLandingMark(object); }
};
