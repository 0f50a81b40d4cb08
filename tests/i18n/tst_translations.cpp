#include "Components/GradeEntry.h"
#include "Components/ManageBacTaskResult.h"
#include "Models/ModelText.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
#include "State/ShellAlertQueue.h"
#include "State/ShellText.h"
#include "State/TindrelAppearanceSettings.h"
#include "State/TindrelTaskDisplaySettings.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include "TestMain.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct CatalogueMessage
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    QStringList forms; // the plural forms of a text that follows a count, else empty
};

QList<CatalogueMessage> readCatalogue(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<CatalogueMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = {context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(u"type"_s).toString();
            message.forms.clear();
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                if (xml.isCharacters() && !xml.isWhitespace())
                    message.translation += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    message.forms.append(xml.readElementText());
                if (xml.atEnd())
                    break;
            }
            if (!message.forms.isEmpty())
                message.translation = message.forms.contains(QString()) ? QString() : message.forms.first();
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

bool isFormatKey(const QString &source)
{
    static const QRegularExpression key(u"^[a-z0-9_]+_format$"_s);
    return key.match(source).hasMatch();
}

/**
 * The placeholders of a format text by argument position: printf forms (`%lld`, `%@`, `%2$@`)
 * numbered in order unless positional, and Qt's `%1` … `%99` under their own numbers.
 */
QMap<QString, QString> placeholders(const QString &text)
{
    static const QRegularExpression printf(
        u"%(?:(\\d+)\\$)?[-+ 0#']*\\d*(?:\\.\\d+)?(hh|h|ll|l|q|z|t|j)?([@sdiuxXoFfeEgGc%])"_s);
    static const QRegularExpression qt(u"%(\\d{1,2})"_s);
    QMap<QString, QString> found;
    QString rest = text;
    int next = 1;
    for (auto it = printf.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        rest.replace(match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), u' '));
        if (match.captured(3) == u"%")
            continue;
        const QString position = match.captured(1).isEmpty() ? QString::number(next++) : match.captured(1);
        found.insert(u"printf "_s + position, match.captured(2) + match.captured(3));
    }
    for (auto it = qt.globalMatch(rest); it.hasNext();) {
        const auto match = it.next();
        found.insert(u"qt "_s + match.captured(1), u"arg"_s);
    }
    return found;
}

/** The English text of a format key as the program has it, placeholders unfilled; empty when unknown. */
QString englishFormat(const QString &key)
{
    const QByteArray raw = key.toUtf8();
    for (const QString &filled : {ModelText::format(raw.constData(), {}), ShellText::format(raw.constData(), {})}) {
        if (filled != key)
            return filled;
    }
    return {};
}

} // namespace

class tst_translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translatesInChinese_data();
    void translatesInChinese();
    void catalogueIsComplete();
    void placeholdersSurvive();
    void countsInEnglish_data();
    void countsInEnglish();
    void englishPluralForms();
    void cleanupTestCase();

private:
    QTranslator m_translator;
    QList<CatalogueMessage> m_catalogue;
};

void tst_translations::initTestCase()
{
    QString error;
    m_catalogue = readCatalogue(QStringLiteral(TINDREL_I18N_DIR "/tindrel_zh_CN.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!m_catalogue.isEmpty());

    // Chosen the way the application chooses it: from the user's languages, out of its resources.
    TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s, u"en-US"_s});
    QVERIFY(m_translator.load(TindrelLocalization::preferredLocale(), u"tindrel"_s, u"_"_s, u":/i18n"_s));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_translations::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
    TindrelLocalization::setUiLanguagesOverride(std::nullopt);
}

void tst_translations::translatesInChinese_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // Each row goes through the code that shows the text, so a text filed under a context that
    // code never looks in comes out English here.
    QTest::newRow("Models: task type title") << TaskType(TaskType::assignment).title() << u"作业"_s;
    QTest::newRow("Models: priority title") << TaskPriority(TaskPriority::high).title() << u"高"_s;
    QTest::newRow("Models: stage by its stored Chinese alias")
        << TaskType::localizedStageName(u"研究问题"_s) << u"研究问题"_s;
    QTest::newRow("Models: stage by its English name") << TaskType::localizedStageName(u"Past Papers"_s)
                                                       << u"历年真题"_s;
    QTest::newRow("Models: default title format") << TaskType(TaskType::exam).defaultTitle(u"物理"_s)
                                                  << u"物理考试"_s;
    QTest::newRow("Models: reminder count format")
        << ModelText::format("reminder_count_format", {QVariant(qint64(3))}) << u"3 个提醒"_s;
    QTest::newRow("Models: reminder days before")
        << TaskReminderTiming::makeDaysBefore(2).title() << u"截止前 2 天"_s;
    TaskRecurrenceRule everyThreeMonths;
    everyThreeMonths.frequency = RecurrenceFrequency::custom;
    everyThreeMonths.interval = 3;
    everyThreeMonths.customUnit = RecurrenceUnit::month;
    QTest::newRow("Models: custom repeat, number and unit") << everyThreeMonths.summary() << u"每 3 个月"_s;
    QTest::newRow("State: import result, two counts")
        << ShellAlerts::importComplete(5, 2).message << u"已导入 5 个任务，跳过 2 个重复项。"_s;
    QTest::newRow("State: display mode through a file-local tr()") << TindrelDisplayMode(TindrelDisplayMode::dark).title()
                                                                  << u"深色"_s;
    QTest::newRow("State: density") << TindrelTaskDensity(TindrelTaskDensity::compact).title() << u"紧凑"_s;
    QTest::newRow("Theme: built-in subject key") << TindrelFormat::subjectDisplayName(u"General"_s) << u"通用"_s;
    QTest::newRow("Components: grade display") << GradeDisplayModes::title(GradeDisplayMode::line) << u"折线图"_s;
    ManageBacTaskResult result;
    QTest::newRow("Components: school result") << result.completionText() << u"ManageBac · 已完成"_s;
    QTest::newRow("Tasks: backup error") << QCoreApplication::translate("TaskBackupError", "Unsupported Backup Version")
                                         << u"不支持的备份版本"_s;
    QTest::newRow("Models: a count of one") << TaskReminderTiming::makeDaysAfter(1).title() << u"截止后 1 天"_s;
    QTest::newRow("app: a count in QML") << QCoreApplication::translate("MacTaskWorkspaceView", "%n task(s)", nullptr, 1)
                                         << u"1 个任务"_s;
    QTest::newRow("app: menu command (QML context)") << QCoreApplication::translate("Main", "New Task")
                                                     << u"新建任务"_s;
}

