#pragma once

#include "Dashboard/HomeDashboardState.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>



/**
 * The school results section of the home dashboard: the chosen subject, list or bar chart, and
 * whether the list shows every result; its rows and chart entries follow the dashboard's tasks.
 */
class DashboardResultsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeDashboardState *dashboard READ dashboard WRITE setDashboard NOTIFY dashboardChanged)
    /** "" for all subjects; choosing another one collapses the list. */
    Q_PROPERTY(QString resultSubject READ resultSubject WRITE setResultSubject NOTIFY changed)
    /** "numbers" or "bars". */
    Q_PROPERTY(QString resultMode READ resultMode WRITE setResultMode NOTIFY changed)
    Q_PROPERTY(bool showsAllResults READ showsAllResults WRITE setShowsAllResults NOTIFY changed)
    Q_PROPERTY(QStringList modes READ modes CONSTANT)
    /** {value, title}: "All Subjects" first, then each subject of the results. */
    Q_PROPERTY(QVariantList subjectOptions READ subjectOptions NOTIFY changed)
    /** The index of `resultSubject` among the options; -1 when it no longer has results. */
    Q_PROPERTY(int subjectIndex READ subjectIndex NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    /** {id, title, subject, rawSubject, externalSource, remoteStatus, remoteGrade, remoteScoreEarned, remoteScorePossible}. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showsToggle READ showsToggle NOTIFY changed)
    /** Grade entries of every filtered result, for the chart. */
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit DashboardResultsState(QObject *parent = nullptr);

    [[nodiscard]] HomeDashboardState *dashboard() const { return m_dashboard; }
    void setDashboard(HomeDashboardState *dashboard);
    [[nodiscard]] QString resultSubject() const { return m_resultSubject; }
    void setResultSubject(const QString &subject);
    [[nodiscard]] QString resultMode() const { return m_resultMode; }
    void setResultMode(const QString &mode);
    [[nodiscard]] bool showsAllResults() const { return m_showsAllResults; }
    void setShowsAllResults(bool showsAll);
    [[nodiscard]] static QStringList modes();
    [[nodiscard]] QVariantList subjectOptions() const { return m_subjectOptions; }
    [[nodiscard]] int subjectIndex() const { return m_subjectIndex; }
    [[nodiscard]] bool isEmpty() const { return m_isEmpty; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool showsToggle() const { return m_showsToggle; }
    [[nodiscard]] QVariantList entries() const { return m_entries; }

    Q_INVOKABLE void toggleShowsAll() { setShowsAllResults(!m_showsAllResults); }
    /** The identifier of a result still listed, or "". */
    Q_INVOKABLE QString openableTask(const QString &id) const;

Q_SIGNALS:
    void dashboardChanged();
    void changed();

private:
    void rebuild();

    QPointer<HomeDashboardState> m_dashboard;
    QString m_resultSubject;
    QString m_resultMode = QStringLiteral("numbers");
    bool m_showsAllResults = false;
    QVariantList m_subjectOptions;
    int m_subjectIndex = 0;
    bool m_isEmpty = true;
    QVariantList m_rows;
    bool m_showsToggle = false;
    QVariantList m_entries;
};
