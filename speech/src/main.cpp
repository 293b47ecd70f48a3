// tid-speak: renders every recording of the course from speech/recordings.tsv.
//
// Each line is spoken, levelled to one loudness, trimmed and encoded to mono MP3 under
// data/assets/. speech/rendered.tsv remembers what each file was made from and what it
// came out as, so that a second run renders only lines that changed and leaves alone any
// file that someone has replaced by hand (a human recording).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mp3.h"
#include "render.h"
#include "synth.h"
#include "table.h"

namespace fs = std::filesystem;
using namespace tid::speech;

namespace {

// Raise when rendering changes, so that every file is made again.
constexpr int kRenderVersion = 2;

struct Options {
    fs::path speech = "speech";
    fs::path assets = "data/assets";
    fs::path manifest;  // default: <speech>/rendered.tsv
    fs::path alternatives;
    bool all = false;
    bool check = false;
};

const char* const kUsage = R"(usage: tid-speak [options]
  --speech DIR         folder of recordings.tsv and voices.tsv (default: speech)
  --assets DIR         where the recordings go (default: data/assets)
  --manifest FILE      record of rendered files (default: DIR/rendered.tsv of --speech)
  --all                render every line, also unchanged files and files replaced by hand
  --check              render in memory and report every file that differs from it; write nothing
  --alternatives FILE  write, for each recording, its file, its text and the texts a learner
                       must tell it from: the other recordings of its group and its near
                       column (AUDIO<TAB>TEXT<TAB>ALT|ALT...), and stop
)";

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file written beside its target and put in place by renaming, so that the target is always
// either the old file or the new one. Removed if it goes out of scope before it is put in place.
class StagedFile {
  public:
    StagedFile(fs::path target, std::string_view bytes)
        : target_(std::move(target)), part_(target_.string() + ".part") {
        if (target_.has_parent_path()) fs::create_directories(target_.parent_path());
        std::ofstream out(part_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + target_.string());
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        std::error_code ignored;
        if (!placed_) fs::remove(part_, ignored);
    }

    void place() {
        fs::rename(part_, target_);
        placed_ = true;
    }

  private:
    fs::path target_;
    fs::path part_;
    bool placed_ = false;
};

void writeAtomically(const fs::path& file, std::string_view bytes) { StagedFile(file, bytes).place(); }

// What was rendered: file -> hashes of what it was made from, of what came out and of the
// words it says (which alone decide whether a human recording of it must be made again).
struct ManifestEntry {
    std::string inputs;
    std::string outputs;
    std::string words;
};
using Manifest = std::map<std::string, ManifestEntry>;

// The outputs of a file while it is being put in place. Until the manifest records what came
// out, it says that whatever is on disk is this tool's, to be rendered again: so a render
// stopped between writing a file and recording it leaves no file that looks replaced by hand.
constexpr std::string_view kPending = "pending";

// Whether the file on disk is what this tool made (or was making) of it.
bool madeHere(const ManifestEntry& entry, const std::string& onDisk) {
    return entry.outputs == kPending || entry.outputs == onDisk;
}

Manifest readManifest(const fs::path& file) {
    Manifest manifest;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, inputs, outputs, words;
        if (std::getline(fields, name, '\t') && std::getline(fields, inputs, '\t') &&
            std::getline(fields, outputs, '\t')) {
            std::getline(fields, words);
            manifest[name] = {inputs, outputs, words};
        }
    }
    return manifest;
}

void writeManifest(const fs::path& file, const Manifest& manifest) {
    std::string text =
        "# Written by tid-speak: each rendered file, a hash of what it was made from, a hash of its "
        "bytes\n# and a hash of the words it says.\n"
        "# A file whose bytes no longer match was replaced by hand, and is left alone.\n";
    for (const auto& [name, entry] : manifest)
        text += name + '\t' + entry.inputs + '\t' + entry.outputs + '\t' + entry.words + '\n';
    writeAtomically(file, text);
}

