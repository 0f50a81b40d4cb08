#include "Intelligence/Chat/AIInputImporter.h"

#include "Imaging/HeifImage.h"
#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIError.h"
#include "Intelligence/Core/AILog.h"
#include "Intelligence/Core/AIText.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <tesseract/capi.h>

#include <qcoro/qcorofuture.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <atomic>
#include <memory>

namespace {

using ImportResult = Result<QString, AIInputImportError>;
using Kind = AIInputImportError::Kind;
using Flag = std::shared_ptr<std::atomic_bool>;

AIInputImportError importError(Kind kind)
{
    switch (kind) {
    case Kind::invalidRequest: return {kind, AIError::of(AIErrorCode::invalidRequest).description()};
    case Kind::contextTooLong: return {kind, AIError::of(AIErrorCode::contextTooLong).description()};
    case Kind::cancelled: return {kind, AIError::cancellation().description()};
    case Kind::platform: break;
    }
    return {kind, {}};
}

AIInputImportError platformError(QString description)
{
    return {Kind::platform, std::move(description)};
}

// What is wrong with the file, in the student's words: an attachment refused for its size, its
// kind or its content says which, where one text for all left the student guessing.
AIInputImportError refused(QString description)
{
    return {Kind::invalidRequest, std::move(description)};
}
AIInputImportError notRegularFile()
{
    return refused(QCoreApplication::translate("AIInputImporter", "This is not a regular file, so it cannot be attached."));
}
AIInputImportError tooLarge()
{
    return refused(QCoreApplication::translate("AIInputImporter", "The file is larger than 20 MB."));
}
AIInputImportError unsupported()
{
    return refused(QCoreApplication::translate("AIInputImporter", "This kind of file cannot be read. Attach a PDF, a text file or a picture (PNG, JPEG, HEIC or TIFF)."));
}
AIInputImportError damagedPicture()
{
    return refused(QCoreApplication::translate("AIInputImporter", "The picture is damaged or is not in the format its name says."));
}
AIInputImportError damagedPdf()
{
    return refused(QCoreApplication::translate("AIInputImporter", "The PDF is damaged and cannot be read."));
}
AIInputImportError noText()
{
    return refused(QCoreApplication::translate("AIInputImporter", "No text was found in the file."));
}

// Decodes at most a 3,000-pixel copy with the file's orientation applied; the size is read from
// the header first, so a picture too large to decode safely is refused before any pixel is.
std::optional<QImage> decodedCopy(QIODevice *device)
{
    if (HeifImage::isHeif(device->peek(64))) {
        QImage image = HeifImage::decode(device->readAll(), AIInputImporter::imageSideLimit,
                                         AIInputImporter::decodableSideLimit);
        if (image.isNull())
            return std::nullopt;
        return image;
    }
    QImageReader reader(device);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(256);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > AIInputImporter::decodableSideLimit
        || size.height() > AIInputImporter::decodableSideLimit)
        return std::nullopt;
    const int longer = std::max(size.width(), size.height());
    if (longer > AIInputImporter::imageSideLimit)
        reader.setScaledSize(size.scaled(AIInputImporter::imageSideLimit, AIInputImporter::imageSideLimit, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

/**
 * Tesseract's C interface, from the library opened at the first recognition: linked into the
 * program, it and the thirty-odd libraries it needs would load with every start of it.
 */
struct Tesseract
{
#define TINDREL_TESSERACT_FUNCTIONS(X) \
    X(TessBaseAPICreate) X(TessBaseAPIDelete) X(TessBaseAPIInit2) X(TessBaseAPISetPageSegMode) \
    X(TessBaseAPISetVariable) X(TessBaseAPISetImage) X(TessBaseAPISetSourceResolution) X(TessBaseAPIRecognize) \
    X(TessBaseAPIGetIterator) X(TessResultIteratorGetUTF8Text) X(TessResultIteratorNext) \
    X(TessResultIteratorDelete) X(TessDeleteText) X(TessBaseAPIEnd)
#define TINDREL_TESSERACT_MEMBER(name) decltype(&::name) name = nullptr;
    TINDREL_TESSERACT_FUNCTIONS(TINDREL_TESSERACT_MEMBER)
#undef TINDREL_TESSERACT_MEMBER

    /** The library, opened once and kept (safe from any thread); null when it cannot be opened. */
    static const Tesseract *library()
    {
        static const Tesseract *opened = [] () -> const Tesseract * {
            void *handle = dlopen(TINDREL_TESSERACT_SONAME, RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                qCWarning(lcIntelligence, "Text recognition is not available: %s", dlerror());
                return nullptr;
            }
            static Tesseract api;
            bool complete = true;
#define TINDREL_TESSERACT_FIND(name) complete = (api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name))) && complete;
            TINDREL_TESSERACT_FUNCTIONS(TINDREL_TESSERACT_FIND)
#undef TINDREL_TESSERACT_FIND
            if (!complete)
                qCWarning(lcIntelligence, "Text recognition is not available: %s lacks a function it needs", TINDREL_TESSERACT_SONAME);
            return complete ? &api : nullptr;
        }();
        return opened;
    }
};

// The recognised lines, in reading order, joined with line feeds; empty when none was found.
Result<QString, AIInputImportError> recognise(const QImage &picture)
{
    const Tesseract *const t = Tesseract::library();
    if (!t)
        return Failure{platformError(AIText::pick("Text recognition is not available.", "文字识别不可用。"))};
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const std::unique_ptr<TessBaseAPI, void (*)(TessBaseAPI *)> api(t->TessBaseAPICreate(), t->TessBaseAPIDelete);
    if (t->TessBaseAPIInit2(api.get(), nullptr, "chi_sim+eng+jpn", tesseract::OEM_LSTM_ONLY) != 0)
        return Failure{platformError(AIText::pick("Text recognition is not available.", "文字识别不可用。"))};
    t->TessBaseAPISetPageSegMode(api.get(), tesseract::PSM_AUTO);
    // A second pass over the inverted picture doubles the work for pages that are dark on light anyway.
    t->TessBaseAPISetVariable(api.get(), "tessedit_do_invert", "0");
    t->TessBaseAPISetImage(api.get(), gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    t->TessBaseAPISetSourceResolution(api.get(), 300);
    if (t->TessBaseAPIRecognize(api.get(), nullptr) != 0)
        return Failure{platformError(AIText::pick("Text recognition failed.", "文字识别失败。"))};
    QStringList lines;
    const std::unique_ptr<TessResultIterator, void (*)(TessResultIterator *)> it(t->TessBaseAPIGetIterator(api.get()),
                                                                                 t->TessResultIteratorDelete);
    if (it) {
        do {
            const std::unique_ptr<char, void (*)(const char *)> text(t->TessResultIteratorGetUTF8Text(it.get(), tesseract::RIL_TEXTLINE),
                                                                     t->TessDeleteText);
            if (!text)
                continue;
            const QString line = QString::fromUtf8(text.get()).trimmed();
            if (!line.isEmpty())
                lines.append(line);
        } while (t->TessResultIteratorNext(it.get(), tesseract::RIL_TEXTLINE));
    }
    t->TessBaseAPIEnd(api.get());
    return lines.join(QLatin1Char('\n'));
}

// What a bounded poppler tool printed: its output up to the run's limit, the start of its errors.
struct ToolRun
{
    QByteArray output;
    QByteArray errors;
    int exitCode = 0;
};

// Runs one of poppler's own tools on a PDF in a child process: a small PDF can inflate to hundreds
// of megabytes of text operators on one page, or of one string in its catalogue, which no call of
// the library stops. The child is bounded in memory and processor time, killed when the student
// cancels, when it runs past `deadline` or when its output is past `outputLimit` (then `past`).
Result<ToolRun, AIInputImportError> runPdfTool(const QString &name, const QStringList &arguments, const Flag &cancelled,
                                               const QDeadlineTimer &deadline, qint64 outputLimit,
                                               const AIInputImportError &past)
{
    QString tool = QStringLiteral("/usr/bin/") + name;
    if (!QFileInfo(tool).isExecutable())
        tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return Failure{platformError(QCoreApplication::translate("AIInputImporter", "PDF text cannot be read on this computer."))};
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] {
        const rlimit memory{AIInputImporter::pdfMemoryLimit, AIInputImporter::pdfMemoryLimit};
        const rlimit processor{AIInputImporter::pdfSecondsLimit, AIInputImporter::pdfSecondsLimit};
        ::setrlimit(RLIMIT_AS, &memory);
        ::setrlimit(RLIMIT_CPU, &processor);
    });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(5000))
        return Failure{platformError(process.errorString())};
    ToolRun run;
    const auto stop = [&process] {
        process.kill();
        process.waitForFinished(2000);
    };
    // Errors are drained so the child never blocks on them; only their start is kept.
    const auto collect = [&] {
        run.output += process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        run.errors += errors.first(std::min<qsizetype>(errors.size(), std::max<qsizetype>(0, 4096 - run.errors.size())));
    };
    while (process.state() != QProcess::NotRunning) {
        if (cancelled->load()) {
            stop();
            return Failure{importError(Kind::cancelled)};
        }
        if (deadline.hasExpired()) {
            stop();
            return Failure{refused(QCoreApplication::translate("AIInputImporter", "The PDF takes too long to read."))};
        }
        process.waitForReadyRead(50);
        collect();
        if (run.output.size() > outputLimit) {
            stop();
            return Failure{past};
        }
    }
    collect();
    if (process.exitStatus() != QProcess::NormalExit)
        return Failure{damagedPdf()};
    run.exitCode = process.exitCode();
    return run;
}

// The page count and the password check come from `pdfinfo` and the text layer from `pdftotext`,
// both bounded children: the application itself never parses the file.
ImportResult readPdf(const QString &path, const Flag &cancelled)
{
    const QDeadlineTimer deadline(std::chrono::seconds(AIInputImporter::pdfSecondsLimit));
    const QString file = QFileInfo(path).absoluteFilePath();
    auto info = runPdfTool(QStringLiteral("pdfinfo"), {file}, cancelled, deadline, 1 << 20, damagedPdf());
    if (!info)
        return Failure{info.error()};
    if (info->exitCode != 0) {
        // A document that needs its user password to open is refused as protected; poppler says so in these words.
        if (info->errors.contains("Incorrect password"))
            return Failure{refused(QCoreApplication::translate("AIInputImporter", "The PDF is protected by a password."))};
        return Failure{damagedPdf()};
    }
    // The document's own fields (its title first) come before the count and may hold line breaks
    // of their own, "Pages: 1" among them: the count is pdfinfo's last such line.
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    QRegularExpressionMatch pages;
    for (QRegularExpressionMatchIterator it = pagesLine.globalMatch(QString::fromUtf8(info->output)); it.hasNext();)
        pages = it.next();
    if (!pages.hasMatch())
        return Failure{damagedPdf()};
    if (pages.captured(1).toLongLong() > AIInputImporter::pdfPageLimit)
        return Failure{refused(QCoreApplication::translate("AIInputImporter", "The PDF has more than 30 pages."))};
    // Past the text bound the import fails anyway: the rest of the document is not read.
    auto text = runPdfTool(QStringLiteral("pdftotext"),
                           {QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                            QString::number(AIInputImporter::pdfPageLimit), file, QStringLiteral("-")},
                           cancelled, deadline, 4 * (AIInputImporter::textByteLimit + 1), importError(Kind::contextTooLong));
    if (!text)
        return Failure{text.error()};
    if (text->exitCode != 0)
        return Failure{damagedPdf()};
    QString read = QString::fromUtf8(text->output);
    // Pages end with a form feed; the attachment's text separates them with a line break.
    read.replace(QChar(u'\f'), QChar(u'\n'));
    return read;
}

ImportResult readFileNow(const QString &path, const Flag &cancelled)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Failure{platformError(AIText::pick("The file could not be found.", "找不到该文件。"))};
    if (!info.isFile())
        return Failure{notRegularFile()};
    if (info.size() > AIInputImporter::fileSizeLimit)
        return Failure{tooLarge()};
    const QString extension = info.suffix().toLower();
    QString text;
    if (extension == QLatin1String("txt")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Failure{platformError(file.errorString())};
        const QByteArray bytes = file.read(AIInputImporter::fileSizeLimit + 1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(bytes);
        if (decoder.hasError())
            return Failure{platformError(AIText::pick("The file is not UTF-8 text.", "该文件不是 UTF-8 文本。"))};
    } else if (extension == QLatin1String("pdf")) {
        ImportResult pdf = readPdf(path, cancelled);
        if (!pdf)
            return pdf;
        text = *pdf;
    } else if (extension == QLatin1String("png") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")
               || extension == QLatin1String("heic") || extension == QLatin1String("tiff") || extension == QLatin1String("tif")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Failure{platformError(file.errorString())};
        const std::optional<QImage> image = decodedCopy(&file);
        if (!image)
            return Failure{damagedPicture()};
        ImportResult recognised = recognise(*image);
        if (!recognised)
            return recognised;
        text = *recognised;
    } else {
        return Failure{unsupported()};
    }
    if (cancelled->load())
        return Failure{importError(Kind::cancelled)};
    if (text.trimmed().isEmpty())
        return Failure{noText()};
    if (utf8Size(text) > AIInputImporter::textByteLimit)
        return Failure{importError(Kind::contextTooLong)};
    return text;
}

ImportResult readImageNow(const QByteArray &data, const Flag &cancelled)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<QImage> image = decodedCopy(&buffer);
    if (!image)
        return Failure{damagedPicture()};
    if (cancelled->load())
        return Failure{importError(Kind::cancelled)};
    ImportResult recognised = recognise(*image);
    if (!recognised)
        return recognised;
    if (cancelled->load())
        return Failure{importError(Kind::cancelled)};
    if (recognised->isEmpty())
        return Failure{noText()};
    if (utf8Size(*recognised) > AIInputImporter::textByteLimit)
        return Failure{importError(Kind::contextTooLong)};
    return recognised;
}

