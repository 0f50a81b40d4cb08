#include "ByteSizes.h"
#include "TestMain.h"

#include "Intelligence/Models/LocalAIModelManifest.h"
#include "Intelligence/Models/LocalAIPreferences.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <functional>

using namespace Qt::StringLiterals;

namespace {


LocalAIModelFile file(const QString &path, qint64 size = 100)
{
    return {path, QUrl(u"https://releases.example/tindrel/"_s + path), size, QString(64, u'a'), std::nullopt};
}

LocalAIModelManifest manifest()
{
    LocalAIModelManifest m;
    m.id = u"tindrel-mini"_s;
    m.displayName = u"Tindrel Mini"_s;
    m.version = u"10.0-6bit-body-4bit-emb"_s;
    m.parameterCount = u"1B"_s;
    m.quantization = u"6-bit / 4-bit"_s;
    m.minimumMemoryGB = 8;
    m.recommendedMemoryGB = 8;
    m.files = {file(u"config.json"_s), file(u"model.safetensors"_s, 10 * MiB)};
    m.license = u"Apache-2.0"_s;
    m.sourceURL = QUrl(u"https://hub.example/openbmb/MiniCPM5-1B"_s);
    return m;
}

using Edit = std::function<void(LocalAIModelManifest &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class tst_localaimodelmanifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validation_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("valid");
        auto row = [](const char *name, Edit edit, bool valid) { QTest::newRow(name) << edit << valid; };
        row("as built", [](auto &) {}, true);
        row("64 files", [](auto &m) { m.files.clear(); for (int i = 0; i < 64; ++i) m.files.append(file(u"f%1"_s.arg(i))); }, true);
        row("65 files", [](auto &m) { m.files.clear(); for (int i = 0; i < 65; ++i) m.files.append(file(u"f%1"_s.arg(i))); }, false);
        row("no file", [](auto &m) { m.files.clear(); }, false);
        row("a.bin twice", [](auto &m) { m.files = {file(u"a.bin"_s), file(u"a.bin"_s)}; }, false);
        row("a.bin and A.bin", [](auto &m) { m.files = {file(u"a.bin"_s), file(u"A.bin"_s)}; }, true);
        for (const char *bad : {"sub/model.bin", ".", "..", "mod\u00e9l.bin", "manifest.json", ".ranges-x", "a b"})
            QTest::newRow(qPrintable(u"path "_s + QString::fromUtf8(bad))) << Edit([bad](auto &m) { m.files[0].path = QString::fromUtf8(bad); }) << false;
        row("index json", [](auto &m) { m.files[0].path = u"model.safetensors.index.json"_s; }, true);
        // Paths leave room for ".ranges-<path>.json" in 160 characters.
        row("147-character path", [](auto &m) { m.files[0].path = QString(147, u'p'); }, true);
        row("148-character path", [](auto &m) { m.files[0].path = QString(148, u'p'); }, false);
        row("size 0", [](auto &m) { m.files[0].size = 0; }, false);
        row("size 4,000,000,000", [](auto &m) { m.files[0].size = 4'000'000'000; }, true);
        row("size 4,000,000,001", [](auto &m) { m.files[0].size = 4'000'000'001; }, false);
        row("total 8,000,000,000", [](auto &m) { m.files[0].size = 4'000'000'000; m.files[1].size = 4'000'000'000; }, true);
        row("total 8,000,000,001", [](auto &m) { m.files[0].size = 4'000'000'000; m.files[1].size = 4'000'000'001; }, false);
        row("upper-case digest", [](auto &m) { m.files[0].sha256 = QString(64, u'A'); }, false);
        row("63-character digest", [](auto &m) { m.files[0].sha256 = QString(63, u'a'); }, false);
        row("65-character digest", [](auto &m) { m.files[0].sha256 = QString(65, u'a'); }, false);
        row("http address", [](auto &m) { m.files[0].downloadURL = QUrl(u"http://releases.example/x"_s); }, false);
        row("address without host", [](auto &m) { m.files[0].downloadURL = QUrl(u"https:///x"_s); }, false);
        row("part of 4 MiB on a 4 MiB file", [](auto &m) { m.files[1].size = 4 * MiB; m.files[1].downloadPartSize = 4 * MiB; }, true);
        row("part of 6 MiB", [](auto &m) { m.files[1].size = 12 * MiB; m.files[1].downloadPartSize = 6 * MiB; }, false);
        row("part larger than the file", [](auto &m) { m.files[1].downloadPartSize = 16 * MiB; }, false);
        row("part without address", [](auto &m) { for (auto &f : m.files) f.downloadURL.reset(); m.files[1].downloadPartSize = 4 * MiB; }, false);
        row("mixed local and downloadable", [](auto &m) { m.files[0].downloadURL.reset(); }, false);
        row("imported model", [](auto &m) { for (auto &f : m.files) f.downloadURL.reset(); }, true);
        row("id with a slash", [](auto &m) { m.id = u"a/b"_s; }, false);
        row("id ..", [](auto &m) { m.id = u".."_s; }, false);
        row("id holding ..", [](auto &m) { m.id = u"a..b"_s; }, false);
        row("hidden id", [](auto &m) { m.id = u".model"_s; }, false);
        row("id with NUL", [](auto &m) { m.id = u"a"_s + QChar(0) + u"b"_s; }, false);
        row("unsafe version", [](auto &m) { m.version = u"1 0"_s; }, false);
        // Staging "<id>-<version>.partial" must stay a safe name.
        row("id and version of 151", [](auto &m) { m.id = QString(100, u'i'); m.version = QString(51, u'v'); }, true);
        row("id and version of 152", [](auto &m) { m.id = QString(100, u'i'); m.version = QString(52, u'v'); }, false);
    }
    void validation()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, valid);
        LocalAIModelManifest m = manifest();
        edit(m);
        const auto result = m.validate();
        QCOMPARE(result.hasValue(), valid);
        if (!valid)
            QCOMPARE(result.error().kind(), LocalAIError::Case::invalidManifest);
    }

    void safeNames()
    {
        QVERIFY(LocalAIModelManifest::isSafeComponent(QString(160, u'x')));
        QVERIFY(!LocalAIModelManifest::isSafeComponent(QString(161, u'x')));
        QVERIFY(!LocalAIModelManifest::isSafeComponent({}));
    }

    void partLocations()
    {
        LocalAIModelFile f = file(u"model.bin"_s, 10 * MiB);
        f.downloadURL = QUrl(u"https://releases.example/dl/v10/model.bin"_s);
        f.downloadPartSize = 4 * MiB;
        auto second = f.location(4 * MiB, 8 * MiB);
        QVERIFY(second);
        QCOMPARE(*second, (LocalAIModelFile::Location{QUrl(u"https://releases.example/dl/v10/model.bin.part-001"_s), 0, 4 * MiB, 4 * MiB}));
        auto last = f.location(8 * MiB, 10 * MiB);
        QCOMPARE(last->url.toString(), u"https://releases.example/dl/v10/model.bin.part-002"_s);
        QCOMPARE(last->upper, 2 * MiB);
        QCOMPARE(last->total, 2 * MiB);
        QVERIFY(!f.location(3 * MiB, 5 * MiB)); // crosses a part
        f.size = 1001 * 4 * MiB;
        QCOMPARE(f.location(1000 * 4 * MiB, 1000 * 4 * MiB + 1)->url.fileName(), u"model.bin.part-1000"_s);
        QCOMPARE(f.location(12 * 4 * MiB, 12 * 4 * MiB + 1)->url.fileName(), u"model.bin.part-012"_s);

        LocalAIModelFile whole = file(u"config.json"_s, 1000);
        QCOMPARE(*whole.location(10, 20), (LocalAIModelFile::Location{*whole.downloadURL, 10, 20, 1000}));
        for (auto [lower, upper] : {std::pair<qint64, qint64>{5, 5}, {0, 1001}, {-1, 10}})
            QCOMPARE(whole.location(lower, upper).error().kind(), LocalAIError::Case::invalidManifest);
        whole.downloadURL.reset();
        QVERIFY(!whole.location(0, 10));
    }

    void versionsAndArtifacts()
    {
        const LocalAIModelManifest base = manifest();
        auto withVersion = [&](const QString &version, const QString &digest = QString(64, u'a')) {
            LocalAIModelManifest m = base;
            m.version = version;
            m.files[0].sha256 = digest;
            return m;
        };
        // Both read as revision 1: neither is newer.
        const auto v110 = withVersion(u"1.10"_s, QString(64, u'b')), v19 = withVersion(u"1.9"_s);
        QVERIFY(!v110.isNewer(v19) && !v110.isOlder(v19) && !v19.isNewer(v110));
        const auto v10 = withVersion(u"10.0-a"_s), v7 = withVersion(u"7.0-a"_s);
        QVERIFY(v10.isNewer(v7) && v7.isOlder(v10) && !v7.isNewer(v10));
        auto other = v7;
        other.id = u"other"_s;
        QVERIFY(!v10.isNewer(other) && !other.isOlder(v10));
        // Without revision numbers, digit runs compare by value.
        QVERIFY(withVersion(u"b10"_s).isNewer(withVersion(u"b9"_s)));
        QCOMPARE(withVersion(u"007"_s).revisionNumber(), std::optional<qint64>(7));
        QCOMPARE(withVersion(u"beta"_s).revisionNumber(), std::nullopt);
        QCOMPARE(withVersion(u"\u0661\u0662"_s).revisionNumber(), std::nullopt);
        QCOMPARE(withVersion(u"99999999999999999999"_s).revisionNumber(), std::nullopt);

        LocalAIModelManifest copy = base;
        QVERIFY(copy.containsSameArtifact(base) && !copy.isNewer(base) && !copy.isOlder(base));
        copy.displayName = u"Renamed"_s;
        copy.files[0].downloadURL = QUrl(u"https://mirror.example/x"_s);
        std::swap(copy.files[0], copy.files[1]);
        QVERIFY(copy.containsSameArtifact(base));
        copy.files[1].sha256 = QString(64, u'c');
        QVERIFY(!copy.containsSameArtifact(base));
        QCOMPARE(base.downloadSize(), 100 + 10 * MiB);
        QVERIFY(!base.isLocalImport());
        QVERIFY(LocalAIModelManifest().isLocalImport());
    }

    void manifestJson()
    {
        LocalAIModelManifest m = manifest();
        m.files[1].downloadPartSize = 4 * MiB;
        m.capabilities.planning = false;
        auto read = LocalAIModelManifest::decode(m.encoded());
        QVERIFY(read);
        QCOMPARE(*read, m);
        const QJsonObject object = m.toJson();
        QVERIFY(!object[u"files"_s].toArray()[0].toObject().contains(u"downloadPartSize"_s));

        auto broken = [&](const std::function<void(QJsonObject &)> &edit) {
            QJsonObject o = object;
            edit(o);
            return !LocalAIModelManifest::decode(QJsonDocument(o).toJson());
        };
        QVERIFY(broken([](QJsonObject &o) { o.remove(u"capabilities"_s); }));
        QVERIFY(broken([](QJsonObject &o) { QJsonObject c = o[u"capabilities"_s].toObject(); c.remove(u"planning"_s); o[u"capabilities"_s] = c; }));
        QVERIFY(broken([](QJsonObject &o) { o[u"minimumMemoryGB"_s] = u"8"_s; }));
        QVERIFY(broken([](QJsonObject &o) { o[u"sourceURL"_s] = u"http://exa mple/%%"_s; }));
        QVERIFY(broken([](QJsonObject &o) { o.remove(u"license"_s); }));
        QVERIFY(!broken([](QJsonObject &o) { o[u"extra"_s] = 1; }));
        QVERIFY(!LocalAIModelManifest::decode("[1]"));
    }

    void preferencesJson()
    {
        QVERIFY(!LocalAIPreferences::decode(R"({"selectedModelID":"m"})"));
        auto onlyAutomatic = LocalAIPreferences::decode(R"({"automaticSelection":false})");
        QVERIFY(onlyAutomatic && !onlyAutomatic->selectedModelID && !onlyAutomatic->automaticSelection);
        const LocalAIPreferences chosen{u"m"_s, false};
        QCOMPARE(*LocalAIPreferences::decode(chosen.encoded()), chosen);
        QVERIFY(!LocalAIPreferences().encoded().contains("selectedModelID"));
    }

    void errorTexts()
    {
        QCOMPARE(LocalAIError::verificationFailed(u"model.safetensors"_s).errorDescription(),
                 u"Model verification failed: model.safetensors. Check the model package and try again."_s);
        QCOMPARE(LocalAIError(LocalAIError::Case::unsafeStorage).errorDescription(),
                 u"The AI storage location contains an unexpected symbolic link."_s);
    }
};

TINDREL_TEST_MAIN(tst_localaimodelmanifest)
#include "tst_localaimodelmanifest.moc"
