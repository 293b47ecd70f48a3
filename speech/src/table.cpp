/*
 * Turns two tab-separated tables into checked Voice and Recording rows, and holds the small rules
 * on voices, file names and words that go with them. Both readers pass a callback to readRows,
 * which skips blank and comment lines and hands over trimmed fields with their line number. The
 * callback checks a row completely before storing it, and the first failure leaves as a
 * TableError, so a caller gets a whole table or none. Voices have to be read first, because each
 * recording must name one of them.
 */
#include "table.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace tid::speech {
namespace {

// Empty fields are kept, so "a\t\tb" gives "a", "" and "b" and columns keep their positions. Even
// an empty line yields one field, which is why readRows can look at fields[0] unchecked.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

// Strips spaces only. The early return matters: for an all-space string `first` is npos, and
// substr would throw.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Calls `each(codePoint)` for every character of a UTF-8 string; false if it is not UTF-8.
template <typename Each>
bool forEachCodePoint(std::string_view s, Each each) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a character.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // The character needs extra + 1 bytes, so a sequence cut off by the end of the string is
        // refused before the loop below reads past it.
        if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return false;
        // The mask keeps the payload bits of the first byte. For å (C3 A5) extra is 1, the mask
        // 0x1F leaves 3, and the next byte makes it 3 * 64 + 0x25 = 0xE5.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) return false;
            c = (c << 6) | (next & 0x3F);
        }
        each(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string describe(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

// Letters, digits and punctuation the Swedish voice reads; anything else it would skip,
// spell or misread.
bool speakable(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // Matching is by single code point: å written as a letter a with a combining ring is refused,
    // and reported as U+30A.
    constexpr std::u32string_view others =
        U" .,!?:;-'\"()\u00E5\u00E4\u00F6\u00C5\u00C4\u00D6\u00E9\u00C9\u00FC\u00DC\u2013\u2026";
    return others.find(c) != std::u32string_view::npos;
}

// Checks text for characters the voice cannot speak; inside [[ ]] (phoneme input, allowed
// only when `phonemes`) any printable ASCII is fine.
void checkSpeakable(const std::filesystem::path& file, int line, const std::string& column,
                    const std::string& text, bool phonemes) {
    // Each round takes the plain words up to the next "[[" and then the phoneme block after them.
    // "hej [[du]] nu" is checked as "hej ", "du" and " nu".
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t open = phonemes ? rest.find("[[") : std::string_view::npos;
        const std::string_view words = rest.substr(0, open);
        std::string bad;
        // The callback remembers the first bad character instead of throwing, so broken UTF-8
        // anywhere in this stretch is reported ahead of it.
        if (!forEachCodePoint(words, [&](char32_t c) {
                if (bad.empty() && !speakable(c)) bad = describe(c);
            }))
            throw TableError(file, line, column + " is not UTF-8");
        if (!bad.empty())
            throw TableError(file, line, "cannot speak " + bad + " in " + column + " \"" + text + "\"");
        if (words.find("]]") != std::string_view::npos)
            throw TableError(file, line, "\"]]\" without \"[[\" in " + column + " \"" + text + "\"");
        if (open == std::string_view::npos) return;
        const std::size_t close = rest.find("]]", open + 2);
        if (close == std::string_view::npos)
            throw TableError(file, line, "\"[[\" without \"]]\" in " + column + " \"" + text + "\"");
        const std::string_view phonemeText = rest.substr(open + 2, close - open - 2);
        if (trimmed(std::string(phonemeText)).empty())
            throw TableError(file, line, "empty [[ ]] in " + column + " \"" + text + "\"");
        for (char c : phonemeText) {
            // Bytes of non-ASCII characters fail here whether char is signed (below 0x20) or
            // unsigned (above 0x7E).
            if (c < 0x20 || c > 0x7E || c == '[' || c == ']')
                throw TableError(file, line,
                                 "cannot speak phoneme text \"" + std::string(phonemeText) + "\"");
        }
        rest = rest.substr(close + 2);
    }
}

void checkFileName(const std::filesystem::path& table, int line, const std::string& file,
                   const std::string& voice) {
    for (char c : file) {
        const bool fine = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.' || c == '/';
        if (!fine)
            throw TableError(table, line, "file \"" + file + "\": use only ASCII letters, digits, _ - . /");
    }
    // The closing slash makes the prefix test exact: for voice "man", a folder "speaker_tid_manx"
    // does not match.
    const std::string folder = voiceFolder(voice) + "/";
    if (file.rfind(folder, 0) != 0)
        throw TableError(table, line, "file \"" + file + "\" of voice " + voice + " must be under " + folder);
    // The length test comes first because size() - 4 would wrap round on a shorter name. wordsFile
    // relies on this ending when it cuts four characters.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".mp3")
        throw TableError(table, line, "file \"" + file + "\" must end in .mp3");
    if (file.find("//") != std::string::npos || file.find("/./") != std::string::npos ||
        file.find("..") != std::string::npos || file.find("/.") != std::string::npos)
        throw TableError(table, line, "file \"" + file + "\" is not a plain path under data/assets/");
}

template <typename Row>
void readRows(const std::filesystem::path& file, Row row) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TableError(file, 0, "cannot read");
    std::string line;
    int number = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary, so the carriage return of a CRLF line end is still there
        // and would otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        auto fields = splitTabs(line);
        for (auto& f : fields) f = trimmed(f);
        // Only the first row that is neither blank nor a comment can be a header; a later row
        // starting with "file" goes to the callback as data.
        if (first && fields[0] == "file") {  // a column header
            first = false;
            continue;
        }
        first = false;
        row(number, fields);
    }
}

