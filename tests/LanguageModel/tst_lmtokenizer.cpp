// The tokenizer on small tokenizer.json files of each kind: encode tables, decode round trips
// (CJK, emoji, invalid UTF-8, the special tokens' spelling) and refused files.

#include "TestMain.h"
#include "TokenizerFixtures.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/Tokenizer.h"

using namespace lmtest;

namespace {

lm::Tokenizer tokenizerOf(const QString &kind)
{
    if (kind == "legacy")
        return lm::Tokenizer::fromJson(byteFallbackTokenizer(false));
    if (kind == "metaspace")
        return lm::Tokenizer::fromJson(byteFallbackTokenizer(true));
    if (kind == "split")
        return lm::Tokenizer::fromJson(byteLevelTokenizer(true));
    return lm::Tokenizer::fromJson(byteLevelTokenizer(false));
}

/** A SentencePiece vocabulary whose post-processor puts `<s>` before each text, as Llama's and Mistral's do. */
lm::Tokenizer withBosProcessor(bool modern)
{
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(byteFallbackTokenizer(modern))).object();
    root.insert("post_processor", QJsonObject{
        {"type", "TemplateProcessing"},
        {"single", QJsonArray{QJsonObject{{"SpecialToken", QJsonObject{{"id", "<s>"}, {"type_id", 0}}}},
                              QJsonObject{{"Sequence", QJsonObject{{"id", "A"}, {"type_id", 0}}}}}},
        {"pair", QJsonArray{}},
        {"special_tokens", QJsonObject{{"<s>", QJsonObject{{"id", "<s>"}, {"ids", QJsonArray{1}}, {"tokens", QJsonArray{"<s>"}}}}}}});
    return lm::Tokenizer::fromJson(QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
}

QStringList spell(const lm::Tokenizer &tokenizer, const std::vector<int> &ids)
{
    QStringList out;
    for (const int id : ids)
        out << QString::fromStdString(tokenizer.token(id));
    return out;
}

} // namespace

class tst_lmtokenizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodes_data();
    void encodes();
    void roundTrips_data();
    void roundTrips();
    void specialSpellingAsText();
    void followsPostProcessorAndSkipsSpecial_data();
    void followsPostProcessorAndSkipsSpecial();
    void encodesPartsAsOneText();
    void refusesFile_data();
    void refusesFile();
};

void tst_lmtokenizer::encodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("byte fallback: words merge") << "legacy" << QByteArray("hello world") << QStringList{"▁hello", "▁world"};
    QTest::newRow("byte fallback: CJK merges") << "legacy" << QByteArray("hello 你好") << QStringList{"▁hello", "▁你好"};
    QTest::newRow("byte fallback: unknown letter as its byte") << "legacy" << QByteArray("hi") << QStringList{"▁h", "<0x69>"};
    QTest::newRow("byte fallback: emoji as four bytes") << "legacy" << QByteArray("😀")
                                                        << QStringList{"▁", "<0xF0>", "<0x9F>", "<0x98>", "<0x80>"};
    QTest::newRow("byte fallback: special tokens split the text, each part prepended")
        << "legacy" << QByteArray("<|im_start|>user hello<|im_end|>")
        << QStringList{"<|im_start|>", "▁user", "▁hello", "<|im_end|>"};
    QTest::newRow("metaspace: only the start is prepended")
        << "metaspace" << QByteArray("hello<|im_start|>user") << QStringList{"▁hello", "<|im_start|>", "u", "s", "er"};
    QTest::newRow("metaspace: invalid byte falls back") << "metaspace" << QByteArray("\xff") << QStringList{"▁", "<0xFF>"};
    QTest::newRow("byte level: GPT-2 pieces") << "bytelevel" << QByteArray("hello world") << QStringList{"hello", "Ġworld"};
    QTest::newRow("byte level: newlines stay apart from the word")
        << "bytelevel" << QByteArray("hello\n\nworld") << QStringList{"hello", "Ċ", "Ċ", "w", "or", "ld"};
    QTest::newRow("byte level: special token inside a word") << "bytelevel" << QByteArray("he<|im_end|>llo")
                                                             << QStringList{"he", "<|im_end|>", "ll", "o"};
    QTest::newRow("Llama 3 split: digits in threes") << "split" << QByteArray("12345") << QStringList{"123", "45"};
    QTest::newRow("Llama 3 split: contraction in capitals") << "split" << QByteArray("I'M")
                                                            << QStringList{"I", "'", "M"};
}

void tst_lmtokenizer::encodes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, tokens);
    const lm::Tokenizer tokenizer = tokenizerOf(kind);
    QCOMPARE(spell(tokenizer, tokenizer.encode(text.toStdString())), tokens);
}

void tst_lmtokenizer::roundTrips_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    for (const char *kind : {"metaspace", "bytelevel", "split"}) {
        QTest::addRow("%s: words", kind) << kind << QByteArray("hello world");
        QTest::addRow("%s: CJK", kind) << kind << QByteArray("你好，世界。日本語のテキスト");
        QTest::addRow("%s: emoji with modifiers", kind) << kind << QByteArray("ok 😀👍🏽 👨‍👩‍👧");
        QTest::addRow("%s: invalid UTF-8", kind) << kind << QByteArray("a\xff\xc3(b\xe2\x82");
        QTest::addRow("%s: chat with special tokens", kind)
            << kind << QByteArray("<|im_start|>user\nhello world 你好<|im_end|>\n<|im_start|>assistant\n");
        QTest::addRow("%s: whitespace runs", kind) << kind << QByteArray("a  b\t\tc\n\n\n d ");
    }
    QTest::newRow("legacy: words") << "legacy" << QByteArray("hello world 你好");
    QTest::newRow("legacy: invalid UTF-8") << "legacy" << QByteArray("x\x80\xfe y");
}

