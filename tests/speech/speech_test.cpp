// The recordings of the course, as the program hears them: every file the recording table
// names is there, decodes as mono MP3, starts and ends on sound, and has the course's one
// loudness; read-along word times follow the decoded sound; and the table's checks stop bad
// lines. The loudness meter itself is checked against the levels its standard defines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <sstream>

#include "audio.h"
#include "decode.h"
#include "table.h"

namespace fs = std::filesystem;
using namespace tid::speech;

namespace {

// The build must define TID_REPO_DIR; through it the tests read the table and recordings in the
// source tree.
const fs::path kRepo = TID_REPO_DIR;
const fs::path kAssets = kRepo / "data" / "assets";
constexpr long kLowestRate = 16000;  // enough for speech
constexpr double kTargetLufs = -16.0;
// Serves twice: as the most silence a file may have at either end, and as the slack between
// read-along times and the sound. At 22050 Hz it is 661 samples.
constexpr double kEdgeSeconds = 0.030;

// The voices are read first because the table's lines are checked against them. Each call reads
// both files again, so the tests share no state.
std::vector<Recording> table() {
    return readRecordings(kRepo / "speech" / "recordings.tsv", readVoices(kRepo / "speech" / "voices.tsv"));
}

// An empty error means the other fields are usable, so callers check it before they divide by the
// rate or the channels.
struct Decoded {
    std::vector<float> samples;
    long rate = 0;
    int channels = 0;
    std::string error;
};

// Decodes a whole file in its own format, as float samples.
Decoded decode(const fs::path& file) {
    Decoded out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = "cannot read";
        return out;
    }
    // The extra parentheses around the first iterator matter: without them this line would declare
    // a function instead of a vector.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        DecodedMp3 d = decodeMp3(bytes);
        out.samples = std::move(d.samples);
        out.rate = d.sampleRate;
        out.channels = d.channels;
    } catch (const std::runtime_error& e) {
        out.error = e.what();
    }
    // Input without a single frame may leave zero channels and throw nothing. Reporting it here
    // keeps callers from dividing by zero.
    if (out.channels == 0 && out.error.empty()) out.error = "no audio frames";
    return out;
}

// The level is that of the peak, not the RMS, which for a sine lies 3.01 dB lower. The sample
// count is cut to a whole number: 3 s at 22050 Hz gives 66150.
std::vector<float> sine(double hz, double db, double seconds, double rate) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(dbToGain(db) *
                                    std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return out;
}

std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The longest run of samples below the silence threshold in [from, to).
std::size_t longestQuiet(const std::vector<float>& x, std::size_t from, std::size_t to) {
    // The threshold as an amplitude, 10^(dB/20), because the loop compares raw samples. A sample
    // exactly at the threshold counts as sound.
    const float quiet = std::pow(10.0f, static_cast<float>(kSilenceDb) / 20);
    std::size_t longest = 0, run = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) {
        // One sample at or above the threshold starts the count again. A tone dips below it only
        // briefly around each zero crossing, so a long run means a real pause.
        run = std::abs(x[i]) < quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Both ends are clamped to the signal. An empty range gives -1e9, which fails a check that there
// is sound and passes a check that there is quiet.
double peakDb(const std::vector<float>& x, std::size_t from, std::size_t to) {
    from = std::min(from, x.size());
    to = std::min(to, x.size());
    return from < to ? samplePeakDb(std::span<const float>(x).subspan(from, to - from)) : -1e9;
}

}  // namespace

// A 1 kHz sine at -20 dBFS reads -23.0 LUFS (a full-scale one reads -3.01); silence and
// quiet passages are gated out.
TEST(LoudnessMeter, ReadsReferenceSignalsAsTheStandardDefines) {
    struct Case {
        const char* name;
        std::vector<float> signal;
        double rate;
        double lufs;
    };
    // The 37 blocks follow from blocks of 0.4 s that start 0.1 s apart: (4 - 0.4) / 0.1 + 1 = 37.
    // With the straddling three, the tone adds up to 37 + 0.75 + 0.5 + 0.25 = 38.5 blocks.
    const Case cases[] = {
        {"1 kHz at 22050 Hz", sine(1000, -20, 3, 22050), 22050, -23.01},
        {"1 kHz at 48 kHz", sine(1000, -20, 3, 48000), 48000, -23.01},
        {"a word-length tone shorter than one block", sine(1000, -20, 0.3, 22050), 22050, -23.01},
        // 4 s of tone, then 4 s of something quieter. What passes the gates is 37 blocks of
        // tone and the 3 that straddle its end (3/4, 1/2 and 1/4 tone):
        // -23.01 + 10 lg(38.5 / 40) = -23.18. Silence is below the absolute gate; a passage at
        // -60 dBFS passes that but not the relative gate (without it the reading would be -26).
        {"silence after the tone", joined(sine(1000, -20, 4, 22050), std::vector<float>(22050 * 4, 0.0f)),
         22050, -23.18},
        {"a quiet passage after the tone", joined(sine(1000, -20, 4, 22050), sine(1000, -60, 4, 22050)),
         22050, -23.18},
    };
    // The tolerance must stay well under 0.17, the distance between -23.01 and -23.18, or the
    // gated cases could no longer be told from the plain tone.
    for (const auto& c : cases) EXPECT_NEAR(integratedLoudness(c.signal, c.rate), c.lufs, 0.05) << c.name;
    // In pure silence no block passes the gate, so the reading is minus infinity. It is compared
    // for equality because the difference of two infinities is not a number.
    EXPECT_EQ(integratedLoudness(std::vector<float>(22050, 0.0f), 22050), -INFINITY);
}

