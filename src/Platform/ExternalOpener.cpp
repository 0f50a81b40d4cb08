#include "Platform/ExternalOpener.h"

#include <QtCore/QProcess>
#include <QtCore/QTimer>

#include <memory>

ExternalOpener::ExternalOpener(QObject *parent)
    : ExternalOpener(QStringLiteral("xdg-open"), std::chrono::seconds(15), parent)
{
}

ExternalOpener::ExternalOpener(QString program, std::chrono::milliseconds settle, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_settle(settle)
{
}

ExternalOpener::~ExternalOpener()
{
    // An opener still waiting for its application is left to run: quitting must not close what it opened.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // QProcess kills a running child when destroyed: it is let go instead.
            process->setParent(nullptr);
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        }
    }
}

void ExternalOpener::open(const QUrl &url, Done done)
{
    auto report = std::make_shared<Done>(std::move(done));
    const auto finish = [report](bool opened) {
        if (!*report)
            return;
        const Done once = std::exchange(*report, Done());
        once(opened);
    };
    auto *process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        finish(false);
        process->deleteLater();
    });
    connect(process, &QProcess::finished, this, [process, finish](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QTimer::singleShot(m_settle, process, [finish] { finish(true); });
    process->start();
}

#include "moc_ExternalOpener.cpp"
