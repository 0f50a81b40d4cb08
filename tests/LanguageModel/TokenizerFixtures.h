#pragma once

// Small tokenizer.json files of each kind the runtime reads, built by the tests.

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <string>

namespace lmtest {

inline QJsonObject addedToken(int id, const QString &content, bool special = true)
{
    return QJsonObject{{"id", id}, {"content", content}, {"single_word", false}, {"lstrip", false},
                       {"rstrip", false}, {"normalized", false}, {"special", special}};
}

inline QJsonObject literal(const QString &text)
{
    return QJsonObject{{"String", text}};
}

/** SentencePiece-style BPE: byte fallback, "▁" for spaces, `modern` picks the Metaspace form. */
inline std::string byteFallbackTokenizer(bool modern)
{
    QJsonObject vocab;
    int id = 0;
    const auto add = [&](const QString &token) { vocab.insert(token, id++); };
    add("<unk>");
    add("<s>");
    add("</s>");
    for (int b = 0; b < 256; ++b)
        add(QStringLiteral("<0x%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper().replace("0X", "0x"));
    for (const char *t : {"▁", "h", "e", "l", "o", "w", "r", "d", "你", "好", "▁h", "ll", "▁he", "▁hell", "▁hello",
                          "▁w", "or", "▁wor", "▁worl", "▁world", "你好", "▁你好", "u", "s", "▁u", "▁us", "er", "▁user"})
        add(QString::fromUtf8(t));
    const int imStart = id++, imEnd = id++;
    QJsonArray merges;
    for (const char *m : {"▁ h", "l l", "▁h e", "▁he ll", "▁hell o", "▁ w", "o r", "▁w or", "▁wor l", "▁worl d",
                          "你 好", "▁ 你好", "▁ u", "▁u s", "e r", "▁us er"})
        merges.append(QString::fromUtf8(m));
    QJsonObject model{{"type", "BPE"}, {"unk_token", "<unk>"}, {"byte_fallback", true}, {"fuse_unk", true},
                      {"vocab", vocab}, {"merges", merges}, {"dropout", QJsonValue::Null}};
    QJsonObject root{{"version", "1.0"}, {"model", model}};
    root.insert("added_tokens", QJsonArray{addedToken(0, "<unk>"), addedToken(1, "<s>"), addedToken(2, "</s>"),
                                           addedToken(imStart, "<|im_start|>"), addedToken(imEnd, "<|im_end|>")});
    const QString space = QString::fromUtf8("▁");
    if (modern) {
        root.insert("normalizer", QJsonValue::Null);
        root.insert("pre_tokenizer", QJsonObject{{"type", "Metaspace"}, {"replacement", space},
                                                 {"prepend_scheme", "first"}, {"split", false}});
        root.insert("decoder", QJsonObject{{"type", "Sequence"}, {"decoders", QJsonArray{
            QJsonObject{{"type", "ByteFallback"}},
            QJsonObject{{"type", "Metaspace"}, {"replacement", space}, {"prepend_scheme", "first"}, {"split", false}},
            QJsonObject{{"type", "Fuse"}}}}});
    } else {
        root.insert("normalizer", QJsonObject{{"type", "Sequence"}, {"normalizers", QJsonArray{
            QJsonObject{{"type", "Prepend"}, {"prepend", space}},
            QJsonObject{{"type", "Replace"}, {"pattern", literal(" ")}, {"content", space}}}}});
        root.insert("pre_tokenizer", QJsonValue::Null);
        root.insert("decoder", QJsonObject{{"type", "Sequence"}, {"decoders", QJsonArray{
            QJsonObject{{"type", "Replace"}, {"pattern", literal(space)}, {"content", " "}},
            QJsonObject{{"type", "ByteFallback"}}, QJsonObject{{"type", "Fuse"}},
            QJsonObject{{"type", "Strip"}, {"content", " "}, {"start", 1}, {"stop", 0}}}}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

/** GPT-2's printable form of byte b. */
inline QString byteChar(int b)
{
    static QList<int> printable = [] {
        QList<int> list;
        for (int c = 0; c < 256; ++c) {
            if ((c >= '!' && c <= '~') || (c >= 0xa1 && c <= 0xac) || c >= 0xae)
                list.append(c);
        }
        return list;
    }();
    if (printable.contains(b))
        return QString(QChar(b));
    int extra = 0;
    for (int c = 0; c < b; ++c) {
        if (!printable.contains(c))
            ++extra;
    }
    return QString(QChar(256 + extra));
}

/** Byte-level BPE; `split` selects a Split pre-tokenizer with the Llama 3 pattern before it. */
inline std::string byteLevelTokenizer(bool split)
{
    QJsonObject vocab;
    int id = 0;
    for (int b = 0; b < 256; ++b)
        vocab.insert(byteChar(b), id++);
    const QStringList merges = split ? QStringList{"3 4", "1 2", "4 5", "12 3"}
                                     : QStringList{"h e", "l l", "he ll", "hell o", "Ġ w", "o r", "Ġw or", "l d",
                                                   "Ġwor ld"};
    for (const QString &m : merges) {
        const QString merged = QString(m).remove(' ');
        if (!vocab.contains(merged))
            vocab.insert(merged, id++);
    }
    QJsonObject model{{"type", "BPE"}, {"vocab", vocab}, {"merges", QJsonArray::fromStringList(merges)},
                      {"unk_token", QJsonValue::Null}, {"byte_fallback", false}};
    QJsonObject root{{"version", "1.0"}, {"model", model}, {"normalizer", QJsonValue::Null}};
    root.insert("added_tokens", QJsonArray{addedToken(id, "<|im_start|>"), addedToken(id + 1, "<|im_end|>"),
                                           addedToken(id + 2, "<think>", false)});
    const QJsonObject byteLevel{{"type", "ByteLevel"}, {"add_prefix_space", false}, {"trim_offsets", true},
                                {"use_regex", !split}};
    if (split) {
        const QString pattern = QString::fromLatin1(
            R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}{1,3}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)");
        root.insert("pre_tokenizer", QJsonObject{{"type", "Sequence"}, {"pretokenizers", QJsonArray{
            QJsonObject{{"type", "Split"}, {"pattern", QJsonObject{{"Regex", pattern}}}, {"behavior", "Isolated"},
                        {"invert", false}}, byteLevel}}});
    } else {
        root.insert("pre_tokenizer", byteLevel);
    }
    root.insert("decoder", QJsonObject{{"type", "ByteLevel"}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace lmtest