TEST(Recordings, EachIsAMonoMp3ThatStartsAndEndsOnSoundAtTheCourseLoudness) {
    const auto rows = table();
    // With an empty table the loop below would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        const fs::path file = kAssets / r.file;
        ASSERT_TRUE(fs::exists(file));
        const Decoded d = decode(file);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.channels, 1);
        EXPECT_GE(d.rate, kLowestRate);
        const long rate = d.rate;
        // The samples of all channels are counted together, hence the division by the channels
        // too. The edge checks below divide by the rate alone, which gives seconds only for mono.
        const double seconds =
            static_cast<double>(d.samples.size()) / static_cast<double>(d.rate * d.channels);
        EXPECT_GE(seconds, 0.2);
        EXPECT_LE(seconds, r.readAlong() ? 60.0 : 8.0);

        const SoundBounds sound = soundBounds(d.samples, kSilenceDb);
        // A file that is silent throughout has no edges to measure.
        ASSERT_FALSE(sound.empty());
        EXPECT_LE(static_cast<double>(sound.begin) / rate, kEdgeSeconds) << "silence before the sound";
        EXPECT_LE(static_cast<double>(d.samples.size() - sound.end) / rate, kEdgeSeconds)
            << "silence after it";

        const double lufs = integratedLoudness(d.samples, static_cast<double>(d.rate));
        EXPECT_NEAR(lufs, kTargetLufs, 0.5);
        // Loudness is an average over time, so a file can meet the target and still have single
        // peaks near full scale. The limit of -1 dB is an amplitude of about 0.89.
        EXPECT_LE(samplePeakDb(d.samples), -1.0) << "clips";
    }
}

// A word's times cover its sound, and the pauses between words are quiet: times shifted
// against the decoded sound (an encoder delay left in, say) put sound in the gaps.
TEST(Recordings, ReadAlongWordTimesFollowTheDecodedSound) {
    int readAlongs = 0;
    for (const auto& r : table()) {
        if (!r.readAlong()) continue;
        ++readAlongs;
        SCOPED_TRACE(r.file);
        const Decoded d = decode(kAssets / r.file);
        ASSERT_EQ(d.error, "");
        const long rate = d.rate;
        std::ifstream in(kAssets / wordsFile(r.file));
        ASSERT_TRUE(in) << "no word times";

        std::vector<std::string> words;
        std::vector<std::pair<std::size_t, std::size_t>> spans;  // in samples
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            // The -1 values make a blank line or a missing number fail the range check below. Text
            // in place of a number fails it too, since a failed conversion stores 0 and leaves no
            // valid start and end.
            int start = -1, end = -1;
            std::string word;
            fields >> start >> end;
            // Skips just the one separator after the end time; the rest of the line is the word,
            // spaces included.
            fields.ignore(1);
            std::getline(fields, word);
            ASSERT_TRUE(start >= 0 && start < end) << line;
            if (!spans.empty()) {
                // A word may start exactly where the previous one ends, but not before. Both sides
                // are converted from milliseconds with the same rounding, so equal times compare
                // equal.
                ASSERT_LE(spans.back().second, static_cast<std::size_t>(start) * rate / 1000) << line;
            }
            // Multiplying before dividing keeps the precision of a millisecond: 505 ms at 22050 Hz
            // is 505 * 22050 / 1000 = 11135.
            spans.emplace_back(static_cast<std::size_t>(start) * rate / 1000,
                               static_cast<std::size_t>(end) * rate / 1000);
            words.push_back(word);
        }
        EXPECT_EQ(words, textWords(r.text));
        ASSERT_FALSE(spans.empty());

        const auto edge = static_cast<std::size_t>(kEdgeSeconds * rate);
        const SoundBounds sound = soundBounds(d.samples, kSilenceDb);
        // The first word may begin at most 30 ms after the sound does, and the last may end at
        // most 30 ms before it stops. The edge is added rather than subtracted because the
        // positions are unsigned and could wrap below zero.
        EXPECT_LE(spans.front().first, sound.begin + edge);
        EXPECT_GE(spans.back().second + edge, sound.end);
        EXPECT_LE(spans.back().second, d.samples.size());
        const auto margin = static_cast<std::size_t>(0.025 * rate);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_GT(peakDb(d.samples, spans[i].first, spans[i].second), -20.0)
                << words[i] << " has no sound";
            // Catches a word whose span runs on into a pause: 0.15 s is 3307 samples at 22050 Hz.
            EXPECT_LT(longestQuiet(d.samples, spans[i].first, spans[i].second),
                      static_cast<std::size_t>(0.15 * rate))
                << words[i] << " stays lit through a pause";
            // Only gaps over 75 ms are checked. With 25 ms trimmed from each side, for sound that
            // fades out or sets in, more than 25 ms is left to measure, so the range is never
            // empty.
            if (i + 1 < spans.size() && spans[i + 1].first > spans[i].second + 3 * margin) {
                EXPECT_LT(peakDb(d.samples, spans[i].second + margin, spans[i + 1].first - margin), -35.0)
                    << "sound between " << words[i] << " and " << words[i + 1];
            }
        }
    }
    // Without this count a table that has no read-along would pass unchecked.
    EXPECT_GT(readAlongs, 0) << "the table has no read-along to check";
}

