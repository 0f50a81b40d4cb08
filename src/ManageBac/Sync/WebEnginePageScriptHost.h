#pragma once

#include "ManageBac/Sync/PageScriptHost.h"

#include <QtCore/QPointer>

class QWebEnginePage;

/** Runs page scripts on a QtWebEngine page, in `QWebEngineScript::ApplicationWorld`. */
class WebEnginePageScriptHost : public PageScriptHost
{
    Q_OBJECT

public:
    explicit WebEnginePageScriptHost(QWebEnginePage *page, QObject *parent = nullptr);

    void runIsolated(const QString &source, std::function<void(const QVariant &)> done) override;

private:
    QPointer<QWebEnginePage> m_page;
};
