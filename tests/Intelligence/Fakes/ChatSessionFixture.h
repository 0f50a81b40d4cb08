#pragma once

#include "ChatFakes.h"
#include "FakeAIBackends.h"

#include "Intelligence/Chat/AIChatDisk.h"
#include "Intelligence/Chat/AIChatSession.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

/** A chat session over a real conversations file, the scripted facade and search, and the manual clock. */
struct ChatSessionFixture
{
    AITestBackends backends;
    QTemporaryDir folder;
    QString root = folder.filePath(QStringLiteral("AI/Conversations"));
    AIChatDisk disk{root};
    ScriptedChatAnswering answering;
    ScriptedWebSearch web;
    AIChatSession session{&disk, &answering, &web, backends.store.get(), &backends.clock};

    /** Reads the file through the session; true when it became ready. */
    bool load()
    {
        QSignalSpy finished(&session, &AIChatSession::loadFinished);
        session.load();
        if (finished.isEmpty() && !finished.wait())
            return false;
        return session.ready();
    }
    /** Lets queued streaming updates and finished saves run. */
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    /** The file as the writer left it once every save asked for so far has run. */
    QList<AIChatThread> onDisk()
    {
        auto loaded = aiWait(disk.load());
        return loaded ? *loaded : QList<AIChatThread>{};
    }
    [[nodiscard]] const AIChatThread &front() const { return session.threads().first(); }
};