void tst_translations::translatesInChinese()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void tst_translations::catalogueIsComplete()
{
    QStringList untranslated;
    for (const CatalogueMessage &message : std::as_const(m_catalogue)) {
        if (!message.type.isEmpty() || message.translation.isEmpty())
            untranslated.append(message.context + u": "_s + message.source);
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(u"not translated in tindrel_zh_CN.ts:\n"_s + untranslated.join(u'\n')));
}

void tst_translations::placeholdersSurvive()
{
    // The English side is the program's own text without a translator: the key is the text, or
    // for a format key the English the helpers fall back to.
    QCoreApplication::removeTranslator(&m_translator);
    QStringList broken;
    int formatKeys = 0;
    for (const CatalogueMessage &message : std::as_const(m_catalogue)) {
        QString english = message.source;
        if (isFormatKey(message.source)) {
            english = englishFormat(message.source);
            if (english.isEmpty())
                continue; // looked up by code that keeps its English elsewhere
            ++formatKeys;
        }
        const QStringList forms = message.forms.isEmpty() ? QStringList{message.translation} : message.forms;
        if (std::any_of(forms.begin(), forms.end(), [&](const QString &form) { return placeholders(english) != placeholders(form); }))
            broken.append(message.context + u": "_s + message.source + u" → "_s + message.translation);
    }
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
    QVERIFY2(broken.isEmpty(), qPrintable(u"placeholders differ from the English:\n"_s + broken.join(u'\n')));
    QVERIFY(formatKeys > 0);
}

void tst_translations::countsInEnglish_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<QString>("tasks");
    QTest::newRow("none") << qint64(0) << u"0 Days Before"_s << u"0 tasks"_s;
    QTest::newRow("one") << qint64(1) << u"1 Day Before"_s << u"1 task"_s;
    QTest::newRow("two") << qint64(2) << u"2 Days Before"_s << u"2 tasks"_s;
    QTest::newRow("beyond an int") << qint64(5'000'000'000) << u"5000000000 Days Before"_s << u"2147483647 tasks"_s;
}

void tst_translations::countsInEnglish()
{
    QFETCH(qint64, count);
    QFETCH(QString, reminder);
    QFETCH(QString, tasks);
    // As the application runs in English: the plural-only catalogue and no language catalogue.
    QCoreApplication::removeTranslator(&m_translator);
    TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
    QTranslator plurals;
    QVERIFY(plurals.load(u"tindrel_en"_s, u":/i18n"_s));
    QVERIFY(QCoreApplication::installTranslator(&plurals));
    const QString reminderText = TaskReminderTiming::makeDaysBefore(count).title();
    const QString taskText = QCoreApplication::translate("MacTaskWorkspaceView", "%n task(s)", nullptr,
                                                         int(qMin<qint64>(count, std::numeric_limits<int>::max())));
    QCoreApplication::removeTranslator(&plurals);
    TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s, u"en-US"_s});
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
    QCOMPARE(reminderText, reminder);
    QCOMPARE(taskText, tasks);
}

void tst_translations::englishPluralForms()
{
    QString error;
    const QList<CatalogueMessage> plurals = readCatalogue(QStringLiteral(TINDREL_I18N_DIR "/tindrel_en.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!plurals.isEmpty());
    QStringList broken;
    for (const CatalogueMessage &message : plurals) {
        const QString english = isFormatKey(message.source) ? englishFormat(message.source) : message.source;
        const bool formsDiffer = message.forms.size() == 2 && message.forms.first() != message.forms.last();
        const bool placeholdersKept = english.isEmpty()
            || std::all_of(message.forms.begin(), message.forms.end(),
                           [&](const QString &form) { return placeholders(form) == placeholders(english); });
        if (!message.type.isEmpty() || !formsDiffer || !placeholdersKept)
            broken.append(message.context + u": "_s + message.source + u" → "_s + message.forms.join(u" | "_s));
    }
    QVERIFY2(broken.isEmpty(), qPrintable(u"English needs a singular and a plural form, placeholders kept:\n"_s + broken.join(u'\n')));
}

TINDREL_TEST_MAIN(tst_translations)
#include "tst_translations.moc"