// The caller's stop request, seen by the worker as a flag it checks.
struct CancelFlag
{
    Flag flag;
    std::unique_ptr<QObject> watch;

    explicit CancelFlag(const AICancellationToken &cancellation)
        : flag(std::make_shared<std::atomic_bool>(isCancelled(cancellation)))
    {
        if (!cancellation)
            return;
        watch = std::make_unique<QObject>();
        QObject::connect(cancellation.get(), &AICancellation::cancelled, watch.get(), [f = flag] { f->store(true); });
    }
};

} // namespace

QString AIInputImporter::namePatterns(std::initializer_list<const char *> suffixes)
{
    QStringList patterns;
    for (const char *suffix : suffixes)
        patterns << QStringLiteral("*.") + QLatin1String(suffix) << QStringLiteral("*.") + QString::fromLatin1(suffix).toUpper();
    return patterns.join(u' ');
}

QCoro::Task<Result<QString, AIInputImportError>> AIInputImporter::read(QString path, AICancellationToken cancellation)
{
    const CancelFlag cancelled(cancellation);
    auto job = [path, flag = cancelled.flag] { return readFileNow(path, flag); };
    QFuture<ImportResult> future = QtConcurrent::run(job);
    ImportResult result = co_await future;
    if (isCancelled(cancellation))
        co_return Failure{importError(Kind::cancelled)};
    co_return result;
}

QCoro::Task<Result<QString, AIInputImportError>> AIInputImporter::readImage(QByteArray data, AICancellationToken cancellation)
{
    if (data.size() > fileSizeLimit)
        co_return Failure{tooLarge()};
    const CancelFlag cancelled(cancellation);
    auto job = [data, flag = cancelled.flag] { return readImageNow(data, flag); };
    QFuture<ImportResult> future = QtConcurrent::run(job);
    ImportResult result = co_await future;
    if (isCancelled(cancellation))
        co_return Failure{importError(Kind::cancelled)};
    co_return result;
}
