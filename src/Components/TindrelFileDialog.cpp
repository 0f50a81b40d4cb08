#include "Components/TindrelFileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <utility>

namespace {

/**
 * The colours the window's own controls are drawn in (an application window's `palette`, light or
 * dark), so that the toolkit's dialog over it is not drawn in the toolkit's light default. Roles
 * the window does not give keep the application's.
 */
QPalette paletteOf(const QWindow *window)
{
    QPalette palette = QApplication::palette();
    const auto *colors = window ? window->property("palette").value<QObject *>() : nullptr;
    if (!colors)
        return palette;
    static const std::pair<const char *, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window},         {"windowText", QPalette::WindowText},
        {"base", QPalette::Base},             {"alternateBase", QPalette::AlternateBase},
        {"text", QPalette::Text},             {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText}, {"brightText", QPalette::BrightText},
        {"highlight", QPalette::Highlight},   {"highlightedText", QPalette::HighlightedText},
        {"light", QPalette::Light},           {"midlight", QPalette::Midlight},
        {"mid", QPalette::Mid},               {"dark", QPalette::Dark},
        {"shadow", QPalette::Shadow},         {"placeholderText", QPalette::PlaceholderText},
        {"toolTipBase", QPalette::ToolTipBase}, {"toolTipText", QPalette::ToolTipText},
        {"link", QPalette::Link},             {"linkVisited", QPalette::LinkVisited}};
    static const std::pair<const char *, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    for (const auto &[groupName, group] : groups) {
        const auto *set = colors->property(groupName).value<QObject *>();
        if (!set)
            continue;
        for (const auto &[roleName, role] : roles) {
            const QColor color = set->property(roleName).value<QColor>();
            if (color.isValid())
                palette.setColor(group, role, color);
        }
    }
    return palette;
}

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

/** One filter of the portal: a name and its (kind, pattern) pairs; kind 0 is a glob. */
struct PortalFilter
{
    QString name;
    QList<QPair<uint, QString>> patterns;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilter &filter)
{
    argument.beginStructure();
    argument << filter.name;
    argument.beginArray(qMetaTypeId<QPair<uint, QString>>());
    for (const auto &[kind, pattern] : filter.patterns) {
        argument.beginStructure();
        argument << kind << pattern;
        argument.endStructure();
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilter &filter)
{
    argument.beginStructure();
    argument >> filter.name;
    argument.beginArray();
    filter.patterns.clear();
    while (!argument.atEnd()) {
        uint kind = 0;
        QString pattern;
        argument.beginStructure();
        argument >> kind >> pattern;
        argument.endStructure();
        filter.patterns.append({kind, pattern});
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalFilter)

namespace {

void registerPortalTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<QPair<uint, QString>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

QString filePathOf(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::PreferLocalFile);
}

} // namespace

TindrelFileDialog::TindrelFileDialog(QObject *parent) : QObject(parent) {}

TindrelFileDialog::~TindrelFileDialog()
{
    if (m_toolkit)
        delete m_toolkit.data();
}

void TindrelFileDialog::setFileMode(FileMode mode)
{
    if (m_fileMode == mode)
        return;
    m_fileMode = mode;
    Q_EMIT changed();
}

void TindrelFileDialog::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void TindrelFileDialog::setNameFilters(const QStringList &filters)
{
    if (m_nameFilters == filters)
        return;
    m_nameFilters = filters;
    Q_EMIT changed();
}

void TindrelFileDialog::setDefaultSuffix(const QString &suffix)
{
    const QString bare = suffix.startsWith(u'.') ? suffix.mid(1) : suffix;
    if (m_defaultSuffix == bare)
        return;
    m_defaultSuffix = bare;
    Q_EMIT changed();
}

void TindrelFileDialog::setCurrentFolder(const QUrl &folder)
{
    if (m_currentFolder == folder)
        return;
    m_currentFolder = folder;
    Q_EMIT changed();
}

void TindrelFileDialog::setSelectedFile(const QUrl &file)
{
    if (m_selectedFile == file)
        return;
    m_selectedFile = file;
    Q_EMIT selectedFileChanged();
}

void TindrelFileDialog::setParentWindow(QWindow *window)
{
    if (m_parentWindow == window)
        return;
    m_parentWindow = window;
    Q_EMIT changed();
}

QStringList TindrelFileDialog::filterPatterns(const QString &filter)
{
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = inBrackets.match(filter);
    const QString globs = match.hasMatch() ? match.captured(1) : filter;
    return globs.split(u' ', Qt::SkipEmptyParts);
}

QString TindrelFileDialog::proposedName() const
{
    if (m_fileMode != SaveFile || m_selectedFile.isEmpty())
        return {};
    return QFileInfo(filePathOf(m_selectedFile)).fileName();
}

QString TindrelFileDialog::proposedFolder() const
{
    const QString proposed = filePathOf(m_selectedFile);
    if (m_fileMode == SaveFile && QFileInfo(proposed).isAbsolute())
        return QFileInfo(proposed).absolutePath();
    if (!m_currentFolder.isEmpty())
        return filePathOf(m_currentFolder);
    return QDir::homePath();
}

QUrl TindrelFileDialog::withDefaultSuffix(const QUrl &file) const
{
    if (m_fileMode != SaveFile || m_defaultSuffix.isEmpty() || !file.isLocalFile())
        return file;
    const QString path = file.toLocalFile();
    if (!QFileInfo(path).suffix().isEmpty())
        return file;
    return QUrl::fromLocalFile(path + u'.' + m_defaultSuffix);
}

void TindrelFileDialog::setShownBy(const QString &by)
{
    if (m_shownBy == by)
        return;
    m_shownBy = by;
    Q_EMIT visibleChanged();
}

QString TindrelFileDialog::parentIdentifier() const
{
    // The portal places its dialog over our window only when told which one: on X11 by its id.
    if (m_parentWindow && QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:%1").arg(m_parentWindow->winId(), 0, 16);
    return {};
}

void TindrelFileDialog::open()
{
    if (isVisible())
        return;
    ++m_generation;
    askPortal();
}

void TindrelFileDialog::close()
{
    if (!isVisible())
        return;
    ++m_generation;
    if (m_toolkit) {
        m_toolkit->disconnect(this);
        m_toolkit->close();
        m_toolkit->deleteLater();
    }
    if (!m_requestPath.isEmpty()) {
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(portalService, m_requestPath, requestInterface,
                                                                          QStringLiteral("Close")),
                                           QDBus::NoBlock);
        m_requestPath.clear();
    }
    setShownBy({});
    Q_EMIT rejected();
}

void TindrelFileDialog::askPortal()
{
    // Whether a chooser runs is asked each time: a portal may start or stop while the app runs.
    // Asking also starts a portal the bus can activate.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openToolkit();
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(portalService, portalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    ask << chooserInterface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, 3000), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        if (watcher->isError())
            openToolkit();
        else
            openPortal();
    });
}

