#include "Intelligence/Models/LocalAIModelManifest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSet>

using namespace Qt::StringLiterals;

namespace {

// Reading applies no defaults: a missing key or one of another JSON type makes the whole value unreadable.
Result<QString> requiredString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return Failure{u"\"%1\" is missing or not a string"_s.arg(key)};
    return value.toString();
}

Result<qint64> requiredInteger(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || number != double(qint64(number)))
        return Failure{u"\"%1\" is missing or not an integer"_s.arg(key)};
    return qint64(number);
}

Result<bool> requiredBoolean(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return Failure{u"\"%1\" is missing or not a Boolean"_s.arg(key)};
    return value.toBool();
}

Result<QUrl> urlFrom(const QJsonObject &object, const QString &key)
{
    auto text = requiredString(object, key);
    if (!text)
        return Failure{text.error()};
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || text->isEmpty())
        return Failure{u"\"%1\" is not a URL"_s.arg(key)};
    return url;
}

bool isLowerHex(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

} // namespace

QJsonObject AIModelCapabilities::toJson() const
{
    return {{u"text"_s, text}, {u"summary"_s, summary}, {u"taskExtraction"_s, taskExtraction},
            {u"planning"_s, planning}, {u"conversation"_s, conversation}};
}

Result<AIModelCapabilities> AIModelCapabilities::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return Failure{u"\"capabilities\" is missing or not an object"_s};
    const QJsonObject object = value.toObject();
    AIModelCapabilities capabilities;
    for (auto [key, field] : {std::pair{u"text"_s, &AIModelCapabilities::text}, {u"summary"_s, &AIModelCapabilities::summary},
                              {u"taskExtraction"_s, &AIModelCapabilities::taskExtraction},
                              {u"planning"_s, &AIModelCapabilities::planning},
                              {u"conversation"_s, &AIModelCapabilities::conversation}}) {
        auto flag = requiredBoolean(object, key);
        if (!flag)
            return Failure{flag.error()};
        capabilities.*field = *flag;
    }
    return capabilities;
}

Result<LocalAIModelFile::Location, LocalAIError> LocalAIModelFile::location(qint64 lower, qint64 upper) const
{
    if (!downloadURL || lower < 0 || upper > size || lower >= upper)
        return Failure{LocalAIError(LocalAIError::Case::invalidManifest)};
    if (!downloadPartSize)
        return Location{*downloadURL, lower, upper, size};
    const qint64 part = *downloadPartSize;
    if (part < 1)
        return Failure{LocalAIError(LocalAIError::Case::invalidManifest)};
    const qint64 index = lower / part;
    const qint64 start = index * part;
    const qint64 length = std::min(size - start, part);
    if (start + length < upper)
        return Failure{LocalAIError(LocalAIError::Case::invalidManifest)};
    QUrl url = *downloadURL;
    QString folder = url.path();
    folder.truncate(folder.lastIndexOf(u'/') + 1);
    url.setPath(folder + path + u".part-"_s + QString::number(index).rightJustified(3, u'0'));
    return Location{url, lower - start, upper - start, length};
}

QJsonObject LocalAIModelFile::toJson() const
{
    QJsonObject object{{u"path"_s, path}, {u"size"_s, size}, {u"sha256"_s, sha256}};
    if (downloadURL)
        object.insert(u"downloadURL"_s, downloadURL->toString(QUrl::FullyEncoded));
    if (downloadPartSize)
        object.insert(u"downloadPartSize"_s, *downloadPartSize);
    return object;
}

Result<LocalAIModelFile> LocalAIModelFile::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return Failure{u"a file entry is not an object"_s};
    const QJsonObject object = value.toObject();
    LocalAIModelFile file;
    auto path = requiredString(object, u"path"_s);
    auto size = requiredInteger(object, u"size"_s);
    auto sha = requiredString(object, u"sha256"_s);
    if (!path || !size || !sha)
        return Failure{!path ? path.error() : !size ? size.error() : sha.error()};
    file.path = *path;
    file.size = *size;
    file.sha256 = *sha;
    if (object.contains(u"downloadURL"_s)) {
        auto url = urlFrom(object, u"downloadURL"_s);
        if (!url)
            return Failure{url.error()};
        file.downloadURL = *url;
    }
    if (object.contains(u"downloadPartSize"_s)) {
        auto part = requiredInteger(object, u"downloadPartSize"_s);
        if (!part)
            return Failure{part.error()};
        file.downloadPartSize = *part;
    }
    return file;
}

