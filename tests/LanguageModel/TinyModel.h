#pragma once

// A tiny MiniCPM model with deterministic weights, written in the catalogue's folder format,
// and a straightforward double-precision reference of the same decoder over the floats that
// the quantised weights stand for.

#include "ModelWriter.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lmtest {

struct TinyModelOptions
{
    int vocab = 272;
    int hidden = 64;
    int intermediate = 96;
    int layers = 2;
    int heads = 4;
    int kvHeads = 2;
    bool longRope = true;
    int originalPositions = 8;
    int maxPositions = 64;
    bool tied = true;
    bool sharded = false;
    std::vector<int> eos = {2};
    /** "F32", "F16" or "BF16": every tensor stored in that float type and no quantisation block; empty: the mixed quantised layout. */
    std::string floatType;
};

class TinyModel
{
public:
    struct Linear
    {
        int rows = 0, cols = 0;
        std::vector<float> w; // the reference's floats
        std::optional<QuantizedTensor> quantized;
        std::vector<uint8_t> floatData; // when not quantised: the bytes of `floatDType`
        std::string floatDType = "BF16";
    };
    struct Layer
    {
        std::vector<float> attentionNorm, mlpNorm;
        Linear q, k, v, o, gate, up, down;
    };

    explicit TinyModel(uint64_t seed = 7, TinyModelOptions options = {}) : m_options(options), m_random(seed)
    {
        const auto &o = m_options;
        const int hd = o.hidden / o.heads;
        m_embedding = linear("model.embed_tokens", o.vocab, o.hidden, 0.05f);
        if (!o.tied)
            m_output = linear("lm_head", o.vocab, o.hidden, 0.5f);
        m_finalNorm = norm();
        for (int l = 0; l < o.layers; ++l) {
            const std::string base = "model.layers." + std::to_string(l) + ".";
            Layer layer;
            layer.attentionNorm = norm();
            layer.q = linear(base + "self_attn.q_proj", o.heads * hd, o.hidden, 0.4f);
            layer.k = linear(base + "self_attn.k_proj", o.kvHeads * hd, o.hidden, 0.4f);
            layer.v = linear(base + "self_attn.v_proj", o.kvHeads * hd, o.hidden, 0.4f);
            layer.o = linear(base + "self_attn.o_proj", o.hidden, o.heads * hd, 0.4f);
            layer.mlpNorm = norm();
            layer.gate = linear(base + "mlp.gate_proj", o.intermediate, o.hidden, 0.4f);
            layer.up = linear(base + "mlp.up_proj", o.intermediate, o.hidden, 0.4f);
            layer.down = linear(base + "mlp.down_proj", o.hidden, o.intermediate, 0.4f);
            m_layers.push_back(std::move(layer));
        }
        for (int i = 0; i < hd / 2; ++i) {
            m_shortFactor.push_back(1.0f + 0.25f * float(i));
            m_longFactor.push_back(2.0f + 0.5f * float(i));
        }
    }

    /** How each layer is quantised: the defaults, the 4-bit embedding and a few overrides. */
    static std::map<std::string, std::pair<int, int>> &overrides()
    {
        static std::map<std::string, std::pair<int, int>> map{
            {"model.embed_tokens", {4, 64}},
            {"lm_head", {4, 32}},
            {"model.layers.1.mlp.down_proj", {8, 32}},
            {"model.layers.1.self_attn.o_proj", {4, 128}},
            {"model.layers.0.self_attn.v_proj", {0, 0}}, // kept in bfloat16
        };
        return map;
    }

    [[nodiscard]] const TinyModelOptions &options() const { return m_options; }

