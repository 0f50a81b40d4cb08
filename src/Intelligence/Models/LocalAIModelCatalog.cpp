#include "Intelligence/Models/LocalAIModelCatalog.h"

using namespace Qt::StringLiterals;

namespace LocalAIModelCatalog {

namespace {

struct Entry
{
    QString path;
    qint64 size;
};

// The catalogue's paths and sizes are fixed; "model.safetensors" (index 4) is published in parts.
const QList<Entry> &entries()
{
    static const QList<Entry> list{{u"README.md"_s, 81},
                                   {u"chat_template.jinja"_s, 9'062},
                                   {u"config.json"_s, 37'200},
                                   {u"generation_config.json"_s, 213},
                                   {u"model.safetensors"_s, 777'895'935},
                                   {u"model.safetensors.index.json"_s, 39'380},
                                   {u"tokenizer.json"_s, 9'894'271},
                                   {u"tokenizer_config.json"_s, 494}};
    return list;
}

constexpr qint64 weightsPartSize = 33'554'432;

QStringList builtInFixedDigests()
{
    return QStringLiteral(TINDREL_MINICPM5_FILE_DIGESTS).split(u',', Qt::SkipEmptyParts);
}

} // namespace

LocalAIModelManifest hybrid(int revision, const QString &weightsHash, const QString &releaseHost,
                            const QStringList &fixedDigests, const QString &hubHost)
{
    const QString folder = u"https://%1/ovenbrisk/tindrel/releases/download/mini-minicpm5-v%2-hybrid/"_s.arg(releaseHost).arg(revision);
    LocalAIModelManifest manifest;
    manifest.id = u"tindrel-mini-minicpm5-v5"_s;
    manifest.displayName = u"Tindrel Mini (MiniCPM5 v%1)"_s.arg(revision);
    manifest.version = u"%1.0-6bit-body-4bit-emb"_s.arg(revision);
    manifest.parameterCount = u"1B"_s;
    manifest.quantization = u"6-bit / 4-bit"_s;
    manifest.minimumMemoryGB = 8;
    manifest.recommendedMemoryGB = 8;
    qsizetype fixed = 0;
    for (const Entry &entry : entries()) {
        const bool weights = entry.path == u"model.safetensors"_s;
        LocalAIModelFile file;
        file.path = entry.path;
        file.downloadURL = QUrl(folder + entry.path);
        file.size = entry.size;
        file.sha256 = weights ? weightsHash : fixedDigests.value(fixed++, QString(64, u'0'));
        if (weights)
            file.downloadPartSize = weightsPartSize;
        manifest.files.append(file);
    }
    manifest.license = u"Apache-2.0"_s;
    manifest.sourceURL = QUrl(u"https://%1/openbmb/MiniCPM5-1B"_s.arg(hubHost));
    return manifest;
}

const LocalAIModelManifest &miniCPM5()
{
    static const LocalAIModelManifest manifest = hybrid(10, QStringLiteral(TINDREL_MINICPM5_V10_WEIGHTS_DIGEST),
                                                        QStringLiteral(TINDREL_MODEL_RELEASE_HOST), builtInFixedDigests(),
                                                        QStringLiteral(TINDREL_MODEL_HUB_HOST));
    return manifest;
}

const LocalAIModelManifest &previousMiniCPM5()
{
    static const LocalAIModelManifest manifest = hybrid(7, QStringLiteral(TINDREL_MINICPM5_V7_WEIGHTS_DIGEST),
                                                        QStringLiteral(TINDREL_MODEL_RELEASE_HOST), builtInFixedDigests(),
                                                        QStringLiteral(TINDREL_MODEL_HUB_HOST));
    return manifest;
}

const QList<LocalAIModelManifest> &models()
{
    static const QList<LocalAIModelManifest> list{miniCPM5()};
    return list;
}

bool isPinnedMiniCPM5(const LocalAIModelManifest &manifest)
{
    return manifest.containsSameArtifact(miniCPM5()) || manifest.containsSameArtifact(previousMiniCPM5());
}

} // namespace LocalAIModelCatalog
