/*
 * Checks playback by running engine frames and pulling sound out of a loopback AudioDevice, then
 * comparing peaks or single samples. Frames advance the engine and Listen() advances the sound, so
 * both helpers run a frame before they pull. Tests reshape the fixture's one source before playing
 * it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    AudioSourceTest() { source->SetClip(AudioClip::Find("airdrop_drone")); }

    // The peak in each ear over one pass of the clip.
    Vector2 Hear() {
        source->Play();
        RunFrames();
        const std::vector<float> samples = Engine::Get<AudioDevice>().Listen(source->Clip()->Length());
        Vector2 peak;
        // Samples are interleaved, so even indices are the left ear (x) and odd ones the right
        // (y).
        for (std::size_t i = 0; i < samples.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
        return peak;
    }

    // Initialized before the constructor's body runs, which is why the body can already set the
    // clip.
    Ref<AudioSource> source = SceneObject::Create("Source")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, WithoutADeviceASoundStillTakesItsTime) {
    ASSERT_FLOAT_EQ(source->Clip()->Length(), 2);
    source->SetPitch(2);
    // Pitch does not shorten the delay: 0.5 s plus 2 s of clip at double speed end at 1.5 s,
    // between the two checks.
    source->PlayDelayed(0.5f);
    RunSeconds(1.4);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.25);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    RunSeconds(3.5);
    // A pass takes 1 s, so 3.5 s lies inside the fourth. Ending the loop lets that pass play out
    // to 4 s.
    source->SetLoop(false);
    RunSeconds(0.3);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.4);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TheDeviceHearsTheMixerGroupInDecibels) {
    ASSERT_TRUE(Engine::Get<AudioDevice>().OpenLoopback());
    source->SetGroup("SFX");
    const float full = Hear().x;
    EXPECT_GT(full, 0.03f);
    Engine::Get<AudioDevice>().Listen(0.1);
    RunFrames();
    EXPECT_FALSE(source->IsPlaying());

    AudioMixer& mixer = Engine::Get<AudioMixer>();
    mixer.SetFloat("MUS_Volume", -80);
    mixer.SetFloat("SFX_Volume", -20);
    // -20 dB is a factor of 10^(-20/20) = 0.1, and the other group's -80 must not matter.
    EXPECT_NEAR(Hear().x, full / 10, full / 200);
    mixer.SetFloat("SFX_Volume", -80);
    EXPECT_LT(Hear().x, full / 200);
}

TEST_F(AudioSourceTest, APositionalSoundComesFromItsSideAndFadesWithDistance) {
    ASSERT_TRUE(Engine::Get<AudioDevice>().OpenLoopback());
    SceneObject::Create("Camera")->AddComponent<Camera>();
    source->SetSpatialBlend(1);
    source->SetMaxDistance(100);
    source->Node().SetPosition({20, 0, 0});
    const Vector2 close = Hear();
    EXPECT_GT(close.y, 2 * close.x);
    source->Node().SetPosition({60, 0, 0});
    // A straight fall to silence at 100 leaves 80 units at 20 and 40 at 60, hence half the peak.
    EXPECT_NEAR(Hear().y, close.y / 2, close.y / 20);
}

TEST_F(AudioSourceTest, ALongClipIsStreamedWithoutGapsThroughItsLoopAndAfterAStall) {
    AudioDevice& device = Engine::Get<AudioDevice>();
    ASSERT_TRUE(device.OpenLoopback());
    source->SetClip(AudioClip::Find("luckywheel_music"));
    const std::vector<std::int16_t> clip = source->Clip()->ReadSamples();
    const auto play = [&](std::size_t samples) {
        std::vector<float> heard;
        for (; heard.size() < samples; std::ranges::copy(device.Listen(0.5), std::back_inserter(heard))) RunFrames();
        return heard;
    };

    source->SetLoop(true);
    source->Play();
    // A quarter more than the clip carries the comparison across the loop point.
    const std::vector<float> heard = play(clip.size() * 5 / 4);
    float worst = 0;
    // The device fades the first samples in.
    for (std::size_t i = 4096; i < heard.size(); ++i)
        worst = std::max(worst, std::abs(heard[i] - clip[i % clip.size()] / 32768.0f));
    EXPECT_LT(worst, 0.01f);

    // Ten seconds pulled without a frame between them act as the stall.
    device.Listen(10);
    EXPECT_GT(std::ranges::max(play(1)), 0.01f);
    source->SetLoop(false);
    play(clip.size());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, BadClipsAreReported) {
    EXPECT_EQ(AudioClip::Find("nothing"), nullptr);
    EXPECT_THAT(AudioClip::Missing(), testing::ElementsAre("nothing"));
    WriteContent("sounds/cut.wav", Content::Read("sounds/button_click.wav").substr(0, 100));
    EXPECT_THROW(AudioClip::Find("cut"), DataError);
}

TEST_F(AudioSourceTest, EveryShippedSoundIsAudibleAndNoneClips) {
    const std::vector<std::string> paths = Content::List("sounds", ".wav");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto [low, high] = std::ranges::minmax(Content::Load<AudioClip>(path)->ReadSamples());
        // Compared as int, because -32768 negated does not fit 16 bits.
        EXPECT_THAT(std::max<int>(-low, high), testing::AllOf(testing::Gt(500), testing::Lt(29500))) << path;
    }
}

}  // namespace
