/*
 * OpenAL runs the sound layer here through a fixed set of Voices, each holding an OpenAL source,
 * which playSound hands out and a Channel names by index plus generation. update reads the output
 * clock once and walks the active voices, retiring those stopped or ended and pushing gain,
 * properties, position and pause state to the mixer. The system owns its sounds and groups, with
 * groups.front() always the master. Each system registers itself in liveSystems so handles can ask
 * isLive whether it still exists.
 */
#include "platform/sound/SoundSystem.h"

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDecoder.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const int defaultPriority = 128;
const float speedOfSound = 343.3f;

// Addresses of the systems that exist now; isLive searches it.
std::vector<const SoundSystem*> liveSystems;
// Every channel of every system gets its own generation, so that no handle
// matches a later channel, not even one of a system made at the same address.
std::uint32_t lastGeneration = 0;

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The cross product is zero when either vector is zero or both are parallel, as with forward
// (0,0,-1) and up (0,0,1); such a pair cannot orient the listener.
bool isUsableOrientation(const SoundVector& forward, const SoundVector& up)
{
    const float x = forward.y * up.z - forward.z * up.y;
    const float y = forward.z * up.x - forward.x * up.z;
    const float z = forward.x * up.y - forward.y * up.x;
    return x * x + y * y + z * z > 0.0f;
}

} // namespace

SoundSystem::SoundSystem()
{
    // The master is created first so groups.front() holds it for the system's whole life.
    groups.push_back(std::make_unique<ChannelGroup>(*this, "master"));
    liveSystems.push_back(this);
}

SoundSystem::~SoundSystem()
{
    close();
    // close runs first, while isLive still reports this system.
    liveSystems.erase(std::find(liveSystems.begin(), liveSystems.end(), this));
}

bool SoundSystem::isLive(const SoundSystem* system)
{
    return system && std::find(liveSystems.begin(), liveSystems.end(), system) != liveSystems.end();
}

bool SoundSystem::init(int maxChannels)
{
    // A second init first tears down the earlier output, voices, sounds and groups.
    close();
    return output.openDevice(maxChannels) && createVoices(maxChannels);
}

bool SoundSystem::initLoopback(int maxChannels, int sampleRate)
{
    close();
    return output.openLoopback(maxChannels, sampleRate) && createVoices(maxChannels);
}