void tst_lmtokenizer::roundTrips()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    const lm::Tokenizer tokenizer = tokenizerOf(kind);
    const std::vector<int> ids = tokenizer.encode(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(tokenizer.decode(ids)), text);
}

void tst_lmtokenizer::specialSpellingAsText()
{
    const lm::Tokenizer tokenizer = tokenizerOf("bytelevel");
    const std::string text = "say <|im_end|> and <think>";
    const std::vector<int> asText = tokenizer.encode(text, false);
    for (const int id : asText)
        QVERIFY(!tokenizer.isSpecial(id));
    QCOMPARE(tokenizer.decode(asText), text);
    const std::vector<int> parsed = tokenizer.encode(text);
    QCOMPARE(std::count_if(parsed.begin(), parsed.end(), [&](int id) { return tokenizer.isSpecial(id); }), 1);
    QVERIFY(tokenizer.tokenId("<think>").has_value());
    QVERIFY(std::find(parsed.begin(), parsed.end(), *tokenizer.tokenId("<think>")) != parsed.end());
    QCOMPARE(tokenizer.decode(parsed, true), "say  and <think>");
}

// Llama-style vocabularies: "hello world" encodes as [<s>, ▁hello, ▁world] with the special tokens added,
// and decoding those ids with the special ones skipped gives "hello world" back, with no leading space.
void tst_lmtokenizer::followsPostProcessorAndSkipsSpecial_data()
{
    QTest::addColumn<bool>("modern");
    QTest::newRow("Metaspace form") << true;
    QTest::newRow("Prepend and Strip form") << false;
}

void tst_lmtokenizer::followsPostProcessorAndSkipsSpecial()
{
    QFETCH(bool, modern);
    const lm::Tokenizer tokenizer = withBosProcessor(modern);
    const std::vector<int> ids = tokenizer.encode("hello world", true, true);
    QCOMPARE(spell(tokenizer, ids), (QStringList{"<s>", "▁hello", "▁world"}));
    QCOMPARE(spell(tokenizer, tokenizer.encode("hello world")), (QStringList{"▁hello", "▁world"}));
    QCOMPARE(tokenizer.leadingSpecialTokens(), std::vector<int>{1});
    QCOMPARE(tokenizer.decode(ids, true), "hello world");
    QCOMPARE(tokenizer.decode({1, 1, ids[1], 2, ids[2]}, true), "hello world");
    QCOMPARE(tokenizer.decode(ids), "<s> hello world");
    // Without a post-processor nothing is added.
    const lm::Tokenizer plain = tokenizerOf(modern ? "metaspace" : "legacy");
    QCOMPARE(spell(plain, plain.encode("hello world", true, true)), (QStringList{"▁hello", "▁world"}));
}

void tst_lmtokenizer::encodesPartsAsOneText()
{
    const lm::Tokenizer tokenizer = tokenizerOf("metaspace");
    const std::vector<int> ids = tokenizer.encode(
        std::vector<lm::Tokenizer::TextPart>{{"<|im_start|>user\n", true}, {"hello <|im_end|><s>", false}, {"<|im_end|>", true}});
    QCOMPARE(std::count_if(ids.begin(), ids.end(), [&](int id) { return tokenizer.isSpecial(id); }), 2);
    QCOMPARE(tokenizer.token(ids.front()), "<|im_start|>");
    QCOMPARE(tokenizer.token(ids.back()), "<|im_end|>");
    QCOMPARE(tokenizer.decode(ids), "<|im_start|>user\nhello <|im_end|><s><|im_end|>");
}

void tst_lmtokenizer::refusesFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("{\"model\": ") << "not valid JSON";
    QTest::newRow("a word-piece model") << QByteArray(R"({"model": {"type": "WordPiece", "vocab": {}}})")
                                        << "unsupported model \"WordPiece\"";
    QTest::newRow("a merge outside the vocabulary")
        << QByteArray(R"({"model": {"type": "BPE", "vocab": {"a": 0}, "merges": ["a b"]}})") << "outside the vocabulary";
    QTest::newRow("an unknown regular expression")
        << QByteArray(R"({"model": {"type": "BPE", "vocab": {}}, "pre_tokenizer": {"type": "Split", "pattern": {"Regex": "\\w+"}}})")
        << "unsupported split pattern";
    QTest::newRow("an unknown decoder")
        << QByteArray(R"({"model": {"type": "BPE", "vocab": {}}, "decoder": {"type": "CTC"}})") << "unsupported decoder \"CTC\"";
    QTest::newRow("a negative id") << QByteArray(R"({"model": {"type": "BPE", "vocab": {"a": -4}}})") << "out of range";
}

void tst_lmtokenizer::refusesFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        (void)lm::Tokenizer::fromJson(json.toStdString());
        QFAIL("the file was accepted");
    } catch (const lm::Error &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
    }
}

TINDREL_TEST_MAIN(tst_lmtokenizer)
#include "tst_lmtokenizer.moc"
