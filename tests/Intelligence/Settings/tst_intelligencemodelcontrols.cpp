#include "Intelligence/Settings/IntelligenceModelControls.h"

#include "TestMain.h"

#include <QtTest/QTest>

using namespace Qt::Literals::StringLiterals;
using Line = IntelligenceModelControls::Line;
using Install = IntelligenceModelControls::Install;
using Note = IntelligenceModelControls::Note;
using Kind = LocalAIModelState::Kind;

Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(Install)
Q_DECLARE_METATYPE(Note)
Q_DECLARE_METATYPE(Kind)

namespace {

LocalAIModelManifest manifest(const QString &version, const QString &digest = u"aa"_s, bool imported = false)
{
    LocalAIModelManifest m;
    m.id = u"mini"_s;
    m.displayName = u"Tindrel Mini (MiniCPM5 v%1)"_s.arg(version.section(u'.', 0, 0));
    m.version = version;
    m.files = {{u"model.bin"_s, imported ? std::optional<QUrl>() : std::optional(QUrl(u"https://models.example/model.bin"_s)), 100, digest, std::nullopt}};
    return m;
}

} // namespace

/** The local-model row's controls for each delivery state against what is installed. */
class tst_intelligencemodelcontrols : public QObject
{
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<int>("state"); // -1: no entry
        QTest::addColumn<QString>("installed"); // "": nothing, "same", "older" (5 under a shown 6), "newer", "sibling"
        QTest::addColumn<bool>("refreshing");
        QTest::addColumn<bool>("target");
        QTest::addColumn<Line>("line");
        QTest::addColumn<bool>("installButton");
        QTest::addColumn<Install>("install");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<Note>("note");

        QTest::newRow("no entry") << -1 << u""_s << false << false << Line::notInstalled << true << Install::download << false << false << false << Note::none;
        QTest::newRow("no entry, refreshing") << -1 << u""_s << true << false << Line::checking << false << Install::download << false << false << false << Note::none;
        QTest::newRow("not installed") << int(Kind::notInstalled) << u""_s << false << false << Line::notInstalled << true << Install::download << false << false << false << Note::none;
        QTest::newRow("downloading") << int(Kind::downloading) << u""_s << false << true << Line::downloading << false << Install::download << false << true << false << Note::none;
        QTest::newRow("paused") << int(Kind::paused) << u"older"_s << false << true << Line::paused << false << Install::update << true << true << false << Note::newer;
        QTest::newRow("verifying") << int(Kind::verifying) << u""_s << false << true << Line::verifying << false << Install::download << false << false << false << Note::none;
        QTest::newRow("installed, same artifact") << int(Kind::installed) << u"same"_s << false << false << Line::inUse << false << Install::replace << true << false << true << Note::none;
        QTest::newRow("update available, same artifact") << int(Kind::updateAvailable) << u"same"_s << false << false << Line::inUse << false << Install::replace << true << false << true << Note::none;
        QTest::newRow("update available, v5 installed") << int(Kind::updateAvailable) << u"older"_s << false << false << Line::install << true << Install::update << true << false << false << Note::newer;
        QTest::newRow("older variant shown") << int(Kind::installed) << u"newer"_s << false << false << Line::install << true << Install::switchToOlder << true << false << false << Note::older;
        QTest::newRow("same revision, other files") << int(Kind::installed) << u"sibling"_s << false << false << Line::install << true << Install::replace << true << false << false << Note::inUse;
        QTest::newRow("failed, nothing installed, target") << int(Kind::failed) << u""_s << false << true << Line::failed << true << Install::download << false << true << false << Note::none;
        QTest::newRow("failed, same artifact, no target") << int(Kind::failed) << u"same"_s << false << false << Line::failed << false << Install::replace << true << false << false << Note::none;
    }

    void table()
    {
        QFETCH(int, state);
        QFETCH(QString, installed);
        QFETCH(bool, refreshing);
        QFETCH(bool, target);

        const LocalAIModelManifest shown = manifest(u"6.0-6bit"_s);
        IntelligenceModelControls::Input input{shown, std::nullopt, std::nullopt, refreshing, target};
        if (state >= 0)
            input.state = Kind(state) == Kind::failed ? LocalAIModelState::failed(u"Disk full"_s)
                                                      : LocalAIModelState::of(Kind(state));
        if (installed == u"same")
            input.installed = InstalledAIModel{shown, u"/m"_s};
        else if (installed == u"older")
            input.installed = InstalledAIModel{manifest(u"5.0-6bit"_s), u"/m"_s};
        else if (installed == u"newer")
            input.installed = InstalledAIModel{manifest(u"7.0-6bit"_s), u"/m"_s};
        else if (installed == u"sibling")
            input.installed = InstalledAIModel{manifest(u"6.0-6bit"_s, u"bb"_s), u"/m"_s};

        const IntelligenceModelControls c = IntelligenceModelControls::of(input);
        QTEST(c.line, "line");
        QTEST(c.showsInstallButton, "installButton");
        QTEST(c.install, "install");
        QTEST(c.installAsks, "asks");
        QTEST(c.showsCancel, "cancel");
        QTEST(c.showsDelete, "remove");
        QTEST(c.note, "note");
        // The menu goes with the prominent button, but never with "In Use".
        QCOMPARE(c.showsMenu, c.showsInstallButton);
    }

    void importedFolderOffersOnlyTheMenu()
    {
        const IntelligenceModelControls c = IntelligenceModelControls::of({manifest(u"6.0-6bit"_s, u"aa"_s, true), std::nullopt, std::nullopt, false, false});
        QVERIFY(!c.showsInstallButton);
        QVERIFY(c.showsMenu);
    }
};

TINDREL_TEST_MAIN(tst_intelligencemodelcontrols)
#include "tst_intelligencemodelcontrols.moc"