    std::string configJson() const
    {
        const auto &o = m_options;
        std::string quant = "{\"group_size\": 32, \"bits\": 6";
        for (const auto &[path, q] : overrides()) {
            if (q.first == 0)
                quant += ", \"" + path + "\": false";
            else
                quant += ", \"" + path + "\": {\"group_size\": " + std::to_string(q.second)
                         + ", \"bits\": " + std::to_string(q.first) + "}";
        }
        quant += "}";
        std::string eos = "[";
        for (std::size_t i = 0; i < o.eos.size(); ++i)
            eos += (i ? "," : "") + std::to_string(o.eos[i]);
        eos += "]";
        std::string rope = "null";
        if (o.longRope) {
            rope = "{\"rope_type\": \"longrope\", \"original_max_position_embeddings\": "
                   + std::to_string(o.originalPositions) + ", \"short_factor\": " + list(m_shortFactor)
                   + ", \"long_factor\": " + list(m_longFactor) + "}";
        }
        return "{\n  \"architectures\": [\"MiniCPMForCausalLM\"],\n  \"model_type\": \"minicpm\",\n"
               "  \"hidden_size\": " + std::to_string(o.hidden) + ",\n  \"intermediate_size\": "
               + std::to_string(o.intermediate) + ",\n  \"num_hidden_layers\": " + std::to_string(o.layers)
               + ",\n  \"num_attention_heads\": " + std::to_string(o.heads) + ",\n  \"num_key_value_heads\": "
               + std::to_string(o.kvHeads) + ",\n  \"rms_norm_eps\": 1e-05,\n  \"rope_theta\": 10000.0,\n"
               "  \"vocab_size\": " + std::to_string(o.vocab) + ",\n  \"max_position_embeddings\": "
               + std::to_string(o.maxPositions) + ",\n  \"tie_word_embeddings\": " + (o.tied ? "true" : "false")
               + ",\n  \"bos_token_id\": 1,\n  \"eos_token_id\": " + eos + ",\n  \"scale_emb\": 12,\n"
               "  \"scale_depth\": 1.4,\n  \"dim_model_base\": 16,\n  \"hidden_act\": \"silu\",\n"
               "  \"rope_scaling\": " + rope + ",\n  \"quantization\": " + quant + ",\n  \"quantization_config\": "
               + quant + "\n}\n";
    }

    SafeTensorsWriter weights() const
    {
        SafeTensorsWriter writer;
        addLinear(writer, "model.embed_tokens", m_embedding);
        if (!m_options.tied)
            addLinear(writer, "lm_head", m_output);
        writer.addBytes("model.norm.weight", normType(), {m_options.hidden}, floatBytes(m_finalNorm, normType()));
        for (int l = 0; l < m_options.layers; ++l) {
            const std::string base = "model.layers." + std::to_string(l) + ".";
            const Layer &layer = m_layers[std::size_t(l)];
            writer.addBytes(base + "input_layernorm.weight", normType(), {m_options.hidden},
                            floatBytes(layer.attentionNorm, normType()));
            writer.addBytes(base + "post_attention_layernorm.weight", normType(), {m_options.hidden},
                            floatBytes(layer.mlpNorm, normType()));
            addLinear(writer, base + "self_attn.q_proj", layer.q);
            addLinear(writer, base + "self_attn.k_proj", layer.k);
            addLinear(writer, base + "self_attn.v_proj", layer.v);
            addLinear(writer, base + "self_attn.o_proj", layer.o);
            addLinear(writer, base + "mlp.gate_proj", layer.gate);
            addLinear(writer, base + "mlp.up_proj", layer.up);
            addLinear(writer, base + "mlp.down_proj", layer.down);
        }
        return writer;
    }

