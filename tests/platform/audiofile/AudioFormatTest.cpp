/*
 * Checks how formats are found from text and offered in file dialogs. formatNamed takes either a
 * name or an extension, ignoring case, so "vorbis" and "ogg" both give Vorbis. formatOfPath goes
 * only by the extension of the file name: "vorbis" is no extension, and a folder ending in .mp3
 * counts for nothing. Each of the five formats has exactly one dialog filter, and its extension
 * maps back to it.
 */
#include "audiofile/AudioFormat.h"

#include <gtest/gtest.h>

namespace {

using nv::audiofile::AudioFormat;

TEST(AudioFormat, NamesAndExtensionsGiveTheFormat) {
    const struct {
        const char* text;
        std::optional<AudioFormat> named;  // formatNamed(text)
        std::optional<AudioFormat> ofPath; // formatOfPath("dir.x/book." + text)
    } cases[] = {
        {"wav", AudioFormat::Wav, AudioFormat::Wav},
        {"WAV", AudioFormat::Wav, AudioFormat::Wav},
        {"flac", AudioFormat::Flac, AudioFormat::Flac},
        {"ogg", AudioFormat::Vorbis, AudioFormat::Vorbis},
        {"vorbis", AudioFormat::Vorbis, std::nullopt}, // a name, no file extension
        {"Opus", AudioFormat::Opus, AudioFormat::Opus},
        {"mp3", AudioFormat::Mp3, AudioFormat::Mp3},
        {"aiff", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(nv::audiofile::formatNamed(text), c.named) << c.text;
        // With an empty text the path ends in "book.", and the test expects no format there rather
        // than MP3 from the folder name.
        EXPECT_EQ(nv::audiofile::formatOfPath("dir.mp3/book." + text), c.ofPath) << c.text;
    }
    EXPECT_EQ(nv::audiofile::formatOfPath("book"), std::nullopt);
}

TEST(AudioFormat, EveryFormatHasAFilterWithItsExtension) {
    const QStringList filters = nv::audiofile::fileDialogFilters();
    ASSERT_EQ(filters.size(), 5);
    for (AudioFormat f : {AudioFormat::Wav, AudioFormat::Flac, AudioFormat::Vorbis,
                          AudioFormat::Opus, AudioFormat::Mp3}) {
        const QString pattern = "(*." + nv::audiofile::extensionOf(f) + ")";
        // The pattern, such as "(*.ogg)", must occur in exactly one of the five filters.
        EXPECT_EQ(filters.filter(pattern).size(), 1) << pattern.toStdString();
        EXPECT_EQ(nv::audiofile::formatNamed(nv::audiofile::extensionOf(f)), f);
    }
}

} // namespace
