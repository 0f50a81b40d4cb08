#include "TestMain.h"

#include "Theme/TindrelLocalization.h"
#include "WritingProcess/WritingExportOptions.h"
#include "WritingProcess/WritingProcessStorage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

Date at(const char *iso) { return *Date::fromIso8601(QString::fromLatin1(iso)); }

QByteArray minimalJson(const QString &id, const QString &extra = {})
{
    return (u"{\"id\":\"%1\",\"title\":\"Essay\",\"createdAt\":\"2026-03-01T10:00:00Z\","
            "\"updatedAt\":\"2026-03-01T11:00:00Z\",\"intervalSeconds\":60,\"totalActiveSeconds\":10%2}"_s)
        .arg(id, extra)
        .toUtf8();
}

const char *frameJson = R"({"byteSize":10,"capturedAt":"2026-03-01T10:00:00Z","fileName":"20260301-100000-3f2504e0.heic","height":64,"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","isIncluded":true,"note":"","width":64})";

WritingFrame frame(const char *id, const char *time, bool included = true)
{
    WritingFrame f;
    f.id = QUuid::fromString(QLatin1String(id));
    f.capturedAt = at(time);
    f.isIncluded = included;
    f.fileName = WritingProcessStorage::makeFrameFileName(f.capturedAt, f.id, u"heic"_s);
    return f;
}

} // namespace