    /** Writes config.json and the weights (one file, or two shards and the index). */
    void write(const std::string &folder) const
    {
        std::filesystem::create_directories(folder);
        writeText(folder + "/config.json", configJson());
        if (!m_options.sharded) {
            weights().write(folder + "/model.safetensors");
            return;
        }
        // Layer 0 and the embedding in one shard, the rest in the other.
        SafeTensorsWriter first, second;
        std::string index = "{\"metadata\": {}, \"weight_map\": {";
        bool comma = false;
        const auto place = [&](const std::string &name, bool inFirst) {
            index += std::string(comma ? "," : "") + "\"" + name + "\": \"model-0000" + (inFirst ? "1" : "2")
                     + "-of-00002.safetensors\"";
            comma = true;
        };
        for (const auto &name : tensorNames()) {
            const bool inFirst = name.rfind("model.embed_tokens", 0) == 0 || name.rfind("model.layers.0.", 0) == 0;
            place(name, inFirst);
        }
        index += "}}";
        splitInto(first, second);
        first.write(folder + "/model-00001-of-00002.safetensors");
        second.write(folder + "/model-00002-of-00002.safetensors");
        writeText(folder + "/model.safetensors.index.json", index);
    }

    /** The reference decoder with its own key-value cache. */
    class Reference
    {
    public:
        explicit Reference(const TinyModel &model) : m(model), keys(std::size_t(model.m_options.layers)), values(keys) {}

        /** Runs `tokens` after what ran before and returns the logits after the last one. */
        std::vector<double> run(const std::vector<int> &tokens)
        {
            std::vector<double> logits;
            const int end = length + int(tokens.size());
            for (const int token : tokens)
                logits = step(token, end);
            return logits;
        }

    private:
        std::vector<double> step(int token, int sequenceEnd)
        {
            const auto &o = m.m_options;
            const int hd = o.hidden / o.heads, pairs = hd / 2;
            std::vector<double> x(static_cast<std::size_t>(o.hidden));
            for (int i = 0; i < o.hidden; ++i)
                x[std::size_t(i)] = m.m_embedding.w[std::size_t(token) * o.hidden + i] * 12.0;
            const double residual = 1.4 / std::sqrt(double(o.layers));
            const bool useLong = o.longRope && sequenceEnd > o.originalPositions;
            double attentionFactor = 1;
            if (o.longRope && o.maxPositions > o.originalPositions)
                attentionFactor = std::sqrt(1 + std::log(double(o.maxPositions) / o.originalPositions)
                                                    / std::log(double(o.originalPositions)));
            const int position = length;
            const auto rope = [&](std::vector<double> &v, int heads) {
                for (int h = 0; h < heads; ++h) {
                    for (int i = 0; i < pairs; ++i) {
                        double inv = 1.0 / std::pow(10000.0, 2.0 * i / hd);
                        if (o.longRope)
                            inv /= useLong ? m.m_longFactor[std::size_t(i)] : m.m_shortFactor[std::size_t(i)];
                        const double c = std::cos(position * inv) * attentionFactor;
                        const double s = std::sin(position * inv) * attentionFactor;
                        double &a = v[std::size_t(h * hd + i)], &b = v[std::size_t(h * hd + i + pairs)];
                        const double a0 = a, b0 = b;
                        a = a0 * c - b0 * s;
                        b = b0 * c + a0 * s;
                    }
                }
            };
            for (int l = 0; l < o.layers; ++l) {
                const Layer &layer = m.m_layers[std::size_t(l)];
                std::vector<double> h = rms(x, layer.attentionNorm);
                std::vector<double> q = apply(layer.q, h), k = apply(layer.k, h), v = apply(layer.v, h);
                rope(q, o.heads);
                rope(k, o.kvHeads);
                keys[std::size_t(l)].push_back(k);
                values[std::size_t(l)].push_back(v);
                std::vector<double> attended(std::size_t(o.heads * hd), 0.0);
                for (int head = 0; head < o.heads; ++head) {
                    const int kvh = head / (o.heads / o.kvHeads);
                    std::vector<double> scores;
                    double best = -1e300;
                    for (const auto &key : keys[std::size_t(l)]) {
                        double s = 0;
                        for (int i = 0; i < hd; ++i)
                            s += q[std::size_t(head * hd + i)] * key[std::size_t(kvh * hd + i)];
                        scores.push_back(s / std::sqrt(double(hd)));
                        best = std::max(best, scores.back());
                    }
                    double total = 0;
                    for (double &s : scores)
                        total += (s = std::exp(s - best));
                    for (std::size_t p = 0; p < scores.size(); ++p) {
                        for (int i = 0; i < hd; ++i)
                            attended[std::size_t(head * hd + i)] += scores[p] / total * values[std::size_t(l)][p][std::size_t(kvh * hd + i)];
                    }
                }
                std::vector<double> out = apply(layer.o, attended);
                for (int i = 0; i < o.hidden; ++i)
                    x[std::size_t(i)] += residual * out[std::size_t(i)];
                h = rms(x, layer.mlpNorm);
                std::vector<double> gate = apply(layer.gate, h), up = apply(layer.up, h);
                for (std::size_t i = 0; i < gate.size(); ++i)
                    gate[i] = gate[i] / (1 + std::exp(-gate[i])) * up[i];
                out = apply(layer.down, gate);
                for (int i = 0; i < o.hidden; ++i)
                    x[std::size_t(i)] += residual * out[std::size_t(i)];
            }
            ++length;
            std::vector<double> h = rms(x, m.m_finalNorm);
            for (double &value : h)
                value /= double(o.hidden) / 16.0;
            return apply(o.tied ? m.m_embedding : m.m_output, h);
        }

