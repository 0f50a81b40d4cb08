#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtGui/QWindow>
#include <QtQml/qqmlregistration.h>

class QDBusMessage;
class QFileDialog;

/**
 * The file dialog of every open, import, save and export (and of a folder to import): the desktop's own chooser through the
 * desktop portal (org.freedesktop.portal.FileChooser) where one runs, otherwise the desktop file
 * dialog of the toolkit, whose save button says Save, whose Enter saves, whose filter applies.
 * Its properties and signals are those of Qt Quick's FileDialog that the views use.
 */
class TindrelFileDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FileMode fileMode READ fileMode WRITE setFileMode NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    /** "JSON files (*.json)"; the first one is the one shown first. */
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY changed)
    /** Added to a saved name typed without one ("json"). */
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix NOTIFY changed)
    Q_PROPERTY(QUrl currentFolder READ currentFolder WRITE setCurrentFolder NOTIFY changed)
    /** Before opening: the proposed file (a full path or a bare name); after acceptance: the chosen one. */
    Q_PROPERTY(QUrl selectedFile READ selectedFile WRITE setSelectedFile NOTIFY selectedFileChanged)
    /** The older name of selectedFile, as Qt Quick's dialog keeps it. */
    Q_PROPERTY(QUrl currentFile READ selectedFile WRITE setSelectedFile NOTIFY selectedFileChanged)
    Q_PROPERTY(QWindow *parentWindow READ parentWindow WRITE setParentWindow NOTIFY changed)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    /** "portal" or "toolkit" while shown, for the tests and the log; empty when closed. */
    Q_PROPERTY(QString shownBy READ shownBy NOTIFY visibleChanged)

public:
    /** OpenFolder chooses a folder: `selectedFile` is then the folder. */
    enum FileMode { OpenFile, OpenFiles, SaveFile, OpenFolder };
    Q_ENUM(FileMode)

    explicit TindrelFileDialog(QObject *parent = nullptr);
    ~TindrelFileDialog() override;

    [[nodiscard]] FileMode fileMode() const { return m_fileMode; }
    void setFileMode(FileMode mode);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &filters);
    [[nodiscard]] QString defaultSuffix() const { return m_defaultSuffix; }
    void setDefaultSuffix(const QString &suffix);
    [[nodiscard]] QUrl currentFolder() const { return m_currentFolder; }
    void setCurrentFolder(const QUrl &folder);
    [[nodiscard]] QUrl selectedFile() const { return m_selectedFile; }
    void setSelectedFile(const QUrl &file);
    [[nodiscard]] QWindow *parentWindow() const { return m_parentWindow; }
    void setParentWindow(QWindow *window);
    [[nodiscard]] bool isVisible() const { return !m_shownBy.isEmpty(); }
    [[nodiscard]] QString shownBy() const { return m_shownBy; }

    /** The toolkit dialog while it shows, for tests that drive it. */
    [[nodiscard]] QFileDialog *toolkitDialog() const { return m_toolkit; }

    /** The portal's patterns of one filter text: "Images (*.png *.jpg)" gives the two globs. */
    [[nodiscard]] static QStringList filterPatterns(const QString &filter);
    /** The proposed name and folder: a bare name goes into the current folder. */
    [[nodiscard]] QString proposedName() const;
    [[nodiscard]] QString proposedFolder() const;
    /** A saved name without a suffix gains the default one, as the toolkit dialog does. */
    [[nodiscard]] QUrl withDefaultSuffix(const QUrl &file) const;

public Q_SLOTS:
    void open();
    /** Closes a shown dialog as cancelled. */
    void close();
    void reject() { close(); }

Q_SIGNALS:
    void changed();
    void selectedFileChanged();
    void visibleChanged();
    void accepted();
    void rejected();

private Q_SLOTS:
    /** The portal's Request.Response: 0 chosen, 1 cancelled, 2 ended otherwise. */
    void portalResponse(uint response, const QVariantMap &results);

private:
    void askPortal();
    void openPortal();
    void openToolkit();
    void finish(bool accepted, const QUrl &file);
    void setShownBy(const QString &by);
    [[nodiscard]] QString parentIdentifier() const;

    FileMode m_fileMode = OpenFile;
    QString m_title;
    QStringList m_nameFilters;
    QString m_defaultSuffix;
    QUrl m_currentFolder;
    QUrl m_selectedFile;
    QPointer<QWindow> m_parentWindow;
    QString m_shownBy;
    QString m_requestPath;
    QPointer<QFileDialog> m_toolkit;
    /** Which open() an answer of the portal belongs to: a late answer of a closed dialog is dropped. */
    quint64 m_generation = 0;
};