// The hash of a recording's files as they are on disk; empty if one is missing.
std::string outputsOnDisk(const fs::path& assets, const Recording& r) {
    if (!fs::exists(assets / r.file)) return {};
    std::uint64_t hash = fnv1a(readBytes(assets / r.file));
    if (r.readAlong()) {
        if (!fs::exists(assets / wordsFile(r.file))) return {};
        hash = fnv1a(readBytes(assets / wordsFile(r.file)), hash);
    }
    return hex(hash);
}

std::string outputsOf(const Rendered& rendered, bool readAlong) {
    std::uint64_t hash =
        fnv1a(std::string_view(reinterpret_cast<const char*>(rendered.mp3.data()), rendered.mp3.size()));
    if (readAlong) hash = fnv1a(formatWordTimes(rendered.words), hash);
    return hex(hash);
}

std::string inputsOf(const std::string& tools, const Voice& voice, const Recording& r) {
    const Voice v = spokenBy(voice, r);
    std::ostringstream all;
    all << kRenderVersion << '\n'
        << tools << '\n'
        << v.engineVoice << '\t' << v.variant << '\t' << v.rate << '\t' << v.pitch << '\t' << v.range << '\t'
        << v.wordGap << '\n'
        << r.file << '\n'
        << r.text << '\n'
        << r.say << '\n';
    return hex(fnv1a(all.str()));
}

void writeAlternatives(const fs::path& out, const fs::path& assets, const std::vector<Recording>& rows) {
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& r : rows) {
        if (r.group.empty()) continue;
        auto& texts = groups[r.group];
        if (std::find(texts.begin(), texts.end(), r.text) == texts.end()) texts.push_back(r.text);
    }
    std::string text;
    for (const auto& r : rows) {
        std::string others;
        if (!r.group.empty()) {
            for (const auto& t : groups[r.group]) {
                if (t == r.text) continue;
                others += (others.empty() ? "" : "|") + t;
            }
        }
        for (const auto& t : r.near)
            if (t != r.text) others += (others.empty() ? "" : "|") + t;
        text +=
            fs::absolute(assets / r.file).lexically_normal().string() + '\t' + r.text + '\t' + others + '\n';
    }
    writeAtomically(out, text);
}

// Files under the voices' folders that no line of the table names.
std::vector<std::string> strayFiles(const fs::path& assets, const std::vector<Voice>& voices,
                                    const std::vector<Recording>& rows) {
    std::set<std::string> named;
    for (const auto& r : rows) {
        named.insert(r.file);
        if (r.readAlong()) named.insert(wordsFile(r.file));
    }
    std::vector<std::string> stray;
    for (const auto& v : voices) {
        const fs::path folder = assets / voiceFolder(v.name);
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().lexically_relative(assets).generic_string();
            if (!named.count(name)) stray.push_back(name);
        }
    }
    std::sort(stray.begin(), stray.end());
    return stray;
}