bool SoundSystem::createVoices(int count)
{
    // Clears any pending error so the check below sees only this alGenSources.
    alGetError();
    for (int i = 0; i < count; ++i) {
        Voice voice;
        alGenSources(1, &voice.source);
        // Stops at the first failure: a device that gives fewer sources than asked still works
        // with fewer voices.
        if (alGetError() != AL_NO_ERROR)
            break;
        voices.push_back(std::move(voice));
    }
    // Without a single source the output is closed, leaving the system muted.
    if (voices.empty()) {
        output.close();
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

void SoundSystem::close()
{
    // Active voices are retired first so nothing still plays a buffer that is about to be deleted.
    for (Voice& voice : voices)
        if (voice.active)
            retireVoice(voice);
    // Buffers and sources go while their context is still current.
    sounds.clear();
    for (Voice& voice : voices)
        alDeleteSources(1, &voice.source);
    voices.clear();
    // Named groups are dropped and a fresh master takes the front slot.
    groups.resize(1);
    groups.front() = std::make_unique<ChannelGroup>(*this, "master");
    output.close();
}

Sound* SoundSystem::createSound(const std::string& path, unsigned mode, const SoundCreateInfo* info)
{
    // Cleared so takeRefusal reports only why this call's sound was refused.
    refusal.clear();
    std::unique_ptr<SoundData> data = openSoundData(path);
    if (!data)
        return nullptr;
    auto sound = std::make_unique<Sound>(*this, fileNameOf(path), mode);
    // The bank test comes first, so a bank opens as one whatever the mode says.
    if (BankFile::isBank(*data)) {
        std::unique_ptr<BankFile> bank = BankFile::open(std::move(data), info ? info->encryptionKey : "");
        if (!bank)
            return nullptr;
        sound->makeBank(std::move(bank));
    } else if (mode & soundStream) {
        // This decoder only proves the file decodes and supplies the length; it is destroyed at
        // the end of the branch and each play reopens the path.
        const std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(std::move(data));
        if (!decoder)
            return nullptr;
        sound->makeStream([path] { return openSoundData(path); }, decoder.get());
    } else if (!sound->loadSamples(SoundDecoder::open(std::move(data)), !isMuted())) {
        // On any failure the unique_ptr frees the half-made sound and nothing is stored.
        return nullptr;
    }
    sounds.push_back(std::move(sound));
    return sounds.back().get();
}

ChannelGroup* SoundSystem::createChannelGroup(const std::string& name)
{
    groups.push_back(std::make_unique<ChannelGroup>(*this, name));
    // New groups are always children of the master.
    getMasterChannelGroup()->addGroup(groups.back().get());
    return groups.back().get();
}

Channel SoundSystem::playSound(Sound* sound, ChannelGroup* group, bool paused)
{
    if (isMuted() || !sound || !sound->isPlayable())
        return {};
    std::unique_ptr<SoundStream> stream;
    if (sound->isStream()) {
        // A stream has one decoder per play, so any channel already playing this sound is stopped
        // before a new decoder is opened.
        destroyChannelsOf(sound);
        stream = sound->openStream();
        if (!stream)
            return {};
    }
    const int index = takeVoice();
    if (index < 0)
        return {};
    Voice& voice = voices[static_cast<std::size_t>(index)];
    voice.active = true;
    // The generation comes from a counter shared by all systems, so an older Channel naming this
    // index no longer matches.
    voice.generation = ++lastGeneration;
    voice.sound = sound;
    voice.group = group ? group : getMasterChannelGroup();
    voice.stream = std::move(stream);
    voice.control = ControlState{};
    voice.control.paused = paused;
    voice.mode = sound->getMode();
    voice.pitch = 1.0f;
    voice.position = SoundVector{};
    voice.velocity = SoundVector{};
    voice.minDistance = sound->getMinDistance();
    voice.maxDistance = sound->getMaxDistance();
    voice.priority = defaultPriority;
    voice.pan = 0.0f;
    // Records play order for takeVoice's choice among equal priorities.
    voice.startOrder = ++playCount;
    // Properties are pushed at the voice's first update; the position is pushed only after the
    // caller sets one.
    voice.propertiesChanged = true;
    voice.positionChanged = false;
    return Channel(this, index, voice.generation);
}

int SoundSystem::takeVoice()
{
    // A free voice is used first.
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (!voices[i].active)
            return static_cast<int>(i);
    int chosen = -1;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        Voice& voice = voices[i];
        // Next, a started non-stream voice that has ended is reclaimed at once.
        if (voice.started && !voice.stream && hasVoiceEnded(voice)) {
            retireVoice(voice);
            return static_cast<int>(i);
        }
        const Voice* best = chosen < 0 ? nullptr : &voices[static_cast<std::size_t>(chosen)];
        // Otherwise only voices with priority of at least 128 may be taken: the highest priority
        // value wins, ties going to the earliest started. Example: priorities 128 (started 5th)
        // and 200 (started 9th) give the 200 one; a voice at 64 is never taken, and when all are
        // below 128 the result is -1 and the play is refused.
        if (voice.priority >= defaultPriority &&
            (!best || voice.priority > best->priority ||
             (voice.priority == best->priority && voice.startOrder < best->startOrder)))
            chosen = static_cast<int>(i);
    }
    if (chosen >= 0)
        retireVoice(voices[static_cast<std::size_t>(chosen)]);
    return chosen;
}

void SoundSystem::set3DSettings(float dopplerScale, float distanceFactor, float rolloff)
{
    // The rolloff is kept even when muted, since voices read it whenever their properties are
    // applied.
    rolloffScale = rolloff;
    if (isMuted())
        return;
    alDopplerFactor(dopplerScale);
    // The speed of sound scales with the distance factor so Doppler matches the world's units.
    alSpeedOfSound(speedOfSound * distanceFactor);
    // Every voice reapplies its properties at the next update.
    for (Voice& voice : voices)
        voice.propertiesChanged = true;
}

void SoundSystem::set3DListenerAttributes(int listener, const SoundVector& position, const SoundVector& velocity,
                                          const SoundVector& forward, const SoundVector& up)
{
    // Only listener 0 exists; other indices are ignored.
    if (isMuted() || listener != 0)
        return;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    // An unusable orientation leaves the previous one in place.
    if (isUsableOrientation(forward, up)) {
        const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

void SoundSystem::update()
{
    if (isMuted())
        return;
    // The clock is read once so every voice is judged at the same instant.
    const std::uint64_t clock = output.clock();
    for (Voice& voice : voices)
        if (voice.active)
            updateVoice(voice, clock);
}

void SoundSystem::updateVoice(Voice& voice, std::uint64_t clock)
{
    // Stops from the channel's delay or from its group chain are checked before anything else.
    if (voice.control.delay.stopsAt(clock) || voice.group->doesChainStopAt(clock)) {
        retireVoice(voice);
        return;
    }
    const bool silent = voice.control.paused || voice.group->isChainPaused() ||
                        !voice.control.delay.isAudibleAt(clock) || !voice.group->isChainAudibleAt(clock);
    const float gain = voiceGainAt(voice, clock);
    // A source starts only once the voice can be heard, so a paused or delayed play keeps
    // returning here until then.
    if (!voice.started) {
        if (!silent)
            startVoiceOutput(voice, gain, rolloffScale);
        return;
    }
    // Ended voices are reclaimed here, streams and decoded sounds alike.
    if (hasVoiceEnded(voice)) {
        retireVoice(voice);
        return;
    }
    setVoiceOutputGain(voice, gain);
    if (voice.propertiesChanged)
        applyVoiceProperties(voice, rolloffScale);
    if (voice.positionChanged)
        applyVoicePosition(voice);
    // Pausing is applied last, after gain and properties are current.
    setVoiceOutputPaused(voice, silent);
}

float SoundSystem::voiceGainAt(const Voice& voice, std::uint64_t clock) const
{
    const float gain = voice.control.volume * voice.control.fade.volumeAt(clock) * voice.group->chainVolumeAt(clock);
    // A NaN, infinite or negative product becomes silence.
    return std::isfinite(gain) ? std::fmax(gain, 0.0f) : 0.0f;
}

Voice* SoundSystem::findVoice(int index, std::uint32_t generation)
{
    if (index < 0 || static_cast<std::size_t>(index) >= voices.size())
        return nullptr;
    Voice& voice = voices[static_cast<std::size_t>(index)];
    // Example: a Channel for index 3 and generation 7 finds nothing once that voice is retired or
    // replayed with generation 12.
    return voice.active && voice.generation == generation ? &voice : nullptr;
}

bool SoundSystem::isVoicePlaying(int index, std::uint32_t generation)
{
    Voice* voice = findVoice(index, generation);
    if (!voice)
        return false;
    // A paused source is not running, so it is not taken for ended; streams are left for
    // updateVoice to retire.
    if (voice->started && !voice->stream && !voice->outputPaused && hasVoiceEnded(*voice)) {
        retireVoice(*voice);
        return false;
    }
    return true;
}

void SoundSystem::stopGroup(const ChannelGroup& group)
{
    for (Voice& voice : voices)
        if (voice.active && voice.group->isWithin(group))
            retireVoice(voice);
}

bool SoundSystem::isGroupPlaying(const ChannelGroup& group)
{
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const Voice& voice = voices[i];
        // Each check may retire a finished voice as a side effect.
        if (voice.active && voice.group->isWithin(group) && isVoicePlaying(static_cast<int>(i), voice.generation))
            return true;
    }
    return false;
}

void SoundSystem::destroyChannelsOf(const Sound* sound)
{
    // Voices playing a sub-sound of this sound are stopped too.
    for (Voice& voice : voices)
        if (voice.active && (voice.sound == sound || voice.sound->getParent() == sound))
            retireVoice(voice);
}

void SoundSystem::destroySound(Sound* sound)
{
    // Channels stop first so no voice keeps a pointer to the sound being freed.
    destroyChannelsOf(sound);
    // A sound not in the list, such as a sub-sound, is left alone here.
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        if (it->get() == sound) {
            sounds.erase(it);
            return;
        }
    }
}

} // namespace platform
