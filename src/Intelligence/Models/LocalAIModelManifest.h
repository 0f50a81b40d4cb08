#pragma once

#include "Intelligence/Models/AIModelCapabilities.h"
#include "Intelligence/Models/LocalAIError.h"
#include "Intelligence/Models/LocalAIModelFile.h"
#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

/**
 * One local model: identity, what is shown about it, its capabilities, memory figures and the
 * exact list of its files. Stored as "manifest.json" beside an installed model and in every
 * download staging folder; validated before anything touches the disk or the network.
 */
struct LocalAIModelManifest
{
    /** A safe name; also the installed folder's name and the start of the staging folder's. */
    QString id;
    QString displayName;
    /** A safe name; catalogue versions are the revision followed by ".0-6bit-body-4bit-emb". */
    QString version;
    QString parameterCount;
    QString quantization;
    /** Least physical memory, in units of 2^30 bytes. */
    qint64 minimumMemoryGB = 0;
    qint64 recommendedMemoryGB = 0;
    AIModelCapabilities capabilities;
    /** In the order they are downloaded, verified and listed. */
    QList<LocalAIModelFile> files;
    QString license;
    QUrl sourceURL;

    static constexpr int maximumFiles = 64;
    static constexpr qint64 maximumFileSize = 4'000'000'000;
    static constexpr qint64 maximumTotalSize = 8'000'000'000;
    static constexpr qint64 partGranule = 4'194'304;
    /** So that ".ranges-<path>.json" stays a safe name. */
    static constexpr int maximumPathLength = 147;
    /** So that "<id>-<version>.partial" stays a safe name. */
    static constexpr int maximumIdAndVersionLength = 151;

    /** Fails with `invalidManifest` on the first rule broken. */
    [[nodiscard]] Result<void, LocalAIError> validate() const;
    /** Non-empty, not "." or "..", at most 160 characters of ASCII letters, digits, "-", "_", ".". */
    [[nodiscard]] static bool isSafeComponent(const QString &name);

    /** The decimal number at the start of `version`, if any. */
    [[nodiscard]] std::optional<qint64> revisionNumber() const;
    [[nodiscard]] bool isNewer(const LocalAIModelManifest &other) const;
    [[nodiscard]] bool isOlder(const LocalAIModelManifest &other) const;
    /**
     * Same id, version and set of (path, size, digest); addresses and descriptions aside. A digest
     * left unset on either side is no figure to compare: path and size decide for that file.
     */
    [[nodiscard]] bool containsSameArtifact(const LocalAIModelManifest &other) const;
    /** 64 zeros: the digest a build was not given. Never compared as if it were a file's. */
    [[nodiscard]] static bool isUnsetDigest(const QString &sha256);
    /** Some file's digest is unset: such a manifest cannot be downloaded or verified as it stands. */
    [[nodiscard]] bool hasUnsetDigests() const;
    /** No file has a download address: an imported model. */
    [[nodiscard]] bool isLocalImport() const;
    [[nodiscard]] qint64 downloadSize() const;

    [[nodiscard]] QJsonObject toJson() const;
    /** Compact JSON, as "manifest.json" holds it. */
    [[nodiscard]] QByteArray encoded() const;
    /** Every listed key required with its JSON type; other keys ignored; no validation. */
    [[nodiscard]] static Result<LocalAIModelManifest> fromJson(const QJsonValue &value);
    [[nodiscard]] static Result<LocalAIModelManifest> decode(const QByteArray &json);

    friend bool operator==(const LocalAIModelManifest &, const LocalAIModelManifest &) = default;
};

/**
 * Orders version texts as people read them: runs of digits by their value ("9" before "10"),
 * everything else by character; no locale.
 */
[[nodiscard]] int compareVersionsNumerically(const QString &a, const QString &b);
