#pragma once

#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The editor of one remote profile, new or stored: the preset with its refills, the connection
 * fields, the key, proxy use and whether to switch to it, a test of the unsaved values, and the
 * save through the back-end store. A key is never sent in the clear: a plain-http address that is
 * not this computer keeps Save and Test off while a key is typed.
 */
class ExternalAPIProfileEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IntelligenceSettingsServices *services READ services WRITE setServices NOTIFY changed)
    /** The stored profile to edit; empty: a new one. Set once, before the sheet shows. */
    Q_PROPERTY(QString existingID READ existingID WRITE setExistingID NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QStringList presetNames READ presetNames CONSTANT)
    Q_PROPERTY(int presetIndex READ presetIndex WRITE choosePreset NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString baseURL READ baseURL WRITE setBaseURL NOTIFY changed)
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY changed)
    Q_PROPERTY(QString thinking READ thinking WRITE setThinking NOTIFY changed)
    Q_PROPERTY(QVariant contextWindow READ contextWindow WRITE setContextWindow NOTIFY changed)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setAPIKey NOTIFY changed)
    Q_PROPERTY(bool usesProxy READ usesProxy WRITE setUsesProxy NOTIFY changed)
    Q_PROPERTY(bool activateOnSave READ activateOnSave WRITE setActivateOnSave NOTIFY changed)
    Q_PROPERTY(bool keyOptional READ keyOptional NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString blockedReason READ blockedReason NOTIFY changed)
    Q_PROPERTY(bool testing READ testing NOTIFY changed)
    Q_PROPERTY(QString testStatus READ testStatus NOTIFY changed)
    Q_PROPERTY(bool testSucceeded READ testSucceeded NOTIFY changed)
    Q_PROPERTY(QVariantMap draft READ draftMap NOTIFY changed)
    /** Save was pressed to switch to a service whose test just failed: the sheet asks first. */
    Q_PROPERTY(bool asksToActivate READ asksToActivate NOTIFY changed)
    Q_PROPERTY(QString activationQuestion READ activationQuestion NOTIFY changed)

public:
    explicit ExternalAPIProfileEditor(QObject *parent = nullptr);

    [[nodiscard]] IntelligenceSettingsServices *services() const { return m_services; }
    void setServices(IntelligenceSettingsServices *services);
    [[nodiscard]] QString existingID() const { return m_existing ? m_existing->id.toString(QUuid::WithoutBraces) : QString(); }
    void setExistingID(const QString &id);
    /** The editor over `existing` (none: adding) with the key field's first text. */
    void start(const std::optional<AIExternalAPIProfile> &existing, const QString &initialKey);

    [[nodiscard]] bool isNew() const { return !m_existing; }
    [[nodiscard]] static QStringList presetNames();
    /** The preset's name in the interface's language where it has both; the service's own name otherwise. */
    [[nodiscard]] static QString presetTitle(AIExternalAPIPreset preset);
    [[nodiscard]] int presetIndex() const;
    /** A new profile takes the preset's name, address and model; a stored one keeps what it has. */
    void choosePreset(int index);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { set(m_name, v); }
    [[nodiscard]] QString baseURL() const { return m_baseURL; }
    void setBaseURL(const QString &v) { set(m_baseURL, v); }
    [[nodiscard]] QString modelName() const { return m_modelName; }
    void setModelName(const QString &v) { set(m_modelName, v); }
    [[nodiscard]] QString thinking() const { return AIExternalThinkingLevels::id(m_thinking); }
    void setThinking(const QString &id);
    [[nodiscard]] QVariant contextWindow() const { return m_contextWindow ? QVariant(*m_contextWindow) : QVariant(); }
    void setContextWindow(const QVariant &tokens);
    [[nodiscard]] QString apiKey() const { return m_apiKey; }
    void setAPIKey(const QString &v) { set(m_apiKey, v); }
    [[nodiscard]] bool usesProxy() const { return m_usesProxy; }
    void setUsesProxy(bool v) { set(m_usesProxy, v); }
    [[nodiscard]] bool activateOnSave() const { return m_activateOnSave; }
    void setActivateOnSave(bool v) { set(m_activateOnSave, v); }
    [[nodiscard]] bool keyOptional() const { return !AIExternalAPIPresets::requiresAPIKey(m_preset); }

    [[nodiscard]] bool canSave() const;
    /** Why Save is off although the fields are complete; empty otherwise. */
    [[nodiscard]] QString blockedReason() const;
    [[nodiscard]] bool testing() const { return m_testing; }
    [[nodiscard]] QString testStatus() const { return m_testStatus.value_or(QString()); }
    [[nodiscard]] bool testSucceeded() const { return m_testStatus && m_testStatus->startsWith(u'\u2713'); }

    [[nodiscard]] AIExternalAPIProfile draftProfile() const;
    [[nodiscard]] QVariantMap draftMap() const;

    [[nodiscard]] bool asksToActivate() const { return m_asksToActivate; }
    [[nodiscard]] QString activationQuestion() const;

    /**
     * Stores the profile and its key, then switches to it when asked; `saved` follows the
     * keyring's answer. When the connection test of these very values failed, nothing is stored
     * yet: the sheet asks whether to switch to it anyway (`answerActivation`).
     */
    Q_INVOKABLE void save();
    /** The answer to the question: store and switch, store only, or (`keepEditing`) neither. */
    Q_INVOKABLE void answerActivation(bool activate, bool keepEditing = false);
    Q_INVOKABLE void test();

Q_SIGNALS:
    void changed();
    void saved();

private:
    template <class T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        m_saveError.reset(); // an edit is a new attempt
        Q_EMIT changed();
    }
    /** The preset's name, address and model, thinking off and the automatic context window. */
    void fillFromPreset();
    [[nodiscard]] bool fieldsComplete() const;
    [[nodiscard]] bool sendsKeyInTheClear() const;
    void store(bool activate);
    /** Whether the last test was of exactly the values now in the sheet and failed. */
    [[nodiscard]] bool testFailedForDraft() const;

    QPointer<IntelligenceSettingsServices> m_services;
    std::optional<AIExternalAPIProfile> m_existing;
    AIExternalAPIPreset m_preset = AIExternalAPIPreset::deepSeek;
    QString m_name;
    QString m_baseURL;
    QString m_modelName;
    AIExternalThinking m_thinking = AIExternalThinking::off;
    std::optional<qint64> m_contextWindow;
    QString m_apiKey;
    bool m_usesProxy = true;
    bool m_activateOnSave = true;
    bool m_testing = false;
    std::optional<QString> m_testStatus;
    struct TestedValues
    {
        AIExternalAPIProfile profile;
        QString key;
        QString failure;
    };
    std::optional<TestedValues> m_failedTest;
    bool m_asksToActivate = false;
    /** Why the last save stored nothing (the keyring refused the key); shown until the next edit. */
    std::optional<QString> m_saveError;
    QUuid m_newID = QUuid::createUuid();
};