class tst_writingrecords : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    [[nodiscard]] WritingProcessStorage storage(const QString &name) const
    {
        return WritingProcessStorage(m_dir.filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/London");
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
    }

    void tolerantReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<qint64>("activeSeconds");
        QTest::addColumn<bool>("keyboardAuthorized");
        const QString id = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s;
        QTest::newRow("minimal") << minimalJson(id) << true << qint64(60) << qint64(10) << false;
        for (auto [stored, snapped] : {std::pair{45, 30}, {90, 60}, {1000, 300}, {-5, 30}, {210, 120}, {211, 300}})
            QTest::addRow("interval %d", stored)
                << QByteArray(minimalJson(id).replace("\"intervalSeconds\":60", "\"intervalSeconds\":" + QByteArray::number(stored)))
                << true << qint64(snapped) << qint64(10) << false;
        QTest::newRow("keys imply consent")
            << minimalJson(id, u",\"inputKeyPresses\":12,\"keyboardTelemetryAuthorized\":false"_s) << true << qint64(60)
            << qint64(10) << true;
        QTest::newRow("negative seconds") << QByteArray(minimalJson(id).replace(":10}", ":-3}")) << true << qint64(60)
                                          << qint64(0) << false;
        QTest::newRow("frame without displayName") << minimalJson(id, u",\"frames\":[%1]"_s.arg(QLatin1String(frameJson)))
                                                   << true << qint64(60) << qint64(10) << false;
        QTest::newRow("frame without note")
            << minimalJson(id, u",\"frames\":[%1]"_s.arg(QString::fromLatin1(frameJson).remove(u",\"note\":\"\""_s)))
            << false << qint64(0) << qint64(0) << false;
        QTest::newRow("fractional date") << QByteArray(minimalJson(id).replace("10:00:00Z", "10:00:00.5Z")) << false
                                         << qint64(0) << qint64(0) << false;
        QTest::newRow("no title") << QByteArray(minimalJson(id).replace("\"title\":\"Essay\",", "")) << false << qint64(0)
                                  << qint64(0) << false;
        QTest::newRow("bad uuid") << minimalJson(u"not-a-uuid"_s) << false << qint64(0) << qint64(0) << false;
        QTest::newRow("counter of wrong type") << minimalJson(id, u",\"inputMouseClicks\":\"3\""_s) << false << qint64(0)
                                               << qint64(0) << false;
        QTest::newRow("unknown key") << minimalJson(id, u",\"future\":1"_s) << true << qint64(60) << qint64(10) << false;
        // The counters are 64-bit: the largest is read exactly, one past it or a fraction is refused.
        QTest::newRow("largest counter") << QByteArray(minimalJson(id).replace(":10}", ":9223372036854775807}")) << true
                                         << qint64(60) << std::numeric_limits<qint64>::max() << false;
        QTest::newRow("counter above 9e15") << QByteArray(minimalJson(id).replace(":10}", ":9000000000000001}")) << true
                                            << qint64(60) << qint64(9000000000000001) << false;
        QTest::newRow("counter past 64 bits") << QByteArray(minimalJson(id).replace(":10}", ":9223372036854775808}"))
                                              << false << qint64(0) << qint64(0) << false;
        QTest::newRow("fractional counter") << QByteArray(minimalJson(id).replace(":10}", ":10.5}")) << false << qint64(0)
                                            << qint64(0) << false;
        QTest::newRow("whole double counter") << QByteArray(minimalJson(id).replace(":10}", ":1.2e3}")) << true
                                              << qint64(60) << qint64(1200) << false;
        for (auto [stored, snapped] : {std::pair{std::numeric_limits<qint64>::max(), qint64(300)},
                                       {std::numeric_limits<qint64>::min(), qint64(30)}})
            QTest::addRow("interval %lld", (long long)stored)
                << QByteArray(minimalJson(id).replace("\"intervalSeconds\":60", "\"intervalSeconds\":" + QByteArray::number(stored)))
                << true << qint64(snapped) << qint64(10) << false;
    }
    void tolerantReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        const auto project = WritingProject::fromJson(json);
        QCOMPARE(project.has_value(), readable);
        if (!readable)
            return;
        QTEST(project->intervalSeconds, "interval");
        QTEST(project->totalActiveSeconds, "activeSeconds");
        QTEST(project->keyboardTelemetryAuthorized, "keyboardAuthorized");
        QVERIFY(!project->linkedTaskID && !project->linkedTaskTitle);
    }

    void roundTripAndFormat()
    {
        WritingProject p;
        p.id = QUuid::createUuid();
        p.title = u"Essay"_s;
        p.createdAt = at("2026-03-01T10:00:00Z");
        p.updatedAt = at("2026-03-01T11:00:00Z");
        p.frames = {frame("B1000000-0000-0000-0000-000000000000", "2026-03-01T10:05:00Z")};
        p.frames[0].displayName = u"Screen"_s;
        p.deletedTimestamps = {at("2026-03-01T10:03:00Z"), at("2026-03-01T10:01:00Z")};
        p.normalize();
        const QByteArray json = p.toJson();
        QVERIFY(!json.contains("linkedTask"));
        QVERIFY(!json.contains("null"));
        QVERIFY(json.contains(p.id.toString(QUuid::WithoutBraces).toUpper().toLatin1()));
        QVERIFY(json.indexOf("\"createdAt\"") < json.indexOf("\"deletedTimestamps\""));
        QVERIFY(json.indexOf("\"title\"") < json.indexOf("\"updatedAt\""));
        QCOMPARE(WritingProject::fromJson(json), p);
        QCOMPARE(p.deletedTimestamps.first(), at("2026-03-01T10:01:00Z"));
        p.linkedTaskID = QUuid::createUuid();
        p.linkedTaskTitle = u"History IA"_s;
        QCOMPARE(WritingProject::fromJson(p.toJson()), p);
    }

    void frameNamesAndPaths_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("heic") << u"heic"_s << u"20260314-090507-3f2504e0.heic"_s;
        QTest::newRow(".jpg") << u".jpg"_s << u"20260314-090507-3f2504e0.jpg"_s;
        QTest::newRow("jpg.") << u"jpg."_s << u"20260314-090507-3f2504e0.jpg"_s;
        QTest::newRow("empty") << QString() << u"20260314-090507-3f2504e0.heic"_s;
        QTest::newRow("dot") << u"."_s << u"20260314-090507-3f2504e0.heic"_s;
    }
    void frameNamesAndPaths()
    {
        QFETCH(QString, extension);
        const QUuid id = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s);
        // 09:05:07 London time in March is 09:05:07 UTC.
        QTEST(WritingProcessStorage::makeFrameFileName(at("2026-03-14T09:05:07Z"), id, extension), "expected");
    }

    void frameURLAcceptsOnlyFrameNames()
    {
        const auto s = storage(u"names"_s);
        const QUuid p = QUuid::createUuid();
        QCOMPARE(s.frameURL(p, u"a/b/20260314-090507-3f2504e0.heic"_s),
                 s.framesDirectory(p) + u"/20260314-090507-3f2504e0.heic"_s);
        for (const QString &bad : {u"../project.json"_s, u"x.heic"_s, u"20260314-090507-3F2504E0.heic"_s,
                                   u"20260314-090507-3f2504e0.png"_s, u".."_s, QString()})
            QVERIFY2(s.frameURL(p, bad).isEmpty(), qPrintable(bad));
    }

    void evenDimensions_data()
    {
        QTest::addColumn<qint64>("w");
        QTest::addColumn<qint64>("h");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("outW");
        QTest::addColumn<qint64>("outH");
        QTest::newRow("retina") << 3024ll << 1964ll << 1920ll << 1920ll << 1246ll;
        QTest::newRow("fits") << 1280ll << 800ll << 1920ll << 1280ll << 800ll;
        QTest::newRow("odd") << 1441ll << 901ll << 1920ll << 1440ll << 900ll;
        QTest::newRow("tiny") << 50ll << 30ll << 1920ll << 64ll << 64ll;
        QTest::newRow("2880") << 2880ll << 1800ll << 1920ll << 1920ll << 1200ll;
        QTest::newRow("max 100") << 1000ll << 500ll << 100ll << 100ll << 64ll;
        QTest::newRow("max 63") << 1000ll << 1000ll << 63ll << 64ll << 64ll;
    }
    void evenDimensions()
    {
        QFETCH(qint64, w);
        QFETCH(qint64, h);
        QFETCH(qint64, max);
        const auto d = WritingProcessStorage::evenDimensions(w, h, max);
        QTEST(d.width, "outW");
        QTEST(d.height, "outH");
    }

    void orderAndSelection()
    {
        WritingProject p;
        p.frames = {frame("B1000000-0000-0000-0000-000000000000", "2026-03-01T10:00:00Z", false),
                    frame("0A000000-0000-0000-0000-000000000000", "2026-03-01T10:00:00Z"),
                    frame("00000000-0000-0000-0000-000000000001", "2026-03-01T09:00:00Z")};
        p.deletedTimestamps = {at("2026-03-01T09:30:00Z")};
        const auto sorted = p.sortedFrames();
        QCOMPARE(sorted[0].id, p.frames[2].id);
        QCOMPARE(sorted[1].id, p.frames[1].id); // 0A before B1 at the same time
        QCOMPARE(p.selectedFrames().size(), 2);
        QCOMPARE(p.excludedTimestamps(), QList<Date>{at("2026-03-01T10:00:00Z")});
        QCOMPARE(p.allCapturedTimestamps().size(), 4);
        QCOMPARE(p.allCapturedTimestamps()[1], at("2026-03-01T09:30:00Z"));
        QCOMPARE(p.totalCapturedCount(), 4);
        p.frames[0].byteSize = -5;
        p.frames[1].byteSize = 7;
        QCOMPARE(p.totalBytes(), 7);
    }

    void bulkSelection()
    {
        WritingProject p;
        p.updatedAt = at("2026-03-01T10:00:00Z");
        const Date now = at("2026-03-02T10:00:00Z");
        QCOMPARE(WritingProcessStorage::invertSelection(p, now), 0);
        QCOMPARE(p.updatedAt, at("2026-03-01T10:00:00Z"));
        p.frames = {frame("00000000-0000-0000-0000-000000000001", "2026-03-01T09:00:00Z")};
        QCOMPARE(WritingProcessStorage::selectAllFrames(p, now), 0);
        QCOMPARE(p.updatedAt, at("2026-03-01T10:00:00Z"));
        QCOMPARE(WritingProcessStorage::deselectAllFrames(p, now), 1);
        QCOMPARE(p.updatedAt, now);
        QCOMPARE(WritingProcessStorage::invertSelection(p, now), 1);
        QVERIFY(p.frames[0].isIncluded);
    }

    void removeExcludedFrames()
    {
        const auto s = storage(u"remove"_s);
        WritingProject p;
        p.id = QUuid::createUuid();
        p.updatedAt = at("2026-03-01T10:00:00Z");
        const Date now = at("2026-03-02T10:00:00Z");
        p.frames = {frame("00000000-0000-0000-0000-000000000001", "2026-03-01T09:04:00Z", false),
                    frame("00000000-0000-0000-0000-000000000002", "2026-03-01T09:01:00Z"),
                    frame("00000000-0000-0000-0000-000000000003", "2026-03-01T09:02:00Z", false),
                    frame("00000000-0000-0000-0000-000000000004", "2026-03-01T09:03:00Z"),
                    frame("00000000-0000-0000-0000-000000000005", "2026-03-01T09:00:00Z", false)};
        QVERIFY(s.ensureDirectories(p.id));
        for (const WritingFrame &f : p.frames) {
            QFile file(s.frameURL(p.id, f.fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        WritingProject allIncluded = p;
        for (WritingFrame &f : allIncluded.frames)
            f.isIncluded = true;
        QCOMPARE(s.removeExcludedFrames(allIncluded, now), 0);
        QCOMPARE(allIncluded.updatedAt, p.updatedAt);

        QCOMPARE(s.removeExcludedFrames(p, now), 3);
        QCOMPARE(p.frames.size(), 2);
        QCOMPARE(p.frames[0].id.toString(), u"{00000000-0000-0000-0000-000000000002}"_s);
        QCOMPARE(p.deletedTimestamps, (QList<Date>{at("2026-03-01T09:00:00Z"), at("2026-03-01T09:02:00Z"),
                                                   at("2026-03-01T09:04:00Z")}));
        QCOMPARE(p.updatedAt, now);
        QCOMPARE(QDir(s.framesDirectory(p.id)).entryList(QDir::Files).size(), 2);
    }

    void loadProjects()
    {
        const auto s = storage(u"load"_s);
        WritingProject older, newer;
        older.id = QUuid::createUuid();
        older.title = u"Older"_s;
        older.updatedAt = at("2026-03-01T10:00:00Z");
        newer.id = QUuid::createUuid();
        newer.title = u"Newer"_s;
        newer.updatedAt = at("2026-03-02T10:00:00Z");
        QVERIFY(s.saveProject(older));
        QVERIFY(s.saveProject(newer));
        QCOMPARE(QFileInfo(s.metadataURL(older.id)).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(QFile(s.projectDirectory(older.id)).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        const QDir root(s.rootDirectory());
        root.mkdir(u"empty"_s);
        QFile(root.filePath(u"plain.txt"_s)).open(QIODevice::WriteOnly);
        // A hidden copy, a copy under a wrong name and one under a lower-case name are all skipped.
        for (const QString &name : {u".hidden"_s, u"COPY"_s, older.id.toString(QUuid::WithoutBraces)}) {
            root.mkpath(name);
            QFile::copy(s.metadataURL(older.id), root.filePath(name + u"/project.json"_s));
        }
        // A FIFO or a folder as a project's record is skipped without being opened for reading:
        // reading the FIFO would wait for a writer for ever.
        const QString fifo = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QString folder = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        root.mkpath(fifo);
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {root.filePath(fifo + u"/project.json"_s)}), 0);
        root.mkpath(folder + u"/project.json"_s);
        const auto projects = s.loadProjects();
        QCOMPARE(projects.size(), 2);
        QCOMPARE(projects[0].title, u"Newer"_s);
        QCOMPARE(projects[1].title, u"Older"_s);
        QVERIFY(WritingProcessStorage(m_dir.filePath(u"missing"_s)).loadProjects().isEmpty());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(u"missing"_s)));
    }

    void deleteProjectNeverFollowsLinks()
    {
        const auto s = storage(u"delete"_s);
        WritingProject p;
        p.id = QUuid::createUuid();
        QVERIFY(s.saveProject(p));
        const QString frame = s.frameURL(p.id, u"20260301-100000-3f2504e0.heic"_s);
        QFile(frame).open(QIODevice::WriteOnly);
        // A link in the frames folder to a file elsewhere: the link goes, its target stays.
        const QString outside = m_dir.filePath(u"outside.txt"_s);
        QFile(outside).open(QIODevice::WriteOnly);
        QFile::link(outside, s.framesDirectory(p.id) + u"/20260301-100001-3f2504e1.heic"_s);
        QVERIFY(s.deleteProject(p.id));
        QVERIFY(!QFileInfo::exists(s.projectDirectory(p.id)));
        QVERIFY(QFileInfo::exists(outside));
        QVERIFY(s.deleteProject(QUuid::createUuid())); // nothing there: no error

        // A project folder holding something the recorder never wrote is kept, with that file.
        QVERIFY(s.saveProject(p));
        QFile(s.projectDirectory(p.id) + u"/notes.txt"_s).open(QIODevice::WriteOnly);
        QVERIFY(!s.deleteProject(p.id));
        QVERIFY(QFileInfo::exists(s.projectDirectory(p.id) + u"/notes.txt"_s));
        QVERIFY(!QFileInfo::exists(s.metadataURL(p.id)));
    }

    void inputStatsText_data()
    {
        QTest::addColumn<QList<qint64>>("counts"); // keys, clicks, scrolls, distance, seconds
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example") << QList<qint64>{12345, 1234, 56, 12345, 8640} << true << false << false
                                 << u"Keystrokes 12,345 (~86/min) · Clicks 1,234 · Scrolls 56 · Cursor travel 12.3k px"_s;
        QTest::newRow("not authorised, Chinese") << QList<qint64>{0, 0, 0, 0, 0} << false << true << false
                                                 << u"键盘敲击 未计数（按键计数已关闭） · 鼠标点击 0 次 · 滚轮滚动 0 次 · 光标移动 0 px"_s;
        QTest::newRow("59 seconds, no rate") << QList<qint64>{30, 0, 0, 999, 59} << true << false << false
                                             << u"Keystrokes 30 · Clicks 0 · Scrolls 0 · Cursor travel 999 px"_s;
        QTest::newRow("60 seconds") << QList<qint64>{30, 0, 0, 1000, 60} << true << false << false
                                    << u"Keystrokes 30 (~30/min) · Clicks 0 · Scrolls 0 · Cursor travel 1.0k px"_s;
        QTest::newRow("100k") << QList<qint64>{0, 0, 0, 100000, 0} << false << false << false
                              << u"Keystrokes (not counted: key counting is off) · Clicks 0 · Scrolls 0 · Cursor travel 100k px"_s;
        QTest::newRow("1,234k, prefix") << QList<qint64>{0, 1, 2, 1234567, 0} << true << false << true
                                        << u"Activity Stats (While Recording): Keystrokes 0    Clicks 1    Scrolls 2    Cursor travel 1,234k px"_s;
        QTest::newRow("Chinese prefix") << QList<qint64>{90, 0, 0, 99999, 60} << true << true << true
                                        << u"工作期间操作统计：键盘敲击 90 次（约 90 次/分钟）    鼠标点击 0 次    滚轮滚动 0 次    光标移动 100.0k px"_s;
    }
    void inputStatsText()
    {
        QFETCH(QList<qint64>, counts);
        QFETCH(bool, authorized);
        QFETCH(bool, chinese);
        QFETCH(bool, prefix);
        QTEST(WritingProject::formatInputStatsSummary(counts[0], counts[1], counts[2], counts[3], counts[4], authorized,
                                                      chinese, prefix),
              "expected");
    }

    void projectStats()
    {
        WritingProject p;
        QVERIFY(!p.hasInputStats());
        p.inputMouseDistancePx = 5;
        QVERIFY(p.hasInputStats());
        // An override of false hides only an empty key count.
        p.inputKeyPresses = 5;
        QVERIFY(p.formattedInputStats(false, 0, 0, 0, 0, 0, false).startsWith(u"Keystrokes 5 ·"_s));
        p.inputKeyPresses = 0;
        QVERIFY(p.formattedInputStats(false, 0, 0, 0, 0, 0, false).startsWith(u"Keystrokes (not counted"_s));
        QVERIFY(p.formattedInputStats(false, 3, -4).startsWith(u"Keystrokes 3 · Clicks 0"_s));
    }

    void breaks_data()
    {
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("gap equals threshold") << QStringList{u"10:00:00"_s, u"10:03:00"_s, u"10:03:01"_s} << 30ll << 0 << 0ll;
        QTest::newRow("one break") << QStringList{u"10:03:01"_s, u"10:00:00"_s} << 30ll << 1 << 151ll;
        QTest::newRow("300, 10 min") << QStringList{u"10:00:00"_s, u"10:10:00"_s} << 300ll << 0 << 0ll;
        QTest::newRow("300, 11 min") << QStringList{u"10:00:00"_s, u"10:11:00"_s} << 300ll << 1 << 360ll;
        QTest::newRow("one") << QStringList{u"10:00:00"_s} << 60ll << 0 << 0ll;
        QTest::newRow("none") << QStringList{} << 60ll << 0 << 0ll;
    }
    void breaks()
    {
        QFETCH(QStringList, times);
        QFETCH(qint64, interval);
        QList<Date> dates;
        for (const QString &t : times)
            dates << *Date::fromIso8601(u"2026-03-01T"_s + t + u"Z"_s);
        const auto summary = WritingProject::computeInterruptions(dates, interval);
        QTEST(summary.breakCount, "count");
        QTEST(summary.totalBreakSeconds, "seconds");
    }

    void deletedCapturesKeepTheirBreak()
    {
        WritingProject p;
        p.intervalSeconds = 30;
        p.frames = {frame("00000000-0000-0000-0000-000000000001", "2026-03-01T10:00:00Z")};
        p.deletedTimestamps = {at("2026-03-01T10:05:00Z")};
        QCOMPARE(p.interruptionSummary().breakCount, 1);
    }

    void saturatingCounters()
    {
        QCOMPARE(saturatingAdd(std::numeric_limits<qint64>::max() - 1, 5), std::numeric_limits<qint64>::max());
        QCOMPARE(saturatingAdd(2, 3), 5);
    }

    void exportOptions()
    {
        using namespace WritingExportEnums;
        QCOMPARE(allResolutions(), (QList{WritingVideoResolution::hd1080, WritingVideoResolution::hd720}));
        QCOMPARE(allLayouts().first(), WritingStoryboardLayout::grid2x2);
        QCOMPARE(allLanguages().first(), WritingExportLanguage::chinese);
        QCOMPARE(layoutFromRaw(u"grid2x3"_s), WritingStoryboardLayout::grid2x3);
        QVERIFY(!layoutFromRaw(u"grid4x4"_s));
        QCOMPARE(label(WritingStoryboardLayout::grid3x3), u"3 × 3"_s);
        QCOMPARE(framesPerPage(WritingStoryboardLayout::grid2x3), 6);
        QCOMPARE(maxWidth(WritingVideoResolution::hd720), 1280);
        QCOMPARE(averageBitRate(WritingVideoResolution::hd1080), 1600000);
        WritingVideoExportOptions a, b;
        b.showTimestampWatermark = false;
        QVERIFY(a != b);

        for (auto [languages, expected] : {std::pair{QStringList{u"zh-Hans-CN"_s}, WritingExportLanguage::chinese},
                                           {QStringList{u"zh-Hant-TW"_s}, WritingExportLanguage::chinese},
                                           {QStringList{u"fr-FR"_s}, WritingExportLanguage::english},
                                           {QStringList{}, WritingExportLanguage::english}}) {
            TindrelLocalization::setUiLanguagesOverride(languages);
            QCOMPARE(WritingStoryboardExportOptions().language, expected);
        }
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-CN"_s});
        QCOMPARE((WritingProcessExportError{WritingProcessExportError::Kind::unreadableFrame, u"a.heic"_s}.errorDescription()),
                 u"无法读取截图文件：a.heic"_s);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        QCOMPARE((WritingProcessExportError{WritingProcessExportError::Kind::storyboardFailed, u"x"_s}.errorDescription()),
                 u"Failed to generate storyboard: x"_s);
    }
};

TINDREL_TEST_MAIN(tst_writingrecords)
#include "tst_writingrecords.moc"
