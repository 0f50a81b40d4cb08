#pragma once

#include <QtGui/QImage>

#include <memory>

struct AVFrame;

/**
 * Turns frame files into the pictures the HEVC encoder takes: the canvas in Y′CbCr 4:2:0 (BT.709,
 * limited range) with the watermark laid on. A JPEG or HEIC of the canvas's size is decoded
 * straight to its planes and only re-matrixed; any other frame is drawn in RGB and converted.
 */
class WritingVideoPictureMaker
{
public:
    using Picture = std::shared_ptr<AVFrame>;
    struct Made
    {
        /** Null when the frame could not be read (`unreadable`) or memory ran out. */
        Picture picture;
        bool unreadable = false;
    };

    /** For a canvas of `width` × `height`, both even; the video libraries must be open (`WritingLibAv::open`). */
    WritingVideoPictureMaker(int width, int height);
    ~WritingVideoPictureMaker();
    WritingVideoPictureMaker(const WritingVideoPictureMaker &) = delete;
    WritingVideoPictureMaker &operator=(const WritingVideoPictureMaker &) = delete;

    /**
     * The picture of the frame file at `path` (of `decoded` instead, when it is set) with
     * `watermarkText` (empty: none). Safe to call from several threads at once.
     */
    [[nodiscard]] Made make(const QString &path, const QString &watermarkText, const QImage &decoded = {});

private:
    struct Contexts;
    int m_width;
    int m_height;
    std::unique_ptr<Contexts> m_contexts;
};