        static std::vector<double> rms(const std::vector<double> &x, const std::vector<float> &w)
        {
            double squares = 0;
            for (const double v : x)
                squares += v * v;
            const double inverse = 1 / std::sqrt(squares / double(x.size()) + 1e-5);
            std::vector<double> out(x.size());
            for (std::size_t i = 0; i < x.size(); ++i)
                out[i] = x[i] * inverse * w[i];
            return out;
        }

        static std::vector<double> apply(const Linear &linear, const std::vector<double> &x)
        {
            std::vector<double> y(std::size_t(linear.rows), 0.0);
            for (int r = 0; r < linear.rows; ++r) {
                double s = 0;
                for (int j = 0; j < linear.cols; ++j)
                    s += double(linear.w[std::size_t(r) * linear.cols + j]) * x[std::size_t(j)];
                y[std::size_t(r)] = s;
            }
            return y;
        }

        const TinyModel &m;
        std::vector<std::vector<std::vector<double>>> keys, values;
        int length = 0;
    };

    /** Greedy continuation of `prompt` by the reference. */
    std::vector<int> referenceGreedy(const std::vector<int> &prompt, int count) const
    {
        Reference reference(*this);
        std::vector<double> logits = reference.run(prompt);
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            const int next = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
            out.push_back(next);
            logits = reference.run({next});
        }
        return out;
    }

