#pragma once

#include "Intelligence/Models/LocalAIError.h"
#include "Platform/Result.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

/** One file of a model: its name in the model folder, size, digest and where it is published. */
struct LocalAIModelFile
{
    /** A single safe name inside the model folder, never a sub-path. */
    QString path;
    /** The https address of the whole file; the parts of a file published in parts lie beside it. */
    std::optional<QUrl> downloadURL;
    qint64 size = 0;
    /** 64 lower-case hexadecimal characters. */
    QString sha256;
    /** When present, the file is published as consecutive parts of this many bytes. */
    std::optional<qint64> downloadPartSize;

    /** Where the bytes [lower, upper) of this file are served from. */
    struct Location
    {
        QUrl url;
        /** The same bytes as a half-open range within that resource. */
        qint64 lower = 0;
        qint64 upper = 0;
        /** The resource's full length. */
        qint64 total = 0;

        friend bool operator==(const Location &, const Location &) = default;
    };
    /** Fails with `invalidManifest` when no one resource serves the whole range. */
    [[nodiscard]] Result<Location, LocalAIError> location(qint64 lower, qint64 upper) const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static Result<LocalAIModelFile> fromJson(const QJsonValue &value);

    friend bool operator==(const LocalAIModelFile &, const LocalAIModelFile &) = default;
};