int number(const std::filesystem::path& file, int line, const std::string& column, const std::string& text,
           int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end pointer must be
    // compared too: "80x" parses as 80 but is refused. Empty text sets the error code.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw TableError(file, line,
                         column + " \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                             std::to_string(high));
    return value;
}

}  // namespace

namespace {
std::string located(const std::filesystem::path& file, int line, const std::string& message) {
    std::ostringstream out;
    out << file.string();
    if (line > 0) out << ':' << line;
    out << ": " << message;
    return out.str();
}
}  // namespace

TableError::TableError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(located(file, line, message)) {}

std::string voiceFolder(const std::string& voice) { return "speaker_tid_" + voice; }

// Both slashes are needed, so a file merely called readalong.mp3 does not count.
bool Recording::readAlong() const { return file.find("/readalong/") != std::string::npos; }

Voice spokenBy(const Voice& voice, const Recording& recording) {
    // Works on a copy, so the voice table keeps its normal rate for the other recordings.
    Voice settings = voice;
    if (recording.readAlong()) settings.rate = voice.readAlongRate;
    return settings;
}

std::string wordsFile(const std::string& mp3File) { return mp3File.substr(0, mp3File.size() - 4) + ".words"; }

std::vector<std::string> textWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    // Extraction skips runs of white space, so double spaces give no empty words and a blank text
    // gives an empty list.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<Voice> readVoices(const std::filesystem::path& file) {
    std::vector<Voice> voices;
    readRows(file, [&](int line, const std::vector<std::string>& f) {
        // Must come before the fields are indexed up to f[7] below.
        if (f.size() != 8)
            throw TableError(
                file, line,
                "expected 8 columns (voice, engine voice, variant, rate, read-along rate, pitch, "
                "range, word gap), found " +
                    std::to_string(f.size()));
        // Braced initialisers run from left to right, so with several bad numbers the leftmost
        // column is the one reported.
        Voice v{f[0],
                f[1],
                f[2] == "-" ? std::string() : f[2],
                number(file, line, "rate", f[3], 80, 450),
                number(file, line, "read-along rate", f[4], 80, 450),
                number(file, line, "pitch", f[5], 0, 100),
                number(file, line, "range", f[6], 0, 100),
                number(file, line, "word gap", f[7], 0, 100),
                line};
        // The name becomes part of a folder name through voiceFolder, and checkFileName accepts
        // only a limited set of characters there.
        if (v.name.empty() || v.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            throw TableError(file, line, "voice name \"" + v.name + "\" must be lower-case letters");
        for (const auto& other : voices)
            if (other.name == v.name) throw TableError(file, line, "voice " + v.name + " is set twice");
        voices.push_back(v);
    });
    if (voices.empty()) throw TableError(file, 0, "no voices");
    return voices;
}

std::vector<Recording> readRecordings(const std::filesystem::path& file, const std::vector<Voice>& voices) {
    std::vector<Recording> rows;
    std::set<std::string> seen;
    readRows(file, [&](int line, const std::vector<std::string>& f) {
        // The last three columns may be left out; say, group and near are then empty.
        if (f.size() < 3 || f.size() > 6)
            throw TableError(
                file, line,
                "expected 6 tab-separated columns (file, voice, text, say, group, near), found " +
                    std::to_string(f.size()));
        Recording r;
        r.line = line;
        r.file = f[0];
        r.voice = f[1];
        r.text = f[2];
        r.say = f.size() > 3 ? f[3] : std::string();
        r.group = f.size() > 4 ? f[4] : std::string();
        if (f.size() > 5) {
            const std::string& rest = f[5];
            // With "var|vad" the bars are taken at 3 and then at 7, the end of the string, and at
            // = 8 ends the loop. Empty alternatives, as in "var||vad", are dropped.
            for (std::size_t at = 0; at <= rest.size();) {
                const std::size_t bar = std::min(rest.find('|', at), rest.size());
                const std::string alternative = trimmed(rest.substr(at, bar - at));
                if (!alternative.empty()) r.near.push_back(alternative);
                at = bar + 1;
            }
        }
        bool known = false;
        for (const auto& v : voices) known = known || v.name == r.voice;
        if (!known) throw TableError(file, line, "unknown voice \"" + r.voice + "\"");
        checkFileName(file, line, r.file, r.voice);
        if (r.text.empty()) throw TableError(file, line, "no text");
        // Phoneme input is refused in the text, which is what the learner's side of the table
        // holds; only the say column may carry it.
        checkSpeakable(file, line, "text", r.text, false);
        if (!r.say.empty()) checkSpeakable(file, line, "say", r.say, true);
        // The set spans the whole table, so two voices or two lines can never claim the same
        // output file.
        if (!seen.insert(r.file).second) throw TableError(file, line, "file " + r.file + " is named twice");
        rows.push_back(r);
    });
    // Unlike the voices, a table without any recordings is accepted and gives an empty list.
    return rows;
}

}  // namespace tid::speech
