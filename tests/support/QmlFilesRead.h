#pragma once

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/QQmlAbstractUrlInterceptor>

// Records the name of every QML file an engine reads, from whichever thread its type loader reads
// on: add it with QQmlEngine::addUrlInterceptor, before anything loads, to see what a page reads
// and when.
class QmlFilesRead : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmlFile) {
            const QMutexLocker locked(&m_lock);
            m_names.append(url.fileName());
        }
        return url;
    }

    QStringList names()
    {
        const QMutexLocker locked(&m_lock);
        return m_names;
    }

private:
    QMutex m_lock;
    QStringList m_names;
};