bool LocalAIModelManifest::isSafeComponent(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.size() > 160)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_' || c == u'.';
    });
}

Result<void, LocalAIError> LocalAIModelManifest::validate() const
{
    const Failure invalid{LocalAIError(LocalAIError::Case::invalidManifest)};
    // The id names a folder of its own: no hidden name, nothing that reads as a parent.
    if (!isSafeComponent(id) || !isSafeComponent(version) || id.startsWith(u'.') || id.contains(u".."_s)
        || id.size() + version.size() > maximumIdAndVersionLength)
        return invalid;
    if (files.isEmpty() || files.size() > maximumFiles)
        return invalid;
    QSet<QString> paths;
    for (const LocalAIModelFile &file : files)
        paths.insert(file.path);
    if (paths.size() != files.size())
        return invalid;
    if (!isLocalImport() && std::any_of(files.begin(), files.end(), [](const auto &f) { return !f.downloadURL; }))
        return invalid;
    qint64 total = 0;
    for (const LocalAIModelFile &file : files) {
        if (!isSafeComponent(file.path) || file.path.size() > maximumPathLength || file.path == u"manifest.json"_s
            || file.path.startsWith(u".ranges-"_s))
            return invalid;
        if (file.size < 1 || file.size > maximumFileSize)
            return invalid;
        if (file.sha256.size() != 64 || !isLowerHex(file.sha256))
            return invalid;
        if (file.downloadURL && (file.downloadURL->scheme() != u"https"_s || file.downloadURL->host().isEmpty()))
            return invalid;
        if (file.downloadPartSize) {
            const qint64 part = *file.downloadPartSize;
            if (!file.downloadURL || part < partGranule || part > file.size || part % partGranule != 0)
                return invalid;
        }
        total += file.size;
        if (total > maximumTotalSize)
            return invalid;
    }
    return {};
}

