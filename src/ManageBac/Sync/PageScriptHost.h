#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <functional>

/**
 * Where page scripts run: a web page that evaluates JavaScript in the application's isolated
 * world (its own globals, the page's document) and tells when a new page load starts.
 */
class PageScriptHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Evaluates `source` in the isolated world; `done` receives its value converted (nothing on failure). */
    virtual void runIsolated(const QString &source, std::function<void(const QVariant &)> done) = 0;

Q_SIGNALS:
    /** A page load began: answers of scripts started on the page before it belong to no page any more. */
    void pageLoadStarted();
};
