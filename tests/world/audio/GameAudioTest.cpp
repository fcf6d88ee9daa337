/*
 * Checks which sounds may start, which source they get and how loud the mixer groups are as music,
 * videos, the lucky wheel and the site ambience take turns. The fixture adds sounds with chosen
 * priorities and policies, and the tests find running ones by name through the audio system. The
 * theme already holds a source in the pool, so counts and reused sources have to allow for it.
 * Fades run in game time, so the tests step part or all of the way through them.
 */
#include "app/Game.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/audio/EnviroSoundsSystem.h"

namespace {

class GameAudioTest : public SystemsFixture {
protected:
    GameAudioTest() : SystemsFixture(Game::RegisterTypes) {
        // A noRepeat of -1 lets "low" start many times in the same moment, which filling the pool
        // needs. "varied" has the same policy without it and refuses an immediate repeat.
        WriteContent("sounds/test.json", R"({
            "low": {"play": {"clips": ["levelUp"], "policy": "AlwaysPlay", "noRepeat": -1, "priority": 1}},
            "lowest": {"play": {"clips": ["levelUp"], "priority": 0}},
            "high": {"play": {"clips": ["levelUp"], "priority": 2}},
            "elsewhere": {"play": {"clips": ["levelUp"], "priority": 9, "group": "UI"}},
            "restarting": {"play": {"clips": ["levelUp"], "policy": "OverrideExisting"}},
            "varied": {"play": {"clips": ["star_1", "star_2"], "policy": "AlwaysPlay", "pitchVariation": 12}}})");
    }

    static Ref<BrintAudioSystem> Audio() { return Systems::Get<BrintAudioSystem>(); }
    static Ref<AudioSource> Playing(std::string_view name) {
        return Audio()->GetPlayingInstance(AudioAssetContainer::GetAssetByName(name));
    }
    static float Volume(std::string_view group) { return Audio()->MasterMixer().Gain(group); }
};

TEST_F(GameAudioTest, AFullPoolGivesOnlyTheLowestPriorityOfTheSameGroupAway) {
    Audio()->Play("low");
    const Ref<AudioSource> lowest = Audio()->Play("lowest");
    // The three are the theme, "low" and "lowest". Once the pool is full, the next "low" takes the
    // source of "lowest", which ends the loop without being counted, so the total equals the pool
    // size.
    int playing = 3;
    while (Audio()->Play("low") && Playing("lowest")) ++playing;
    EXPECT_EQ(playing, AudioSystem::MAX_SOUNDS);
    // The source object is reused rather than replaced: the old reference now carries the new
    // sound's name.
    EXPECT_EQ(lowest->Node().Name(), "low");

    // An equal priority displaces nothing. "elsewhere" has priority 9 but is refused too, as no
    // sound of its UI group is there to give way, while "high" can push out a "low".
    EXPECT_FALSE(Audio()->Play("low"));
    EXPECT_FALSE(Audio()->Play("elsewhere"));
    EXPECT_TRUE(Audio()->Play("high"));
    EXPECT_TRUE(Playing("Music_Theme"));
}

TEST_F(GameAudioTest, PoliciesDecideOnASecondRequest) {
    RunFrames();
    EXPECT_TRUE(Audio()->Play("high"));
    EXPECT_FALSE(Audio()->Play("high"));
    // Restarting gives back the same source, not a second one beside it.
    EXPECT_EQ(Audio()->Play("restarting"), Audio()->Play("restarting"));

    std::string lastClip;
    for (int i = 0; i < 8; ++i) {
        const Ref<AudioSource> source = Audio()->Play("varied");
        EXPECT_FALSE(Audio()->Play("varied"));
        // The exchange stores the current clip and returns the one before, so this checks that no
        // clip comes twice in a row.
        EXPECT_NE(std::exchange(lastClip, source->Clip()->Name()), source->Clip()->Name());
        // A variation of 12 stays just within an octave either way, 0.5 to 2.
        EXPECT_THAT(source->Pitch(), testing::AllOf(testing::Ge(0.502f), testing::Le(1.996f)));
        RunSeconds(0.15);
    }
    EXPECT_FALSE(Audio()->Play("unheard_of"));
    EXPECT_THAT(AudioClip::Missing(), testing::ElementsAre("unheard_of"));
}