private:
    Linear linear(const std::string &path, int rows, int cols, float amplitude)
    {
        Linear l;
        l.rows = rows;
        l.cols = cols;
        std::vector<float> w(std::size_t(rows) * cols);
        for (float &v : w)
            v = amplitude * m_random.uniform();
        int bits = 6, group = 32;
        if (auto it = overrides().find(path); it != overrides().end())
            std::tie(bits, group) = it->second;
        if (!m_options.floatType.empty())
            bits = 0;
        if (bits == 0) {
            l.floatDType = m_options.floatType.empty() ? "BF16" : m_options.floatType;
            l.floatData = floatBytes(w, l.floatDType);
            l.w.resize(w.size());
            for (std::size_t i = 0; i < w.size(); ++i)
                l.w[i] = stored(w[i], l.floatDType);
        } else {
            l.quantized = QuantizedTensor::quantize(w, rows, cols, bits, group);
            l.w = l.quantized->dequantized;
        }
        m_names.push_back(path);
        return l;
    }

    std::vector<float> norm()
    {
        std::vector<float> w(static_cast<std::size_t>(m_options.hidden));
        for (float &v : w)
            v = stored(1.0f + 0.2f * m_random.uniform(), normType());
        return w;
    }

    /** `v` as a tensor of `dtype` holds it. */
    static float stored(float v, const std::string &dtype)
    {
        if (dtype == "F32")
            return v;
        return dtype == "F16" ? lm::halfToFloat(lm::floatToHalf(v)) : lm::bf16ToFloat(lm::floatToBf16(v));
    }

    [[nodiscard]] std::string normType() const { return m_options.floatType.empty() ? "BF16" : m_options.floatType; }

    static void addLinear(SafeTensorsWriter &writer, const std::string &path, const Linear &l)
    {
        if (l.quantized)
            l.quantized->addTo(writer, path);
        else
            writer.addBytes(path + ".weight", l.floatDType, {l.rows, l.cols}, l.floatData);
    }

    std::vector<std::string> tensorNames() const
    {
        std::vector<std::string> names;
        const auto linearNames = [&](const std::string &path, const Linear &l) {
            if (l.quantized) {
                names.push_back(path + ".weight");
                names.push_back(path + ".scales");
                names.push_back(path + ".biases");
            } else {
                names.push_back(path + ".weight");
            }
        };
        linearNames("model.embed_tokens", m_embedding);
        if (!m_options.tied)
            linearNames("lm_head", m_output);
        names.push_back("model.norm.weight");
        for (int l = 0; l < m_options.layers; ++l) {
            const std::string base = "model.layers." + std::to_string(l) + ".";
            const Layer &layer = m_layers[std::size_t(l)];
            names.push_back(base + "input_layernorm.weight");
            names.push_back(base + "post_attention_layernorm.weight");
            linearNames(base + "self_attn.q_proj", layer.q);
            linearNames(base + "self_attn.k_proj", layer.k);
            linearNames(base + "self_attn.v_proj", layer.v);
            linearNames(base + "self_attn.o_proj", layer.o);
            linearNames(base + "mlp.gate_proj", layer.gate);
            linearNames(base + "mlp.up_proj", layer.up);
            linearNames(base + "mlp.down_proj", layer.down);
        }
        return names;
    }

    void splitInto(SafeTensorsWriter &first, SafeTensorsWriter &second) const
    {
        const auto target = [&](const std::string &path) -> SafeTensorsWriter & {
            return path.rfind("model.embed_tokens", 0) == 0 || path.rfind("model.layers.0.", 0) == 0 ? first : second;
        };
        addLinear(target("model.embed_tokens"), "model.embed_tokens", m_embedding);
        if (!m_options.tied)
            addLinear(second, "lm_head", m_output);
        second.addBytes("model.norm.weight", normType(), {m_options.hidden}, floatBytes(m_finalNorm, normType()));
        for (int l = 0; l < m_options.layers; ++l) {
            const std::string base = "model.layers." + std::to_string(l) + ".";
            SafeTensorsWriter &w = target(base);
            const Layer &layer = m_layers[std::size_t(l)];
            w.addBytes(base + "input_layernorm.weight", normType(), {m_options.hidden}, floatBytes(layer.attentionNorm, normType()));
            w.addBytes(base + "post_attention_layernorm.weight", normType(), {m_options.hidden}, floatBytes(layer.mlpNorm, normType()));
            addLinear(w, base + "self_attn.q_proj", layer.q);
            addLinear(w, base + "self_attn.k_proj", layer.k);
            addLinear(w, base + "self_attn.v_proj", layer.v);
            addLinear(w, base + "self_attn.o_proj", layer.o);
            addLinear(w, base + "mlp.gate_proj", layer.gate);
            addLinear(w, base + "mlp.up_proj", layer.up);
            addLinear(w, base + "mlp.down_proj", layer.down);
        }
    }

    static std::string list(const std::vector<float> &values)
    {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i)
            text += (i ? ", " : "") + std::to_string(values[i]);
        return text + "]";
    }

    TinyModelOptions m_options;
    Random m_random;
    Linear m_embedding, m_output;
    std::vector<float> m_finalNorm;
    std::vector<Layer> m_layers;
    std::vector<float> m_shortFactor, m_longFactor;
    std::vector<std::string> m_names;
};

} // namespace lmtest
