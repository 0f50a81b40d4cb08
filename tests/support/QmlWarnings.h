#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>

#include <algorithm>

/**
 * Records every warning, critical and fatal message while the process logs as usual, so view tests
 * fail on any QML warning: `install()` in initTestCase, `messages()` checked and cleared per case.
 */
namespace QmlWarnings {

inline QStringList &messages()
{
    static QStringList list;
    return list;
}

/** Fragments of messages a test expects (a failure it forces on purpose); they are not recorded. */
inline QStringList &ignoredFragments()
{
    static QStringList fragments;
    return fragments;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool expected = std::any_of(ignoredFragments().cbegin(), ignoredFragments().cend(),
                                      [&message](const QString &fragment) { return message.contains(fragment); });
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !expected)
        messages().append(message);
    if (previousHandler())
        previousHandler()(type, context, message);
}

inline void install(const QStringList &ignoring = {})
{
    ignoredFragments() = ignoring;
    previousHandler() = qInstallMessageHandler(record);
}

/** Hands the log back to the handler that was there before `install()`. */
inline void uninstall()
{
    qInstallMessageHandler(previousHandler());
    previousHandler() = nullptr;
}

/** The messages seen since the last call, cleared. */
inline QStringList take()
{
    QStringList seen = messages();
    messages().clear();
    return seen;
}

} // namespace QmlWarnings
