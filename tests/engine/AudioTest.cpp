/*
 * Drives an engine world frame by frame and checks what its audio sources, clips and mixer report,
 * rather than listening to output. The fixture tests run headless, where ticks advance a voice's
 * clock and end it. The later tests build their own worlds, some with an SDL device, to cover the
 * kept-bytes budget, path limits and decoding on a worker thread. Clips come from generated
 * samples or from files, and a file's samples are decoded when something first needs them. Results
 * that cross from the worker are taken in a tick, so the tests that wait for them keep ticking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <thread>

#include <SDL_mixer.h>

#include "engine/Audio.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/Log.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// Lies under the fixture's ContentRoot, so "audio/tone1k" given to LoadClip and AudioData +
// "/tone1k.ogg" given to LoadClipFile name the same file.
const std::string AudioData = std::string(OTAGH_TEST_DATA_DIR) + "/audio";
const std::string ShippedAudio = std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/Audio";
const std::string MenuTheme = ShippedAudio + "/Music/MenuTheme.ogg";  // 19.2 s: a long decode

// Returns mono samples. The count is cut down to a whole number: 0.11 s at 22050 Hz is 2425.5,
// which gives 2425 samples.
std::vector<float> Sine(float hz, float seconds, int rate, float amplitude = 1) {
    std::vector<float> samples(std::size_t(seconds * float(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(rate));
    return samples;
}

// On a tie the first band wins, so a spectrum of equal values, silence included, gives 0. Tests
// for silence therefore check the peak value and not this index.
int LoudestBand(const std::array<float, 256>& spectrum) {
    return int(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

// Searches the text of the log lines for a part of a message. Lines stay until Log::Clear, so a
// test that repeats a step must clear first to know which step logged.
bool Logged(const std::string& part) {
    auto lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.Text.find(part) != std::string::npos; });
}

// The members are built in the order written, and that order matters: the audio module and the
// speaker's source are both created from the world, and the source must find the module there when
// it plays.
struct AudioTest : ::testing::Test {
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    // Headless opens no sound device, so playing time depends on ticks alone and the frame counts
    // below are exact.
    Audio& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = true});
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();

    // Runs after the members are built, so messages from creating the world and module are dropped
    // too.
    void SetUp() override { Log::Clear(); }
    // A full-scale mono tone at 44100 Hz. Its default of 1000 Hz peaks in band 12 of the spectrum.
    const AudioClip* Tone(float seconds, float hz = 1000) { return audio.CreateClip("tone", Sine(hz, seconds, 44100), 1, 44100); }
    // Frames until the source stops, at most limit.
    int FramesPlaying(int limit = 1000) {
        int frames = 0;
        // The limit keeps a source that does not stop from hanging the run; the count then comes
        // back as the limit and fails the comparison.
        while (source.IsPlaying() && frames < limit) {
            world.TickFixed();
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioTest, HeadlessClipEndsAfterItsLength) {
    EXPECT_TRUE(audio.IsSilent());
    source.Clip = Tone(0.5f);
    ASSERT_NE(source.Clip, nullptr);
    EXPECT_FLOAT_EQ(source.Clip->Length(), 0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0);
    world.TickFixed();
    // One fixed tick moves the clock by 1/60 s.
    EXPECT_NEAR(source.Time(), 1.0f / 60, 1e-5);
    // 0.5 s is 30 ticks and one was already spent above, which leaves 29.
    EXPECT_EQ(FramesPlaying(), 29) << "30 frames of 1/60 s in all";
    // Once the clip has ended the time reads 0 again, not the clip's length.
    EXPECT_FLOAT_EQ(source.Time(), 0);

    source.Clip = audio.CreateClip("empty", {}, 1, 44100);
    ASSERT_NE(source.Clip, nullptr);
    // A looping clip of no length has no pass to wrap into, so the loop flag must not keep it
    // alive.
    source.Loop = true;
    source.Play();
    EXPECT_EQ(FramesPlaying(), 1) << "an empty clip ends at once, even when looping";
}

TEST_F(AudioTest, PitchLoopAndReplayFollowTheClock) {
    source.Clip = Tone(0.5f);
    source.Pitch = 2;
    source.Play();
    // Pitch scales how fast the clip is consumed: 0.5 s / 2 = 0.25 s, or 15 ticks.
    EXPECT_EQ(FramesPlaying(), 15) << "twice as fast, half as long";

    source.Pitch = 1;
    source.Loop = true;
    source.Play();
    for (int i = 0; i < 45; ++i) world.TickFixed();
    EXPECT_TRUE(source.IsPlaying());
    // 45 ticks are 0.75 s; taking off one whole pass of 0.5 s leaves 0.25 s.
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4) << "0.75 s into a looping 0.5 s clip";

    // Moves on to 55 ticks, about 0.42 s into the second pass, so the time of 0 checked below can
    // come only from the restart.
    for (int i = 0; i < 10; ++i) world.TickFixed();
    source.Loop = false;  // taken at Play: this pass still loops
    source.Play();        // starts over without the loop
    EXPECT_FLOAT_EQ(source.Time(), 0);
    EXPECT_EQ(FramesPlaying(), 30);
}

TEST_F(AudioTest, OneShotsSoundBesideTheClipAndStopEndsAll) {
    source.Clip = Tone(1);
    // Clip is set but not played, so the source counts as playing through the one-shot alone.
    source.PlayOneShot(Tone(0.1f));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0) << "Time belongs to the clip started by Play";
    world.TickFixed();
    // The 0.1 s one-shot lasts 6 ticks and has used one, so two voices are live when Stop is
    // called and it has to end both.
    source.Play();  // does not cut the one-shot
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    // Disabling the owner ends the voice at once, with no tick in between.
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source falls silent";
    // Play on a disabled source starts nothing and logs the reason.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Logged("cannot play while it is disabled"));
}

TEST_F(AudioTest, SpectrumOfAToneReadsInItsBand) {
    std::array<float, 256> spectrum;
    // Filled with a value other than silence, so a call that left the buffer untouched would fail
    // the check.
    spectrum.fill(1);
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0) << "silence when nothing plays";

    // 1 kHz in 86.13 Hz bands: band 11.6, so the peak is band 12 with some leakage into band 11.
    source.Clip = Tone(1);
    source.Play();
    world.TickFixed();
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 12);
    float peak = spectrum[12];
    // A full-scale tone in the middle of a band reads 0.5. This one lies about 0.4 of a band off
    // the middle of band 12, so it reads less.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.5f);
    EXPECT_LT(spectrum[40], peak / 20) << "far bands stay low";
    EXPECT_LT(spectrum[200], peak / 20);

    // The volume is applied when the spectrum is read, so it counts without a new Play or tick.
    source.Volume = 0.5f;
    source.GetSpectrumData(spectrum);
    EXPECT_NEAR(spectrum[12], peak / 2, 1e-4);

    // A sine right in the middle of band 32 reads half its amplitude there.
    source.Clip = Tone(1, 32 * 44100.0f / 512);
    source.Volume = 1;
    // No tick follows, so the window starts at the clip's first sample.
    source.Play();
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 32);
    EXPECT_NEAR(spectrum[32], 0.5f, 1e-3);

    std::array<float, 8> few;
    source.GetSpectrumData(few);  // a short buffer takes the lowest bands
    // Equal values show that a shorter buffer keeps the same band width and does not squeeze the
    // full range into 8 bands.
    EXPECT_FLOAT_EQ(few[7], spectrum[7]);
}

TEST_F(AudioTest, SpectrumFollowsThePlayPositionToTheClipsEnd) {
    // Half a second of 1 kHz, then half a second of 5 kHz (band 58).
    std::vector<float> pcm = Sine(1000, 0.5f, 44100);
    std::vector<float> high = Sine(5000, 0.5f, 44100);
    // The pitch changes at sample 22050, which is 0.5 s or 30 ticks into the clip.
    pcm.insert(pcm.end(), high.begin(), high.end());
    source.Clip = audio.CreateClip("two tones", pcm, 1, 44100);
    source.Play();
    std::array<float, 256> spectrum;
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 12);
    // 40 ticks reach 0.67 s, well into the second tone.
    for (int i = 0; i < 40; ++i) world.TickFixed();
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 58);
    world.Tick(0.328f);  // 233 frames before the end: the rest of the window reads as silence
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 58);
    // A centred full-scale tone reads 0.5 over a full window of 512 frames. With sound in 233 of
    // them the reading shrinks in proportion, to about 0.23.
    EXPECT_NEAR(spectrum[58], 0.5f * 233 / 512, 0.03f);
    // One tick covers 735 frames, more than are left, so the clip ends and the spectrum is exactly
    // 0.
    world.TickFixed();
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(spectrum[58], 0) << "ended";
}

TEST_F(AudioTest, MixerParametersInDecibels) {
    // Read differs from Set where the value falls outside the range of -80 to 20 dB and is
    // clamped.
    struct Case {
        const char* Name;
        float Set;
        float Read;
        AudioGroup Group;
        float Gain;
    };
    // Gain is 10^(dB/20): 0 dB gives 1, -6.0206 gives 0.5 and the top of 20 gives 10. The floor of
    // -80 counts as silence within the tolerance. Setting 40 reads back as 20.
    for (Case c : {Case{"musicVol", 0, 0, AudioGroup::Music, 1}, Case{"musicVol", -80, -80, AudioGroup::Music, 0},
                   Case{"sfxVol", -200, -80, AudioGroup::Effects, 0}, Case{"sfxVol", -6.0206f, -6.0206f, AudioGroup::Effects, 0.5f},
                   Case{"dialougeVol", 40, 20, AudioGroup::Dialogue, 10}}) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Set));
        EXPECT_TRUE(audio.Mixer().SetFloat(c.Name, c.Set));
        float read = 1;
        EXPECT_TRUE(audio.Mixer().GetFloat(c.Name, read));
        EXPECT_FLOAT_EQ(read, c.Read);
        EXPECT_NEAR(audio.Mixer().Gain(c.Group), c.Gain, 1e-4);
    }
    // A source in no group keeps its full level whatever the cases above left in the mixer.
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(AudioGroup::None), 1);

    float untouched = 7;
    // Names must match exactly. The dialogue parameter is spelt "dialougeVol", as in the table
    // above, so this spelling is refused and logged.
    EXPECT_FALSE(audio.Mixer().SetFloat("dialogueVol", 0));
    // A failed read returns false and leaves the caller's variable as it was.
    EXPECT_FALSE(audio.Mixer().GetFloat("masterVol", untouched));
    EXPECT_FLOAT_EQ(untouched, 7);
    // Clamping cannot bring a NaN into the range, so it is refused instead of stored.
    EXPECT_FALSE(audio.Mixer().SetFloat("musicVol", std::nanf("")));
    EXPECT_TRUE(Logged("no parameter \"dialogueVol\""));
}

TEST_F(AudioTest, ClipsLoadByResourcePathOrFileOnceEach) {
    // A resource path is relative to the content root and has no extension. Both a .ogg and a .wav
    // of this name exist.
    const AudioClip* byResource = audio.LoadClip("audio/tone1k");  // the .ogg comes first
    ASSERT_NE(byResource, nullptr);
    // Both ways of loading share one set of clips keyed by file, so the pointers are equal.
    EXPECT_EQ(audio.LoadClipFile(AudioData + "/tone1k.ogg"), byResource) << "decoded once per file";
    EXPECT_NEAR(byResource->Length(), 0.5f, 0.01f);

    const AudioClip* wav = audio.LoadClipFile(AudioData + "/tone1k.wav");
    ASSERT_NE(wav, nullptr);
    // The same sound in another file is another clip.
    EXPECT_NE(wav, byResource);
    EXPECT_NEAR(wav->Length(), 0.5f, 1e-3) << "22.05 kHz converted to the output rate";

    source.Clip = wav;
    source.Play();
    world.TickFixed();
    std::array<float, 256> spectrum;
    source.GetSpectrumData(spectrum);
    EXPECT_EQ(LoudestBand(spectrum), 12);
    // The tone keeps its band after conversion from 22.05 kHz; without it the pitch would double
    // and the peak would move to about band 23.
    EXPECT_GT(spectrum[12], 0.1f) << "a half-volume tone";

    EXPECT_EQ(audio.LoadClip("audio/missing"), nullptr);
    EXPECT_TRUE(Logged("Audio clip not found: audio/missing"));
    // Three channels are not accepted, and the result is null rather than a silent clip.
    EXPECT_EQ(audio.CreateClip("bad", Sine(1000, 0.1f, 44100), 3, 44100), nullptr);

    // A file that is not a sound is found out when first needed, and plays as silence.
    const AudioClip* broken = audio.LoadClipFile(AudioData + "/broken.wav");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(Logged("cannot be decoded"));
    source.Clip = broken;
    // Play needs the clip's length, which is the first need to read the file, so the message
    // appears here and not at loading.
    source.Play();
    EXPECT_TRUE(Logged("cannot be decoded"));
    // A length of 0 makes the voice end on the next tick, like an empty clip.
    EXPECT_EQ(broken->Length(), 0);
    world.TickFixed();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, FileClipsDecodeWhenFirstNeededAndTheCountsSayWhatIsKept) {
    const AudioClip* clip = audio.LoadClip("audio/tone1k");
    ASSERT_NE(clip, nullptr);
    // Loading only registers the file; it holds no samples and so adds nothing to the count or the
    // bytes.
    EXPECT_FALSE(clip->IsDecoded());
    EXPECT_EQ(audio.ClipCount(), 0u);
    EXPECT_EQ(audio.ClipBytes(), 0u);
    clip->Prepare();
    EXPECT_FALSE(clip->IsDecoded()) << "silent, nothing is decoded ahead";

    source.Clip = clip;
    source.Play();
    EXPECT_FALSE(clip->IsDecoded()) << "silent, a play needs only the length";
    // FrameCount, unlike Length, needs the samples, so this call decodes the clip. The checks
    // below depend on it having run.
    EXPECT_NEAR(double(clip->FrameCount()), 22050, 50) << "half a second at the output rate";
    EXPECT_TRUE(clip->IsDecoded());
    EXPECT_EQ(audio.ClipCount(), 1u);
    EXPECT_EQ(audio.ClipBytes(), clip->FrameCount() * 2 * sizeof(std::int16_t)) << "16-bit stereo";

    // Asking for loudness builds the envelope, which the next checks measure.
    EXPECT_GT(source.Loudness(), 0.1f);
    // Division rounded up: a last block with fewer than EnvelopeFrames frames still gets a value.
    EXPECT_EQ(clip->Envelope().size(), (clip->FrameCount() + AudioClip::EnvelopeFrames - 1) / AudioClip::EnvelopeFrames);
    EXPECT_EQ(audio.ClipBytes(), clip->FrameCount() * 2 * sizeof(std::int16_t) + clip->Envelope().size() * sizeof(float))
        << "the envelope is kept too";
}

TEST_F(AudioTest, SilentAClipReadForItsLoudnessKeepsOnlyTheEnvelope) {
    const AudioClip* clip = source.Clip = audio.LoadClip("audio/tone1k");
    ASSERT_NE(clip, nullptr);
    source.Play();
    for (int i = 0; i < 10; ++i) world.TickFixed();
    // The samples are not decoded yet, so the envelope is made from the file and the samples are
    // not kept.
    const float loudness = source.Loudness();
    EXPECT_GT(loudness, 0.1f);
    EXPECT_FALSE(clip->IsDecoded());
    EXPECT_EQ(audio.ClipBytes(), clip->Envelope().size() * sizeof(float));

    std::array<float, 256> spectrum;
    source.GetSpectrumData(spectrum);  // needs the samples: decoded and kept
    EXPECT_TRUE(clip->IsDecoded());
    EXPECT_NEAR(*std::max_element(spectrum.begin(), spectrum.end()), loudness, 0.02f) << "the same sound";
    // Keeping the samples does not drop the envelope; the two add up.
    EXPECT_EQ(audio.ClipBytes(), clip->FrameCount() * 2 * sizeof(std::int16_t) + clip->Envelope().size() * sizeof(float));
}

TEST_F(AudioTest, SilentAClipPreparedForItsEnvelopeHasItMadeOnTheWorker) {
    const AudioClip* clip = audio.LoadClipFile(MenuTheme);
    ASSERT_NE(clip, nullptr);
    clip->Prepare();
    world.TickFixed();
    // The tick gives a finished result a chance to be taken, so 0 bytes here means that no decode
    // was kept.
    EXPECT_EQ(audio.ClipBytes(), 0u) << "silent, a clip is not decoded only to be played";

    // Unlike Prepare, this has work to do without a device, since loudness can be read in silence.
    clip->PrepareEnvelope();
    // Waits at least 5 s in all before giving up. The sleep gives the worker real time, and the
    // tick is needed to take its result.
    for (int i = 0; i < 500 && audio.ClipBytes() == 0; ++i) {
        world.TickFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(audio.ClipBytes(), 0u) << "the worker's envelope is taken in a frame";
    EXPECT_FALSE(clip->IsDecoded());
    // Copied before Samples is called below, so the comparison uses the worker's envelope.
    const std::vector<float> envelope(clip->Envelope().begin(), clip->Envelope().end());
    EXPECT_EQ(audio.ClipBytes(), envelope.size() * sizeof(float)) << "only the envelope is kept";
    // Exact equality: the worker's path must give the same floats as the function run here on the
    // samples.
    EXPECT_EQ(envelope, LoudnessEnvelope(clip->Samples(), AudioClip::EnvelopeFrames)) << "as made from the samples";
}

// The length is read from the file, and the clock ends a clip by it: the decode must agree.
TEST_F(AudioTest, TheLengthFromTheFileAgreesWithTheDecodedSamples) {
    // A long and a short .ogg, and a .wav that has to be converted to the output rate.
    for (const std::string& file : {MenuTheme, ShippedAudio + "/Sfx/Click1.ogg", AudioData + "/tone1k.wav"}) {
        SCOPED_TRACE(file);
        const AudioClip* clip = audio.LoadClipFile(file);
        ASSERT_NE(clip, nullptr);
        // Must come before FrameCount, which decodes; this way the length comes from the file
        // alone.
        const float seconds = clip->Length();
        EXPECT_GT(seconds, 0);
        EXPECT_FALSE(clip->IsDecoded());
        EXPECT_NEAR(double(clip->FrameCount()), double(seconds) * AudioClip::Frequency, 1) << "within a sample frame";
        // Compared exactly: a voice already running would otherwise end at a different tick once
        // the samples arrive.
        EXPECT_EQ(clip->Length(), seconds) << "the decode does not move the end";
    }
}

TEST_F(AudioTest, LoudnessIsTheSpectrumsLoudestBandFromTheClipsEnvelope) {
    EXPECT_EQ(source.Loudness(), 0) << "nothing plays";
    // Half a second of silence, then a full-scale sine in the middle of band 32, which reads 0.5 there.
    std::vector<float> pcm(22050, 0.0f);
    std::vector<float> tone = Sine(32 * 44100.0f / 512, 0.5f, 44100);
    pcm.insert(pcm.end(), tone.begin(), tone.end());
    source.Clip = audio.CreateClip("pause then tone", pcm, 1, 44100);
    source.Play();
    world.TickFixed();
    EXPECT_EQ(source.Loudness(), 0);
    // 41 ticks in all reach 0.68 s, past the silent half.
    for (int i = 0; i < 40; ++i) world.TickFixed();
    std::array<float, 256> spectrum;
    source.GetSpectrumData(spectrum);
    EXPECT_NEAR(source.Loudness(), 0.5f, 1e-3);
    EXPECT_NEAR(source.Loudness(), *std::max_element(spectrum.begin(), spectrum.end()), 1e-3) << "the same scale as the spectrum";

    source.Volume = 0.5f;
    EXPECT_NEAR(source.Loudness(), 0.25f, 1e-3);
    // The scale of 2 multiplies the source's volume of 0.5, so the one-shot's tone will play at
    // full level.
    source.PlayOneShot(source.Clip, 2);
    EXPECT_NEAR(source.Loudness(), 0.25f, 1e-3) << "the one-shot is still in its pause";
    // The clip passes its 1 s end at tick 61, while the one-shot is at 0.33 s, still before its
    // tone.
    for (int i = 0; i < 20; ++i) world.TickFixed();
    EXPECT_EQ(source.Loudness(), 0) << "the clip ended and the one-shot is in its pause";
    // The one-shot is now at 0.67 s. Its tone reads 0.5 x 0.5 x 2 = 0.5.
    for (int i = 0; i < 20; ++i) world.TickFixed();
    EXPECT_NEAR(source.Loudness(), 0.5f, 1e-3) << "the one-shot's tone at its own volume scale";
}

// Decoded clips beyond the settings' bytes are let go once nothing plays them, the longest unused first,
// and decode again when next needed.
TEST(AudioKeptBytes, IdleClipsBeyondTheKeptBytesAreLetGoLongestUnusedFirst) {
    namespace fs = std::filesystem;
    const fs::path folder = TempPath("otagh-audio-kept");
    fs::create_directories(folder);
    // Copies under different names, because clips are shared by file and one file would give one
    // clip.
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) fs::copy_file(AudioData + "/tone1k.wav", folder / name);
    {
        World world;
        // Half a second decodes to 88,200 bytes: room for three, not four.
        Audio& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = true, .KeptBytes = 300'000});
        auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        const AudioClip* made = audio.CreateClip("made", Sine(1000, 0.5f, 44100), 1, 44100);
        const AudioClip* a = audio.LoadClipFile(folder / "a.wav");
        const AudioClip* b = audio.LoadClipFile(folder / "b.wav");
        const AudioClip* c = audio.LoadClipFile(folder / "c.wav");
        source.Clip = a;
        // Play comes before the decodes so that a is protected as playing when the budget is
        // passed.
        source.Play();
        a->Samples();
        b->Samples();
        // The fourth decode brings the total to 352,800 bytes. One clip must go: made cannot be
        // decoded again and a is playing, so b goes and 264,600 bytes remain.
        c->Samples();
        EXPECT_TRUE(a->IsDecoded()) << "playing";
        EXPECT_FALSE(b->IsDecoded()) << "the longest unused";
        EXPECT_TRUE(c->IsDecoded());
        EXPECT_TRUE(made->IsDecoded()) << "a clip made in memory cannot be decoded again";
        EXPECT_EQ(audio.ClipBytes(), made->Bytes() + a->Bytes() + c->Bytes());
        EXPECT_EQ(audio.ClipCount(), 3u);

        // 30 ticks end the half second, and one more is to spare. From here a is no longer
        // protected.
        for (int i = 0; i < 31; ++i) world.TickFixed();
        ASSERT_FALSE(source.IsPlaying());
        // Decoding b passes the budget again, and this time a is let go.
        EXPECT_NEAR(double(b->FrameCount()), 22050, 1) << "decoded again";
        EXPECT_FALSE(a->IsDecoded()) << "now the longest unused";
        EXPECT_TRUE(c->IsDecoded());
    }
    fs::remove_all(folder);
}

// Authored strings reach LoadClip; none of them may hand a file outside the content root to the decoders.
TEST(AudioClipPaths, AuthoredPathsStayInsideTheContentRoot) {
    namespace fs = std::filesystem;
    const fs::path root = TempPath("otagh-audio-root"), outside = TempPath("otagh-audio-outside");
    fs::create_directories(root / "Audio");
    fs::create_directories(outside);
    fs::copy_file(AudioData + "/tone1k.wav", root / "Audio" / "Tone.wav");
    fs::copy_file(AudioData + "/tone1k.wav", outside / "Tone.wav");
    // The link's own path lies inside the root and its target does not, so comparing the text of
    // paths is not enough to refuse it.
    fs::create_directory_symlink(outside, root / "Audio" / "Linked");
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the folders are removed.
    const fs::path cwd = fs::current_path();
    fs::current_path(outside);  // "Tone.wav" now names a file relative to the working directory
    {
        World world{WorldSettings{.ContentRoot = root.string()}};
        Audio& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = true});
        // Shows that the root works, so the refusals below are not due to a bad setup.
        EXPECT_NE(audio.LoadClip("Audio/Tone"), nullptr);
        // Two absolute paths, a name that exists in the working directory, a climb with ".." and a
        // link leading out.
        for (const std::string& path : {(outside / "Tone.wav").string(), std::string("/etc/passwd"), std::string("Tone.wav"),
                                       std::string("Audio/../../Tone"), std::string("Audio/Linked/Tone")}) {
            SCOPED_TRACE(path);
            // Cleared for each path, so the message found must be from this attempt.
            Log::Clear();
            EXPECT_EQ(audio.LoadClip(path), nullptr);
            EXPECT_TRUE(Logged("Audio clip not found: " + path));
        }
    }
    fs::current_path(cwd);
    fs::remove_all(root);
    fs::remove_all(outside);
}

TEST(AudioWithoutModule, SourcesSayWhyTheyCannotPlay) {
    World world;
    Log::Clear();
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    // A source can exist in a world without the module; Play then starts nothing and logs why.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    std::array<float, 256> spectrum{};
    source.GetSpectrumData(spectrum);
    EXPECT_TRUE(Logged("the world has no Audio module"));
}

// In a window the voices also sound on SDL2_mixer channels; the dummy driver stands in for a sound card.
// Without any device the module falls back to silence, and the clock must behave the same either way.
TEST(AudioWindowed, ChannelsPlayAndEndWithTheClock) {
    // The last argument of 0 keeps a driver already set in the environment, so the test can also
    // run on a real device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    auto& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = false});
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.Clip = audio.CreateClip("tone", Sine(440, 0.11f, 22050), 1, 22050);
    source.Group = AudioGroup::Effects;
    // Takes the sound down to silence on a real device; the voices still run their full time.
    audio.Mixer().SetFloat("sfxVol", -80);
    // More plays than there are channels: each must free its channel when the clock ends it.
    for (int i = 0; i < 40; ++i) {
        source.Pitch = i % 2 ? 1.0f : 0.8f;
        source.Play();
        source.PlayOneShot(source.Clip);
        int frames = 0;
        while (source.IsPlaying() && frames < 100) {
            world.TickFixed();
            ++frames;
        }
        // 0.11 s at pitch 1 is 6.6 ticks, so the voice ends on the 7th. At 0.8 it lasts 0.1375 s,
        // or 8.25 ticks, and ends on the 9th.
        ASSERT_EQ(frames, i % 2 ? 7 : 9) << "play " << i;
    }
}

TEST(AudioWindowed, WithoutASoundDeviceTheGameRunsSilentAndClipsStillEnd) {
    // Copied into a string because setenv may invalidate the pointer from getenv. An empty value
    // is treated as unset.
    std::string before = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    World world;
    Log::Clear();
    auto& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = false});
    // Put back as soon as the module has been made. Other tests in this process set the variable
    // without overwriting it, so the bad name would stay in force for them.
    before.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    EXPECT_TRUE(audio.IsSilent());
    auto lines = Log::Lines();
    // Falling back to silence is told in a single warning.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.Level == LogLevel::Warning; }), 1);
    EXPECT_TRUE(Logged("No sound device"));

    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.Clip = audio.LoadClipFile(AudioData + "/tone1k.ogg");
    ASSERT_NE(source.Clip, nullptr) << "the silent device still decodes";
    source.Play();
    // 31 ticks are 0.517 s, enough for the half-second clip even if the file's length is slightly
    // over.
    for (int i = 0; i < 31; ++i) world.TickFixed();
    EXPECT_FALSE(source.IsPlaying());
}

// With a device a file decodes on the module's worker thread. Ticks until the clip's decode has landed.
bool TickUntilDecoded(World& world, const AudioClip& clip) {
    // Gives up after 2000 rounds, at least 10 s of sleep, and then returns false. A file that
    // failed to decode also counts as decoded once the worker's attempt has landed.
    for (int i = 0; i < 2000 && !clip.IsDecoded(); ++i) {
        world.TickFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return clip.IsDecoded();
}

// The voice starts at once, its clock running as without a device; its channel sounds once the samples land,
// from where the clock has got to, and a looping one then loops the whole clip.
TEST(AudioWindowed, ALongClipsVoiceStartsWithoutTheFrameWaitingForItsDecode) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Pitch changes both the clock's speed and the number of output frames the channel needs, so
    // both are checked at 1 and 2.
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        World world;
        auto& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = false});
        ASSERT_FALSE(audio.IsSilent());
        auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        const AudioClip* clip = source.Clip = audio.LoadClipFile(MenuTheme);
        ASSERT_NE(clip, nullptr);
        source.Pitch = pitch;
        source.Loop = true;
        source.Play();
        EXPECT_FALSE(clip->IsDecoded()) << "the decode is the worker's";
        EXPECT_TRUE(source.IsPlaying());
        // The argument -1 counts the playing channels over the whole mixer.
        EXPECT_EQ(Mix_Playing(-1), 0) << "nothing to sound yet";
        EXPECT_EQ(source.Loudness(), 0) << "read as silence until the samples land";

        int ticks = 0;
        for (; ticks < 2000 && Mix_Playing(-1) == 0; ++ticks) {
            world.TickFixed();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(Mix_Playing(-1), 1);
        EXPECT_TRUE(clip->IsDecoded());
        // Holds while the samples land within the first pass, which is 1152 ticks at pitch 1 and
        // 576 at pitch 2.
        EXPECT_NEAR(source.Time(), float(ticks) * pitch / 60, 1e-4) << "the clock never waited";
        // The channel sounds the rest of the pass from where the clock was in the frame the samples landed.
        const auto pitchedFrames = std::size_t(double(clip->FrameCount()) / pitch);
        // alen is in bytes and a 16-bit stereo frame takes 4. What the chunk lacks of a full pass
        // is the part the clock had already gone through.
        const std::size_t skipped = pitchedFrames - Mix_GetChunk(0)->alen / 4;
        // The last tick starts the channel before it moves the clock, hence ticks - 1. Each tick
        // is 735 output frames whatever the pitch: after 5 ticks, 4 x 735 = 2940 are skipped.
        EXPECT_NEAR(double(skipped), (ticks - 1) * AudioClip::Frequency / 60.0, 1);

        // Rounded up to whole ticks, so the voice passes the end once and lands less than one tick
        // beyond where it was.
        const int pass = int(std::ceil(clip->Length() * 60 / pitch));
        for (int i = 0; i < pass; ++i) world.TickFixed();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_LT(source.Time(), float(ticks + 1) * pitch / 60) << "into its second pass";
        ASSERT_EQ(Mix_Playing(-1), 1);
        // The first chunk held just the rest of a pass; from the second pass on the channel must
        // have the full clip, or it would loop the shortened part.
        EXPECT_EQ(Mix_GetChunk(0)->alen / 4, pitchedFrames) << "the whole clip loops";
    }
}

// Clips are let go beyond the kept bytes while a long decode is under way; the one decoding is not theirs to
// let go, and lands whole, kept with what plays.
TEST(AudioWindowed, ClipsAreLetGoWhileADecodeIsInFlightAndItLandsWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    namespace fs = std::filesystem;
    const fs::path folder = TempPath("otagh-audio-flight");
    fs::create_directories(folder);
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) fs::copy_file(AudioData + "/tone1k.wav", folder / name);
    {
        World world;
        // Half a second decodes to 88,200 bytes: room for three, not four.
        Audio& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = false, .KeptBytes = 300'000});
        auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        const AudioClip* theme = audio.LoadClipFile(MenuTheme);
        ASSERT_NE(theme, nullptr);
        // Occupies the worker with a decode of 19.2 s, which comes to over 3 MB, far more than the
        // budget.
        theme->Prepare();
        const AudioClip* a = audio.LoadClipFile(folder / "a.wav");
        const AudioClip* b = audio.LoadClipFile(folder / "b.wav");
        const AudioClip* c = audio.LoadClipFile(folder / "c.wav");
        const AudioClip* d = audio.LoadClipFile(folder / "d.wav");
        // Asking for samples directly decodes on this thread, so the short clips do not wait for
        // the theme.
        a->Samples();
        source.Clip = b;
        source.Loop = true;
        source.Play();
        b->Samples();  // queued behind the theme: decoded here instead of waiting
        c->Samples();
        // Takes the short clips to 352,800 bytes. b is playing, so a, the longest unused, goes.
        d->Samples();
        EXPECT_FALSE(theme->IsDecoded()) << "still the worker's";
        EXPECT_FALSE(a->IsDecoded()) << "the longest unused";
        // A clip still decoding counts as 0 bytes until its samples land.
        EXPECT_EQ(theme->Bytes(), 0u);
        EXPECT_LE(audio.ClipBytes(), 300'000u);

        ASSERT_TRUE(TickUntilDecoded(world, *theme));
        // The whole clip arrived: the frame count matches the length read from the file, rounded
        // to a frame.
        EXPECT_EQ(theme->FrameCount(), std::size_t(std::lround(theme->Length() * AudioClip::Frequency)));
        EXPECT_EQ(theme->Envelope().size(), (theme->FrameCount() + AudioClip::EnvelopeFrames - 1) / AudioClip::EnvelopeFrames)
            << "made on the worker too";
        EXPECT_TRUE(b->IsDecoded()) << "playing";
        // The theme's arrival passes the budget by itself, so the idle c and d are let go.
        EXPECT_FALSE(c->IsDecoded());
        EXPECT_FALSE(d->IsDecoded());
        EXPECT_GT(audio.ClipBytes(), 300'000u) << "what is needed and what plays stay, over the budget";
        // The one channel is b's; the theme was prepared but not played.
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    fs::remove_all(folder);
}

// A file that cannot be decoded is told once, whether it is played after the worker tried it or while the worker
// still has it, and plays as silence for no time.
TEST(AudioWindowed, ABrokenFileDecodedOnTheWorkerIsToldOnceAndPlaysAsSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (bool playWhileQueued : {false, true}) {
        SCOPED_TRACE(playWhileQueued ? "played while queued" : "played after the worker's decode");
        World world;
        auto& audio = world.AddModule<Audio>(world, AudioSettings{.Headless = false});
        auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        Log::Clear();
        const AudioClip* theme = audio.LoadClipFile(MenuTheme);
        theme->Prepare();  // keeps the worker busy, so the broken file waits in the queue
        source.Clip = audio.LoadClipFile(AudioData + "/broken.wav");
        ASSERT_NE(source.Clip, nullptr);
        source.Clip->Prepare();
        if (!playWhileQueued) {
            // The broken file has been tried by now, so Play finds a finished, empty result.
            ASSERT_TRUE(TickUntilDecoded(world, *source.Clip));
        }
        source.Play();
        world.TickFixed();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Clip->Length(), 0);
        ASSERT_TRUE(TickUntilDecoded(world, *theme));
        auto lines = Log::Lines();
        // In the second round Play meets the file while it is queued, and the worker may reach it
        // as well; the two must not both report it.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const LogLine& l) { return l.Text.find("broken.wav cannot be decoded") != std::string::npos; }),
                  1);
        // Neither the empty clip nor the theme, which was only prepared, takes a channel.
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

} // namespace