TEST(Recordings, TableAndAssetFoldersAgree) {
    // Sets, because set_difference needs both ranges sorted in the same order.
    std::set<std::string> named;
    for (const auto& r : table()) {
        named.insert(r.file);
        if (r.readAlong()) named.insert(wordsFile(r.file));
    }
    std::set<std::string> present;
    for (const auto& folder : fs::directory_iterator(kAssets)) {
        // rfind with position 0 tests for a prefix, so other folders among the assets are not
        // reported as stray.
        if (!folder.is_directory() || folder.path().filename().string().rfind("speaker_tid_", 0) != 0)
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file())
                present.insert(entry.path().lexically_relative(kAssets).generic_string());
    }
    std::vector<std::string> missing, stray;
    std::set_difference(named.begin(), named.end(), present.begin(), present.end(),
                        std::back_inserter(missing));
    std::set_difference(present.begin(), present.end(), named.begin(), named.end(),
                        std::back_inserter(stray));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // file names.
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(stray, std::vector<std::string>{});
}

// Each bad line stops the table with its line number.
TEST(RecordingTable, NamesTheLineOfEachBadEntry) {
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tid_speech_table_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before readVoices opens the file.
        std::ofstream(dir / "voices.tsv")
            << "# voice\tengine\tvariant\trate\tread-along rate\tpitch\trange\tgap\n"
            << "man\tsv\tm3\t130\t100\t40\t50\t0\n";
    }
    const auto voices = readVoices(dir / "voices.tsv");
    const std::string good =
        "# file\tvoice\ttext\tsay\tgroup\nspeaker_tid_man/ett.mp3\tman\tett\t\tnumbers\n";
    const struct {
        const char* line;
        const char* complaint;
    } cases[] = {
        {"speaker_tid_man/x.mp3\tman\tx\t\tg\tnear\textra", "columns"},
        {"speaker_tid_man/x.mp3\tman", "columns"},
        {"speaker_tid_man/x.mp3\tkvinna\tx\t\tg", "unknown voice"},
        {"speaker_tid_fem/x.mp3\tman\tx\t\tg", "must be under speaker_tid_man/"},
        {"speaker_tid_man/x.wav\tman\tx\t\tg", ".mp3"},
        {"speaker_tid_man/../x.mp3\tman\tx\t\tg", "plain path"},
        {"speaker_tid_man/ett.mp3\tman\tett\t\tg", "named twice"},
        {"speaker_tid_man/x.mp3\tman\t\t\tg", "no text"},
        {"speaker_tid_man/x.mp3\tman\tklockan 8 \xE2\x82\xAC\t\tg", "cannot speak U+20AC"},
        {"speaker_tid_man/x.mp3\tman\tx\t[[S;'u-gu\tg", "without"},
        {"speaker_tid_man/x.mp3\tman\tx \xC3\t\tg", "not UTF-8"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "recordings.tsv") << good << c.line << "\n";
        try {
            readRecordings(dir / "recordings.tsv", voices);
            // Does not end the test, so the remaining cases still run after one is wrongly
            // accepted.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find("recordings.tsv:3:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
        }
    }
    // The near words "vad | vart|" must come out as two: split at the bars, trimmed, and with
    // nothing added for the bar at the end. The second row shows that the group column may be left
    // out.
    std::ofstream(dir / "recordings.tsv")
        << good << "speaker_tid_man/readalong/a.mp3\tman\tden tjugonde maj\tden [[S;u-g'OndE]] maj\n"
        << "speaker_tid_man/var.mp3\tman\tvar\t\tquestions\tvad | vart|\n";
    const auto rows = readRecordings(dir / "recordings.tsv", voices);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].near, (std::vector<std::string>{"vad", "vart"}));
    EXPECT_FALSE(rows[0].readAlong());
    EXPECT_TRUE(rows[1].readAlong());
    fs::remove_all(dir);
}
