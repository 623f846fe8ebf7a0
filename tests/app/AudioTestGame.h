// A small exported game for the audio service tests: its four sound banks,
// loose sound files in the resource group "GAMERSC", and the Game's game and
// program folders pointed at it (sound on, not paused). Everything is undone when it goes.
#pragma once

#include "app/SoundDefinition.h"
#include "core/Game.h"
#include "support/OgreTestRoot.h"
#include "support/ResourceGroupScope.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// Owns the whole test game: the constructor writes every file into its TempFolder, adds the loose
// sound folder to "GAMERSC" and only then sets the Game singleton, while the destructor puts the
// Game back. Because group is declared after folder, it is destroyed first, so the resource group
// goes before the files it points at.
class AudioTestGame {
public:
    // All four banks are written with the one bankKey given here.
    explicit AudioTestGame(const std::string& bankKey = soundtest::bankKey)
    {
        sharedTestRoot();
        // These two files are written raw instead of through writeTone; the FLAC one tells 6 *
        // 3600 * 44100 frames, six hours at 44.1 kHz, yet holds no audio.
        folder.write("game/data/Sounds/SoundFX/broken.wav", "RIFF\x10\x00\x00\x00WAVE and nothing more");
        folder.write("game/data/Sounds/SoundFX/sixHours.flac", flacTelling(6 * 3600 * 44100));
        tone("game/data/Sounds/SoundFX/click.ogg", soundtest::oggFormat, 0.1);
        tone("game/data/Sounds/SoundFX/pause.wav", soundtest::wavFormat, 0.2);
        tone("game/data/Sounds/SoundFX/hum3d.wav", soundtest::wavFormat, 0.5);
        tone("game/data/Sounds/SoundFX/theme_file.ogg", soundtest::oggFormat, 2.0);
        bank("sounds.tzn", bankKey,
             {{"shot", source("shot.wav", soundtest::wavFormat, 0.3)},
              {"explosion", source("explosion.flac", soundtest::flacFormat, 0.5)},
              {"NONE", source("NONE.wav", soundtest::wavFormat, 0.1)},
              {"beep", source("beep.wav", soundtest::wavFormat, 0.25)}});
        bank("sounds3D.tzn", bankKey, {{"engine", source("engine.wav", soundtest::wavFormat, 0.5)}});
        bank("pauseSound.tzn", bankKey, {{"pause_bank", source("pause_bank.ogg", soundtest::oggFormat, 0.2)}});
        bank("musics.tzn", bankKey,
             {{"theme", source("theme.ogg", soundtest::oggFormat, 2.0)},
              {"boss", source("boss.ogg", soundtest::oggFormat, 1.0)}});
        // Only the SoundFX folder becomes a resource location; the banks under game/data/Sounds
        // and their sources are not added to any group here.
        ResourceGroupScope::addFolder(folder.path() + "game/data/Sounds/SoundFX", "GAMERSC");

        Game& game = *Game::getSingletonPtr();
        game.gameFolder = folder.path() + "game";
        game.programFolder = game.gameFolder + "/";
        // Cleared so that no availability recorded by an earlier test carries into this one.
        game.resourceAvailability.clear();
        game.isSoundOn = true;
        game.isPaused = false;
        // pauseSound names the loose pause.wav in GAMERSC, not the bank sound pause_bank.
        game.pauseSound = "pause.wav";
    }
    ~AudioTestGame()
    {
        Game& game = *Game::getSingletonPtr();
        // The library holds raw SoundDefinition pointers; each is deleted before the map is
        // cleared, so definitions made during a test do not reach the next one.
        for (auto& [name, definition] : game.soundLibrary)
            delete definition;
        game.soundLibrary.clear();
        game.resourceAvailability.clear();
        game.gameFolder.clear();
        game.programFolder.clear();
        game.isSoundOn = true;
        game.isPaused = false;
    }
    // A copy would run the destructor a second time on the same Game singleton and delete the
    // library's definitions twice.
    AudioTestGame(const AudioTestGame&) = delete;
    AudioTestGame& operator=(const AudioTestGame&) = delete;

    TempFolder folder;

    // A FLAC file of its stream header alone (44.1 kHz stereo, 16 bits) telling that many frames.
    static std::string flacTelling(std::uint64_t frames)
    {
        // The length 18 is passed because the literal holds zero bytes, which would end it early
        // without a count.
        std::string bytes("fLaC\x80\0\0\x22\x10\0\x10\0\0\0\0\0\0\0", 18);
        // Writes the 64-bit value most significant byte first, with frames in its low bits below
        // the rate and the other field.
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char((std::uint64_t{44100} << 44 | std::uint64_t{0x2F} << 36 | frames) >> shift);
        return bytes + std::string(16, '\0');
    }

private:
    void tone(const std::string& relative, int format, double seconds)
    {
        // The empty write makes the file at that path before writeTone fills it with the tone.
        folder.write(relative, "");
        ASSERT_TRUE(soundtest::writeTone(folder.path() + relative, format, seconds));
    }
    std::string source(const std::string& name, int format, double seconds)
    {
        tone("sources/" + name, format, seconds);
        // The absolute path returned is paired with the sound's name in the list handed to bank.
        return folder.path() + "sources/" + name;
    }
    void bank(const std::string& name, const std::string& key,
              const std::vector<std::pair<std::string, std::string>>& sounds)
    {
        folder.write("game/data/Sounds/" + name, "");
        ASSERT_TRUE(soundtest::writeTestBank(folder.path() + "game/data/Sounds/" + name, key, sounds));
    }

    ResourceGroupScope group{{"GAMERSC"}};
};