TEST_F(GameAudioTest, ASoundFollowsItsTargetUntilThatIsGone) {
    const Ref<SceneObject> target = SceneObject::Create("Waiter");
    const Ref<AudioSource> source = Audio()->Play("bar_loop", true, target, true);
    target->SetPosition({1, 2, 3});
    // The source has to pick up the position in this frame, before the target is gone; afterwards
    // it stays there and plays on.
    RunFrames();
    target->Destroy();
    RunFrames(2);
    EXPECT_EQ(source->Node().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(GameAudioTest, MutedMusicStaysOffAtTheNextLaunchAndLeavesOtherSoundsAlone) {
    EXPECT_NEAR(Audio()->GetMusicVolumeNormalized(), 0.5f, 1e-5);
    const Ref<AudioSource> musicSource = Playing("Music_Theme");
    Audio()->SetMusicVolume(0, true);
    // The muted theme gives its source back and "high" gets it. The second mute must therefore not
    // stop whatever now plays on that source, and without the same source the check would prove
    // nothing.
    ASSERT_EQ(Audio()->Play("high"), musicSource);
    Audio()->SetMusicVolume(0, true);
    EXPECT_TRUE(Playing("high"));
    // This change lacks the second argument, so it brings the theme back for now but the saved
    // volume stays 0, as the relaunch shows.
    Audio()->SetMusicVolume(0.3f);
    EXPECT_TRUE(Playing("Music_Theme"));

    Audio()->SetSFXVolume(0.8f, true);
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    Relaunch();
    EXPECT_FALSE(Playing("Music_Theme"));
    EXPECT_NEAR(Volume("UI"), 0.8f, 1e-5);
}

TEST_F(GameAudioTest, TheThemeRunsOnSilentlyUnderAVideoAndRestartsAfterAPause) {
    Audio()->OnVideoStarted();
    RunSeconds(2);
    EXPECT_EQ(Volume("MUS") + Volume("SFX") + Volume("UI"), 0);
    Audio()->OnVideoEnded();
    EXPECT_NEAR(Volume("MUS") + Volume("SFX") + Volume("UI"), 1.5f, 1e-4);
    // More than 1.5 seconds of play time after a 2 second video shows that the theme was only
    // silenced, not stopped.
    EXPECT_GT(Playing("Music_Theme")->PlayTime(), 1.5f);

    Application::NotifyPause(true);
    Application::NotifyPause(false);
    EXPECT_EQ(Playing("Music_Theme")->PlayTime(), 0);
}

TEST_F(GameAudioTest, TheWheelTakesTheMusicOverAndHandsItBack) {
    RunFrames();
    Audio()->OnWheelOpenClose(true);
    RunSeconds(0.6);
    EXPECT_FALSE(Playing("Music_Theme"));
    EXPECT_TRUE(Playing("luckywheel_music"));
    EXPECT_NEAR(Volume("MUS_LuckyWheel"), 0.5f, 1e-5);

    Audio()->OnVideoStarted();
    Audio()->OnVideoEnded();
    // The wheel still holds music and effects down, so the end of the video may bring back only
    // the UI group.
    EXPECT_EQ(Volume("MUS") + Volume("SFX"), 0);
    EXPECT_NEAR(Volume("UI"), 0.5f, 1e-5);

    // Closed, opened and closed again before any fade is through.
    for (const bool open : {false, true, false}) {
        Audio()->OnWheelOpenClose(open);
        RunSeconds(0.2);
    }
    RunSeconds(0.6);
    EXPECT_TRUE(Playing("Music_Theme"));
    EXPECT_FALSE(Playing("luckywheel_music"));
    EXPECT_NEAR(Volume("MUS") + Volume("SFX"), 1, 1e-4);
}

TEST_F(GameAudioTest, RestoringTheMusicEndsAFadeThatIsStillRunning) {
    Audio()->FadeOutMixerGroup(BrintAudioSystem::MusicParameter);
    RunSeconds(0.5);
    EXPECT_NEAR(Volume("MUS"), 0.25f, 0.02f);
    Audio()->RestoreMusicVolume();
    // A fade left running would have pulled the music down to silence by now.
    RunSeconds(1);
    EXPECT_NEAR(Volume("MUS"), 0.5f, 1e-5);
}

TEST_F(GameAudioTest, TheAmbienceCrossFadesWithTheSelectedSite) {
    RunSeconds(0.5);
    Systems::Get<EnviroSoundsSystem>();
    // The site that a club opens on is selected as its loop starts: the loop goes on.
    EventsManager::SendEvent(AssemblySiteSelectedGameEvent{.SelectedSiteIndex = 0});
    RunSeconds(1.1);
    ASSERT_TRUE(Playing("ambient_loop_car"));
    EXPECT_NEAR(Playing("ambient_loop_car")->Volume(), 1, 0.05f);
    EventsManager::SendEvent(AssemblySiteSelectedGameEvent{.SelectedSiteIndex = 3});
    RunSeconds(0.5);
    EXPECT_NEAR(Playing("ambient_loop_car")->Volume(), 0.5f, 0.05f);
    EXPECT_NEAR(Playing("ambient_loop_military")->Volume(), 0.5f, 0.05f);
    RunSeconds(0.6);
    EXPECT_FALSE(Playing("ambient_loop_car"));

    // An index without a site logs one error and still fades the old ambience out, leaving none.
    EventsManager::SendEvent(AssemblySiteSelectedGameEvent{.SelectedSiteIndex = 5});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Wrong assembly site index")));
    RunSeconds(1.1);
    EXPECT_FALSE(Playing("ambient_loop_military"));
}

}  // namespace
