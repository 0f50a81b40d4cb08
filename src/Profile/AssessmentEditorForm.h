#pragma once

#include "Profile/AssessmentEditorState.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/** The assessment sheet's own copy of the result being edited, and what the sheet shows of it. */
class AssessmentEditorForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the academic records section")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    /** The date in the current locale's short format, as the date field shows it. */
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(double earnedScore READ earnedScore NOTIFY changed)
    Q_PROPERTY(double maximumScore READ maximumScore NOTIFY changed)
    Q_PROPERTY(QString earnedText READ earnedText NOTIFY changed)
    Q_PROPERTY(QString maximumText READ maximumText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    explicit AssessmentEditorForm(AssessmentEditorState state, QObject *parent = nullptr);

    [[nodiscard]] const AssessmentEditorState &state() const { return m_state; }
    [[nodiscard]] QString title() const { return m_state.title; }
    void setTitle(const QString &title);
    /** The type's raw value ("quiz", "lab", …); an unknown one is ignored. */
    [[nodiscard]] QString type() const { return m_state.type.rawValue(); }
    void setType(const QString &rawValue);
    /** One {value, title} per assessment type, in declaration order. */
    [[nodiscard]] QVariantList typeOptions() const;
    [[nodiscard]] QDateTime date() const { return m_state.date.toDateTime(); }
    void setDate(const QDateTime &date);
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] double earnedScore() const { return m_state.earnedScore; }
    [[nodiscard]] double maximumScore() const { return m_state.maximumScore; }
    /** The scores written in the current locale's number format. */
    [[nodiscard]] QString earnedText() const;
    [[nodiscard]] QString maximumText() const;
    [[nodiscard]] QString notes() const { return m_state.notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] bool canSave() const { return m_state.canSave(); }
    [[nodiscard]] QString navigationTitle() const;
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message);

    /** Typed text of a score field: a number of the current locale is taken, anything else keeps the last number. */
    Q_INVOKABLE void enterEarnedScore(const QString &text);
    Q_INVOKABLE void enterMaximumScore(const QString &text);
    /** Typed text of the date field: a short-format date of the current locale moves the day, keeping the time of day; anything else keeps the date. */
    Q_INVOKABLE void enterDate(const QString &text);

Q_SIGNALS:
    void changed();
    void errorMessageChanged();

private:
    bool enterScore(const QString &text, double &score);

    AssessmentEditorState m_state;
    QString m_errorMessage;
};
