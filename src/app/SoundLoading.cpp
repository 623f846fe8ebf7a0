// Loading sounds and musics by name, from the game's resource files first and
// then from the banks, what is known about them, and the check of the sound
// names the game's files give.
#include "app/AudioService.h"
#include "app/AudioState.h"
#include "app/Log.h"
#include "app/ResourceLookup.h"
#include "app/SoundNameCheck.h"
#include "core/Game.h"
#include "core/ResourceAvailability.h"

#include <algorithm>
#include <iterator>

namespace {

// Every 3D sound, whether from a file or from the 3D bank, gets these as the minimum and maximum
// distances of its inverse rolloff.
const float distance3DMin = 600.0f;
const float distance3DMax = 10000.0f;

// The three spellings of no sound return null (or return early) before the table, the files or the
// banks are looked at, so they are never logged as missing.
bool isNoSound(const std::string& name) { return name.empty() || name == "none" || name == "None"; }

// Creates the sound from the resource file's path, either 3D with inverse rolloff or in the
// default mode. A sound that was made goes into the table under its full name unless uncached is
// set. A failed creation returns null and leaves the table as it was.
platform::Sound* loadSoundFile(AudioState& state, const std::string& name, bool is3D, bool uncached)
{
    platform::Sound* sound = state.system->createSound(findResourceFilePath(name),
                                                       is3D ? platform::sound3DInverseRolloff : platform::soundDefault);
    if (sound && is3D)
        sound->set3DMinMaxDistance(distance3DMin, distance3DMax);
    if (sound && !uncached)
        state.soundTable[name] = sound;
    return sound;
}

// The flags pick exactly one bank: the sounds bank for a 2D sound not from the pause bank, the
// pause bank whenever fromPauseBank is set, and the 3D bank for a 3D sound not from the pause
// bank. A closed bank gives null and never another bank. For example, is3D false, fromPauseBank
// false and no sounds bank fails all three tests.
platform::Sound* loadBankSound(AudioState& state, const std::string& name, bool is3D, bool uncached,
                               bool fromPauseBank)
{
    const std::string base = soundBaseName(name);
    if (state.soundsBank && !fromPauseBank && !is3D) {
        platform::Sound* sound = findBankSound(state.soundsBank, base);
        if (sound) {
            sound->setMode(platform::soundDefault);
            // Only a sounds-bank sound is cached; a pause-bank or 3D-bank sound is searched again
            // on every call.
            if (!uncached)
                state.soundTable[name] = sound;
        }
        return sound;
    }
    if (state.pauseBank && fromPauseBank) {
        platform::Sound* sound = findBankSound(state.pauseBank, base);
        if (sound)
            sound->setMode(platform::soundDefault);
        return sound;
    }
    if (state.bank3D && is3D && !fromPauseBank) {
        platform::Sound* sound = findBankSound(state.bank3D, base);
        if (sound) {
            // The bank's sound gets the same 3D mode and distances that loadSoundFile gives a 3D
            // file sound.
            sound->setMode(platform::sound3DInverseRolloff);
            sound->set3DMinMaxDistance(distance3DMin, distance3DMax);
        }
        return sound;
    }
    return nullptr;
}

// A resource file of that name becomes a new streamed sound. Otherwise the music bank's sub-sound,
// found through musicIndex by its base name, is switched to streaming. No bank, an empty index or
// a name missing from the index gives null.
platform::Sound* findMusic(AudioState& state, const std::string& name)
{
    if (resourceExists(name))
        return state.system->createSound(findResourceFilePath(name), platform::soundStream);
    if (!state.musicBank || state.musicIndex.empty())
        return nullptr;
    const auto index = state.musicIndex.find(soundBaseName(name));
    if (index == state.musicIndex.end())
        return nullptr;
    platform::Sound* music = state.musicBank->getSubSound(index->second);
    // A bank's music is decoded only as it plays: one that has no length
    // would play nothing, so it counts as not found.
    if (!music || music->getLength() == 0)
        return nullptr;
    music->setMode(platform::soundStream);
    return music;
}

} // namespace

// A cached name returns whatever the table holds, so a later call's is3D or bank flags never
// change a sound already cached. A resource file always wins over the banks.
platform::Sound* loadSound(const std::string& name, bool /*flag*/, bool is3D, bool uncached, bool fromPauseBank)
{
    AudioState& state = audio();
    if (!state.system || isNoSound(name))
        return nullptr;
    if (!uncached) {
        const auto loaded = state.soundTable.find(name);
        if (loaded != state.soundTable.end())
            return loaded->second;
    }
    platform::Sound* sound = resourceExists(name) ? loadSoundFile(state, name, is3D, uncached)
                                                  : loadBankSound(state, name, is3D, uncached, fromPauseBank);
    // The refusal is taken after every attempt, found or not, but it only joins the log line when
    // the sound is null.
    const std::string refusal = state.system->takeRefusal();
    // A name that checkSoundName already reported as missing is not logged a second time here.
    if (!sound && state.namedMissing.count(name) == 0)
        logLineOnce("[ERROR] can't load sound: " + name + (refusal.empty() ? "" : ", " + refusal));
    return sound;
}

