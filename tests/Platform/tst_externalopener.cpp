// The desktop's default application is a real child process here: xdg-open itself, or a script of
// the test's own in its place, found on a PATH and with XDG folders the test sets up.
#include "Platform/ExternalOpener.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

void writeScript(const QString &path, const QByteArray &body)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body);
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

/** Opens `url` with xdg-open as found on `path`; the answer, or none when it never came. */
std::optional<bool> openOn(const QString &path, const QUrl &url, std::chrono::milliseconds settle = std::chrono::seconds(15))
{
    const QByteArray before = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path));
    const auto restore = qScopeGuard([&] { qputenv("PATH", before); });
    ExternalOpener opener(u"xdg-open"_s, settle);
    std::optional<bool> answer;
    int answers = 0;
    opener.open(url, [&](bool opened) {
        answer = opened;
        ++answers;
    });
    QTest::qWaitFor([&] { return answer.has_value(); }, 20000);
    QCoreApplication::processEvents();
    if (answers > 1)
        return std::nullopt;
    return answer;
}

} // namespace

class tst_externalopener : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

private Q_SLOTS:
    // A desktop without xdg-open, or one whose xdg-open finds no application: both are told.
    void nothingOpensIsAFailure()
    {
        QVERIFY(QDir().mkpath(m_root.filePath(u"empty"_s)));
        QCOMPARE(openOn(m_root.filePath(u"empty"_s), QUrl::fromLocalFile(m_root.filePath(u"video.mp4"_s))), false);

        // What xdg-open answers when it finds no method: "no method available", status 3.
        QVERIFY(QDir().mkpath(m_root.filePath(u"nohandler"_s)));
        writeScript(m_root.filePath(u"nohandler/xdg-open"_s),
                    "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        QCOMPARE(openOn(m_root.filePath(u"nohandler"_s), QUrl(u"https://school.example.org/student/notifications/204"_s)), false);
    }

    // The real xdg-open with no desktop, no mime handlers and no browser it could run.
    void realXdgOpenWithoutHandlers()
    {
        const QString xdgOpen = QStandardPaths::findExecutable(u"xdg-open"_s);
        if (xdgOpen.isEmpty())
            QSKIP("xdg-open is not installed");
        const QString bin = m_root.filePath(u"bin"_s);
        QVERIFY(QDir().mkpath(bin));
        // Only the program and the shell tools it runs: no browser, no desktop's own opener.
        for (const QString &tool : {u"xdg-open"_s, u"xdg-mime"_s, u"sh"_s, u"which"_s, u"sed"_s, u"grep"_s, u"cut"_s,
                                    u"tr"_s, u"head"_s, u"readlink"_s, u"basename"_s, u"dirname"_s, u"cat"_s,
                                    u"env"_s, u"printf"_s, u"ls"_s, u"mkdir"_s, u"awk"_s, u"file"_s}) {
            const QString found = QStandardPaths::findExecutable(tool);
            if (!found.isEmpty())
                QVERIFY(QFile::link(found, bin + u'/' + tool));
        }
        const QString xdg = m_root.filePath(u"xdg"_s);
        QVERIFY(QDir().mkpath(xdg));
        QList<std::pair<QByteArray, QByteArray>> saved;
        for (const char *name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                 "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            saved.append({name, qgetenv(name)});
        const auto restore = qScopeGuard([&] {
            for (const auto &[name, value] : saved) {
                if (value.isEmpty())
                    qunsetenv(name.constData());
                else
                    qputenv(name.constData(), value);
            }
        });
        for (const char *name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            qputenv(name, QFile::encodeName(xdg));
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
        QFile file(m_root.filePath(u"board.pdf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(openOn(bin, QUrl::fromLocalFile(file.fileName())), false);
    }

    // The application gets the path as one argument, whatever it holds; one still open after a
    // while (xdg-open waits for it on some desktops) has taken it.
    void theApplicationTakesTheAddress()
    {
        const QString bin = m_root.filePath(u"handler"_s);
        QVERIFY(QDir().mkpath(bin));
        const QString received = m_root.filePath(u"received.txt"_s);
        writeScript(bin + u"/xdg-open"_s, "printf '%s' \"$1\" > '" + QFile::encodeName(received) + "'\n");
        const QString odd = m_root.filePath(u"Lab report; week 4 $(touch x) 'a'.mp4"_s);
        QCOMPARE(openOn(bin, QUrl::fromLocalFile(odd)), true);
        QFile got(received);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(got.readAll()), odd);
        QVERIFY(!QFile::exists(u"x"_s));

        const QString waiting = m_root.filePath(u"waiting"_s);
        QVERIFY(QDir().mkpath(waiting));
        const QString sleep = QStandardPaths::findExecutable(u"sleep"_s);
        QVERIFY(!sleep.isEmpty());
        writeScript(waiting + u"/xdg-open"_s, "exec '" + QFile::encodeName(sleep) + "' 3\n");
        QCOMPARE(openOn(waiting, QUrl(u"https://school.example.org/"_s), std::chrono::milliseconds(200)), true);
    }
};

TINDREL_TEST_MAIN(tst_externalopener)
#include "tst_externalopener.moc"
