// The MiniCPM family: a Llama-style decoder with three scalings (embeddings, residual branches,
// final hidden state) and optional "longrope" rotary scaling.
#include "LanguageModel/Error.h"
#include "LanguageModel/ModelFamily.h"

#include <cmath>

namespace lm::families {

bool miniCPMAccepts(const JsonValue &config)
{
    if (auto architectures = config.find("architectures"); architectures && architectures->isArray()) {
        for (const JsonValue &item : architectures->items()) {
            if (item.isString() && item.string() == "MiniCPMForCausalLM")
                return true;
        }
        return false;
    }
    return config.stringOr("model_type", "") == "minicpm";
}

namespace {

std::vector<float> factors(const JsonValue &rope, const char *key, int pairs)
{
    std::vector<float> result;
    const JsonValue list = rope.at(key);
    for (const JsonValue &item : list.items()) {
        const double f = item.number();
        if (!(f > 0))
            throw Error(list.path() + ": factors must be positive");
        result.push_back(float(f));
    }
    if (int(result.size()) != pairs)
        throw Error(list.path() + ": holds " + std::to_string(result.size()) + " factors where the head needs "
                    + std::to_string(pairs));
    return result;
}

RopeSettings readRope(const JsonValue &config, int headDim, int maxPositions)
{
    RopeSettings rope;
    rope.theta = config.numberOr("rope_theta", 10000.0);
    if (!(rope.theta > 1))
        throw Error("config.json.rope_theta: out of range");
    auto scaling = config.find("rope_scaling");
    if (!scaling || scaling->isNull())
        return rope;
    std::string type = scaling->stringOr("rope_type", "");
    if (type.empty())
        type = scaling->stringOr("type", "");
    if (type == "longrope") {
        rope.kind = RopeSettings::Kind::LongRope;
        rope.shortFactor = factors(*scaling, "short_factor", headDim / 2);
        rope.longFactor = factors(*scaling, "long_factor", headDim / 2);
        rope.originalMaxPositions = readSize(*scaling, "original_max_position_embeddings", 1 << 24);
        const double scale = double(maxPositions) / rope.originalMaxPositions;
        rope.attentionFactor = scale <= 1
                                   ? 1.0f
                                   : float(std::sqrt(1 + std::log(scale) / std::log(double(rope.originalMaxPositions))));
    } else if (type == "linear") {
        rope.kind = RopeSettings::Kind::Linear;
        rope.linearFactor = scaling->number("factor");
        if (!(rope.linearFactor > 0))
            throw Error("config.json.rope_scaling.factor: out of range");
    } else if (!type.empty() && type != "default") {
        throw Error("unsupported rope scaling \"" + type + "\"");
    }
    return rope;
}

} // namespace

DecoderLayout miniCPMBuild(const JsonValue &config, const WeightStore &weights)
{
    DecoderLayout spec;
    spec.family = "MiniCPM";
    spec.hiddenSize = readSize(config, "hidden_size", 1 << 16);
    spec.intermediateSize = readSize(config, "intermediate_size", 1 << 18);
    spec.layerCount = readSize(config, "num_hidden_layers", 1024);
    spec.headCount = readSize(config, "num_attention_heads", 1024);
    spec.kvHeadCount = config.has("num_key_value_heads") ? readSize(config, "num_key_value_heads", 1024)
                                                         : spec.headCount;
    spec.vocabSize = readSize(config, "vocab_size", 1 << 22);
    spec.maxPositions = config.has("max_position_embeddings")
                            ? readSize(config, "max_position_embeddings", 1 << 24)
                            : 4096;
    spec.headDim = config.has("head_dim") ? readSize(config, "head_dim", 1024) : spec.hiddenSize / spec.headCount;
    if (spec.headDim * spec.headCount != spec.hiddenSize && !config.has("head_dim"))
        throw Error("config.json: hidden_size is not a multiple of num_attention_heads");
    if (spec.headDim % 2 != 0 || spec.headCount % spec.kvHeadCount != 0)
        throw Error("config.json: the attention heads do not divide evenly");
    if (config.booleanOr("attention_bias", false) || config.booleanOr("mlp_bias", false))
        throw Error("config.json: attention and MLP biases are not supported");
    const std::string activation = config.stringOr("hidden_act", "silu");
    if (activation != "silu")
        throw Error("config.json: unsupported activation \"" + activation + "\"");
    spec.rmsEps = float(config.numberOr("rms_norm_eps", 1e-5));
    const int layers = spec.layerCount;
    spec.embeddingScale = float(config.numberOr("scale_emb", 1.0));
    spec.residualScale = float(config.numberOr("scale_depth", 1.0) / std::sqrt(double(layers)));
    const double dimModelBase = config.numberOr("dim_model_base", spec.hiddenSize);
    if (!(dimModelBase > 0))
        throw Error("config.json.dim_model_base: out of range");
    spec.logitScale = float(dimModelBase / spec.hiddenSize);
    spec.rope = readRope(config, spec.headDim, spec.maxPositions);
    spec.bosToken = int(config.integerOr("bos_token_id", -1));
    if (auto eos = config.find("eos_token_id"); eos && !eos->isNull()) {
        if (eos->isArray()) {
            for (const JsonValue &item : eos->items())
                spec.eosTokens.push_back(int(item.integer()));
        } else {
            spec.eosTokens.push_back(int(eos->integer()));
        }
    }

    const QuantizationConfig quantization = readQuantization(config);
    const int h = spec.hiddenSize, attention = spec.headCount * spec.headDim, kv = spec.kvHeadCount * spec.headDim;
    spec.embedding = weights.matrix("model.embed_tokens", spec.vocabSize, h, quantization);
    const bool tied = config.booleanOr("tie_word_embeddings", true);
    spec.output = tied ? spec.embedding : weights.matrix("lm_head", spec.vocabSize, h, quantization);
    spec.finalNorm = weights.vector("model.norm.weight", h);
    spec.layers.resize(std::size_t(layers));
    for (int i = 0; i < layers; ++i) {
        const std::string base = "model.layers." + std::to_string(i) + ".";
        LayerWeights &layer = spec.layers[std::size_t(i)];
        layer.attentionNorm = weights.vector(base + "input_layernorm.weight", h);
        layer.q = weights.matrix(base + "self_attn.q_proj", attention, h, quantization);
        layer.k = weights.matrix(base + "self_attn.k_proj", kv, h, quantization);
        layer.v = weights.matrix(base + "self_attn.v_proj", kv, h, quantization);
        layer.o = weights.matrix(base + "self_attn.o_proj", h, attention, quantization);
        layer.mlpNorm = weights.vector(base + "post_attention_layernorm.weight", h);
        layer.gate = weights.matrix(base + "mlp.gate_proj", spec.intermediateSize, h, quantization);
        layer.up = weights.matrix(base + "mlp.up_proj", spec.intermediateSize, h, quantization);
        layer.down = weights.matrix(base + "mlp.down_proj", h, spec.intermediateSize, quantization);
    }
    return spec;
}

} // namespace lm::families