void TindrelFileDialog::openPortal()
{
    registerPortalTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("tindrel_") + QUuid::createUuid().toString(QUuid::Id128);
    // The answer may come before the call returns its handle: listen on the path it will have.
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    m_requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus.connect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                SLOT(portalResponse(uint, QVariantMap)));

    QVariantMap options{{QStringLiteral("handle_token"), token}, {QStringLiteral("modal"), true}};
    if (m_fileMode == OpenFiles)
        options.insert(QStringLiteral("multiple"), true);
    if (m_fileMode == OpenFolder)
        options.insert(QStringLiteral("directory"), true);
    QList<PortalFilter> filters;
    for (const QString &text : std::as_const(m_nameFilters)) {
        PortalFilter filter{text, {}};
        for (const QString &glob : filterPatterns(text))
            filter.patterns.append({0u, glob});
        filters.append(filter);
    }
    if (!filters.isEmpty()) {
        options.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filters.first()));
    }
    const QString folder = proposedFolder();
    if (!folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(folder).append('\0'));
    if (m_fileMode == SaveFile) {
        const QString name = proposedName();
        if (!name.isEmpty())
            options.insert(QStringLiteral("current_name"), name);
        options.insert(QStringLiteral("accept_label"), tr("Save"));
    }

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, chooserInterface,
        m_fileMode == SaveFile ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentIdentifier() << m_title << options;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation, bus]() mutable {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // A chooser that cannot show (no display of its own, say) leaves the choice to the toolkit's.
            bus.disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                           SLOT(portalResponse(uint, QVariantMap)));
            m_requestPath.clear();
            openToolkit();
            return;
        }
        const QString handle = reply.value().path();
        if (handle != m_requestPath) {
            // Older portals choose the path themselves.
            bus.disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                           SLOT(portalResponse(uint, QVariantMap)));
            m_requestPath = handle;
            bus.connect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                        SLOT(portalResponse(uint, QVariantMap)));
        }
    });
    setShownBy(QStringLiteral("portal"));
}

void TindrelFileDialog::portalResponse(uint response, const QVariantMap &results)
{
    if (m_requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"),
                                             this, SLOT(portalResponse(uint, QVariantMap)));
    m_requestPath.clear();
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    // 0 is a choice, 1 a cancel, 2 a chooser that ended otherwise.
    finish(response == 0 && !uris.isEmpty(), uris.isEmpty() ? QUrl() : QUrl(uris.first()));
}

void TindrelFileDialog::openToolkit()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        setShownBy({});
        Q_EMIT rejected();
        return;
    }
    auto *dialog = new QFileDialog(nullptr, m_title, proposedFolder());
    m_toolkit = dialog;
    dialog->setObjectName(QStringLiteral("tindrelFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(m_fileMode == SaveFile     ? QFileDialog::AnyFile
                        : m_fileMode == OpenFiles  ? QFileDialog::ExistingFiles
                        : m_fileMode == OpenFolder ? QFileDialog::Directory
                                                   : QFileDialog::ExistingFile);
    if (m_fileMode == OpenFolder)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(m_fileMode == SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!m_nameFilters.isEmpty())
        dialog->setNameFilters(m_nameFilters);
    if (!m_defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(m_defaultSuffix);
    if (m_fileMode == SaveFile && !proposedName().isEmpty())
        dialog->selectFile(proposedName());
    dialog->setPalette(paletteOf(m_parentWindow ? m_parentWindow.data() : QGuiApplication::focusWindow()));
    dialog->setWindowModality(m_parentWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (m_parentWindow) {
        dialog->winId();
        if (QWindow *handle = dialog->windowHandle())
            handle->setTransientParent(m_parentWindow);
    }
    const quint64 generation = m_generation;
    connect(dialog, &QFileDialog::finished, this, [this, dialog, generation](int result) {
        if (generation != m_generation)
            return;
        const QStringList chosen = dialog->selectedFiles();
        m_toolkit.clear();
        finish(result == QDialog::Accepted && !chosen.isEmpty(),
               chosen.isEmpty() ? QUrl() : QUrl::fromLocalFile(chosen.first()));
    });
    setShownBy(QStringLiteral("toolkit"));
    dialog->open();
}

void TindrelFileDialog::finish(bool accepted, const QUrl &file)
{
    ++m_generation;
    setShownBy({});
    if (!accepted) {
        Q_EMIT rejected();
        return;
    }
    setSelectedFile(withDefaultSuffix(file));
    Q_EMIT this->accepted();
}

#include "moc_TindrelFileDialog.cpp"