std::optional<qint64> LocalAIModelManifest::revisionNumber() const
{
    qsizetype end = 0;
    while (end < version.size() && version.at(end).isDigit())
        ++end;
    const QStringView prefix = QStringView(version).first(end);
    if (prefix.isEmpty() || !std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 number = prefix.toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

int compareVersionsNumerically(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i].isDigit() && a[i].unicode() < 128, db = b[j].isDigit() && b[j].unicode() < 128;
        if (da && db) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei] >= u'0' && a[ei] <= u'9')
                ++ei;
            while (ej < b.size() && b[ej] >= u'0' && b[ej] <= u'9')
                ++ej;
            QStringView ra = QStringView(a).mid(i, ei - i), rb = QStringView(b).mid(j, ej - j);
            while (ra.size() > 1 && ra.front() == u'0')
                ra = ra.mid(1);
            while (rb.size() > 1 && rb.front() == u'0')
                rb = rb.mid(1);
            if (ra.size() != rb.size())
                return ra.size() < rb.size() ? -1 : 1;
            if (const int c = ra.compare(rb); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool LocalAIModelManifest::isNewer(const LocalAIModelManifest &other) const
{
    if (id != other.id || containsSameArtifact(other))
        return false;
    const auto mine = revisionNumber(), theirs = other.revisionNumber();
    if (mine && theirs)
        return *mine > *theirs;
    return compareVersionsNumerically(version, other.version) > 0;
}

bool LocalAIModelManifest::isOlder(const LocalAIModelManifest &other) const
{
    if (id != other.id || containsSameArtifact(other))
        return false;
    const auto mine = revisionNumber(), theirs = other.revisionNumber();
    if (mine && theirs)
        return *mine < *theirs;
    return compareVersionsNumerically(version, other.version) < 0;
}

bool LocalAIModelManifest::containsSameArtifact(const LocalAIModelManifest &other) const
{
    if (id != other.id || version != other.version || files.size() != other.files.size())
        return false;
    return std::all_of(files.begin(), files.end(), [&](const LocalAIModelFile &file) {
        return std::any_of(other.files.begin(), other.files.end(), [&](const LocalAIModelFile &theirs) {
            return theirs.path == file.path && theirs.size == file.size
                && (theirs.sha256 == file.sha256 || isUnsetDigest(theirs.sha256) || isUnsetDigest(file.sha256));
        });
    });
}

bool LocalAIModelManifest::isUnsetDigest(const QString &sha256)
{
    return sha256.size() == 64 && std::all_of(sha256.begin(), sha256.end(), [](QChar c) { return c == u'0'; });
}

bool LocalAIModelManifest::hasUnsetDigests() const
{
    return std::any_of(files.begin(), files.end(), [](const LocalAIModelFile &file) { return isUnsetDigest(file.sha256); });
}

bool LocalAIModelManifest::isLocalImport() const
{
    return std::none_of(files.begin(), files.end(), [](const LocalAIModelFile &file) { return bool(file.downloadURL); });
}

qint64 LocalAIModelManifest::downloadSize() const
{
    qint64 total = 0;
    for (const LocalAIModelFile &file : files)
        total += file.size;
    return total;
}

QJsonObject LocalAIModelManifest::toJson() const
{
    QJsonArray list;
    for (const LocalAIModelFile &file : files)
        list.append(file.toJson());
    return {{u"id"_s, id},
            {u"displayName"_s, displayName},
            {u"version"_s, version},
            {u"parameterCount"_s, parameterCount},
            {u"quantization"_s, quantization},
            {u"minimumMemoryGB"_s, minimumMemoryGB},
            {u"recommendedMemoryGB"_s, recommendedMemoryGB},
            {u"capabilities"_s, capabilities.toJson()},
            {u"files"_s, list},
            {u"license"_s, license},
            {u"sourceURL"_s, sourceURL.toString(QUrl::FullyEncoded)}};
}

QByteArray LocalAIModelManifest::encoded() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

Result<LocalAIModelManifest> LocalAIModelManifest::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return Failure{u"the manifest is not a JSON object"_s};
    const QJsonObject object = value.toObject();
    LocalAIModelManifest manifest;
    for (auto [key, field] : {std::pair{u"id"_s, &LocalAIModelManifest::id}, {u"displayName"_s, &LocalAIModelManifest::displayName},
                              {u"version"_s, &LocalAIModelManifest::version},
                              {u"parameterCount"_s, &LocalAIModelManifest::parameterCount},
                              {u"quantization"_s, &LocalAIModelManifest::quantization},
                              {u"license"_s, &LocalAIModelManifest::license}}) {
        auto text = requiredString(object, key);
        if (!text)
            return Failure{text.error()};
        manifest.*field = *text;
    }
    auto minimum = requiredInteger(object, u"minimumMemoryGB"_s);
    auto recommended = requiredInteger(object, u"recommendedMemoryGB"_s);
    if (!minimum || !recommended)
        return Failure{!minimum ? minimum.error() : recommended.error()};
    manifest.minimumMemoryGB = *minimum;
    manifest.recommendedMemoryGB = *recommended;
    auto capabilities = AIModelCapabilities::fromJson(object.value(u"capabilities"_s));
    if (!capabilities)
        return Failure{capabilities.error()};
    manifest.capabilities = *capabilities;
    const QJsonValue files = object.value(u"files"_s);
    if (!files.isArray())
        return Failure{u"\"files\" is missing or not an array"_s};
    for (const QJsonValue &entry : files.toArray()) {
        auto file = LocalAIModelFile::fromJson(entry);
        if (!file)
            return Failure{file.error()};
        manifest.files.append(*file);
    }
    auto source = urlFrom(object, u"sourceURL"_s);
    if (!source)
        return Failure{source.error()};
    manifest.sourceURL = *source;
    return manifest;
}

Result<LocalAIModelManifest> LocalAIModelManifest::decode(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure{error.errorString()};
    if (!document.isObject())
        return Failure{u"the manifest is not a JSON object"_s};
    return fromJson(document.object());
}