// A name is reported only when all three banks are open and neither a resource file nor any bank
// holds its base name. Recording it in namedMissing keeps loadSound silent about it later. namer
// is appended to the message exactly as given.
void checkSoundName(const std::string& name, const std::string& namer)
{
    AudioState& state = audio();
    const platform::Sound* banks[] = {state.soundsBank, state.bank3D, state.pauseBank};
    // Without one of its banks (named once as they opened) no name can be judged.
    if (!state.system || std::find(std::begin(banks), std::end(banks), nullptr) != std::end(banks))
        return;
    if (isNoSound(name) || resourceExists(name))
        return;
    const std::string base = soundBaseName(name);
    for (const platform::Sound* bank : banks)
        if (bank->findSubSound(base) >= 0)
            return;
    state.namedMissing.insert(name);
    logLineOnce("[ERROR] can't find sound: " + name + namer);
}

// Unlike loadSound, this neither reads nor fills the sound table, and it searches only the sounds
// bank. A resource file gives a new default-mode sound.
platform::Sound* loadSoundFromBank(const std::string& name)
{
    AudioState& state = audio();
    if (!state.system)
        return nullptr;
    if (resourceExists(name))
        return state.system->createSound(findResourceFilePath(name), platform::soundDefault);
    platform::Sound* sound = findBankSound(state.soundsBank, soundBaseName(name));
    if (sound)
        sound->setMode(platform::soundDefault);
    return sound;
}

void loadPauseSound()
{
    AudioState& state = audio();
    platform::Sound* previous = state.pauseSound;
    // The pause sound is loaded uncached and from the pause bank, so it never enters the sound
    // table and pauseSound is the only place that keeps it.
    state.pauseSound = loadSound(Game::getSingletonPtr()->pauseSound, false, false, true, true);
    // The pause sound of the level before is freed (a bank's sound stays with its bank).
    if (previous && previous != state.pauseSound)
        previous->release();
    if (state.pauseSound)
        state.pauseSound->setMode(platform::soundDefault);
}

// Music is never cached: every call that finds a resource file creates a new streamed sound.
platform::Sound* loadMusic(const std::string& name)
{
    AudioState& state = audio();
    if (!state.system || isNoSound(name))
        return nullptr;
    platform::Sound* music = findMusic(state, name);
    if (!music)
        logLineOnce("[ERROR] can't load music: " + name);
    return music;
}

void releaseMusic()
{
    AudioState& state = audio();
    if (!state.currentMusic)
        return;
    // Only music that the resource lookup finds by its name is released; currentMusic is cleared
    // either way.
    if (resourceExists(state.currentMusic->getName()))
        state.currentMusic->release();
    state.currentMusic = nullptr;
}

// Counts only sounds cached by a loadSound call without uncached. Uncached loads and pause-bank or
// 3D-bank sounds are not counted.
bool isSoundLoaded(const std::string& name) { return audio().soundTable.count(name) != 0; }

bool soundExists(const std::string& name) { return isSoundLoaded(name); }

// True for a resource file or a base name in the music index; the sound banks are not searched.
bool soundFileExists(const std::string& name)
{
    if (name.empty())
        return false;
    return resourceExists(name) || audio().musicIndex.count(soundBaseName(name)) != 0;
}

// Durations are cached per name in milliseconds and returned in seconds, so 2500 gives 2.5. A
// passed sound with no cached duration returns 0 and is not measured.
float getSoundDuration(const std::string& name, platform::Sound* sound)
{
    AudioState& state = audio();
    const auto cached = state.durationCache.find(name);
    if (cached != state.durationCache.end())
        return static_cast<float>(cached->second) * 0.001f;
    if (sound)
        return 0.0f;
    // Only a resource file or the sounds bank is tried, and a length of 0 is cached like any
    // other.
    platform::Sound* found = loadSoundFromBank(name);
    if (!found)
        return 0.0f;
    const unsigned milliseconds = found->getLength();
    state.durationCache[name] = milliseconds;
    // A file loaded only to be measured is freed again; a bank's sound stays with its bank.
    found->release();
    return static_cast<float>(milliseconds) * 0.001f;
}