int run(const Options& options) {
    const fs::path voicesFile = options.speech / "voices.tsv";
    const fs::path tableFile = options.speech / "recordings.tsv";
    const fs::path manifestFile =
        options.manifest.empty() ? options.speech / "rendered.tsv" : options.manifest;
    const std::vector<Voice> voices = readVoices(voicesFile);
    const std::vector<Recording> rows = readRecordings(tableFile, voices);

    if (!options.alternatives.empty()) {
        writeAlternatives(options.alternatives, options.assets, rows);
        return 0;
    }

    Synthesiser synth;
    const std::string tools = synth.version() + ", " + encoderVersion();
    Manifest manifest = readManifest(manifestFile);
    int rendered = 0, unchanged = 0, kept = 0, differing = 0;
    for (const auto& r : rows) {
        const Voice& voice =
            *std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.name == r.voice; });
        const std::string inputs = inputsOf(tools, voice, r);
        const std::string words = hex(fnv1a(r.text));
        const std::string onDisk = outputsOnDisk(options.assets, r);
        const auto known = manifest.find(r.file);
        const bool ours = known != manifest.end() && madeHere(known->second, onDisk);
        if (!options.all && !onDisk.empty() && !ours) {
            std::cout << "kept   " << r.file << " (replaced by hand"
                      << (known != manifest.end() && !known->second.words.empty() &&
                                  known->second.words != words
                              ? "; its text has changed since, so record it again"
                              : "")
                      << ")\n";
            ++kept;
            continue;
        }
        if (!options.all && !options.check && ours && known->second.inputs == inputs) {
            known->second.words = words;
            ++unchanged;
            continue;
        }

        Rendered out;
        try {
            out = render(synth, voice, r);
        } catch (const std::exception& e) {
            throw TableError(tableFile, r.line, r.file + ": " + e.what());
        }
        const std::string outputs = outputsOf(out, r.readAlong());
        if (options.check) {
            if (outputs != onDisk) {
                std::cout << "differs " << r.file << "\n";
                ++differing;
            }
            continue;
        }
        StagedFile mp3(options.assets / r.file,
                       std::string_view(reinterpret_cast<const char*>(out.mp3.data()), out.mp3.size()));
        std::optional<StagedFile> times;
        if (r.readAlong()) times.emplace(options.assets / wordsFile(r.file), formatWordTimes(out.words));
        manifest[r.file] = {"", std::string(kPending), words};
        writeManifest(manifestFile, manifest);
        mp3.place();
        if (times) times->place();
        manifest[r.file] = {inputs, outputs, words};
        writeManifest(manifestFile, manifest);
        std::printf("spoken %s  %.2f s  %.2f LUFS  peak %.2f dBFS  limited %.1f dB\n", r.file.c_str(),
                    out.seconds, out.loudness, out.peakDb, out.limitedDb);
        ++rendered;
    }

    // Files of lines that are gone: remove those this tool made and nobody changed.
    for (const auto& name : strayFiles(options.assets, voices, rows)) {
        const bool words = name.size() > 6 && name.substr(name.size() - 6) == ".words";
        const auto known = manifest.find(name);
        Recording gone;
        gone.file = name;
        if (!options.check && !words && known != manifest.end() &&
            madeHere(known->second, outputsOnDisk(options.assets, gone))) {
            fs::remove(options.assets / name);
            if (gone.readAlong()) fs::remove(options.assets / wordsFile(name));
            manifest.erase(known);
            std::cout << "removed " << name << " (no longer in the table)\n";
        } else if (fs::exists(options.assets / name) &&
                   (!words || !fs::exists(options.assets / (name.substr(0, name.size() - 6) + ".mp3")))) {
            std::cout << "stray  " << name << " (not in the table)\n";
        }
    }
    for (auto it = manifest.begin(); it != manifest.end();) {
        const bool listed =
            std::any_of(rows.begin(), rows.end(), [&](const Recording& r) { return r.file == it->first; });
        it = listed ? std::next(it) : manifest.erase(it);
    }
    if (!options.check) writeManifest(manifestFile, manifest);

    if (options.check) {
        std::cout << rows.size() - static_cast<std::size_t>(kept) - static_cast<std::size_t>(differing)
                  << " files as rendered, " << differing << " differ, " << kept << " replaced by hand\n";
        return differing == 0 ? 0 : 1;
    }
    std::cout << rendered << " rendered, " << unchanged << " unchanged, " << kept << " replaced by hand\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--speech")
            options.speech = value();
        else if (arg == "--assets")
            options.assets = value();
        else if (arg == "--manifest")
            options.manifest = value();
        else if (arg == "--alternatives")
            options.alternatives = value();
        else if (arg == "--all")
            options.all = true;
        else if (arg == "--check")
            options.check = true;
        else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "unknown option " << arg << "\n" << kUsage;
            return 2;
        }
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "tid-speak: " << e.what() << "\n";
        return 1;
    }
}
