#include "synth.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace tid::speech {
namespace {

// The synthesiser volume; its default drives loud voices into clipping, and the level is set
// afterwards anyway.
constexpr int kEngineVolume = 60;

// The recording being spoken. The synthesiser is one global engine, so one pointer will do.
Speech* current = nullptr;

int collect(short* wav, int count, espeak_EVENT* events) {
    if (current == nullptr) return 0;
    if (wav != nullptr) {
        for (int i = 0; i < count; ++i) current->samples.push_back(static_cast<float>(wav[i]) / 32768.0f);
    }
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_WORD)
            current->words.push_back({static_cast<std::size_t>(e->sample), e->text_position});
        else if (e->type == espeakEVENT_PHONEME && e->text_position > 0)
            current->words.push_back({static_cast<std::size_t>(e->sample), e->text_position, true});
    }
    return 0;
}

void check(espeak_ERROR result, const std::string& what) {
    if (result != EE_OK)
        throw std::runtime_error("speech synthesiser: " + what + " failed (" + std::to_string(result) + ")");
}

// Starts the engine afresh.
void start() {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) throw std::runtime_error("speech synthesiser: cannot start (is its data installed?)");
    espeak_SetSynthCallback(collect);
}

// Speaks in this process.
Speech speakHere(const Voice& voice, const std::string& text) {
    const std::string name = voice.engineVoice + (voice.variant.empty() ? "" : "+" + voice.variant);
    check(espeak_SetVoiceByName(name.c_str()), "voice " + name);
    check(espeak_SetParameter(espeakRATE, voice.rate, 0), "rate");
    check(espeak_SetParameter(espeakPITCH, voice.pitch, 0), "pitch");
    check(espeak_SetParameter(espeakRANGE, voice.range, 0), "range");
    check(espeak_SetParameter(espeakWORDGAP, voice.wordGap, 0), "word gap");
    check(espeak_SetParameter(espeakVOLUME, kEngineVolume, 0), "volume");

    Speech speech;
    // A diphone voice speaks at its own rate, which the engine takes on with the voice.
    speech.sampleRate = espeak_ng_GetSampleRate();
    current = &speech;
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
    const espeak_ERROR done = result == EE_OK ? espeak_Synchronize() : result;
    current = nullptr;
    check(done, "speaking \"" + text + "\"");
    return speech;
}

// Speech as bytes, from the child that speaks to the process that renders.
template <typename T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T take(const std::string& in, std::size_t& at) {
    if (at + sizeof(T) > in.size()) throw std::runtime_error("speech synthesiser: short reply");
    T value;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

std::string encode(const Speech& speech) {
    std::string out = "+";
    put(out, static_cast<std::int32_t>(speech.sampleRate));
    put(out, static_cast<std::uint64_t>(speech.samples.size()));
    for (float s : speech.samples) put(out, s);
    put(out, static_cast<std::uint64_t>(speech.words.size()));
    for (const auto& w : speech.words) {
        put(out, static_cast<std::uint64_t>(w.sample));
        put(out, static_cast<std::int32_t>(w.character));
        put(out, static_cast<std::uint8_t>(w.fromSound));
    }
    return out;
}

Speech decode(const std::string& in) {
    Speech speech;
    std::size_t at = 1;
    speech.sampleRate = take<std::int32_t>(in, at);
    speech.samples.resize(take<std::uint64_t>(in, at));
    for (float& s : speech.samples) s = take<float>(in, at);
    speech.words.resize(take<std::uint64_t>(in, at));
    for (auto& w : speech.words) {
        w.sample = take<std::uint64_t>(in, at);
        w.character = take<std::int32_t>(in, at);
        w.fromSound = take<std::uint8_t>(in, at) != 0;
    }
    return speech;
}

// The sound pairs that the synthesiser's log says it lacks ("… g-u unknown, replaced with …"),
// comma separated; empty when none.
std::string missingSounds(std::FILE* log) {
    std::fflush(stderr);
    std::rewind(log);
    std::string text;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, log)) > 0;) text.append(block, n);
    std::string lacking;
    constexpr std::string_view kUnknown = " unknown";
    for (std::size_t at = text.find(kUnknown); at != std::string::npos; at = text.find(kUnknown, at + 1)) {
        const std::size_t from = text.rfind(' ', at - 1);
        const std::string pair = text.substr(from == std::string::npos ? 0 : from + 1, at - (from + 1));
        if (!pair.empty() && lacking.find(pair) == std::string::npos)
            lacking += (lacking.empty() ? "" : ", ") + pair;
    }
    return lacking;
}

}  // namespace

Synthesiser::Synthesiser() { start(); }

Synthesiser::~Synthesiser() { espeak_Terminate(); }

std::string Synthesiser::version() const {
    const char* data = nullptr;
    return std::string("espeak-ng ") + espeak_Info(&data);
}

Speech Synthesiser::speak(const Voice& voice, const std::string& text) {
    // The engine keeps state from one text to the next (its output for a line would depend on
    // the lines spoken before it), and it cannot be restarted in one process. So each text is
    // spoken by a child process that starts from the engine as it was just after it started.
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("speech synthesiser: no pipe");
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        throw std::runtime_error("speech synthesiser: cannot fork");
    }
    if (child == 0) {
        close(channel[0]);
        // A diphone voice names the sound pairs it lacks on standard error and speaks silence in
        // their place; keep what it says, to refuse such a text.
        std::FILE* log = std::tmpfile();
        std::string out;
        try {
            if (log == nullptr || dup2(fileno(log), STDERR_FILENO) < 0)
                throw std::runtime_error("speech synthesiser: no file for its messages");
            const Speech speech = speakHere(voice, text);
            const std::string lacking = missingSounds(log);
            if (!lacking.empty())
                throw std::runtime_error("the voice has no sound for " + lacking + " in \"" + text +
                                         "\" (it would be silence there)");
            out = encode(speech);
        } catch (const std::exception& e) {
            out = std::string(1, '!') + e.what();
        }
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t n = write(channel[1], out.data() + at, out.size() - at);
            if (n <= 0) _exit(1);
            at += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string in;
    char block[65536];
    for (ssize_t n; (n = read(channel[0], block, sizeof block)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        in.append(block, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.empty())
        throw std::runtime_error("speech synthesiser: stopped while speaking \"" + text + "\"");
    if (in[0] == '!') throw std::runtime_error(in.substr(1));
    return decode(in);
}

}  // namespace tid::speech
